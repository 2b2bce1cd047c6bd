// The main window's caption as the title bar shows it on a real X display: what xprop reads
// of _NET_WM_NAME, which window managers draw, and of the plain WM_NAME that older ones
// read. Run by support/on_xvfb.sh with the path of a register to start on.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/calc_form.h"
#include "app/numora_application.h"
#include "app/qt_seams.h"

namespace {

QString Property(WId window, const char* name) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QString::fromLatin1(name)});
  xprop.waitForFinished(10000);
  return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

}  // namespace

int main(int argc, char** argv) {
  numora::NumoraApplication app(argc, argv);
  if (argc < 2) return 2;
  QTemporaryDir data;
  QFile::copy(QString::fromLocal8Bit(argv[1]), data.filePath(QStringLiteral("Valutor.dta")));
  QDir::setCurrent(data.path());

  numora::QtDialogs dialogs;
  numora::QtShell shell;
  numora::QtClipboard clipboard;
  numora::TCalcForm form(numora::Seams{&dialogs, &shell, &clipboard, nullptr, nullptr});
  form.show();
  int status = 1;
  QTimer::singleShot(500, &app, [&] {
    const QString caption = QString::fromUtf8("Numora - räknehjälp från Ostrel System");
    const QString netName = Property(form.winId(), "_NET_WM_NAME");
    const QString wmName = Property(form.winId(), "WM_NAME");
    std::printf("%s\n%s\n", netName.toUtf8().constData(), wmName.toUtf8().constData());
    const QString expected = QStringLiteral(" = \"") + caption + QStringLiteral("\"");
    status = netName.endsWith(expected) && wmName.endsWith(expected) ? 0 : 1;
    app.quit();
  });
  app.exec();
  return status;
}
