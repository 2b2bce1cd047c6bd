// Every text Qt draws in the dialogs the program opens is Swedish under the program's
// catalogues: the print dialog with its options, the printer properties (page setup, job
// options), the preview and its page setup, the file dialogs with a folder listed. Each
// dialog is opened twice, without the catalogues and with them; a text shown in Qt's
// English the first time may not be shown the second, unless it is a name (a path, a
// file name, a paper size such as "A4", "PDF") that reads the same in Swedish.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTranslator>
#include <string_view>
#include <functional>

#include "app/numora_application.h"
#include "app/qt_seams.h"
#include "report/report_table.h"
#include "report/ui/report_printer.h"

namespace numora::testing {
namespace {

// A text as the reader meets it: without the mnemonic marks, without markup.
QString Readable(const QString& text) {
  QString plain = Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
  QString out;
  for (qsizetype i = 0; i < plain.size(); ++i) {
    if (plain[i] == u'&' && i + 1 < plain.size()) ++i;  // "&&" is a shown "&"
    out += plain[i];
  }
  return out.trimmed();
}

class TextWalk {
 public:
  QSet<QString> texts;

  void Window(QWidget& window) {
    Add(window.windowTitle());
    Widget(window);
    for (QWidget* w : window.findChildren<QWidget*>()) Widget(*w);
    for (QAction* a : window.findChildren<QAction*>()) Action(*a);
  }

 private:
  void Add(const QString& text) {
    const QString readable = Readable(text);
    if (!readable.isEmpty()) texts.insert(readable);
  }

  void Action(const QAction& action) {
    Add(action.text());
    Add(action.toolTip());
    Add(action.statusTip());
  }

  void Widget(QWidget& w) {
    Add(w.toolTip());
    Add(w.statusTip());
    Add(w.whatsThis());
    Add(w.accessibleName());
    Add(w.accessibleDescription());
    for (QAction* a : w.actions()) Action(*a);
    if (auto* label = qobject_cast<QLabel*>(&w)) Add(label->text());
    if (auto* button = qobject_cast<QAbstractButton*>(&w)) Add(button->text());
    if (auto* group = qobject_cast<QGroupBox*>(&w)) Add(group->title());
    if (auto* edit = qobject_cast<QLineEdit*>(&w)) Add(edit->placeholderText());
    if (auto* combo = qobject_cast<QComboBox*>(&w)) {
      for (int i = 0; i < combo->count(); ++i) Add(combo->itemText(i));
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(&w)) {
      for (int i = 0; i < tabs->count(); ++i) {
        Add(tabs->tabText(i));
        Add(tabs->tabToolTip(i));
      }
    }
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(&w)) Add(spin->specialValueText());
    if (auto* spin = qobject_cast<QSpinBox*>(&w)) {
      Add(spin->prefix());
      Add(spin->suffix());
    }
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(&w)) {
      Add(spin->prefix());
      Add(spin->suffix());
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(&w)) View(*view);
  }

  // The headers and what the view lists: a file list's names, sizes, types and dates, the
  // printer's option tree.
  void View(const QAbstractItemView& view) {
    const QAbstractItemModel* model = view.model();
    if (!model) return;
    for (int c = 0; c < model->columnCount(view.rootIndex()); ++c) {
      Add(model->headerData(c, Qt::Horizontal).toString());
      Add(model->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString());
    }
    Rows(*model, view.rootIndex(), 3);
  }

  // Sizes, dates and a file's type come from the machine's locale and its MIME database
  // (Swedish on a Swedish desktop), not from a catalogue; a folder's type does come from one.
  static bool FromTheLocale(const QAbstractItemModel& model, const QModelIndex& index) {
    auto* files = qobject_cast<const QFileSystemModel*>(&model);
    constexpr int kTypeColumn = 2;
    return files && index.column() > 0 && (index.column() != kTypeColumn || !files->isDir(index));
  }

