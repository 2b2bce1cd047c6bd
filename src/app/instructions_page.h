#pragma once
// Page 6, "Instruktioner": a short text about the program and two buttons, one for the
// manual and one for the slide shows on the product's web site.
#include "kit/page_widget.h"

class QLabel;
class QPushButton;

namespace numora {

// The addresses are ours to choose; they stay on reserved example domains so that
// nothing points at a real firm.
inline const char kProductSite[] = "https://www.example.com";
inline const char kSlideShowPath[] = "/numoraskola.htm";
inline const char kSecondFirmAddress[] = "www.example.org";

class InstructionsPage : public PageWidget {
  Q_OBJECT
 public:
  explicit InstructionsPage(PageHost& host, QWidget* parent = nullptr);

  void OpenManual();
  void OpenSlideShows();

  // The program's picture (the same drawing as its icon), 96 pixels square.
  static QPixmap Picture(qreal devicePixelRatio);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* Image1_ = nullptr;
  QPushButton* webSkola_ = nullptr;
};

// The manual beside the program, as the shell should open it.
QUrl HelpFileUrl(const ShellState& shell);

}  // namespace numora
