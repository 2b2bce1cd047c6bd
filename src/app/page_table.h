#pragma once
// The window's pages, one row each. The tabs, the menu items that show and reset a page,
// the items that belong to a page, the resets at start and of "Nollställ Allt", and what
// Ctrl+P reaches are all made from this table. Adding a page is one row here and one
// PageWidget class (docs/architecture.md).
#include <array>
#include <iterator>
#include <optional>

#include "app/instructions_page.h"
#include "currency/ui/currency_page.h"
#include "finance/ui/accrual_page.h"
#include "finance/ui/annuity_page.h"
#include "finance/ui/interest_page.h"
#include "finance/ui/leasing_page.h"
#include "kit/menu_item.h"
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
  std::array<std::optional<MenuItem>, 2> showItems;
  bool focusFirstField;
  bool resetAfterStart;  // reset once more when it is made after the start
  bool hasContent;       // a reset and "Nollställ Allt" clear it
  bool prints;           // Ctrl+P prints it
  // Its own menu items: enabled only while it is shown.
  std::array<std::optional<MenuItem>, 8> ownItems;
};

// clang-format off
inline constexpr PageRow kPageTable[] = {
    {kTapePage, "Räkna", &MakePage<TapePage>, {MenuItem::AktiveraCounter, MenuItem::NollaCounter},
     false, false, true, true,
     {MenuItem::NollaCounter, MenuItem::UtskriftCounter, MenuItem::BytCounterValutaIn, MenuItem::VisaCounterValutaUt,
      MenuItem::AngraCounter, MenuItem::GorOmCounter, MenuItem::SparaRemsa, MenuItem::OppnaRemsa}},
    {kCurrencyPage, "Valutor", &MakePage<CurrencyPage>, {MenuItem::AktiveraValuta, MenuItem::NollaValuta},
     false, true, true, false,
     {MenuItem::NollaValuta, MenuItem::BytValutaUt, MenuItem::HamtaValutaTabell, MenuItem::HamtaKurser,
      MenuItem::KursForDag}},
    {kInterestPage, "Räntor", &MakePage<InterestPage>, {MenuItem::AktiveraRanta, MenuItem::NollaRanta},
     true, false, true, true,
     {MenuItem::NollaRanta, MenuItem::UtskriftRanta}},
    {kAccrualPage, "Periodisering", &MakePage<AccrualPage>, {MenuItem::AktiveraPeriodisera, MenuItem::NollaPeriodisera},
     true, true, true, true,
     {MenuItem::NollaPeriodisera, MenuItem::UtskriftPeriodisera}},
    // Its "Nollställ" resets the page where it is (the window's own command).
    {kLeasingPage, "Leasing", &MakePage<LeasingPage>, {MenuItem::AktiveraLeasing, std::nullopt},
     false, true, true, true,
     {MenuItem::NollaLeasing, MenuItem::LeasingInklMoms, MenuItem::LeasingExklMoms1, MenuItem::LeasingPeriodAvgift,
      MenuItem::LeasingRanta, MenuItem::UtskriftLeasing}},
    {kAnnuityPage, "Annuitet", &MakePage<AnnuityPage>, {MenuItem::AktiveraAnnuitet, MenuItem::NollaAnnuitet},
     true, true, true, true,
     {MenuItem::NollaAnnuitet, MenuItem::AnnuitetPeriodBetalning, MenuItem::AnnuitetLanebelopp,
      MenuItem::AnnuitetRanta, MenuItem::VisaPlan}},
    {kInstructionsPage, "Instruktioner", &MakePage<InstructionsPage>, {std::nullopt, std::nullopt},
     false, false, false, false,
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