  void Rows(const QAbstractItemModel& model, const QModelIndex& parent, int depth) {
    if (depth == 0) return;
    for (int r = 0; r < std::min(model.rowCount(parent), 200); ++r) {
      for (int c = 0; c < model.columnCount(parent); ++c) {
        const QModelIndex index = model.index(r, c, parent);
        if (FromTheLocale(model, index)) continue;
        Add(model.data(index).toString());
        Add(model.data(index, Qt::ToolTipRole).toString());
      }
      Rows(model, model.index(r, 0, parent), depth - 1);
    }
  }
};

QSet<QString> TextsOf(QWidget& window) {
  TextWalk walk;
  walk.Window(window);
  return walk.texts;
}

// Runs `open`, which blocks in a modal dialog of type D; from that dialog's own event loop
// reads its texts once `ready` says it is filled in, and closes it. Never blocks: after
// ten seconds whatever modal window is up is closed.
template <class D>
QSet<QString> TextsOfModal(const std::function<void()>& open, const std::function<bool(D&)>& ready = {}) {
  QSet<QString> texts;
  QTimer poll;
  poll.setInterval(10);
  QElapsedTimer clock;
  clock.start();
  bool inside = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (inside) return;  // `ready` may open a dialog of its own, whose loop runs this timer too
    const QScopedValueRollback<bool> busy(inside, true);
    const bool late = clock.elapsed() > 10000;
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (late && QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
      return;
    }
    if (ready && !ready(*dialog) && !late) return;
    texts = TextsOf(*dialog);
    poll.stop();
    dialog->reject();
  });
  poll.start();
  open();
  return texts;
}

// The print dialog as the program opens it, and the printer properties behind its button.
class WalkingPrinter : public QtReportPrinter {
 public:
  QSet<QString> texts;

 protected:
  bool RunPrintDialog(QPrinter& printer, QWidget* parent) override {
    QPrintDialog dialog(&printer, parent);
    dialog.show();
    QApplication::processEvents();
    texts.unite(TextsOf(dialog));
    auto* properties = dialog.findChild<QAbstractButton*>(QStringLiteral("properties"));
    if (properties && properties->isEnabled()) {
      texts.unite(TextsOfModal<QDialog>([properties] { properties->click(); }));
    } else {
      ADD_FAILURE() << "the print dialog has no enabled properties button";
    }
    dialog.reject();
    return false;
  }

  // The preview and the page setup its tool bar opens.
  void ShowPreview(QPrintPreviewDialog& dialog) override {
    dialog.show();
    QApplication::processEvents();
    texts.unite(TextsOf(dialog));
    // The action has no object name; its text in the language shown finds it.
    const QString pageSetupText = QCoreApplication::translate("QPrintPreviewDialog", "Page setup");
    QAction* pageSetup = nullptr;
    for (QAction* a : dialog.findChildren<QAction*>())
      if (a->text() == pageSetupText) pageSetup = a;
    if (pageSetup && pageSetup->isEnabled()) {
      texts.unite(TextsOfModal<QDialog>([pageSetup] { pageSetup->trigger(); }));
    } else {
      ADD_FAILURE() << "the preview has no page setup action";
    }
    dialog.close();
  }
};

class OnePage : public PaintableReport {
 public:
  int PageCount() const override { return 1; }
  bool Paint(QPagedPaintDevice&, const PagePainted&) const override { return true; }
};

QSet<QString> PrintDialogTexts() {
  WalkingPrinter printer;
  OnePage report;
  printer.Print(ReportId::Tape, report, true, nullptr, {});
  return printer.texts;
}

QSet<QString> PreviewTexts() {
  WalkingPrinter printer;
  OnePage report;
  printer.Preview(ReportId::Tape, report, nullptr, {});
  return printer.texts;
}

const QString kOpenTitle = QStringLiteral("Öppna remsa");
const QString kSaveTitle = QStringLiteral("Spara remsa som");
const QString kTapeFilter = QStringLiteral("Remsor (*.remsa)");
const QString kTapeName = QStringLiteral("Remsa 2026-12-16.remsa");

