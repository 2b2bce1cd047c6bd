// A long session of random keys on the real window: every page, the menu items, and now and
// then a printout that the output choice sends to PDF. Memory must stay flat once the
// session is warm, and the register on disk must be exactly the record the last save wrote.
//
// NUMORA_SOAK_KEYS sets the number of keys (scripts/soak.sh runs 100 000); the ordinary
// suite runs a short session of the same kind. The figures are printed for docs/reliability.md.
//
// Linux only: the memory figures are glibc's (mallinfo2) and the kernel's (VmHWM).
#ifndef _WIN32
#include <gtest/gtest.h>

#include <malloc.h>
#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPixmapCache>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "report/ui/report_seams.h"
#include "support/form_fixture.h"

namespace numora::testing {
namespace {

// Peak resident set (VmHWM) of this process, in kB.
long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmHWM:") {
      status >> value;
      return value;
    }
    status.ignore(256, '\n');
  }
  return -1;
}

// Heap in use (allocated and not freed, mapped blocks included), in kB. Qt's pixmap cache is
// emptied first: it keeps drawn widget parts up to its own limit, which is Qt's to bound.
long HeapInUseKb() {
  QPixmapCache::clear();
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
}

int SoakKeys() {
  const char* text = std::getenv("NUMORA_SOAK_KEYS");
  return text ? std::atoi(text) : 4000;
}

struct SoakKey {
  int key;
  Qt::KeyboardModifiers modifiers;
};

// What a user types: amounts, dates, the page keys, the keypad, navigation, and now and
// then a shortcut. Ctrl+Q is left out: it ends the session.
const std::vector<SoakKey> kKeys = [] {
  std::vector<SoakKey> keys;
  for (int k = Qt::Key_0; k <= Qt::Key_9; ++k)
    for (int i = 0; i < 3; ++i) keys.push_back({k, Qt::NoModifier});
  for (int k : {Qt::Key_Comma, Qt::Key_Minus, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Space, Qt::Key_Period})
    keys.push_back({k, Qt::NoModifier});
  for (int i = 0; i < 6; ++i) keys.push_back({Qt::Key_Return, Qt::NoModifier});
  for (int k : {Qt::Key_Enter, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Asterisk, Qt::Key_Slash})
    keys.push_back({k, Qt::KeypadModifier});
  for (int k : {Qt::Key_M, Qt::Key_P, Qt::Key_C, Qt::Key_K, Qt::Key_S, Qt::Key_V, Qt::Key_B, Qt::Key_N, Qt::Key_X,
                Qt::Key_D, Qt::Key_U, Qt::Key_A, Qt::Key_F6, Qt::Key_F1})
    keys.push_back({k, Qt::NoModifier});
  for (int k : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Escape,
                Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Home, Qt::Key_End})
    keys.push_back({k, Qt::NoModifier});
  keys.push_back({Qt::Key_S, Qt::ControlModifier});
  keys.push_back({Qt::Key_P, Qt::ControlModifier});
  keys.push_back({Qt::Key_N, Qt::ControlModifier});
  return keys;
}();

class Soak {
 public:
  explicit Soak(FormFixture& f) : f_(f), rng_(20261216u) {}

  // Every page prints once to PDF first, so that fonts, the PDF writer and every page's
  // widgets are in memory before the warm-up figure is taken.
  void PrintEveryPage() {
    auto* tabs = f_.Find<QTabWidget>("NoteBok");
    for (int page = 0; page < tabs->count() - 1; ++page) {
      tabs->setCurrentIndex(page);
      f_.chooser.answers.push_back(kOutputPdf);
      f_.Action(MenuItem::Utskrift)->trigger();
    }
    f_.chooser.answers.clear();
  }

  void Run(int keys, int warmKeys) {
    PrintEveryPage();
    for (int i = 1; i <= keys && !::testing::Test::HasFatalFailure(); ++i) {
      Step(i);
      if (i == warmKeys) {
        peakWarm_ = PeakRssKb();
        heapWarm_ = HeapInUseKb();
      }
      if (i % 10000 == 0)
        std::printf("soak: %d keys, peak RSS %ld kB, heap in use %ld kB\n", i, PeakRssKb(), HeapInUseKb());
    }
    peakEnd_ = PeakRssKb();
    heapEnd_ = HeapInUseKb();
    Remember();
  }

  long peakWarm() const { return peakWarm_; }
  long peakEnd() const { return peakEnd_; }
  long heapWarm() const { return heapWarm_; }
  long heapEnd() const { return heapEnd_; }
  int pdfAnswers() const { return pdfAnswers_; }
  int menuItems() const { return menuItems_; }

 private:
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

