/*
 * Lays the three VAT rates and the constant over the tape page as a panel of its own. The
 * constructor builds four entry fields, and Open fills them from the register. A field writes its
 * figure into the register when it loses the focus, and also on Enter, Up or Down. Save writes the
 * register to storage, emits saved and hides the panel.
 */
#include "tape/ui/vat_constant_panel.h"

#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>

#include "core/amounts.h"
#include "kit/controls.h"
#include "kit/entry_field.h"
#include "kit/key_hook.h"
#include "kit/page_host.h"

namespace numora {

// The frame fills its background, so the tape page under it does not show through.
VatConstantPanel::VatConstantPanel(PageHost& host, QWidget* page) : QFrame(page), host_(host) {
  setObjectName(QStringLiteral("pnlMomsKonstant"));
  setGeometry(0, 0, 396, 400);
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  auto* note = MakeLabel(this,
                         QStringLiteral("Momssatser avser de belopp man gör påslag med. Konstanter med plusvärde gör "
                                        "påslag och med minusvärde gör avdrag på räknarens saldo"),
                         QRect(10, 10, 376, 80));
  note->setWordWrap(true);
  const char* names[] = {"MomsA", "MomsB", "MomsC", "Konstant"};
  const char* captions[] = {"Momssats 1", "Momssats 2", "Momssats 3", "Konstant värde"};
  // There are four rows, 40 pixels apart from y = 104: 104, 144, 184 and 224. The last field ends
  // at 254, above the save button at 270.
  for (int i = 0; i < 4; ++i) {
    const int y = 104 + 40 * i;
    QLabel* caption = MakeLabel(this, QString::fromUtf8(captions[i]), QRect(20, y + 3, 150, 24));
    EntryField* field = MakeField(this, formats::Rate10(), names[i], QRect(180, y, 150, 30));
    // Links each caption to its field as the field's buddy.
    caption->setBuddy(field);
    // The lambda captures i, so each field knows its own index: 0 to 2 are rates 1 to 3, and 3 is
    // the constant.
    field->SetKeyHandler([this, i](QKeyEvent* e) { return FieldKey(i, e); });
    connect(field, &EntryField::focusLeft, this, [this, i] { ReadField(i); });
    fields_.push_back(field);
  }
  btnSparaMoms_ = new QPushButton(QStringLiteral("Spara uppgifter"), this);
  btnSparaMoms_->setObjectName(QStringLiteral("btnSparaMoms"));
  btnSparaMoms_->setGeometry(180, 270, 150, 32);
  btnSparaMoms_->setAutoDefault(true);
  connect(btnSparaMoms_, &QPushButton::clicked, this, [this] { Save(); });
  hide();
}

void VatConstantPanel::Open() {
  const CurrencyRegister& reg = host_.Register();
  for (int i = 0; i < 3; ++i) {
    // Only the three rate fields are cleared before they show their figures. Field i shows
    // register rate i + 1.
    fields_[static_cast<std::size_t>(i)]->Clear();
    fields_[static_cast<std::size_t>(i)]->ShowReal(reg.VatRate(i + 1));
  }
  fields_[3]->ShowReal(reg.Constant());
  show();
  raise();
  fields_[0]->setFocus();
}

QWidget* VatConstantPanel::FirstField() const { return fields_[0]; }

void VatConstantPanel::ReadField(int index) {
  CurrencyRegister& reg = host_.Register();
  // value starts as the register's current figure. When ReadReal fails, the function returns
  // before any setter runs, so the register is unchanged.
  Real6 value = index < 3 ? reg.VatRate(index + 1) : reg.Constant();
  if (!fields_[static_cast<std::size_t>(index)]->ReadReal(value)) return;
  if (index < 3)
    reg.SetVatRate(index + 1, value);
  else
    reg.SetConstant(value);
}

bool VatConstantPanel::FieldKey(int index, QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    host_.FocusTabStrip();  // the panel stays shown
    return true;
  }
  if (!IsEnterKey(event) && key != Qt::Key_Up && key != Qt::Key_Down) return false;
  // The figure is looked at before ReadField runs. An empty or zero entry still goes through
  // ReadField but leaves the focus where it is.
  const auto typed = fields_[static_cast<std::size_t>(index)]->PeekReal();
  ReadField(index);
  if (!typed || IsZeroAmount(*typed)) return true;  // an empty value keeps the focus
  // Up stops at the first field. Enter and Down move to the next field; from Konstant (index 3)
  // they move to the save button. For example, Enter in MomsB (index 1) stores rate 2 and moves
  // the focus to MomsC.
  if (key == Qt::Key_Up)
    fields_[static_cast<std::size_t>(std::max(index - 1, 0))]->setFocus();
  else if (index < 3)
    fields_[static_cast<std::size_t>(index + 1)]->setFocus();
  else
    btnSparaMoms_->setFocus();
  return true;
}

void VatConstantPanel::Save() {
  host_.SaveRegister();
  // saved is emitted before hide(), so its receiver can place the focus before the panel goes
  // away.
  emit saved();
  hide();
}

}  // namespace numora
