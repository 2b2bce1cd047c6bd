// Every page's spreadsheet export as LibreOffice Calc opens it with Swedish settings (';',
// '"', UTF-8, Swedish number format): the pages write their files in the started window
// (Ctrl+E), one soffice call turns them all into flat OpenDocument spreadsheets, and the
// cells read back are what was written: amounts are numbers equal to the window's figures,
// dates are dates, labels and notes are text, and no cell holds a formula, whatever the
// user typed in a note. Without soffice the test fails: scripts/deps.sh installs it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>
#include <QTreeWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>

#include "core/csv.h"
#include "finance/ui/annuity_page.h"
#include "finance/ui/plan_window.h"
#include "report/data_file.h"
#include "report/ui/report_seams.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/tape_list_view.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace numora::testing {
namespace {

namespace fs = std::filesystem;

// The exported files, as report/report_table.cpp names them (the currency page has none),
// and the tape's first export, kept aside before the correction.
const char* const kExports[] = {"Remsa.csv",   "Ranta.csv",    "Periodisering.csv",
                                "Leasing.csv", "Annuitet.csv", "RemsaInnanRattelse.csv"};

// The tape's notes, one per line: each begins with a character a spreadsheet may run.
const char* const kNotes[] = {"+46 8 123 45", "=1+1", "=HYPERLINK(\"http://x\";\"klicka\")", "@SUMMA(B2:B4)",
                              "-rabatt ingår"};

struct Cell {
  QString type;   // office:value-type: "float", "date", "string", or empty for an empty cell
  QString value;  // office:value or office:date-value
  QString text;   // what the cell shows
  bool formula = false;
};
using Sheet = std::vector<std::vector<Cell>>;

// The text of a <text:p>, with its spaces, tabs and line breaks as elements.
QString ParagraphText(QXmlStreamReader& xml) {
  QString text;
  while (xml.readNext() != QXmlStreamReader::Invalid) {
    if (xml.isEndElement() && xml.qualifiedName() == u"text:p") break;
    if (xml.isCharacters()) text += xml.text();
    if (!xml.isStartElement()) continue;
    if (xml.qualifiedName() == u"text:s") {
      const int count = xml.attributes().value(QLatin1String("text:c")).toInt();
      text += QString(count > 0 ? count : 1, u' ');
    } else if (xml.qualifiedName() == u"text:tab") {
      text += u'\t';
    } else if (xml.qualifiedName() == u"text:line-break") {
      text += u'\n';
    }
  }
  return text;
}

Cell ReadCell(QXmlStreamReader& xml) {
  Cell cell;
  const QXmlStreamAttributes a = xml.attributes();
  cell.type = a.value(QLatin1String("office:value-type")).toString();
  cell.value = a.hasAttribute(QLatin1String("office:date-value"))
                   ? a.value(QLatin1String("office:date-value")).toString()
                   : a.value(QLatin1String("office:value")).toString();
  cell.formula = a.hasAttribute(QLatin1String("table:formula"));
  QStringList paragraphs;
  while (xml.readNextStartElement()) {
    if (xml.qualifiedName() == u"text:p")
      paragraphs << ParagraphText(xml);
    else
      xml.skipCurrentElement();
  }
  cell.text = paragraphs.join(u'\n');
  return cell;
}

std::vector<Cell> ReadRow(QXmlStreamReader& xml) {
  std::vector<Cell> row;
  while (xml.readNextStartElement()) {
    if (xml.qualifiedName() != u"table:table-cell" && xml.qualifiedName() != u"table:covered-table-cell") {
      xml.skipCurrentElement();
      continue;
    }
    const int repeated = std::max(1, xml.attributes().value(QLatin1String("table:number-columns-repeated")).toInt());
    const Cell cell = ReadCell(xml);
    row.insert(row.end(), static_cast<std::size_t>(repeated), cell);
  }
  return row;
}

// The first table of a flat OpenDocument spreadsheet (.fods), row by row.
Sheet ReadFlatSpreadsheet(const fs::path& path) {
  QFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "Calc wrote no " << path;
    return {};
  }
  QXmlStreamReader xml(&file);
  Sheet sheet;
  bool inTable = false;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.qualifiedName() == u"table:table") inTable = true;
    if (xml.isEndElement() && xml.qualifiedName() == u"table:table") break;
    if (inTable && xml.isStartElement() && xml.qualifiedName() == u"table:table-row") {
      const int repeated = std::max(1, xml.attributes().value(QLatin1String("table:number-rows-repeated")).toInt());
      const std::vector<Cell> row = ReadRow(xml);
      sheet.insert(sheet.end(), static_cast<std::size_t>(repeated), row);
    }
  }
  EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
  return sheet;
}

