#pragma once
// The window's pages, one row each. The tabs, the menu items that show and reset a page,
// the items that belong to a page, the resets at start and of "Nollställ Allt", and what
// Ctrl+P reaches are all made from this table. Adding a page is one row here and one
// PageWidget class (docs/architecture.md).
#include <array>
#include <iterator>

#include "app/instructions_page.h"
#include "currency/ui/currency_page.h"
#include "finance/ui/accrual_page.h"
#include "finance/ui/annuity_page.h"
#include "finance/ui/interest_page.h"
#include "finance/ui/leasing_page.h"
#include "kit/page_widget.h"
#include "kit/shell_state.h"
#include "tape/ui/tape_page.h"

namespace numora {

template <typename Page>
PageWidget* MakePage(PageHost& host) {
  return new Page(host);
}

struct PageRow {
  int index;            // its tab; the names in kit/shell_state.h for pages others address
  const char* caption;  // the tab's caption
  PageWidget* (*make)(PageHost& host);
  // The menu items that show the page and reset it, and whether the focus then goes to
  // its first field.
  std::array<const char*, 2> showItems;
  bool focusFirstField;
  bool resetAfterStart;  // reset once more when it is made after the start
  bool hasContent;       // a reset and "Nollställ Allt" clear it
  bool prints;           // Ctrl+P prints it
  // Its own menu items: enabled only while it is shown.
  std::array<const char*, 8> ownItems;
};

// clang-format off
inline constexpr PageRow kPageTable[] = {
    {kTapePage, "Räkna", &MakePage<TapePage>, {"mnuAktiveraCounter", "mnuNollaCounter"}, false, false, true, true,
     {"mnuNollaCounter", "mnuUtskriftCounter", "mnuBytCounterValutaIn", "mnuVisaCounterValutaUt", "mnuAngraCounter",
      "mnuGorOmCounter", "mnuSparaRemsa", "mnuOppnaRemsa"}},
    {kCurrencyPage, "Valutor", &MakePage<CurrencyPage>, {"mnuAktiveraValuta", "mnuNollaValuta"}, false, true, true,
     false, {"mnuNollaValuta", "mnuBytValutaUt", "mnuHamtaValutaTabell", "mnuHamtaKurser", "mnuKursForDag"}},
    {kInterestPage, "Räntor", &MakePage<InterestPage>, {"mnuAktiveraRanta", "mnuNollaRanta"}, true, false, true, true,
     {"mnuNollaRanta", "mnuUtskriftRanta"}},
    {kAccrualPage, "Periodisering", &MakePage<AccrualPage>, {"mnuAktiveraPeriodisera", "mnuNollaPeriodisera"}, true,
     true, true, true, {"mnuNollaPeriodisera", "mnuUtskriftPeriodisera"}},
    // Its "Nollställ" resets the page where it is (the window's own command).
    {kLeasingPage, "Leasing", &MakePage<LeasingPage>, {"mnuAktiveraLeasing", nullptr}, false, true, true, true,
     {"mnuNollaLeasing", "mnuLeasingInklMoms", "mnuLeasingExklMoms1", "mnuLeasingPeriodAvgift", "mnuLeasingRanta",
      "mnuUtskriftLeasing"}},
    {kAnnuityPage, "Annuitet", &MakePage<AnnuityPage>, {"mnuAktiveraAnnuitet", "mnuNollaAnnuitet"}, true, true, true,
     true, {"mnuNollaAnnuitet", "mnuAnnuitetPeriodBetalning", "mnuAnnuitetLanebelopp", "mnuAnnuitetRanta",
            "mnuVisaPlan"}},
    {kInstructionsPage, "Instruktioner", &MakePage<InstructionsPage>, {nullptr, nullptr}, false, false, false, false,
     {}},
};
// clang-format on

inline constexpr int kPageCount = static_cast<int>(std::size(kPageTable));

// Each row's index is its place in the table.
constexpr bool RowsInOrder() {
  for (int i = 0; i < kPageCount; ++i)
    if (kPageTable[i].index != i) return false;
  return true;
}
static_assert(RowsInOrder(), "a page's row stands at its index");

}  // namespace numora