// A folder as the file dialogs list it: a subfolder and a tape.
class Folder {
 public:
  Folder() {
    QDir(dir_.path()).mkdir(QStringLiteral("Arkiv"));
    QFile tape(dir_.filePath(kTapeName));
    if (tape.open(QIODevice::WriteOnly)) tape.write("tape\n");
  }
  QString Path() const { return dir_.path(); }
  // What the dialogs show of this machine and of the program's own texts.
  QStringList Names() const {
    return {QStringLiteral("Arkiv"),
            kTapeName,
            QDir::home().dirName(),
            QString::fromUtf8(InfoOf(ReportId::Tape).title),
            kOpenTitle,
            kSaveTitle,
            kTapeFilter};
  }

 private:
  QTemporaryDir dir_;
};

// Listed once every entry shows its type (Qt reads the folder in a thread of its own).
bool FolderListed(QFileDialog& dialog) {
  auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
  if (!view || !view->model()) return false;
  const QAbstractItemModel& model = *view->model();
  if (model.rowCount(view->rootIndex()) < 2) return false;
  for (int r = 0; r < model.rowCount(view->rootIndex()); ++r) {
    if (model.data(model.index(r, 2, view->rootIndex())).toString().isEmpty()) return false;
  }
  return true;
}

QSet<QString> OpenDialogTexts(const Folder& folder) {
  QtFileDialogs dialogs;
  return TextsOfModal<QFileDialog>(
      [&] { dialogs.ChooseFileToOpen(kOpenTitle, folder.Path().toStdString(), kTapeFilter); }, FolderListed);
}

QSet<QString> SaveDialogTexts(const Folder& folder) {
  QtFileDialogs dialogs;
  return TextsOfModal<QFileDialog>(
      [&] {
        dialogs.ChooseFileToSave(kSaveTitle, (folder.Path() + QStringLiteral("/Ny.remsa")).toStdString(), kTapeFilter);
      },
      FolderListed);
}

// The question the save dialog asks when the name it proposes is taken, answered no.
QSet<QString> OverwriteQuestionTexts(const Folder& folder) {
  QtFileDialogs dialogs;
  QSet<QString> texts;
  auto saveOverTheTape = [&](QFileDialog& dialog) {
    if (!FolderListed(dialog)) return false;
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QAbstractButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
    if (!save) {
      ADD_FAILURE() << "the save dialog has no save button";
      return true;
    }
    if (!save->isEnabled()) return false;  // until the dialog has taken the name in
    texts = TextsOfModal<QMessageBox>([save] { save->click(); });
    return true;
  };
  TextsOfModal<QFileDialog>(
      [&] { dialogs.ChooseFileToSave(kSaveTitle, (folder.Path() + u'/' + kTapeName).toStdString(), kTapeFilter); },
      saveOverTheTape);
  return texts;
}

// Texts that read the same in Swedish: names, numbers, paths.
bool IsName(const QString& text, const QStringList& localNames) {
  static const QRegularExpression noWords(QStringLiteral("^[^\\p{L}]*$"));  // "100%", dates, "..."
  static const QRegularExpression paper(
      QStringLiteral("^((JIS |ANSI |Super )?[A-E]\\d*( Extra| Plus| Small)?|PRC \\d+K( Big)?|(Letter|Legal|Tabloid)( "
                     "Extra| Plus| Small)?"
                     "|Letter / ANSI A|(Tabloid|Ledger) / ANSI B|Note|Quarto|Statement)$"));
  static const QSet<QString> names{
      QStringLiteral("PDF"), QStringLiteral("CUPS"),     QStringLiteral("OK"),         QStringLiteral("Standard"),
      QStringLiteral("mm"),  QStringLiteral("Pica (P̸)"), QStringLiteral("Didot (DD)"), QStringLiteral("Cicero (CC)")};
  return noWords.match(text).hasMatch() || paper.match(text).hasMatch() || names.contains(text) ||
         text.contains(u'/') || localNames.contains(text);
}

struct DialogCase {
  const char* name;
  std::function<QSet<QString>(const Folder&)> texts;
  std::vector<const char*> english;  // Qt's English the walk must meet without the catalogues
  std::vector<const char*> swedish;  // and what stands there with them
};

std::ostream& operator<<(std::ostream& out, const DialogCase& c) { return out << c.name; }

