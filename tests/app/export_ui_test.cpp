// "Exportera till kalkylblad" (Ctrl+E) on every page, in the started window: each page's
// file against a golden file, byte for byte (the BOM, ';', CR LF); the file read back as a
// spreadsheet reads it gives the printout's own figures; a failed write keeps the earlier
// file; a page with nothing to export says so and writes nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <fstream>

#include "core/cp1252.h"
#include "core/csv.h"
#include "report/data_file.h"
#include "report/ui/report_seams.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/printed_figure.h"

namespace numora::testing {
namespace {

namespace fs = std::filesystem;

fs::path Golden(const char* name) { return fs::path(NUMORA_TEST_DATA) / "csv" / name; }

class ExportInWindow : public ::testing::Test {
 protected:
  void SetUp() override { f.Start(); }

  void TypeInto(std::initializer_list<const char*> values) {
    for (const char* v : values) {
      QTest::keyClicks(f.Focused(), QString::fromUtf8(v));
      f.KeyOnFocus(Qt::Key_Return);
    }
  }
  fs::path Exported(const char* name) const { return f.Dir() / "Export" / name; }
  // Three amounts, their VAT total and C, then Ctrl+E: the golden Remsa.csv.
  void TypeTheTapeAndExportIt() {
    for (const char* amount : {"1250", "380", "995"}) f.Enter("CounterIn", amount);
    f.Type("CounterIn", "1");
    f.Key("CounterIn", Qt::Key_M);
    f.Key("CounterIn", Qt::Key_Return);
    f.Key("CounterIn", Qt::Key_C);
    f.Key("CounterIn", Qt::Key_E, Qt::ControlModifier);
  }
  // The printout's data file, left in RPD/ by a cancelled output choice, record by record.
  std::vector<std::vector<std::string>> PrintedRecords(const char* dataFile) {
    f.chooser.answers = {kOutputCancel};
    f.Action(MenuItem::Utskrift)->trigger();
    std::vector<std::vector<std::string>> records;
    for (const std::string& line : ReadDataLines(f.Dir() / "RPD" / dataFile)) records.push_back(SplitTabFields(line));
    return records;
  }
  std::vector<CsvRow> ExportedRows(const char* name) { return ReadCsvText(FileBytes(Exported(name))); }
  void ExpectGolden(const char* name) {
    EXPECT_EQ(FileBytes(Exported(name)), FileBytes(Golden(name))) << name;
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join("|").toStdString();
  }

  FormFixture f;
};

std::string FirstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

// Each figure of a label-and-value file is the last figure of the printed line it names
// (the printed label, without its trailing spaces and "=", begins the file's label).
void ExpectPrintedFigures(const std::vector<CsvRow>& rows, const std::vector<std::vector<std::string>>& printed) {
  int compared = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    for (const auto& record : printed) {
      if (record.empty()) continue;
      std::string label = record.front();
      while (!label.empty() && (label.back() == ' ' || label.back() == '=')) label.pop_back();
      if (label.empty() || rows[i][0].rfind(label, 0) != 0) continue;
      const std::string& figure = record.back();
      if (figure.find_first_of("0123456789") == std::string::npos || figure.find('-') == 4) continue;
      EXPECT_EQ(rows[i].back(), AsSheetCell(figure)) << rows[i][0];
      ++compared;
    }
  }
  EXPECT_GE(compared, 2);
}

TEST_F(ExportInWindow, InterestWithCtrlE) {
  f.Action(MenuItem::AktiveraRanta)->trigger();
  TypeInto({"100000", "5", "20080101", "20081231"});
  f.Key("RantaLaneBelopp", Qt::Key_E, Qt::ControlModifier);
  ExpectGolden("Ranta.csv");
  ExpectPrintedFigures(ExportedRows("Ranta.csv"), PrintedRecords("ranta.rpd"));
}

TEST_F(ExportInWindow, AccrualFromTheMenu) {
  f.Action(MenuItem::AktiveraPeriodisera)->trigger();
  TypeInto({"12000", "20090101", "20091231", "20090630"});
  f.Action(MenuItem::Exportera)->trigger();
  ExpectGolden("Periodisering.csv");
  ExpectPrintedFigures(ExportedRows("Periodisering.csv"), PrintedRecords("period.rpd"));
}

TEST_F(ExportInWindow, LeasingWithItsTwoColumnsOfFigures) {
  f.Action(MenuItem::AktiveraLeasing)->trigger();
  f.Action(MenuItem::LeasingExklMoms1)->trigger();
  f.Find("LeasingObjektPris")->setFocus();
  TypeInto({"100000", "0", "10", "5", "36", "12"});
  f.KeyOnFocus(Qt::Key_E, Qt::ControlModifier);
  ExpectGolden("Leasing.csv");
  const auto rows = ExportedRows("Leasing.csv");
  const auto printed = PrintedRecords("leasing.rpd");
  // Price, first rent, finance, residual, fee: excl and incl as printed.
  int compared = 0;
  for (const auto& record : printed) {
    for (const CsvRow& row : rows) {
      if (row.size() == 3 && !row[2].empty() && FirstWord(record.front()) == FirstWord(row[0])) {
        EXPECT_EQ(row[1], AsSheetCell(record[1])) << row[0];
        EXPECT_EQ(row[2], AsSheetCell(record[2])) << row[0];
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 5);
}

// The plan as a bank sends it (the plan window's default): the golden file was worked out
// in decimal arithmetic apart from the program.
TEST_F(ExportInWindow, TheAnnuityPlanRoundedAsTheBanksPlan) {
  f.Action(MenuItem::AktiveraAnnuitet)->trigger();
  TypeInto({"100000", "5", "1", "12"});
  f.KeyOnFocus(Qt::Key_E, Qt::ControlModifier);
  ExpectGolden("Annuitet.csv");
}

// The exact plan, chosen in the plan window: the printout's own figures row by row.
TEST_F(ExportInWindow, TheAnnuityPlanExactAsThePrintout) {
  f.Action(MenuItem::AktiveraAnnuitet)->trigger();
  TypeInto({"100000", "5", "1", "12"});
  f.Action(MenuItem::VisaPlan)->trigger();
  auto* choice = f.Find<QComboBox>("PlanVal");
  choice->setFocus();
  QTest::keyClick(choice, Qt::Key_Down);
  QTest::keyClick(choice, Qt::Key_E, Qt::ControlModifier);
  const auto rows = ExportedRows("Annuitet.csv");
  const auto printed = PrintedRecords("annuitet.rpd");
  ASSERT_EQ(rows.size(), printed.size() + 3);
  EXPECT_EQ(rows[0], CsvRow{"Amorteringsplan exakt som utskriften"});
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const CsvRow& row = rows[i + 2];
    EXPECT_EQ(row[2], AsSheetCell(printed[i][2]));  // interest
    EXPECT_EQ(row[3], AsSheetCell(printed[i][3]));  // amortisation
    EXPECT_EQ(row[5], AsSheetCell(printed[i][5]));  // debt
  }
  EXPECT_EQ(rows.back()[0], "Summa");
}

TEST_F(ExportInWindow, TheTapeWithItsNotes) {
  TypeTheTapeAndExportIt();
  ExpectGolden("Remsa.csv");
  f.Key("CounterIn", Qt::Key_PageDown);
  f.Key("boxRemsa", Qt::Key_Down);
  f.Key("boxRemsa", Qt::Key_F2);
  f.Type("Anteckning", "Hyra; \"januari\"");
  f.Key("Anteckning", Qt::Key_Return);
  f.Key("boxRemsa", Qt::Key_Escape);
  f.Key("CounterIn", Qt::Key_E, Qt::ControlModifier);
  const auto rows = ExportedRows("Remsa.csv");
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0], (CsvRow{"Operation", "Belopp", "Saldo", "Anteckning"}));
  EXPECT_EQ(rows[2], (CsvRow{"Plus", "380,00", "1630,00", "Hyra; \"januari\""}));
  EXPECT_EQ(rows[5], (CsvRow{"Summa inkl moms", "", "3281,25", ""}));
  EXPECT_EQ(rows[6], (CsvRow{"Nollställt", "", "", ""}));
}

