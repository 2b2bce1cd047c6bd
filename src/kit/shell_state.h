#pragma once
// The program-wide state of the shell, owned by TCalcForm for the whole run. What belongs
// to one page (its chosen currency, its VAT figures) is that page's own; where the window
// needs it, the page says it through a named accessor.
#include <filesystem>
#include <string>

#include "core/amounts.h"

namespace numora {

// The tabs of the pages that others address by name; every page has a row in the window's
// page table (app/page_table.h).
enum PageIndex : int {
  kTapePage = 0,
  kCurrencyPage = 1,
  kInterestPage = 2,
  kAccrualPage = 3,
  kLeasingPage = 4,
  kAnnuityPage = 5,
  kInstructionsPage = 6,
};

struct ShellState {
  int CurrentPage = kTapePage;
  std::filesystem::path StartDir;   // the working directory at start-up
  std::filesystem::path ReportDir;  // StartDir / "RPD"
  std::filesystem::path ExportDir;  // StartDir / "Export"
  // The manual beside the program: HTML, which every Linux desktop opens in a browser.
  std::string HelpFileName = "numora.html";
  bool RegisterLoadFailed = false;
  // Today's date, for the age of the rates; tests put a fixed day here.
  CivilDate (*today)() = &Today;
};

}  // namespace numora
