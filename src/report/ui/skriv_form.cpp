#include "report/ui/skriv_form.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyle>

namespace numora {

namespace {

const QString kDefaultTitle = QStringLiteral("Välj utskrift till");

constexpr int kButtonWidth = 95;
constexpr int kButtonHeight = 38;
constexpr int kButtonTop = 8;
constexpr int kFirstButtonLeft = 5;
constexpr int kButtonPitch = 100;
constexpr int kWindowHeight = 53;
constexpr int kWindowTop = 620;
constexpr int kRightEdge = 1000;
constexpr int kExtraWidth = 17;
constexpr int kDesignWidth = 708;

struct OutputButton {
  const char* name;
  const char* caption;
  QStyle::StandardPixmap icon;
  OutputChoice choice;
  bool OutputFlags::*offered;
};

// In the order of the row.
const OutputButton kOutputs[kOutputButtonCount] = {
    {"btnBild", "Bildskärm", QStyle::SP_ComputerIcon, kOutputScreen, &OutputFlags::screen},
    {"btnSkrivare", "Skrivare", QStyle::SP_DialogSaveButton, kOutputPrinter, &OutputFlags::printer},
    {"btnPDF", "PDF-fil", QStyle::SP_FileIcon, kOutputPdf, &OutputFlags::pdf},
};

}  // namespace

TSkrivForm::TSkrivForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("SkrivForm"));
  setWindowTitle(kDefaultTitle);
  setModal(true);
  panel_ = new QFrame(this);
  panel_->setFrameShape(QFrame::StyledPanel);
  btnAvbryt_ = AddButton("btnAvbryt", QStringLiteral("Avbryt"), kOutputCancel, kFirstButtonLeft);
  btnAvbryt_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  for (int i = 0; i < kOutputButtonCount; ++i) {
    outputButtons_[i] = AddButton(kOutputs[i].name, QString::fromUtf8(kOutputs[i].caption), kOutputs[i].choice,
                                  kFirstButtonLeft + (i + 1) * kButtonPitch);
    outputButtons_[i]->setIcon(style()->standardIcon(kOutputs[i].icon));
  }
  width_ = kDesignWidth;
  PlaceWindow();
}

QPushButton* TSkrivForm::AddButton(const char* name, const QString& caption, int choice, int x) {
  auto* button = new QPushButton(caption, panel_);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(x, kButtonTop, kButtonWidth, kButtonHeight);
  button->setAutoDefault(true);
  connect(button, &QPushButton::clicked, this, [this, choice] { done(choice); });
  return button;
}

void TSkrivForm::Prepare(const QString& title, const OutputFlags& flags) {
  setWindowTitle(title.isEmpty() ? kDefaultTitle : title);
  int count = 1;
  for (const OutputButton& output : kOutputs) count += (flags.*output.offered) ? 1 : 0;
  width_ = count * kButtonPitch + kExtraWidth;
  firstOffered_ = nullptr;
  int x = kFirstButtonLeft + kButtonPitch;
  for (int i = 0; i < kOutputButtonCount; ++i) {
    QPushButton* button = outputButtons_[i];
    const bool offered = flags.*kOutputs[i].offered;
    button->setVisible(offered);
    if (!offered) continue;
    button->move(x, kButtonTop);
    x += kButtonPitch;
    if (firstOffered_ == nullptr) firstOffered_ = button;
  }
  PlaceWindow();
  (firstOffered_ != nullptr ? firstOffered_ : btnAvbryt_)->setFocus();
}

void TSkrivForm::PlaceWindow() {
  setFixedSize(width_, kWindowHeight);
  panel_->setGeometry(0, 0, width_, kWindowHeight);
  move(kRightEdge - width_, kWindowTop);
}

int TSkrivForm::Choose(const QString& title, const OutputFlags& flags) {
  Prepare(title, flags);
  return exec();
}

void TSkrivForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window system may have placed the dialog on its own; the row belongs at the
  // right edge, and Enter at once must give the first offered output.
  move(kRightEdge - width_, kWindowTop);
  (firstOffered_ != nullptr ? firstOffered_ : btnAvbryt_)->setFocus();
}

void TSkrivForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) {
    QDialog::keyPressEvent(event);
    return;
  }
  // Esc first steps back to "Avbryt"; only Esc on "Avbryt" itself cancels.
  if (focusWidget() == btnAvbryt_) {
    done(kOutputCancel);
  } else {
    btnAvbryt_->setFocus();
  }
}

}  // namespace numora
