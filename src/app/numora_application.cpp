#include "app/numora_application.h"

#include <QDir>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>
#include <utility>

#include "app/qt_seams.h"
#include "core/real6.h"
#include "platform/system.h"

namespace numora {

int InstallSwedishTranslations(QCoreApplication& app) {
  int installed = 0;
  const QString qtDir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // Later translators are asked first, so the program's own catalogue goes in last.
  for (const auto& [name, dir] :
       {std::pair{QStringLiteral("qt_sv"), qtDir}, std::pair{QStringLiteral("numora_sv"), QStringLiteral(":/i18n")}}) {
    auto* translator = new QTranslator(&app);
    // Qt's own catalogue may also stand beside the program, as the Windows installer puts it.
    const bool loaded = translator->load(name, dir) || translator->load(name, QCoreApplication::applicationDirPath());
    if (loaded && QCoreApplication::installTranslator(translator)) {
      ++installed;
    } else {
      delete translator;
    }
  }
  return installed;
}

// The fonts the program brings in fonts/ beside itself, where the system has none of them.
namespace {
void AddShippedFonts() {
  const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
  for (const QString& name : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
    QFontDatabase::addApplicationFont(fonts.filePath(name));
}
}  // namespace

// No display name: Qt would append it to every window's title, and the main window's
// caption is to read exactly as written.
NumoraApplication::NumoraApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("numora"));
  InstallSwedishTranslations(*this);
  if constexpr (kBringsItsOwnFonts) AddShippedFonts();
}

bool NumoraApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const ArithmeticError& e) {
    MakeMessageBox(activeWindow(), QMessageBox::Information, QString::fromUtf8(e.what()), QMessageBox::Ok,
                   QMessageBox::Ok)
        ->exec();
    return true;
  }
}

}  // namespace numora
