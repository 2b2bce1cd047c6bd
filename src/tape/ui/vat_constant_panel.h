#pragma once
// The panel of the three VAT rates and the constant, laid over the tape page. A field
// reads itself into the register when it loses the focus; "Spara uppgifter" saves the
// register and hands the focus back to the tape.
#include <QFrame>
#include <vector>

class QKeyEvent;
class QPushButton;

namespace numora {

class EntryField;
class PageHost;

class VatConstantPanel : public QFrame {
  Q_OBJECT
 public:
  VatConstantPanel(PageHost& host, QWidget* page);

  // Shows the register's figures and puts the focus in the first rate.
  void Open();
  // The field the page comes back to while the panel is shown (after Esc): the first rate.
  QWidget* FirstField() const;

 signals:
  // Saved: the tape takes the focus before the panel goes.
  void saved();

 private:
  bool FieldKey(int index, QKeyEvent* event);
  void ReadField(int index);
  void Save();

  PageHost& host_;
  std::vector<EntryField*> fields_;  // MomsA, MomsB, MomsC, Konstant
  QPushButton* btnSparaMoms_ = nullptr;
};

}  // namespace numora