const Cell& At(const Sheet& sheet, std::size_t row, std::size_t column) {
  static const Cell kEmpty;
  if (row >= sheet.size() || column >= sheet[row].size()) return kEmpty;
  return sheet[row][column];
}

// A figure as the window or the printout shows it ("1 234,56", "  1 234.56*", "5,00 %") as a
// number.
double FigureOf(const QString& shown, QChar decimal) {
  QString figure;
  for (QChar c : shown) {
    if (c == decimal)
      figure += u'.';
    else if (c.isDigit() || c == u'-')
      figure += c;
  }
  bool ok = false;
  const double value = figure.toDouble(&ok);
  EXPECT_TRUE(ok) << shown.toStdString();
  return value;
}

// Converts every file in `files` into `outDir` with one soffice call and a profile of its
// own, so that tests running beside it do not meet its lock. Empty on success.
// `filter` is Calc's CSV import: separator, quote, UTF-8, first line, no column types,
// Swedish (1053); TAB (9) for what the clipboard holds.
QString ConvertWithCalc(const std::vector<fs::path>& files, const fs::path& outDir,
                        const QString& filter = QStringLiteral("CSV:59,34,76,1,,1053")) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) return QStringLiteral("soffice (libreoffice-calc-nogui) is missing: run scripts/deps.sh");
  QTemporaryDir profile;
  QStringList args{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                   QStringLiteral("--headless"),
                   QStringLiteral("--norestore"),
                   QStringLiteral("--infilter=") + filter,
                   QStringLiteral("--convert-to"),
                   QStringLiteral("fods"),
                   QStringLiteral("--outdir"),
                   QString::fromStdString(outDir.string())};
  for (const fs::path& file : files) args << QString::fromStdString(file.string());
  QProcess calc;
  calc.setProcessChannelMode(QProcess::MergedChannels);
  calc.start(soffice, args);
  if (!calc.waitForFinished(240000)) {
    calc.kill();
    calc.waitForFinished();
    return QStringLiteral("soffice did not finish: ") + QString::fromLocal8Bit(calc.readAll());
  }
  if (calc.exitStatus() != QProcess::NormalExit || calc.exitCode() != 0)
    return QStringLiteral("soffice failed: ") + QString::fromLocal8Bit(calc.readAll());
  return {};
}

