#pragma once
// The pages whose input fields form a ring, described for the tests that drive them in the
// fake host: the fields in ring order, each with its value in the page's worked example
// and an entry the page refuses, the answers the example gives, the page's print item.
// field_ring_test.cpp checks the ring's keys on every page listed here; the page tests use
// the worked examples for their figures.
#include <gtest/gtest.h>

#include <QAction>
#include <QString>
#include <cstdint>

#include "core/amounts.h"
#include "finance/ui/accrual_page.h"
#include "finance/ui/annuity_page.h"
#include "finance/ui/interest_page.h"
#include "finance/ui/leasing_page.h"
#include "support/fake_host.h"

namespace numora::testing {

struct RingField {
  const char* name;
  const char* example;     // the worked example, typed as the user would
  const char* other;       // a second example, with other answers
  const char* refused;     // confirmed, it keeps the focus and computes nothing (null: none)
  const char* afterReset;  // what N in the first field leaves in it
};

// An answer field and what it shows after each example (Shown: groups with no-break spaces).
struct RingAnswer {
  const char* name;
  const char* example;
  const char* other;
};

template <typename Page>
struct Ring;

// 100 000 at 5 % over 2009; 1 000 at 12 % over 31 days.
template <>
struct Ring<InterestPage> {
  static constexpr int kPage = kInterestPage;
  static constexpr MenuItem kPrintItem = MenuItem::UtskriftRanta;
  // Up in the loan amount is the field's own key, not a confirmation.
  static constexpr bool kUpWrapsFromTheFirst = false;
  static constexpr RingField kFields[] = {
      {"RantaLaneBelopp", "100000", "1000", "0", "0,00"},
      {"RantaProcent", "5", "12", "0", "0,00"},
      {"RantaStartDag", "20090101", "20090115", "20091301", ""},
      {"RantaSlutDag", "20091231", "20090214", "20091301", ""},
  };
  static constexpr RingAnswer kAnswers[] = {{"RantaBelopp", "5 000,00", "10,19"}};
  static bool FiguresCleared(const InterestPage& page) {
    const InterestFigures& f = page.Figures();
    return IsZeroAmount(f.LoanAmount) && IsZeroAmount(f.Rate) && f.StartDay == 0 && f.EndDay == 0 &&
           IsZeroAmount(f.Interest);
  }
};

// A premium of 1 200 from 2009-07-01 to 2010-06-30, settled 2009-12-31; 12 000 over 2009,
// settled 2009-06-30.
template <>
struct Ring<AccrualPage> {
  static constexpr int kPage = kAccrualPage;
  static constexpr MenuItem kPrintItem = MenuItem::UtskriftPeriodisera;
  static constexpr bool kUpWrapsFromTheFirst = true;  // to the settlement date
  static constexpr RingField kFields[] = {
      {"DelaBelopp", "1200", "12000", "0", "0,00"},
      {"DelaStartDatum", "20090701", "20090101", "20091301", ""},
      {"DelaSlutDatum", "20100630", "20091231", "20101301", ""},
      {"DelaCheckDatum", "20091231", "20090630", "20091301", ""},
  };
  static constexpr RingAnswer kAnswers[] = {{"DelaPeriod1", "603,30", "5 934,07"},
                                            {"DelaPeriod2", "596,70", "6 065,93"}};
  static bool FiguresCleared(const AccrualPage& page) {
    const AccrualFigures& f = page.Figures();
    return IsZeroAmount(f.Amount) && f.StartDay == 0 && f.EndDay == 0 && f.SettlementDay == 0 &&
           IsZeroAmount(f.PartBefore) && IsZeroAmount(f.PartAfter);
  }
};

// The payment on 100 000 at 5 % over 10 years of 12 payments; over one year.
template <>
struct Ring<AnnuityPage> {
  static constexpr int kPage = kAnnuityPage;
  static constexpr MenuItem kPrintItem = MenuItem::UtskriftAnnuitet;
  static constexpr bool kUpWrapsFromTheFirst = true;  // to the payments a year
  static constexpr RingField kFields[] = {
      {"AnnuitetData1", "100000", "100000", "0", "0,00"},
      {"AnnuitetData2", "5", "5", "0", "0,00"},
      {"AnnuitetData3", "10", "1", "0", "0"},
      {"AnnuitetData4", "12", "12", "0", "0"},
  };
  static constexpr RingAnswer kAnswers[] = {{"AnnuitetSvar", "1 060,66", "8 560,75"}};
  static bool FiguresCleared(const AnnuityPage& page) {
    const AnnuityFigures& f = page.Figures();
    return IsZeroAmount(f.entry1) && IsZeroAmount(f.entry2) && IsZeroAmount(f.loan) && IsZeroAmount(f.rate) &&
           IsZeroAmount(f.payment) && f.years == 0 && f.perYear == 0;
  }
};

// A contract of 125 000 including VAT (25 %) with a raised first rent of 12 500, 10 %
// residual, 6 % over 48 monthly periods; 125 000 with no first rent at 5 % over 36.
template <>
struct Ring<LeasingPage> {
  static constexpr int kPage = kLeasingPage;
  static constexpr MenuItem kPrintItem = MenuItem::UtskriftLeasing;
  static constexpr bool kUpWrapsFromTheFirst = true;  // to the periods a year
  static constexpr RingField kFields[] = {
      {"LeasingObjektPris", "125000", "125000", "0", "0,00"},
      {"LeasingObjektFirstHyra", "12500", "0", nullptr, "0,00"},  // any first rent, 0 too
      {"LeasingRestProcent", "10", "10", "0", "0,00"},
      {"LeasingRanta", "6", "5", "0", "0,00"},
      {"LeasingAntalPerioder", "48", "36", "0", "0"},
      {"LeasingPerioderYear", "12", "12", "0", "0"},
  };
  static constexpr RingAnswer kAnswers[] = {{"LeasingKostnadUtan", "1 919,00", "2 728,00"},
                                            {"LeasingKostnadMed", "2 398,75", "3 410,00"},
                                            {"LeasingEffektivRanta", "6,17", "5,12"}};
  static bool FiguresCleared(const LeasingPage& page) {
    const LeasingFigures& f = page.Figures();
    return IsZeroAmount(f.Price) && IsZeroAmount(f.FirstRent) && IsZeroAmount(f.ResidualPercent) &&
           IsZeroAmount(f.RateEntry) && f.N == 0 && f.P == 0 && IsZeroAmount(f.FeeExcl) &&
           IsZeroAmount(f.EffectiveRate);
  }
  // What the main window gives the page: VAT rate 1 at 25 % (the host's menu items are
  // ticked as the menu table has them: the fee mode and prices including VAT).
  static void Prepare(FakeHost& host) { host.reg.SetVatRate(1, Real6(25.0L)); }
};

// The worked example, confirmed field by field from the first with Enter.
template <typename Page>
void EnterWorkedExample(FakeHost& host) {
  for (const RingField& field : Ring<Page>::kFields) host.Enter(field.name, QString::fromUtf8(field.example));
}

// One ring page open in the fake host, the focus in its first field.
template <typename Page>
class RingPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if constexpr (requires(FakeHost & h) { Ring<Page>::Prepare(h); }) Ring<Page>::Prepare(host);
    page = &host.Open<Page>(Ring<Page>::kPage);
  }

  static std::int32_t Day(int y, int m, int d) { return DayNumber(CivilDate{y, m, d}); }

  FakeHost host;
  Page* page = nullptr;
};

}  // namespace numora::testing
