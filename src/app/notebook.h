#pragma once
// The notebook of the main window: tabs at the bottom, the selected tab's caption in bold
// blue 13-pixel type. Drawn by its own tab bar rather than by a style sheet, which would
// cost the window's start-up several milliseconds.
#include <QTabBar>
#include <QTabWidget>

namespace numora {

class NotebookTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit NotebookTabBar(QWidget* parent = nullptr);

  // The caption's face: the bar's own, or bold 13 pixels for the selected tab.
  QFont CaptionFont(int index) const;

 protected:
  QSize tabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;
};

class Notebook : public QTabWidget {
  Q_OBJECT
 public:
  explicit Notebook(QWidget* parent = nullptr);
  NotebookTabBar* Tabs() const { return tabs_; }

 private:
  NotebookTabBar* tabs_;
};

}  // namespace numora
