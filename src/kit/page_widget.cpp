#include "kit/page_widget.h"

namespace numora {

PageWidget::PageWidget(PageHost& host, const char* objectName, QWidget* parent) : QWidget(parent), host_(host) {
  setObjectName(QString::fromLatin1(objectName));
}

bool PageWidget::RunAction(const std::function<void()>& action) {
  try {
    ArithmeticScope scope;
    action();
    return true;
  } catch (const ArithmeticError& e) {
    Message(QString::fromUtf8(e.what()));
    return false;
  }
}

void PageWidget::Message(const QString& text) { host_.GetSeams().dialogs->Message(text); }

void PageWidget::Export() { SayNothingToExport(); }

void PageWidget::SayNothingToExport() { Message(QStringLiteral("Det finns inget att exportera på den här sidan.")); }

}  // namespace numora