const DialogCase kDialogs[] = {
    {"PrintDialog",
     [](const Folder&) { return PrintDialogTexts(); },
     {"Print", "All Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding",
      "Copies:", "Print to File (PDF)",
      "Specify pages or ranges separated by commas. Ranges are specified by two numbers "
      "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
      // the printer properties
      "Printer Properties", "Left to Right, Top to Bottom", "Pages per sheet:", "Job Options", "Banner Pages",
      "Print Immediately", "Page size:", "Portrait", "Cancel"},
     {"Skriv ut", "Alla sidor", "Dubbelsidig utskrift", "Av", "Bindning längs långsidan", "Bindning längs kortsidan",
      "Skriv ut till fil (PDF)", "Skrivaregenskaper", "Vänster till höger, uppifrån och ned", "Försättsblad",
      "Skriv ut direkt", "Sidstorlek:", "Avbryt"}},
    {"PreviewAndPageSetup",
     [](const Folder&) { return PreviewTexts(); },
     {"Next page", "Fit width", "Page setup", "Page Setup", "Paper source:", "Margins", "Orientation"},
     {"Nästa sida", "Anpassa till bredd", "Utskriftsformat", "Papperskälla:", "Marginaler", "Orientering"}},
    {"OpenFileDialog",
     [](const Folder& folder) { return OpenDialogTexts(folder); },
     {"Folder", "Name", "Size", "Type", "Date Modified",
      "Look in:", "File name:", "Files of type:", "Create New Folder", "Detail View"},
     {"Mapp", "Namn", "Storlek", "Typ", "Ändrad", "Leta i:", "Filnamn:", "Filer av typen:", "Skapa ny mapp",
      "Detaljvy"}},
    {"SaveFileDialog",
     [](const Folder& folder) { return SaveDialogTexts(folder); },
     {"Folder", "Date Modified", "Save", "Cancel"},
     {"Mapp", "Ändrad", "Spara", "Avbryt"}},
    {"OverwriteQuestion",
     [](const Folder& folder) { return OverwriteQuestionTexts(folder); },
     {"Remsa 2026-12-16.remsa already exists.\nDo you want to replace it?", "Yes", "No"},
     {"Remsa 2026-12-16.remsa finns redan.\nVill du ersätta den?", "Ja", "Nej"}},
};

class QtDialogsInSwedish : public ::testing::TestWithParam<DialogCase> {
 protected:
  void TearDown() override { RemoveTranslations(); }

  static void RemoveTranslations() {
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
  }

  static QStringList Sorted(QSet<QString> texts) {
    QStringList list(texts.begin(), texts.end());
    list.sort();
    return list;
  }

  Folder folder;
};

TEST_P(QtDialogsInSwedish, ShowNoEnglish) {
  const DialogCase& dialog = GetParam();
#ifdef _WIN32
  // Qt shows Windows' own print, page setup and file dialogs there, in the system's language.
  if (std::string_view(dialog.name) != "OverwriteQuestion") GTEST_SKIP() << "the system's own dialog on Windows";
#endif
  RemoveTranslations();
  const QSet<QString> english = dialog.texts(folder);
  ASSERT_EQ(InstallSwedishTranslations(*qApp), 2);
  const QSet<QString> swedish = dialog.texts(folder);

  // The walk reaches the texts the check is about.
  for (const char* text : dialog.english)
    EXPECT_TRUE(english.contains(QString::fromUtf8(text))) << "not met in English: " << text;
  for (const char* text : dialog.swedish)
    EXPECT_TRUE(swedish.contains(QString::fromUtf8(text))) << "not shown in Swedish: " << text;

  QStringList left;
  for (const QString& text : swedish)
    if (english.contains(text) && !IsName(text, folder.Names())) left << text;
  left.sort();
  EXPECT_TRUE(left.isEmpty()) << "English left: " << left.join(QStringLiteral(" | ")).toStdString()
                              << "\nall shown: " << Sorted(swedish).join(QStringLiteral(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, QtDialogsInSwedish, ::testing::ValuesIn(kDialogs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace numora::testing