// Ctrl+E with Export/ removed: the folder is made and the file is the same, byte for byte.
TEST_F(ExportInWindow, AMissingExportFolderIsMade) {
  fs::remove_all(f.Dir() / "Export");
  TypeTheTapeAndExportIt();
  ExpectGolden("Remsa.csv");
}

// A file named Export is the user's: it is named in the message and nothing is written.
TEST_F(ExportInWindow, AFileNamedExportIsSaidAndKept) {
  fs::remove_all(f.Dir() / "Export");
  std::ofstream(f.Dir() / "Export", std::ios::binary) << "mina siffror";
  f.Enter("CounterIn", "1250");
  f.Key("CounterIn", Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(f.dialogs.messages,
            QStringList{"Kan ej skapa mappen " + QString::fromStdString((f.Dir() / "Export").string()) +
                        ": det finns redan en fil med det namnet."});
  EXPECT_EQ(FileBytes(f.Dir() / "Export"), "mina siffror");
  EXPECT_TRUE(f.progress.texts.isEmpty());
}

TEST_F(ExportInWindow, PagesWithNothingToExportSaySoAndWriteNothing) {
  f.Key("CounterIn", Qt::Key_E, Qt::ControlModifier);
  f.Action(MenuItem::AktiveraValuta)->trigger();
  f.Action(MenuItem::Exportera)->trigger();
  f.Action(MenuItem::AktiveraAnnuitet)->trigger();
  f.Action(MenuItem::Exportera)->trigger();
  f.Action(MenuItem::AktiveraRanta)->trigger();
  f.Action(MenuItem::Exportera)->trigger();
  EXPECT_EQ(f.dialogs.messages, (QStringList{"Remsan är tom – det finns inget att exportera.",
                                             "Det finns inget att exportera på den här sidan.", "Uppgifter saknas!",
                                             "Det finns inget att exportera på den här sidan."}));
  EXPECT_TRUE(fs::is_empty(f.Dir() / "Export"));
}

TEST_F(ExportInWindow, NUMORA_POSIX_ONLY(AFailedWriteSaysSoAndKeepsTheEarlierFile)) {
  f.Action(MenuItem::AktiveraRanta)->trigger();
  TypeInto({"100000", "5", "20080101", "20081231"});
  std::ofstream(Exported("Ranta.csv"), std::ios::binary) << "the earlier export";
  {
    FileSizeLimit limit(16);
    ASSERT_TRUE(limit.Set());
    f.Action(MenuItem::Exportera)->trigger();
  }
  EXPECT_EQ(FileBytes(Exported("Ranta.csv")), "the earlier export");
  ASSERT_EQ(f.dialogs.messages.size(), 1);
  EXPECT_EQ(f.dialogs.messages[0],
            "Kan ej skapa filen " + QString::fromStdString(Exported("Ranta.csv").string()) + ": filen är för stor");
}

}  // namespace
}  // namespace numora::testing