class InCalc : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    f = std::make_unique<FormFixture>();
    f->Start();
    ExportTheTape();
    ExportTheFinancePages();
    std::vector<fs::path> files;
    for (const char* name : kExports) files.push_back(f->Dir() / "Export" / name);
    const fs::path outDir = f->Dir() / "Calc";
    fs::create_directories(outDir);
    conversionError = ConvertWithCalc(files, outDir);
    if (!conversionError.isEmpty()) return;
    CopyThePlanRows();
    conversionError = ConvertWithCalc({f->Dir() / "PlanKopia.csv"}, outDir, QStringLiteral("CSV:9,34,76,1,,1053"));
    if (!conversionError.isEmpty()) return;
    pasted = ReadFlatSpreadsheet(outDir / "PlanKopia.fods");
    for (const char* name : kExports) {
      written[name] = ReadCsvText(FileBytes(f->Dir() / "Export" / name));
      sheets[name] = ReadFlatSpreadsheet(outDir / fs::path(name).replace_extension(".fods"));
    }
  }
  // The plan window's rows as Ctrl+C copies them (the year opened, and every row to the
  // totals selected with Shift+End), kept as the file a paste would read.
  static void CopyThePlanRows() {
    f->Action(MenuItem::VisaPlan)->trigger();
    auto* table = f->Form().findChild<QTreeWidget*>(QStringLiteral("PlanTabell"));
    if (!table) return;
    planTable = table;
    table->setFocus();
    table->setCurrentItem(table->topLevelItem(0));
    QTest::keyClick(table, Qt::Key_Right);
    QTest::keyClick(table, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    std::ofstream(f->Dir() / "PlanKopia.csv", std::ios::binary) << f->clipboard.content.toStdString();
  }

  static void TearDownTestSuite() {
    pasted.clear();
    planTable = nullptr;
    sheets.clear();
    written.clear();
    f.reset();
  }

  void SetUp() override { ASSERT_TRUE(conversionError.isEmpty()) << conversionError.toStdString(); }

  // 1000 Enter, 200 keypad -, 50 Enter, exported and kept aside; line 1 corrected to 1100;
  // a note on every line; VAT on top, which ends in a total; the separator.
  static void ExportTheTape() {
    f->Enter("CounterIn", QStringLiteral("1000"));
    f->Type("CounterIn", QStringLiteral("200"));
    f->Key("CounterIn", Qt::Key_Minus, Qt::KeypadModifier);
    f->Enter("CounterIn", QStringLiteral("50"));
    f->Key("CounterIn", Qt::Key_E, Qt::ControlModifier);
    fs::rename(f->Dir() / "Export" / "Remsa.csv", f->Dir() / "Export" / "RemsaInnanRattelse.csv");
    f->Key("CounterIn", Qt::Key_PageDown);
    f->Key("boxRemsa", Qt::Key_Return);
    f->Type("NyttBelopp", QStringLiteral("1100"));
    f->Key("NyttBelopp", Qt::Key_Return);
    f->Key("boxRemsa", Qt::Key_Escape);
    f->Type("CounterIn", QStringLiteral("1"));
    f->Key("CounterIn", Qt::Key_M);
    f->Key("CounterIn", Qt::Key_Return);
    f->Key("CounterIn", Qt::Key_PageDown);
    for (int line = 0; line < 5; ++line) {
      if (line > 0) f->Key("boxRemsa", Qt::Key_Down);
      f->Key("boxRemsa", Qt::Key_F2);
      f->Type("Anteckning", QString::fromUtf8(kNotes[line]));
      f->Key("Anteckning", Qt::Key_Return);
    }
    f->Key("boxRemsa", Qt::Key_Escape);
    f->Key("CounterIn", Qt::Key_C);
    f->Key("CounterIn", Qt::Key_E, Qt::ControlModifier);
  }

  static void TypeInto(std::initializer_list<const char*> values) {
    for (const char* v : values) {
      QTest::keyClicks(f->Focused(), QString::fromUtf8(v));
      f->KeyOnFocus(Qt::Key_Return);
    }
  }

  static void ExportTheFinancePages() {
    f->Action(MenuItem::AktiveraRanta)->trigger();
    TypeInto({"100000", "5", "20080101", "20081231"});
    f->KeyOnFocus(Qt::Key_E, Qt::ControlModifier);
    f->Action(MenuItem::AktiveraPeriodisera)->trigger();
    TypeInto({"-12000", "20090101", "20091231", "20090630"});
    f->KeyOnFocus(Qt::Key_E, Qt::ControlModifier);
    f->Action(MenuItem::AktiveraLeasing)->trigger();
    f->Action(MenuItem::LeasingExklMoms1)->trigger();
    f->Find("LeasingObjektPris")->setFocus();
    TypeInto({"100000", "0", "10", "5", "36", "12"});
    f->KeyOnFocus(Qt::Key_E, Qt::ControlModifier);
    f->Action(MenuItem::AktiveraAnnuitet)->trigger();
    TypeInto({"100000", "5", "1", "12"});
    f->KeyOnFocus(Qt::Key_E, Qt::ControlModifier);
    // The annuity's printout, left in RPD/ by a cancelled output choice.
    f->chooser.answers = {kOutputCancel};
    f->Action(MenuItem::Utskrift)->trigger();
    for (const std::string& line : ReadDataLines(f->Dir() / "RPD" / "annuitet.rpd"))
      annuityPrinted.push_back(SplitTabFields(line));
  }

  static QString Shown(const char* field) { return f->Find<QLineEdit>(field)->text(); }
  static double ShownFigure(const char* field) { return FigureOf(Shown(field), u','); }

  static const Sheet& SheetOf(const char* name) { return sheets[name]; }
  static double Number(const char* name, std::size_t row, std::size_t column) {
    const Cell& cell = At(sheets[name], row, column);
    EXPECT_EQ(cell.type, "float") << name << " row " << row << " column " << column << ": " << cell.text.toStdString();
    return cell.value.toDouble();
  }
  static QString Date(const char* name, std::size_t row, std::size_t column) {
    const Cell& cell = At(sheets[name], row, column);
    EXPECT_EQ(cell.type, "date") << name << " row " << row << ": " << cell.text.toStdString();
    return cell.value;
  }
  static QString Text(const char* name, std::size_t row, std::size_t column) {
    const Cell& cell = At(sheets[name], row, column);
    EXPECT_EQ(cell.type, "string") << name << " row " << row << ": " << cell.text.toStdString();
    return cell.text;
  }

  static inline std::unique_ptr<FormFixture> f;
  static inline QString conversionError;
  static inline std::map<std::string, std::vector<CsvRow>> written;
  static inline std::map<std::string, Sheet> sheets;
  static inline std::vector<std::vector<std::string>> annuityPrinted;
  static inline Sheet pasted;
  static inline QTreeWidget* planTable = nullptr;
};

