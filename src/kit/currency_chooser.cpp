#include "kit/currency_chooser.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "kit/controls.h"
#include "kit/key_hook.h"
#include "kit/page_host.h"
#include "kit/text.h"

namespace numora {

CurrencyChooser::CurrencyChooser(PageHost& host, QWidget* page, const Look& look, const Keys& keys)
    : QFrame(page), host_(host), keys_(keys) {
  setObjectName(QString::fromLatin1(look.panelName));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  Build(look);
  connect(button_, &QPushButton::clicked, this, &CurrencyChooser::confirmed);
  connect(list_, &QListWidget::itemDoubleClicked, this, &CurrencyChooser::LineChosen);
  KeyHook::Install(list_, [this](QKeyEvent* event) { return ListKey(event); });
  KeyHook::Install(button_, [this](QKeyEvent* event) { return ButtonKey(event); });
  hide();
}

void CurrencyChooser::Build(const Look& look) {
  heading_ = MakeLabel(this, look.heading, look.headingName);
  list_ = new QListWidget(this);
  list_->setObjectName(QString::fromLatin1(look.listName));
  list_->setAccessibleName(heading_->text());  // lists take no name from a buddy
  if (look.tapeLookList) {
    list_->setFont(FixedPitchFont(false));
    SetListColors(list_, kActiveBackColor, kActiveTextColor);
  }
  button_ = new QPushButton(QString::fromUtf8(look.buttonText), this);
  button_->setObjectName(QString::fromLatin1(look.buttonName));
  button_->setAutoDefault(keys_.buttonShowsAsDefault);
  if (look.places) {
    heading_->setGeometry(look.places->heading);
    list_->setGeometry(look.places->list);
    button_->setGeometry(look.places->button);
    return;
  }
  auto* column = new QVBoxLayout(this);
  column->addWidget(heading_);
  column->addWidget(list_);
  column->addWidget(button_);
}

void CurrencyChooser::Fill(const CurrencyRegister& reg, int markedSlot) {
  lines_ = CurrencyLines(reg);
  list_->clear();
  for (const CurrencyLine& line : lines_) list_->addItem(FromUtf8(line.text));
  MarkSlot(markedSlot);
}

void CurrencyChooser::MarkSlot(int slot) { list_->setCurrentRow(LineOfSlot(lines_, slot)); }

void CurrencyChooser::Open() {
  show();
  raise();
  list_->setFocus();
}

void CurrencyChooser::FocusList() { list_->setFocus(); }

std::optional<int> CurrencyChooser::CurrentLineSlot() const {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(lines_.size())) return std::nullopt;
  return lines_[static_cast<std::size_t>(row)].slot;
}

std::optional<int> CurrencyChooser::SelectedLineSlot() const {
  const std::optional<int> slot = CurrentLineSlot();
  if (!slot || !list_->currentItem()->isSelected()) return std::nullopt;
  return slot;
}

void CurrencyChooser::LineChosen() {
  if (keys_.line == Keys::OnLine::FocusButton) {
    button_->setFocus();
    return;
  }
  if (const std::optional<int> slot = CurrentLineSlot()) emit lineTaken(*slot);
  emit confirmed();
}

bool CurrencyChooser::ListKey(QKeyEvent* event) {
  if (IsEnterKey(event)) {
    LineChosen();
    return true;
  }
  if (event->key() != Qt::Key_Escape) return false;
  host_.FocusTabStrip();
  if (keys_.listEscape == Keys::OnListEscape::Confirm)
    emit confirmed();
  else
    hide();
  return true;
}

bool CurrencyChooser::ButtonKey(QKeyEvent* event) {
  if (IsEnterKey(event)) {
    emit confirmed();
    return true;
  }
  if (event->key() == Qt::Key_Escape && keys_.escapeOnButtonToTabStrip) {
    host_.FocusTabStrip();
    return true;
  }
  return false;
}

}  // namespace numora
