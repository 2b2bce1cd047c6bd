// Two windows in one folder print their tapes at once. They share RPD/ and Export/, so the
// second writes the same data file while the first still asks where its printout goes;
// each printout must still show the figures of the window that asked for it. On offscreen
// and, with app_tests, on xcb.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>

#include "support/files.h"
#include "support/form_fixture.h"
#include "support/pdf_text.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::FormFixture;
using testing::PdfText;

void TypeIn(FormFixture& f, const QString& amount) {
  QApplication::setActiveWindow(&f.Form());
  f.Enter("CounterIn", amount);
}

void Print(FormFixture& f) {
  QApplication::setActiveWindow(&f.Form());
  f.Key("CounterIn", Qt::Key_U);
}

bool Shows(const std::string& text, const char* figure) { return text.find(figure) != std::string::npos; }

TEST(TwoWindowsPrinting, EachPrintoutShowsTheFiguresOfItsOwnWindow) {
  FormFixture a;
  FormFixture b;
  a.Start();
  b.StartBeside(a);
  TypeIn(a, "111");
  TypeIn(a, "222");
  TypeIn(b, "999");
  TypeIn(b, "888");
  a.dialogs.messages.clear();
  b.dialogs.messages.clear();

  const fs::path data = a.Dir() / "RPD" / "counter.rpd";
  const fs::path pdf = a.Dir() / "Export" / "Remsa.pdf";
  std::string dataWhileBothAsk;
  std::string pdfOfB;
  // A asks where its printout goes; meanwhile B prints and goes to PDF first.
  a.chooser.answers = {kOutputPdf};
  b.chooser.answers = {kOutputPdf};
  b.chooser.whileOpen = [&] { dataWhileBothAsk = FileBytes(data); };
  a.chooser.whileOpen = [&] {
    Print(b);
    pdfOfB = PdfText(pdf);
  };
  Print(a);
  const std::string pdfOfA = PdfText(pdf);

  ASSERT_EQ(a.chooser.titles.size(), 1);
  ASSERT_EQ(b.chooser.titles.size(), 1);
  // The moment that matters happened: A's data file had been rewritten with B's lines.
  EXPECT_TRUE(Shows(dataWhileBothAsk, "999.00")) << dataWhileBothAsk;
  EXPECT_FALSE(Shows(dataWhileBothAsk, "111.00")) << dataWhileBothAsk;

  EXPECT_TRUE(Shows(pdfOfA, "111.00") && Shows(pdfOfA, "222.00")) << pdfOfA;
  EXPECT_FALSE(Shows(pdfOfA, "999.00") || Shows(pdfOfA, "888.00")) << pdfOfA;
  EXPECT_TRUE(Shows(pdfOfB, "999.00") && Shows(pdfOfB, "888.00")) << pdfOfB;
  EXPECT_FALSE(Shows(pdfOfB, "111.00") || Shows(pdfOfB, "222.00")) << pdfOfB;
  // B erased the data file it shared with A; A finding it gone is no failure to tell.
  EXPECT_TRUE(a.dialogs.messages.isEmpty()) << a.dialogs.messages.join('\n').toStdString();
  EXPECT_TRUE(b.dialogs.messages.isEmpty()) << b.dialogs.messages.join('\n').toStdString();
  EXPECT_FALSE(fs::exists(data));
}

}  // namespace
}  // namespace numora