// Each cell as the file wrote it: a number ("-200,00") a number, a date a date, anything
// else the text written, and none a formula.
TEST_F(InCalc, EveryCellOfEveryFileIsTheDataWritten) {
  static const QRegularExpression number(QStringLiteral("^-?[0-9]+(,[0-9]+)?$"));
  static const QRegularExpression date(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
  for (const char* name : kExports) {
    const std::vector<CsvRow>& rows = written[name];
    const Sheet& sheet = SheetOf(name);
    ASSERT_GE(rows.size(), 2u) << name;
    EXPECT_EQ(sheet.size(), rows.size()) << name;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        const QString field = QString::fromStdString(rows[r][c]);
        const Cell& cell = At(sheet, r, c);
        const std::string where = std::string(name) + " row " + std::to_string(r) + ": " + rows[r][c];
        if (field.isEmpty()) {
          EXPECT_TRUE(cell.type.isEmpty()) << where;
        } else if (number.match(field).hasMatch()) {
          EXPECT_EQ(cell.type, "float") << where;
          EXPECT_EQ(cell.value.toDouble(), QString(field).replace(u',', u'.').toDouble()) << where;
        } else if (date.match(field).hasMatch()) {
          EXPECT_EQ(cell.type, "date") << where;
          EXPECT_EQ(cell.value, field) << where;
        } else {
          EXPECT_EQ(cell.type, "string") << where;
          EXPECT_EQ(cell.text, field) << where;
        }
      }
    }
    for (const auto& row : sheet)
      for (const Cell& cell : row) EXPECT_FALSE(cell.formula) << name << ": " << cell.text.toStdString();
  }
}

