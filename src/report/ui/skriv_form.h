#pragma once
// TSkrivForm: the output choice of every printout. One row of picture buttons, "Avbryt"
// at the left and the offered outputs after it; the window is as wide as the buttons it
// shows and keeps its right edge at x = 1000.
#include <QDialog>
#include <array>
#include <memory>

#include "report/ui/report_seams.h"

class QFrame;
class QPushButton;

namespace numora {

// Screen, printer and PDF: the outputs a printout offers.
inline constexpr int kOutputButtonCount = 3;

class TSkrivForm : public QDialog {
  Q_OBJECT
 public:
  explicit TSkrivForm(QWidget* parent = nullptr);

  // Caption and button row for one choice: the offered buttons in their fixed order,
  // the window sized and placed for them, the focus on the first one.
  void Prepare(const QString& title, const OutputFlags& flags);
  // Prepare, then modal; returns the OutputChoice (0 when cancelled or closed).
  int Choose(const QString& title, const OutputFlags& flags);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* AddButton(const char* name, const QString& caption, int choice, int x);
  void PlaceWindow();

  QFrame* panel_ = nullptr;
  QPushButton* btnAvbryt_ = nullptr;
  std::array<QPushButton*, kOutputButtonCount> outputButtons_{};  // screen, printer, PDF
  QPushButton* firstOffered_ = nullptr;
  int width_ = 0;
};

// The chooser seam of the program: the one TSkrivForm, made at the first printout (its
// picture buttons load the style's icons, which the start-up need not wait for).
class QtOutputChooser : public OutputChooser {
 public:
  explicit QtOutputChooser(QWidget* parent = nullptr) : parent_(parent) {}
  int Choose(const QString& title, const OutputFlags& flags) override { return Form().Choose(title, flags); }
  TSkrivForm& Form() {
    if (!form_) form_ = std::make_unique<TSkrivForm>(parent_);
    return *form_;
  }

 private:
  QWidget* parent_;
  std::unique_ptr<TSkrivForm> form_;
};

}  // namespace numora
