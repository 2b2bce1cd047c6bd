#pragma once
// The window's menus and their items, in the order they show: the object names, captions
// and shortcuts users and tests find them by. New items go after the existing ones of
// their menu, each with its name in kit/menu_item.h.
#include <span>
#include <string_view>

#include "kit/menu_item.h"

namespace numora {

// What a menu item makes the window do itself; a page's "Aktivera" and "Nollställ" come
// from the page table, the leasing page's "Nollställ" resets it where it is.
enum class Command { None, ResetAll, Save, PrintPage, Quit, ExportPage, ResetLeasing };

struct MenuRow {
  MenuItem item;
  const char* menu;  // object name of the menu it belongs to
  const char* objectName;
  const char* caption;
  const char* shortcut;
  bool checkable;
  bool checked;
  Command command;  // what the window does itself; the page table and the pages connect the others
  bool separatorBefore = false;
};

struct Menu {
  const char* objectName;
  const char* caption;
  const char* hint;
};

inline constexpr Menu kMenus[] = {
    {"mnuArkiv", "&Arkiv", nullptr},
    {"mnuRaknare", "&Räknare", nullptr},
    {"mnuValuta", "&Valuta", nullptr},
    {"mnuRanta", "Rä&nta", nullptr},
    {"mnuPeriodisera", "&Periodisera", nullptr},
    {"mnuLeasing", "&Leasing", nullptr},
    {"mnuAnnuitet", "A&nnuitet", "Räkna ut betalning, lånebelopp eller ränta"},
};

// clang-format off
inline constexpr MenuRow kMenuRows[] = {
    {MenuItem::NollaAlla, "mnuArkiv", "mnuNollaAlla", "&Nollställ Allt", "Ctrl+N", false, false, Command::ResetAll},
    {MenuItem::Spara, "mnuArkiv", "mnuSpara", "&Spara", "Ctrl+S", false, false, Command::Save},
    {MenuItem::Utskrift, "mnuArkiv", "mnuUtskrift", "&Utskrift", "Ctrl+P", false, false, Command::PrintPage},
    {MenuItem::Avsluta, "mnuArkiv", "mnuAvsluta", "&Avsluta", "Ctrl+Q", false, false, Command::Quit},
    {MenuItem::Exportera, "mnuArkiv", "mnuExportera", "Exportera till kalkylblad", "Ctrl+E", false, false, Command::ExportPage, true},
    {MenuItem::AktiveraCounter, "mnuRaknare", "mnuAktiveraCounter", "&Aktivera", nullptr, false, false, Command::None},
    {MenuItem::NollaCounter, "mnuRaknare", "mnuNollaCounter", "&Nollställ    [N]", nullptr, false, false, Command::None},
    {MenuItem::UtskriftCounter, "mnuRaknare", "mnuUtskriftCounter", "&Utskrift  [U]", nullptr, false, false, Command::None},
    {MenuItem::BytCounterValutaIn, "mnuRaknare", "mnuBytCounterValutaIn", "&Byt Valutor   [B]", nullptr, false, false, Command::None},
    {MenuItem::VisaCounterValutaUt, "mnuRaknare", "mnuVisaCounterValutaUt", "&ValutaSaldo  [V]", nullptr, false, false, Command::None},
    {MenuItem::MomsKonstant, "mnuRaknare", "mnuMomsKonstant", "&Moms Konstant", nullptr, false, false, Command::None},
    // The tape as a document; after the tape's own items.
    {MenuItem::AngraCounter, "mnuRaknare", "mnuAngraCounter", "Ångra", "Ctrl+Z", false, false, Command::None, true},
    {MenuItem::GorOmCounter, "mnuRaknare", "mnuGorOmCounter", "Gör om", "Ctrl+Y", false, false, Command::None},
    {MenuItem::SparaRemsa, "mnuRaknare", "mnuSparaRemsa", "Spara remsa som…", "Ctrl+Shift+S", false, false, Command::None, true},
    {MenuItem::OppnaRemsa, "mnuRaknare", "mnuOppnaRemsa", "Öppna remsa…", "Ctrl+O", false, false, Command::None},
    {MenuItem::BehallRemsa, "mnuRaknare", "mnuBehallRemsa", "Behåll remsan till nästa start", nullptr, true, true, Command::None, true},
    {MenuItem::AktiveraValuta, "mnuValuta", "mnuAktiveraValuta", "&Aktivera", nullptr, false, false, Command::None},
    {MenuItem::NollaValuta, "mnuValuta", "mnuNollaValuta", "&Nollställ", nullptr, false, false, Command::None},
    {MenuItem::BytValutaUt, "mnuValuta", "mnuBytValutaUt", "&Byt Valutor", nullptr, false, false, Command::None},
    {MenuItem::HamtaValutaTabell, "mnuValuta", "mnuHamtaValutaTabell", "Hämta valutatabell", nullptr, false, false, Command::None},
    {MenuItem::HamtaKurser, "mnuValuta", "mnuHamtaKurser", "Hämta kurser från Riksbanken", nullptr, false, false, Command::None},
    {MenuItem::KursForDag, "mnuValuta", "mnuKursForDag", "Kurs för en dag…", "Ctrl+D", false, false, Command::None},
    {MenuItem::AktiveraRanta, "mnuRanta", "mnuAktiveraRanta", "&Aktivera", nullptr, false, false, Command::None},
    {MenuItem::NollaRanta, "mnuRanta", "mnuNollaRanta", "&Nollställ   [N]", nullptr, false, false, Command::None},
    {MenuItem::UtskriftRanta, "mnuRanta", "mnuUtskriftRanta", "&Utskrift   [U]", nullptr, false, false, Command::None},
    {MenuItem::AktiveraPeriodisera, "mnuPeriodisera", "mnuAktiveraPeriodisera", "&Aktivera", nullptr, false, false, Command::None},
    {MenuItem::NollaPeriodisera, "mnuPeriodisera", "mnuNollaPeriodisera", "&Nollställ   [N]", nullptr, false, false, Command::None},
    {MenuItem::UtskriftPeriodisera, "mnuPeriodisera", "mnuUtskriftPeriodisera", "&Utskrift  [U]", nullptr, false, false, Command::None},
    {MenuItem::AktiveraLeasing, "mnuLeasing", "mnuAktiveraLeasing", "&Aktivera", nullptr, false, false, Command::None},
    {MenuItem::NollaLeasing, "mnuLeasing", "mnuNollaLeasing", "&Nollställ   [N]", nullptr, false, false, Command::ResetLeasing},
    {MenuItem::LeasingInklMoms, "mnuLeasing", "mnuLeasingInklMoms", "Pris &Inkl Moms", nullptr, true, true, Command::None},
    {MenuItem::LeasingExklMoms1, "mnuLeasing", "mnuLeasingExklMoms1", "Pris &Exkl Moms", nullptr, true, false, Command::None},
    {MenuItem::LeasingPeriodAvgift, "mnuLeasing", "mnuLeasingPeriodAvgift", "&Räkna Leasingavgift", nullptr, true, true, Command::None},
    {MenuItem::LeasingRanta, "mnuLeasing", "mnuLeasingRanta", "&Sök Ränta på Leasing", nullptr, true, false, Command::None},
    {MenuItem::UtskriftLeasing, "mnuLeasing", "mnuUtskriftLeasing", "&Utskrift   [U]", nullptr, false, false, Command::None},
    {MenuItem::AktiveraAnnuitet, "mnuAnnuitet", "mnuAktiveraAnnuitet", "&Aktivera", nullptr, false, false, Command::None},
    {MenuItem::NollaAnnuitet, "mnuAnnuitet", "mnuNollaAnnuitet", "&Nollställ   [N]", nullptr, false, false, Command::None},
    {MenuItem::AnnuitetPeriodBetalning, "mnuAnnuitet", "mnuAnnuitetPeriodBetalning", "Periodbetalning", nullptr, true, true, Command::None},
    {MenuItem::AnnuitetLanebelopp, "mnuAnnuitet", "mnuAnnuitetLanebelopp", "Lånebelopp", nullptr, true, false, Command::None},
    {MenuItem::AnnuitetRanta, "mnuAnnuitet", "mnuAnnuitetRanta", "Ränta", nullptr, true, false, Command::None},
    {MenuItem::UtskriftAnnuitet, "mnuAnnuitet", "mnuUtskriftAnnuitet", "Utskrift   [U]", nullptr, false, false, Command::None},
    {MenuItem::VisaPlan, "mnuAnnuitet", "mnuVisaPlan", "Visa plan", "F4", false, false, Command::None, true},
};
// clang-format on

// Whether a table names every item exactly once, each under an object name of its own: the
// window then holds one action for each, and looking an item up cannot miss.
constexpr bool NamesEachItemOnce(std::span<const MenuRow> rows) {
  if (rows.size() != kMenuItemCount) return false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (MenuIndex(rows[i].item) >= kMenuItemCount) return false;
    for (std::size_t j = 0; j < i; ++j)
      if (rows[j].item == rows[i].item || std::string_view(rows[j].objectName) == rows[i].objectName) return false;
  }
  return true;
}
static_assert(NamesEachItemOnce(kMenuRows), "every menu item has one row in the menu table, and only one");

}  // namespace numora