// The tape: every balance is the line's, a minus is a negative amount after the correction
// too, the amounts add up to the balance, the total is a word and the notes are text.
TEST_F(InCalc, TheTapeAsTheWindowShowsIt) {
  const auto* list = f->Find<QListView>("boxRemsa");
  ASSERT_EQ(LineCount(list), 6);
  ASSERT_EQ(SheetOf("Remsa.csv").size(), 7u);
  EXPECT_EQ(Text("Remsa.csv", 0, 3), "Anteckning");
  // A line of the list: the tape's line, then its note.
  static const QRegularExpression balance(QStringLiteral("   = *(-?[0-9 ]*[0-9]\\.[0-9]{2})"));
  for (int line = 0; line < 5; ++line) {
    const QString shown = LineText(list, line);
    const QRegularExpressionMatch m = balance.match(shown);
    ASSERT_TRUE(m.hasMatch()) << shown.toStdString();
    EXPECT_EQ(Number("Remsa.csv", line + 1, 2), FigureOf(m.captured(1), u'.')) << shown.toStdString();
  }
  EXPECT_TRUE(LineText(list, 1).startsWith(QStringLiteral("-       -200.00   =        900.00")));
  EXPECT_EQ(Text("Remsa.csv", 2, 0), "Minus");
  EXPECT_EQ(Number("Remsa.csv", 2, 1), -200.0);
  double sum = 0;
  for (std::size_t row = 1; row <= 3; ++row) sum += Number("Remsa.csv", row, 1);
  EXPECT_EQ(sum, Number("Remsa.csv", 3, 2));
  EXPECT_EQ(Text("Remsa.csv", 4, 0), "Procent");
  EXPECT_EQ(Text("Remsa.csv", 5, 0), "Summa inkl moms");
  EXPECT_EQ(Text("Remsa.csv", 6, 0), "Nollställt");
  // Calc shows the apostrophe that makes a note text (docs/spreadsheet-export.md).
  for (int line = 0; line < 5; ++line)
    EXPECT_EQ(Text("Remsa.csv", line + 1, 3), u'\'' + QString::fromUtf8(kNotes[line]));
}

// The same three lines before the correction: the minus is as negative.
TEST_F(InCalc, TheTapeBeforeItsCorrection) {
  const char* const name = "RemsaInnanRattelse.csv";
  ASSERT_EQ(SheetOf(name).size(), 4u);
  EXPECT_EQ(Text(name, 2, 0), "Minus");
  EXPECT_EQ(Number(name, 2, 1), -200.0);
  EXPECT_EQ(Number(name, 1, 1) + Number(name, 2, 1) + Number(name, 3, 1), Number(name, 3, 2));
  EXPECT_EQ(Number(name, 3, 2), 850.0);
}

TEST_F(InCalc, InterestFiguresAndDates) {
  EXPECT_EQ(Number("Ranta.csv", 1, 1), ShownFigure("RantaLaneBelopp"));
  EXPECT_EQ(Number("Ranta.csv", 2, 1), ShownFigure("RantaProcent"));
  EXPECT_EQ(Date("Ranta.csv", 3, 1), Shown("RantaStartDag"));
  EXPECT_EQ(Date("Ranta.csv", 4, 1), Shown("RantaSlutDag"));
  EXPECT_EQ(Number("Ranta.csv", 5, 1), ShownFigure("RantaBelopp"));
  EXPECT_EQ(Text("Ranta.csv", 5, 0), "Ränta för perioden");
}

TEST_F(InCalc, AccrualOfANegativeAmount) {
  EXPECT_EQ(Number("Periodisering.csv", 1, 1), ShownFigure("DelaBelopp"));
  EXPECT_LT(Number("Periodisering.csv", 1, 1), 0);
  EXPECT_EQ(Date("Periodisering.csv", 2, 1), Shown("DelaStartDatum"));
  EXPECT_EQ(Date("Periodisering.csv", 3, 1), Shown("DelaSlutDatum"));
  EXPECT_EQ(Date("Periodisering.csv", 4, 1), Shown("DelaCheckDatum"));
  EXPECT_EQ(Number("Periodisering.csv", 5, 1), ShownFigure("DelaPeriod1"));
  EXPECT_EQ(Number("Periodisering.csv", 6, 1), ShownFigure("DelaPeriod2"));
  EXPECT_EQ(Text("Periodisering.csv", 5, 0), "Belopp för perioden före " + Shown("DelaCheckDatum"));
}

TEST_F(InCalc, LeasingExclusiveAndInclusive) {
  const struct {
    std::size_t row;
    const char* excl;
    const char* incl;
  } rows[] = {{1, "LeasingObjektPrisUtan", "LeasingObjektPrisMed"},
              {2, "LeasingFirstHyraUtan", "LeasingFirstHyraMed"},
              {3, "LeasingFinansieraUtan", "LeasingFinansieraMed"},
              {5, "LeasingRestVardeUtan", "LeasingRestVardeMed"},
              {6, "LeasingKostnadUtan", "LeasingKostnadMed"}};
  for (const auto& r : rows) {
    EXPECT_EQ(Number("Leasing.csv", r.row, 1), ShownFigure(r.excl)) << r.excl;
    EXPECT_EQ(Number("Leasing.csv", r.row, 2), ShownFigure(r.incl)) << r.incl;
  }
  EXPECT_EQ(Number("Leasing.csv", 4, 1), ShownFigure("LeasingRestProcent"));
  EXPECT_EQ(Number("Leasing.csv", 7, 1), ShownFigure("LeasingAntalPerioder"));
  EXPECT_EQ(Number("Leasing.csv", 9, 1), ShownFigure("LeasingRanta"));
  EXPECT_EQ(Number("Leasing.csv", 10, 1), ShownFigure("LeasingEffektivRanta"));
}