  void Step(int i) {
    // One printout in 500 goes to PDF; the others are cancelled at the output choice.
    if (i % 500 == 0) {
      f_.chooser.answers.push_back(kOutputPdf);
      ++pdfAnswers_;
    }
    if (i % 150 == 0)
      ChangePage();
    else if (i % 40 == 0)
      TriggerMenuItem();
    else
      RandomKey();
    RunPostedEvents();
    // The manual and the help pages open through the shell seam; keep what it remembers small.
    f_.shell.opened.clear();
    if (i % 1000 == 0) Remember();
  }

  void RandomKey() {
    const SoakKey& k = kKeys[static_cast<std::size_t>(Between(0, static_cast<int>(kKeys.size()) - 1))];
    f_.KeyOnFocus(k.key, k.modifiers);
  }

  // What the program's event loop does between two keys: the window's updates, its timers
  // and the objects waiting for deleteLater. Left alone, these pile up in the queue and
  // the session's memory grows with them, which the real program never sees.
  static void RunPostedEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void ChangePage() {
    auto* tabs = f_.Find<QTabWidget>("NoteBok");
    tabs->setCurrentIndex(Between(0, tabs->count() - 1));
    f_.Key("NoteBokTabs", Qt::Key_Return);
  }

  void TriggerMenuItem() {
    const auto actions = f_.Form().menuBar()->findChildren<QAction*>();
    QAction* a = actions[Between(0, static_cast<int>(actions.size()) - 1)];
    if (a->objectName() == QLatin1String("mnuAvsluta") || a->menu() || !a->isEnabled()) return;
    a->trigger();
    ++menuItems_;
  }

  // The messages are checked as the session goes, and what the scripted seams remember is
  // let go, so that the test's own records do not grow with the session.
  void Remember() {
    for (const QString& m : f_.dialogs.messages)
      EXPECT_FALSE(m.startsWith(QStringLiteral("Kunde inte skriva")) ||
                   m.startsWith(QStringLiteral("Kunde inte öppna dataregistret")))
          << m.toStdString();
    f_.dialogs.messages.clear();
    f_.dialogs.questions.clear();
    f_.dialogs.questionHadCancel.clear();
    f_.chooser.titles.clear();
    f_.chooser.offers.clear();
    f_.rates.urls.clear();  // F6 in the register asks the scripted network seam
    f_.rates.keys.clear();
  }

  FormFixture& f_;
  std::mt19937 rng_;
  long peakWarm_ = 0, peakEnd_ = 0, heapWarm_ = 0, heapEnd_ = 0;
  int pdfAnswers_ = 0, menuItems_ = 0;
};

std::string RecordBytes(const CurrencyRegister& reg) { return std::string(reg.bytes().begin(), reg.bytes().end()); }

TEST(Soak, RandomKeysOverEveryPageKeepMemoryFlatAndTheRegisterWhole) {
  const int keys = SoakKeys();
  const int warmKeys = std::min(10000, keys / 10);
  FormFixture f;
  f.Start();
  const std::size_t fileSize = f.RegisterBytesOnDisk().size();
  Soak soak(f);
  soak.Run(keys, warmKeys);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());

  // The last save: whatever the session changed in the register is written now, and the
  // file holds exactly that record, at the size it had.
  f.dialogs.messages.clear();
  ASSERT_TRUE(f.Form().SaveRegister());
  const std::string onDisk = f.RegisterBytesOnDisk();
  ASSERT_EQ(onDisk.size(), fileSize);
  EXPECT_EQ(onDisk.substr(0, kRegisterSize), RecordBytes(f.Form().Register()));

  const auto pdfs = std::distance(std::filesystem::directory_iterator(f.Dir() / "Export"), {});
  std::printf(
      "soak: %d keys, %d menu items, %d PDF answers, %ld PDF files; peak RSS %ld kB at %d keys, %ld kB at the end; "
      "heap in use %ld kB at %d keys, %ld kB at the end\n",
      keys, soak.menuItems(), soak.pdfAnswers(), static_cast<long>(pdfs), soak.peakWarm(), warmKeys, soak.peakEnd(),
      soak.heapWarm(), warmKeys, soak.heapEnd());
  // After the warm-up the window has every page, font and the PDF writer loaded; what is
  // left to grow is bounded by the tape's 950 lines and the caches Qt sizes itself. The
  // heap in use is the sharper figure: a leak of 12 bytes a key passes 1 MB over 90 000 keys.
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine: no memory figure";
#else
  EXPECT_LE(soak.heapEnd(), soak.heapWarm() + 1024) << "the heap grew after the warm-up";
  EXPECT_LE(soak.peakEnd(), soak.peakWarm() + 8 * 1024) << "memory grew after the warm-up";
#endif
}

}  // namespace
}  // namespace numora::testing
#endif  // _WIN32
