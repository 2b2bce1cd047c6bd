// The tape printout from the main window: the keys and menu items that start it, and
// the PDF holding exactly the lines the tape shows.
#include <gtest/gtest.h>

#include <QAction>
#include <QListView>
#include <algorithm>
#include <filesystem>

#include "support/form_fixture.h"
#include "support/files.h"
#include "support/pdf_text.h"
#include "support/tape_list_view.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FormFixture;
using testing::LineCount;
using testing::LineText;
using testing::PdfWordLines;
using testing::SingleSpaced;

// Types an amount into the counter field and confirms it with Return, which adds it to the tape.
void Add(FormFixture& f, const QString& amount) { f.Enter("CounterIn", amount); }

class TapePrintInWindow : public ::testing::Test {
 protected:
  // Builds a tape of several kinds of line: two amounts, 3 followed by X, C for the separator
  // line, and an amount with space-grouped thousands.
  void SetUp() override {
    f.Start();
    Add(f, "12,50");
    Add(f, "7,50");
    f.Type("CounterIn", "3");
    f.Key("CounterIn", Qt::Key_X);
    f.Key("CounterIn", Qt::Key_C);  // the separator line
    Add(f, "1 234,56");
  }
  // Each tape line is passed through SingleSpaced so it can be compared with the lines
  // PdfWordLines reads from the PDF.
  std::vector<std::string> TapeShown() {
    std::vector<std::string> lines;
    auto* tape = f.Find<QListView>("boxRemsa");
    for (int i = 0; i < LineCount(tape); ++i) lines.push_back(SingleSpaced(LineText(tape, i).toStdString()));
    return lines;
  }
  fs::path Pdf() const { return f.Dir() / "Export" / "Remsa.pdf"; }
  FormFixture f;
};

// With PDF chosen, U writes Export/Remsa.pdf without a message; the PDF holds a heading line, then
// the tape lines in order, then one line more (shown.size() + 2), and no counter.rpd is left in
// RPD.
TEST_F(TapePrintInWindow, UWritesRemsaPdfWithTheLinesShown) {
  const std::vector<std::string> shown = TapeShown();
  ASSERT_GE(shown.size(), 5u);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "---------- Nollställt ----------"), shown.end());
  f.chooser.answers = {kOutputPdf};
  f.Key("CounterIn", Qt::Key_U);
  EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join("|").toStdString();
  const std::vector<std::string> pdf = PdfWordLines(Pdf());
  ASSERT_EQ(pdf.size(), shown.size() + 2);
  EXPECT_EQ(pdf.front(), "Ostrel räknemaskin");
  EXPECT_EQ(std::vector<std::string>(pdf.begin() + 1, pdf.end() - 1), shown);
  EXPECT_FALSE(fs::exists(f.Dir() / "RPD" / "counter.rpd"));
  EXPECT_EQ(TapeShown(), shown);  // printing changes nothing on the tape
}

TEST_F(TapePrintInWindow, F5AndTheMenusStartTheSamePrintout) {
  // F5, the menu item and Ctrl+P each ask the chooser once, so three answers are queued, and each
  // opens a maximised one-page preview.
  f.chooser.answers = {kOutputScreen, kOutputScreen, kOutputScreen};
  f.Key("CounterIn", Qt::Key_F5);
  f.Action(MenuItem::UtskriftCounter)->trigger();
  f.Key("CounterIn", Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(f.chooser.titles.size(), 3);
  ASSERT_EQ(f.printer.previews.size(), 3u);
  for (const auto& preview : f.printer.previews) {
    EXPECT_TRUE(preview.maximised);
    EXPECT_EQ(preview.pages, 1);
  }
}

}  // namespace
}  // namespace numora