// The plan as a bank sends it, the plan window's default: its first line names the plan in
// plain text; in Calc every row adds up, the payment is the page's, and the amortisations
// and the Summa row give the loan to the öre.
TEST_F(InCalc, TheAnnuityPlanAddsUp) {
  const std::size_t payments = annuityPrinted.size();
  ASSERT_EQ(payments, 12u);
  ASSERT_EQ(SheetOf("Annuitet.csv").size(), payments + 3);
  EXPECT_EQ(Text("Annuitet.csv", 0, 0), "Amorteringsplan avrundad som bankens plan");
  EXPECT_EQ(Text("Annuitet.csv", 1, 0), "År");
  auto ore = [](double x) { return std::llround(x * 100); };
  long long amortised = 0;
  for (std::size_t i = 0; i < payments; ++i) {
    const std::size_t row = i + 2;
    const long long interest = ore(Number("Annuitet.csv", row, 2));
    const long long amortisation = ore(Number("Annuitet.csv", row, 3));
    EXPECT_EQ(interest + amortisation, ore(Number("Annuitet.csv", row, 4))) << "payment " << i + 1;
    if (i + 1 < payments) {
      EXPECT_EQ(Number("Annuitet.csv", row, 4), ShownFigure("AnnuitetSvar")) << i + 1;
    }
    amortised += amortisation;
  }
  EXPECT_EQ(amortised, 10000000);
  EXPECT_EQ(ore(Number("Annuitet.csv", payments + 1, 5)), 0);
  EXPECT_EQ(Text("Annuitet.csv", payments + 2, 0), "Summa");
  EXPECT_EQ(ore(Number("Annuitet.csv", payments + 2, 3)), 10000000);
}

// The plan window's rows copied with Ctrl+C and pasted into Calc: a cell for every column,
// the amounts numbers equal to what the window shows, the labels text.
TEST_F(InCalc, ThePlanRowsCopiedPasteAsCells) {
  ASSERT_NE(planTable, nullptr);
  std::vector<const QTreeWidgetItem*> rows{planTable->topLevelItem(0)};
  for (int k = 0; k < planTable->topLevelItem(0)->childCount(); ++k) rows.push_back(planTable->topLevelItem(0)->child(k));
  rows.push_back(planTable->topLevelItem(1));
  ASSERT_EQ(rows.size(), 14u);
  ASSERT_EQ(pasted.size(), rows.size()) << f->clipboard.content.toStdString();
  EXPECT_EQ(At(pasted, 0, 0).type, "float");
  EXPECT_EQ(At(pasted, 0, 0).value, "1");
  for (std::size_t r = 1; r < rows.size(); ++r) {
    EXPECT_EQ(At(pasted, r, 0).type, "string") << r;
    EXPECT_EQ(At(pasted, r, 0).text, rows[r]->text(0)) << r;
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int c = 1; c < 5; ++c) {
      const QString shown = rows[r]->text(c);
      const Cell& cell = At(pasted, r, static_cast<std::size_t>(c));
      if (shown.isEmpty()) {
        EXPECT_TRUE(cell.type.isEmpty()) << r << "," << c;
        continue;
      }
      EXPECT_EQ(cell.type, "float") << r << "," << c << ": " << cell.text.toStdString();
      EXPECT_EQ(cell.value.toDouble(), FigureOf(shown, u',')) << r << "," << c;
    }
  }
  EXPECT_EQ(At(pasted, 13, 2).value.toDouble(), 100000.0);
}

}  // namespace
}  // namespace numora::testing
