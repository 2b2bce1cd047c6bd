#include "kit/seams.h"

#include <QDir>

namespace numora {

void OpenWithDesktop(const Seams& seams, const QUrl& target) {
  if (seams.shell->Open(target)) return;
  seams.dialogs->Message(
      target.isLocalFile()
          ? QStringLiteral("Filen %1 kan inte visas: ingen webbläsare hittades.")
                .arg(QDir::toNativeSeparators(target.toLocalFile()))
          : QStringLiteral("Webbsidan %1 kan inte visas: ingen webbläsare hittades.").arg(target.toDisplayString()));
}

}  // namespace numora
