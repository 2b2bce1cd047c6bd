// Copies an amount through the program's clipboard seam on a real X display and has
// another program (xclip) paste it. Run by x11_clipboard_check.sh under Xvfb.
#include <QApplication>
#include <QProcess>
#include <QTimer>
#include <cstdio>

#include "app/qt_seams.h"
#include "support/shown.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString amount = numora::testing::Shown("1 234 567,50");
  numora::QtClipboard clipboard;
  clipboard.SetText(amount);

  // The clipboard's owner must keep serving while xclip asks, so xclip runs alongside
  // the event loop.
  QProcess xclip;
  int status = 1;
  QObject::connect(&xclip, &QProcess::finished, &app, [&] {
    const QString pasted = QString::fromUtf8(xclip.readAllStandardOutput());
    std::printf("pasted: %s\n", pasted.toUtf8().constData());
    status = pasted == amount ? 0 : 1;
    app.quit();
  });
  QTimer::singleShot(10000, &app, [&] {
    std::printf("xclip did not answer\n");
    xclip.kill();
    app.quit();
  });
  xclip.start(QStringLiteral("xclip"),
              {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
  app.exec();
  return status;
}
