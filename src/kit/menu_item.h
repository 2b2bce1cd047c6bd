#pragma once
// Every item of the window's menus, by name: a page asks for its items with these
// (PageHost::MenuAction), so that a misspelt item does not compile. Each is named after its
// object name without "mnu"; the window's menu table (app/menu_table.h) gives each its
// object name, caption and key, and the build fails on an item without exactly one row.
#include <cstddef>

namespace numora {

// In the order the menus show them; a new item goes before Count, in its menu's place.
enum class MenuItem : unsigned char {
  // Arkiv
  NollaAlla,
  Spara,
  Utskrift,
  Avsluta,
  Exportera,
  // Räknare
  AktiveraCounter,
  NollaCounter,
  UtskriftCounter,
  BytCounterValutaIn,
  VisaCounterValutaUt,
  MomsKonstant,
  AngraCounter,
  GorOmCounter,
  SparaRemsa,
  OppnaRemsa,
  BehallRemsa,
  // Valuta
  AktiveraValuta,
  NollaValuta,
  BytValutaUt,
  HamtaValutaTabell,
  HamtaKurser,
  KursForDag,
  // Ränta
  AktiveraRanta,
  NollaRanta,
  UtskriftRanta,
  // Periodisera
  AktiveraPeriodisera,
  NollaPeriodisera,
  UtskriftPeriodisera,
  // Leasing
  AktiveraLeasing,
  NollaLeasing,
  LeasingInklMoms,
  LeasingExklMoms1,
  LeasingPeriodAvgift,
  LeasingRanta,
  UtskriftLeasing,
  // Annuitet
  AktiveraAnnuitet,
  NollaAnnuitet,
  AnnuitetPeriodBetalning,
  AnnuitetLanebelopp,
  AnnuitetRanta,
  UtskriftAnnuitet,
  VisaPlan,
  Count  // not an item: how many there are
};

inline constexpr std::size_t kMenuItemCount = static_cast<std::size_t>(MenuItem::Count);

constexpr std::size_t MenuIndex(MenuItem item) { return static_cast<std::size_t>(item); }

}  // namespace numora
