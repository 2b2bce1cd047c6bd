#pragma once
// A small main window for one page: the printing host of the test support with a tab
// strip to return to, menu actions made on request and ResetPage wired to the page.
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMap>
#include <QTabBar>
#include <QTest>
#include <memory>

#include "kit/entry_field.h"
#include "kit/page_widget.h"
#include "support/scripted_report.h"

namespace numora::testing {

class OnePageHost : public PrintingHost {
 public:
  OnePageHost() : window_(std::make_unique<QWidget>()), tabs_(new QTabBar(window_.get())) {
    tabs_->setObjectName(QStringLiteral("NoteBokTabs"));  // as the main window names its tab strip
    tabs_->setFocusPolicy(Qt::StrongFocus);
    tabs_->addTab(QStringLiteral("Räntor"));
    new QHBoxLayout(window_.get());
    window_->layout()->addWidget(tabs_);
  }

  template <typename Page>
  Page& Open() {
    auto* page = new Page(*this, window_.get());
    page_ = page;
    window_->layout()->addWidget(page);
    page->StartUp();
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    page->FirstField()->setFocus();
    return *page;
  }

  void FocusTabStrip() override { tabs_->setFocus(); }
  void ResetPage(int page) override {
    resets.push_back(page);
    page_->ResetContent();
  }
  QAction* MenuAction(const QString& name) override {
    QAction*& action = actions_[name];
    if (!action) {
      action = new QAction(name, window_.get());
      action->setObjectName(name);
    }
    return action;
  }
  QWidget* MainWindow() override { return window_.get(); }

  EntryField* Field(const char* name) {
    auto* field = window_->findChild<EntryField*>(QString::fromLatin1(name));
    if (!field) ADD_FAILURE() << "no field named " << name;
    return field;
  }
  // Types into a field as the user would after selecting its text.
  void Type(const char* name, const QString& text) {
    EntryField* field = Field(name);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  void Key(const char* name, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Field(name), static_cast<Qt::Key>(key), modifiers);
  }
  // Types a value and confirms it with Enter.
  void Enter(const char* name, const QString& text) {
    Type(name, text);
    Key(name, Qt::Key_Return);
  }
  QString FocusedName() const {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
  }
  QString Text(const char* name) { return Field(name)->text(); }

  std::vector<int> resets;

 private:
  std::unique_ptr<QWidget> window_;
  QTabBar* tabs_;
  PageWidget* page_ = nullptr;
  QMap<QString, QAction*> actions_;
};

// How the fields show 1 234,50: a no-break space between groups, a decimal comma.
inline QString Shown(const char* plain) {
  return QString::fromUtf8(plain).replace(QLatin1Char(' '), QChar(0x00A0));
}

// 100 000 at 5 % over 2009 on the interest page, confirmed field by field from the first.
inline void EnterInterestFullYear(OnePageHost& host) {
  host.Enter("RantaLaneBelopp", "100000");
  host.Enter("RantaProcent", "5");
  host.Enter("RantaStartDag", "20090101");
  host.Enter("RantaSlutDag", "20091231");
}

// 1 200 from 2009-07-01 to 2010-06-30, settled 2009-12-31, on the accrual page.
inline void EnterAccrualPremium(OnePageHost& host) {
  host.Enter("DelaBelopp", "1200");
  host.Enter("DelaStartDatum", "20090701");
  host.Enter("DelaSlutDatum", "20100630");
  host.Enter("DelaCheckDatum", "20091231");
}

}  // namespace numora::testing
