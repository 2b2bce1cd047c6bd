/*
 * Builds the window tests' setting: a sample register, a fixed today and a FormFixture that
 * prepares the data directory and shows TCalcForm with scripted seams. Start, StartWithFile,
 * Restart and StartBeside differ only in what they put on disk or share before calling CreateForm,
 * which makes the window. Key and Type give the named widget the focus when it lacks it, then send
 * real key events. The destructor destroys the window before it restores the working directory
 * saved at construction.
 */
#include "support/form_fixture.h"
#include "support/test_register.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <fstream>

namespace numora::testing {

CurrencyRegister SampleRegister() {
  // Qt's drawing in an earlier test of the same program may have left a flag raised.
  ArithmeticScope scope;
  CurrencyRegister r;
  struct Slot {
    const char* code;
    const char* name;
    Extended rate;
  };
  // Exactly kCurrencySlots entries; entry i gives slot i its code, country and rate.
  const Slot sample[kCurrencySlots] = {
      {"EUR", "Euroland", 10.85L}, {"USD", "USA", 9.5L},      {"GBP", "Storbritannien", 12.6L}, {"NOK", "Norge", 0.98L},
      {"DKK", "Danmark", 1.455L},  {"CHF", "Schweiz", 11.2L}, {"JPY", "Japan", 0.068L},         {"PLN", "Polen", 2.5L},
      {"ISK", "Island", 0.077L},   {"CAD", "Kanada", 7.1L}};
  for (int i = 0; i < kCurrencySlots; ++i) {
    r.SetCurrencyCode(i, sample[i].code);
    r.SetCountryName(i, sample[i].name);
    r.SetRateInSek(i, sample[i].rate);
  }
  SetTestVatAndConstant(r);
  r.SetUpdateDate("2026-12-01");
  r.SetRatesPageAddress("https://www.example.com/valutakurser");
  return r;
}

CivilDate FixedToday() { return CivilDate{2026, 12, 16}; }

FormFixture::FormFixture() {
  std::error_code ec;
  // Read without throwing, so a missing working directory still lets the fixture be built.
  previousDir_ = std::filesystem::current_path(ec);
}

FormFixture::~FormFixture() {
  // The window goes first, so anything it does on teardown still runs in its data directory.
  form_.reset();
  std::error_code ec;
  std::filesystem::current_path(previousDir_, ec);
}

void FormFixture::CreateForm() {
  std::filesystem::create_directories(Dir() / "RPD");
  std::filesystem::create_directories(Dir() / "Export");
  // The program reads and writes relative to the working directory, so it is switched to the data
  // directory.
  std::filesystem::current_path(Dir());
  // The seams are built on each call from the public members, so a test may swap rateFetcher or
  // desktopShell before Start.
  Seams seams{&dialogs, desktopShell, &clipboard, &chooser, &printer, &files, rateFetcher, &progress};
  form_ = std::make_unique<TCalcForm>(seams);
  form_->Shell().today = &FixedToday;
  // A tape file is set only by Restart or StartBeside.
  if (!tapeFile_.empty()) form_->OpenTapeAtStart(tapeFile_);
  form_->show();
  // Made active at once, so focus and key events reach it without waiting on the window manager.
  QApplication::setActiveWindow(form_.get());
  // The pages the first window does not show are made once it has been drawn, before the
  // program reads a key; the tests start where a user would.
  if (!form_->StartupEnded()) {
    // Waits at most 5 seconds; a timeout records a failure but the test continues.
    EXPECT_TRUE(QTest::qWaitFor([this] { return form_->HiddenPagesBuilt(); }, 5000));
  }
}

void FormFixture::Start(const CurrencyRegister& reg, bool writeRegister) {
  if (writeRegister) {
    std::ofstream out(RegisterPath(), std::ios::binary);
    // Writes the register's raw bytes as they are, whole.
    out.write(reinterpret_cast<const char*>(reg.bytes().data()), static_cast<std::streamsize>(reg.bytes().size()));
  }
  CreateForm();
}

void FormFixture::Restart(const std::filesystem::path& tapeFile) {
  // The old window is destroyed first, so the new one finds only what the last run left on disk.
  form_.reset();
  tapeFile_ = tapeFile;
  CreateForm();
}

void FormFixture::StartBeside(const FormFixture& other, const std::filesystem::path& tapeFile) {
  // Dir now returns the other fixture's directory, so both windows share its files.
  sharedDir_ = other.Dir();
  tapeFile_ = tapeFile;
  CreateForm();
}

void FormFixture::StartWithFile(const std::string& bytes) {
  std::ofstream(RegisterPath(), std::ios::binary) << bytes;
  CreateForm();
}

CurrencyRegister FormFixture::RegisterOnDisk() const {
  CurrencyRegister r;
  const std::string bytes = RegisterBytesOnDisk();
  // A short file fails the test; only the bytes present are copied, and the rest of r keeps its
  // default.
  EXPECT_GE(bytes.size(), kRegisterSize);
  std::copy_n(bytes.begin(), std::min(bytes.size(), kRegisterSize), r.bytes().begin());
  return r;
}

std::string FormFixture::RegisterBytesOnDisk() const {
  std::ifstream in(RegisterPath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void FormFixture::Key(const char* objectName, int key, Qt::KeyboardModifiers modifiers) {
  QWidget* w = Find(objectName);
  if (!w) return;
  // The focus is set only when missing, so a widget that already has it gets no fresh focus-in
  // event.
  if (!w->hasFocus()) w->setFocus();
  QTest::keyClick(w, static_cast<Qt::Key>(key), modifiers);
}

void FormFixture::Type(const char* objectName, const QString& text) {
  QWidget* w = Find(objectName);
  if (!w) return;
  if (!w->hasFocus()) w->setFocus();
  QTest::keyClicks(w, text);
}

QWidget* FormFixture::Focused() const { return QApplication::focusWidget(); }

QString FormFixture::FocusedName() const {
  QWidget* w = Focused();
  return w ? w->objectName() : QString();
}

void FormFixture::Enter(const char* objectName, const QString& text) {
  Type(objectName, text);
  Key(objectName, Qt::Key_Return);
}

void FormFixture::KeyOnFocus(int key, Qt::KeyboardModifiers modifiers) {
  // For keys that follow a focus change the test did not name, such as Enter moving on to the next
  // field.
  QWidget* w = Focused();
  if (!w) {
    ADD_FAILURE() << "nothing has the focus";
    return;
  }
  QTest::keyClick(w, static_cast<Qt::Key>(key), modifiers);
}

}  // namespace numora::testing
