#pragma once
// The notebook of the main window: tabs at the bottom, the selected tab's caption in bold
// blue 13-pixel type. Drawn by its own tab bar rather than by a style sheet, which would
// cost the window's start-up several milliseconds.
//
// While the tab strip has the focus, its current tab wears the focused field's colours
// (light yellow, blue frame), drawn by the bar itself so that every platform shows it, and
// the current page's status line says what Enter and Esc do there.
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace numora {

class PageWidget;

inline constexpr const char* kTabStripKeysHint = "Enter: räkna på sidan \u00B7 Esc: avsluta";
inline constexpr const char* kTabStripKeysHintNoField = "Esc: avsluta";

class NotebookTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit NotebookTabBar(QWidget* parent = nullptr);

  // The caption's face: the bar's own, or bold 13 pixels for the selected tab.
  QFont CaptionFont(int index) const;

 signals:
  void focusChanged();

 protected:
  QSize tabSizeHint(int index) const override;
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void PaintFocusMark(QPainter& painter, const QRect& tab) const;
};

class Notebook : public QTabWidget {
  Q_OBJECT
 public:
  explicit Notebook(QWidget* parent = nullptr);
  ~Notebook() override;
  NotebookTabBar* Tabs() const { return tabs_; }

 protected:
  void tabInserted(int index) override;

 private:
  void SayTabStripKeys();

  NotebookTabBar* tabs_;
  QPointer<PageWidget> hinted_;  // the page whose status line says the tab strip's keys
};

}  // namespace numora
