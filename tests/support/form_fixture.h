#pragma once
// A started main window in a fresh data directory, with every seam scripted:
//
//   FormFixture f;                       // default register (SampleRegister)
//   f.Start();                           // writes Valutor.dta, RPD/, Export/, shows TCalcForm
//   f.Type("CounterIn", "100"); f.Key("CounterIn", Qt::Key_Return);
//   EXPECT_EQ(LineCount(f.Find<QListView>("boxRemsa")), 1);
//
// The working directory is the data directory while the fixture lives, as the program
// expects; it is restored afterwards.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/calc_form.h"
#include "currency/register.h"
#include "support/program_dir.h"
#include "support/scripted_rates.h"
#include "support/scripted_report.h"
#include "support/scripted_seams.h"

namespace numora::testing {

// The day the tests take for today (the age of the register's rates): 2026-12-16.
CivilDate FixedToday();

// Ten currencies with rates, VAT rates 25, 12 and 6, constant -5, a rates address.
CurrencyRegister SampleRegister();

class FormFixture {
 public:
  FormFixture();
  ~FormFixture();

  // Writes `reg` as Valutor.dta (unless writeRegister is false), makes RPD/ and Export/,
  // creates the window and shows it, which runs the start-up sequence.
  void Start(const CurrencyRegister& reg = SampleRegister(), bool writeRegister = true);
  // Like Start, but with Valutor.dta given as raw bytes (short or damaged files).
  void StartWithFile(const std::string& bytes);
  // Starts the window again in the same data directory, as the next run of the program
  // would (the test ends the last one first, e.g. with Ctrl+Q); `tapeFile` as if named on
  // the command line.
  void Restart(const std::filesystem::path& tapeFile = {});
  // A second window in the data directory of `other`, which has started: as a second
  // program started there while the first runs (`tapeFile` as if named on its command line).
  void StartBeside(const FormFixture& other, const std::filesystem::path& tapeFile = {});
  // The program ends as it does once its window has closed: the window is destroyed.
  void EndProgram() { form_.reset(); }

  TCalcForm& Form() { return *form_; }
  std::filesystem::path Dir() const {
    return sharedDir_.empty() ? ProgramDir(dir_.path()) : sharedDir_;
  }
  std::filesystem::path RegisterPath() const { return Dir() / "Valutor.dta"; }
  std::string RegisterBytesOnDisk() const;
  // Valutor.dta as the program last wrote it, read into a register (a short file is a
  // test failure).
  CurrencyRegister RegisterOnDisk() const;

  template <typename T = QWidget>
  T* Find(const char* objectName) {
    T* w = form_->findChild<T*>(QString::fromLatin1(objectName));
    if (!w) ADD_FAILURE() << "no widget named " << objectName;
    return w;
  }
  QAction* Action(MenuItem item) { return form_->MenuAction(item); }

  // Real key events on the named widget (it is given the focus first when it has none).
  void Key(const char* objectName, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void Type(const char* objectName, const QString& text);
  // Type, then Enter on the same widget.
  void Enter(const char* objectName, const QString& text);
  void KeyOnFocus(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  QWidget* Focused() const;
  QString FocusedName() const;

  ScriptedDialogs dialogs;
  ScriptedShell shell;
  ScriptedClipboard clipboard;
  ScriptedChooser chooser;
  ScriptedReportPrinter printer;
  ScriptedJobProgress progress;
  ScriptedFileDialogs files;
  ScriptedRateFetcher rates;
  // The network seam the window gets: the scripted one unless a test sets another (a
  // NetworkRateFetcher against its own server) before Start.
  RateFetcher* rateFetcher = &rates;
  // The shell seam the window gets: the scripted one unless a test sets another (the
  // desktop's own, on a PATH with no browser) before Start.
  Shell* desktopShell = &shell;

 private:
  void CreateForm();

  QTemporaryDir dir_;
  std::filesystem::path sharedDir_;  // StartBeside: the other window's directory
  std::filesystem::path previousDir_;
  std::unique_ptr<TCalcForm> form_;
  std::filesystem::path tapeFile_;
};

}  // namespace numora::testing
