#pragma once
// The window's menus and their items, in the order they show: the object names, captions
// and shortcuts users and tests find them by. New items go after the existing ones of
// their menu.

namespace numora {

// What a menu item makes the window do itself; a page's "Aktivera" and "Nollställ" come
// from the page table, the leasing page's "Nollställ" resets it where it is.
enum class Command { None, ResetAll, Save, PrintPage, Quit, ExportPage, ResetLeasing };

struct MenuItem {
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

inline constexpr MenuItem kMenuItems[] = {
    {"mnuArkiv", "mnuNollaAlla", "&Nollställ Allt", "Ctrl+N", false, false, Command::ResetAll},
    {"mnuArkiv", "mnuSpara", "&Spara", "Ctrl+S", false, false, Command::Save},
    {"mnuArkiv", "mnuUtskrift", "&Utskrift", "Ctrl+P", false, false, Command::PrintPage},
    {"mnuArkiv", "mnuAvsluta", "&Avsluta", "Ctrl+Q", false, false, Command::Quit},
    {"mnuArkiv", "mnuExportera", "Exportera till kalkylblad", "Ctrl+E", false, false, Command::ExportPage, true},
    {"mnuRaknare", "mnuAktiveraCounter", "&Aktivera", nullptr, false, false, Command::None},
    {"mnuRaknare", "mnuNollaCounter", "&Nollställ    [N]", nullptr, false, false, Command::None},
    {"mnuRaknare", "mnuUtskriftCounter", "&Utskrift  [U]", nullptr, false, false, Command::None},
    {"mnuRaknare", "mnuBytCounterValutaIn", "&Byt Valutor   [B]", nullptr, false, false, Command::None},
    {"mnuRaknare", "mnuVisaCounterValutaUt", "&ValutaSaldo  [V]", nullptr, false, false, Command::None},
    {"mnuRaknare", "mnuMomsKonstant", "&Moms Konstant", nullptr, false, false, Command::None},
    // The tape as a document; after the tape's own items.
    {"mnuRaknare", "mnuAngraCounter", "Ångra", "Ctrl+Z", false, false, Command::None, true},
    {"mnuRaknare", "mnuGorOmCounter", "Gör om", "Ctrl+Y", false, false, Command::None},
    {"mnuRaknare", "mnuSparaRemsa", "Spara remsa som…", "Ctrl+Shift+S", false, false, Command::None, true},
    {"mnuRaknare", "mnuOppnaRemsa", "Öppna remsa…", "Ctrl+O", false, false, Command::None},
    {"mnuRaknare", "mnuBehallRemsa", "Behåll remsan till nästa start", nullptr, true, true, Command::None, true},
    {"mnuValuta", "mnuAktiveraValuta", "&Aktivera", nullptr, false, false, Command::None},
    {"mnuValuta", "mnuNollaValuta", "&Nollställ", nullptr, false, false, Command::None},
    {"mnuValuta", "mnuBytValutaUt", "&Byt Valutor", nullptr, false, false, Command::None},
    {"mnuValuta", "mnuHamtaValutaTabell", "Hämta valutatabell", nullptr, false, false, Command::None},
    {"mnuValuta", "mnuHamtaKurser", "Hämta kurser från Riksbanken", nullptr, false, false, Command::None},
    {"mnuValuta", "mnuKursForDag", "Kurs för en dag…", "Ctrl+D", false, false, Command::None},
    {"mnuRanta", "mnuAktiveraRanta", "&Aktivera", nullptr, false, false, Command::None},
    {"mnuRanta", "mnuNollaRanta", "&Nollställ   [N]", nullptr, false, false, Command::None},
    {"mnuRanta", "mnuUtskriftRanta", "&Utskrift   [U]", nullptr, false, false, Command::None},
    {"mnuPeriodisera", "mnuAktiveraPeriodisera", "&Aktivera", nullptr, false, false, Command::None},
    {"mnuPeriodisera", "mnuNollaPeriodisera", "&Nollställ   [N]", nullptr, false, false, Command::None},
    {"mnuPeriodisera", "mnuUtskriftPeriodisera", "&Utskrift  [U]", nullptr, false, false, Command::None},
    {"mnuLeasing", "mnuAktiveraLeasing", "&Aktivera", nullptr, false, false, Command::None},
    {"mnuLeasing", "mnuNollaLeasing", "&Nollställ   [N]", nullptr, false, false, Command::ResetLeasing},
    {"mnuLeasing", "mnuLeasingInklMoms", "Pris &Inkl Moms", nullptr, true, true, Command::None},
    {"mnuLeasing", "mnuLeasingExklMoms1", "Pris &Exkl Moms", nullptr, true, false, Command::None},
    {"mnuLeasing", "mnuLeasingPeriodAvgift", "&Räkna Leasingavgift", nullptr, true, true, Command::None},
    {"mnuLeasing", "mnuLeasingRanta", "&Sök Ränta på Leasing", nullptr, true, false, Command::None},
    {"mnuLeasing", "mnuUtskriftLeasing", "&Utskrift   [U]", nullptr, false, false, Command::None},
    {"mnuAnnuitet", "mnuAktiveraAnnuitet", "&Aktivera", nullptr, false, false, Command::None},
    {"mnuAnnuitet", "mnuNollaAnnuitet", "&Nollställ   [N]", nullptr, false, false, Command::None},
    {"mnuAnnuitet", "mnuAnnuitetPeriodBetalning", "Periodbetalning", nullptr, true, true, Command::None},
    {"mnuAnnuitet", "mnuAnnuitetLanebelopp", "Lånebelopp", nullptr, true, false, Command::None},
    {"mnuAnnuitet", "mnuAnnuitetRanta", "Ränta", nullptr, true, false, Command::None},
    {"mnuAnnuitet", "mnuUtskriftAnnuitet", "Utskrift   [U]", nullptr, false, false, Command::None},
    {"mnuAnnuitet", "mnuVisaPlan", "Visa plan", "F4", false, false, Command::None, true},
};

}  // namespace numora
