#include "report/report_template.h"

namespace numora {

namespace {

constexpr Font kArial8{FontFace::Arial, 8, false};
constexpr Font kArial10{FontFace::Arial, 10, false};
constexpr Font kArial10Bold{FontFace::Arial, 10, true};
constexpr Font kArial12{FontFace::Arial, 12, false};
constexpr Font kArial12Bold{FontFace::Arial, 12, true};
constexpr Font kArial14{FontFace::Arial, 14, false};
constexpr Font kArial16{FontFace::Arial, 16, false};
constexpr Font kCourier12Bold{FontFace::CourierNew, 12, true};

Element Label(Box box, std::string text, Font font, Align align = Align::Left) {
  return {ElementKind::Label, box, std::move(text), font, align, 0, false};
}

Element Field(Box box, std::string name, Font font, Align align = Align::Left) {
  return {ElementKind::Field, box, std::move(name), font, align, 0, false};
}

Element Value(Box box, std::string key, Font font, Align align = Align::Left) {
  return {ElementKind::Value, box, std::move(key), font, align, 0, false};
}

Element Line(Box box, double weight, bool bottom = false) {
  return {ElementKind::Line, box, {}, {}, Align::Left, weight, bottom};
}

struct FooterPlaces {
  double height;
  Box maker, date, page;
};

Band PageFooter(const FooterPlaces& f) {
  return {f.height,
          {{ElementKind::MakerText, f.maker, kMakerFooterText, kArial10},
           {ElementKind::PrintDate, f.date, {}, kArial10},
           {ElementKind::PageDescription, f.page, {}, kArial10}}};
}

ReportTemplate Tape() {
  ReportTemplate t;
  t.name = "rpRemsa";
  t.columns = {"RemsappField1"};
  t.leftMargin = 15.35;
  t.twoPass = true;
  t.pageHeader = {32.544,
                  {Line({0, 11.113, 188.384, 3.969}, 0.5), Line({0, 19.050, 188.384, 3.969}, 0.5),
                   Line({0, 27.517, 188.119, 3.969}, 1.5),
                   Label({148.432, 1.852, 36.777, 5.027}, "Ostrel räknemaskin", kArial12Bold, Align::Right)}};
  // The record is right-aligned in its box, so a line longer than the box still ends at
  // the box's right edge (185.208) and grows to the left.
  t.detail = {8.467,
              {Field({167.428, 2.910, 17.780, 4.826}, "RemsappField1", kCourier12Bold, Align::Right),
               Line({10.583, 2.910, 85.461, 3.969}, 0.75, true)}};
  t.pageFooter = PageFooter(
      {13.229, {6.879, 3.704, 42.418, 4.022}, {124.090, 3.704, 32.544, 3.969}, {167.217, 3.704, 17.484, 4.022}});
  return t;
}

// The tape with a note beside its lines: the same page, the lines moved left to make room.
// Each row: the line as the tape prints it, then the note.
ReportTemplate TapeWithNotes() {
  ReportTemplate t = Tape();
  t.name = "rpRemsaAnteckningar";
  t.columns = {"RemsappField1", "Anteckning"};
  t.detail = {8.467,
              {Field({80.0, 2.910, 17.780, 4.826}, "RemsappField1", kCourier12Bold, Align::Right),
               Field({101.0, 3.300, 87.0, 4.826}, "Anteckning", kArial8), Line({0, 2.910, 97.780, 3.969}, 0.75, true)}};
  return t;
}

ReportTemplate Interest() {
  ReportTemplate t;
  t.name = "rpRanta";
  t.columns = {"TextRad", "DatumRad", "Belopp"};
  t.pageHeader = {28.575,
                  {Label({109.802, 2.117, 62.706, 6.350}, "Ränteberäkning på lån", kArial16, Align::Right),
                   Line({9.790, 12.171, 162.719, 3.969}, 0.5), Line({9.790, 18.785, 162.984, 3.969}, 0.5),
                   Line({9.790, 25.400, 163.777, 3.969}, 0.5)}};
  t.detail = {9.790,
              {Field({25.400, 5.027, 45.508, 4.763}, "TextRad", kArial12),
               Field({84.667, 5.027, 23.548, 4.763}, "DatumRad", kArial12, Align::Right),
               Field({121.179, 5.027, 41.275, 4.763}, "Belopp", kCourier12Bold, Align::Right)}};
  t.pageFooter = PageFooter(
      {13.229, {7.408, 3.969, 42.333, 3.969}, {116.152, 3.969, 32.544, 3.969}, {158.486, 3.969, 17.463, 3.969}});
  return t;
}

ReportTemplate Accrual() {
  ReportTemplate t;
  t.name = "rpPeriodisera";
  t.columns = {"TextRad", "Belopp1", "Belopp2"};
  t.pageHeader = {33.602,
                  {Label({141.817, 4.233, 32.808, 6.350}, "Periodisering", kArial16, Align::Right),
                   Line({8.467, 14.817, 166.952, 3.969}, 0.75), Line({8.467, 22.225, 166.159, 3.969}, 0.75),
                   Line({8.467, 29.633, 166.159, 3.969}, 0.75)}};
  t.detail = {8.467,
              {Field({10.583, 2.910, 61.648, 4.763}, "TextRad", kArial12),
               Field({78.317, 2.910, 37.571, 4.868}, "Belopp1", kArial12),
               Field({127.529, 2.646, 43.656, 4.826}, "Belopp2", kCourier12Bold, Align::Right)}};
  t.pageFooter = PageFooter(
      {13.229, {6.879, 3.704, 42.418, 4.022}, {114.300, 3.704, 32.544, 3.969}, {157.957, 3.704, 17.484, 4.022}});
  return t;
}

ReportTemplate Leasing() {
  ReportTemplate t;
  t.name = "rpLeasing";
  t.columns = {"TextRad", "Belopp1", "Belopp2"};
  t.pageHeader = {
      34.660,
      {Label({145.257, 2.381, 33.274, 6.477}, "Leasingavgift", kArial16), Line({7.144, 11.377, 171.450, 3.969}, 0.5),
       Line({7.408, 17.198, 171.186, 3.969}, 0.5), Line({6.350, 23.283, 172.509, 3.969}, 0.5),
       Label({98.161, 28.575, 28.046, 4.763}, "Exkl moms", kArial12, Align::Right),
       Label({147.373, 27.517, 28.575, 4.763}, "Inkl moms", kArial12, Align::Right)}};
  t.detail = {8.202,
              {Field({8.467, 2.910, 76.994, 4.763}, "TextRad", kArial12),
               Field({89.165, 2.910, 37.042, 4.763}, "Belopp1", kCourier12Bold, Align::Right),
               Field({132.821, 2.910, 43.656, 4.763}, "Belopp2", kCourier12Bold, Align::Right)}};
  t.pageFooter = PageFooter(
      {13.229, {6.879, 3.704, 42.418, 4.022}, {116.946, 3.704, 32.544, 3.969}, {159.279, 3.704, 17.484, 4.022}});
  return t;
}

ReportTemplate Annuity() {
  ReportTemplate t;
  t.name = "rpAnnuitet";
  t.columns = {"YNum", "PNum", "Ranta", "Amort", "SumRanta", "Skuld", "YearRanta", "YearAmort"};
  t.twoPass = true;
  t.pageHeader = {24.871,
                  {Label({118.534, 0.000, 58.208, 5.027}, "Amorteringsplan Annuitetlån", kArial12Bold, Align::Right),
                   Label({12.700, 6.350, 19.844, 4.233}, "Lånebelopp", kArial10Bold),
                   Label({12.700, 12.700, 22.754, 4.233}, "Räntesats i %", kArial10Bold),
                   Label({12.700, 19.050, 29.369, 4.233}, "Amorteringstid år", kArial10Bold),
                   Value({58.208, 6.350, 12.965, 4.233}, kPlanLoanAmount, kArial10Bold, Align::Right),
                   Value({58.208, 12.700, 12.965, 4.233}, kPlanRate, kArial10Bold, Align::Right),
                   Value({58.208, 19.050, 12.965, 4.233}, kPlanTermYears, kArial10Bold, Align::Right),
                   Line({84.931, 16.140, 92.075, 2.646}, 0.5), Line({85.000, 23.283, 92.000, 2.117}, 0.5)}};
  GroupBands year;
  year.breakField = "YNum";
  year.keepTogether = true;
  year.header = {
      15.875,
      {Label({6.350, 2.646, 5.027, 5.821}, "År", kArial14), Field({12.700, 2.646, 17.198, 5.821}, "YNum", kArial14),
       Line({6.350, 8.731, 176.477, 1.588}, 0.75), Label({14.817, 10.848, 15.409, 4.191}, "Period nr", kArial10Bold),
       Label({62.187, 10.848, 9.779, 4.191}, "Ränta", kArial10Bold, Align::Right),
       Label({86.784, 10.848, 18.838, 4.191}, "Amortering", kArial10Bold),
       Label({120.650, 10.848, 16.849, 4.191}, "Ack. ränta", kArial10Bold),
       Label({153.194, 10.848, 17.399, 4.191}, "Lånesaldo", kArial10Bold)}};
  year.footer = {8.202,
                 {Label({10.583, 2.910, 25.781, 4.191}, "Summa för året", kArial10Bold),
                  Field({55.033, 2.381, 17.198, 4.233}, "YearRanta", kArial10Bold, Align::Right),
                  Field({86.784, 2.381, 17.198, 4.233}, "YearAmort", kArial10Bold, Align::Right)}};
  t.group = year;
  t.detail = {4.498,
              {Field({10.583, 0.529, 8.996, 3.969}, "YNum", kArial10, Align::Right),
               Label({21.167, 0.529, 1.058, 3.969}, "-", kArial10, Align::Right),
               Field({23.283, 0.529, 17.198, 3.969}, "PNum", kArial10),
               Field({54.769, 0.529, 17.198, 3.969}, "Ranta", kArial10, Align::Right),
               Field({86.784, 0.529, 17.198, 3.969}, "Amort", kArial10, Align::Right),
               Field({119.327, 0.529, 17.198, 3.969}, "SumRanta", kArial10, Align::Right),
               Field({152.136, 0.529, 17.198, 3.969}, "Skuld", kArial10, Align::Right)}};
  t.pageFooter = PageFooter(
      {4.763, {6.879, 0.794, 42.418, 4.022}, {119.327, 0.794, 32.544, 3.969}, {161.661, 0.794, 17.484, 4.022}});
  return t;
}

// The plan window's plan: which plan in the first line, then everything a bank's plan
// states of the loan; each payment with its payment, each year with its three sums.
ReportTemplate AnnuityPlan() {
  ReportTemplate t;
  t.name = "rpAmorteringsplan";
  t.columns = {"YNum", "PNum", "Ranta", "Amort", "Betalning", "Skuld", "YearRanta", "YearAmort", "YearBetalning"};
  t.twoPass = true;
  const auto caption = [](double y, const char* text) { return Label({12.700, y, 40.0, 4.233}, text, kArial10Bold); };
  const auto value = [](double y, const char* key) {
    return Value({58.208, y, 30.0, 4.233}, key, kArial10Bold, Align::Right);
  };
  t.pageHeader = {37.0,
                  {Value({12.700, 0.000, 164.042, 5.027}, kPlanTitle, kArial12Bold), caption(7.0, "Lånebelopp"),
                   value(7.0, kPlanLoanAmount), caption(12.5, "Räntesats i %"), value(12.5, kPlanRate),
                   caption(18.0, "Amorteringstid år"), value(18.0, kPlanTermYears), caption(23.5, "Betalningar per år"),
                   value(23.5, kPlanPerYear), caption(29.0, "Betalning"), value(29.0, kPlanPayment),
                   Line({6.350, 34.5, 176.477, 1.588}, 0.5)}};
  GroupBands year;
  year.breakField = "YNum";
  year.keepTogether = true;
  year.header = {
      15.875,
      {Label({6.350, 2.646, 5.027, 5.821}, "År", kArial14), Field({12.700, 2.646, 17.198, 5.821}, "YNum", kArial14),
       Line({6.350, 8.731, 176.477, 1.588}, 0.75), Label({8.0, 10.848, 20.0, 4.191}, "Period nr", kArial10Bold),
       Label({38.0, 10.848, 24.0, 4.191}, "Ränta", kArial10Bold, Align::Right),
       Label({70.0, 10.848, 26.0, 4.191}, "Amortering", kArial10Bold, Align::Right),
       Label({104.0, 10.848, 26.0, 4.191}, "Betalning", kArial10Bold, Align::Right),
       Label({144.0, 10.848, 30.0, 4.191}, "Lånesaldo", kArial10Bold, Align::Right)}};
  year.footer = {8.202,
                 {Label({8.0, 2.910, 25.781, 4.191}, "Summa för året", kArial10Bold),
                  Field({34.0, 2.381, 28.0, 4.233}, "YearRanta", kArial10Bold, Align::Right),
                  Field({68.0, 2.381, 28.0, 4.233}, "YearAmort", kArial10Bold, Align::Right),
                  Field({102.0, 2.381, 28.0, 4.233}, "YearBetalning", kArial10Bold, Align::Right)}};
  t.group = year;
  t.detail = {4.498,
              {Field({8.0, 0.529, 8.996, 3.969}, "YNum", kArial10, Align::Right),
               Label({17.5, 0.529, 1.058, 3.969}, "-", kArial10, Align::Right),
               Field({19.5, 0.529, 10.0, 3.969}, "PNum", kArial10),
               Field({34.0, 0.529, 28.0, 3.969}, "Ranta", kArial10, Align::Right),
               Field({68.0, 0.529, 28.0, 3.969}, "Amort", kArial10, Align::Right),
               Field({102.0, 0.529, 28.0, 3.969}, "Betalning", kArial10, Align::Right),
               Field({144.0, 0.529, 30.0, 3.969}, "Skuld", kArial10, Align::Right)}};
  t.pageFooter = PageFooter(
      {4.763, {6.879, 0.794, 42.418, 4.022}, {119.327, 0.794, 32.544, 3.969}, {161.661, 0.794, 17.484, 4.022}});
  return t;
}

}  // namespace

const ReportTemplate& TemplateOf(ReportId id) {
  static const ReportTemplate kTemplates[] = {Tape(),    Interest(),      Accrual(),    Leasing(),
                                              Annuity(), TapeWithNotes(), AnnuityPlan()};
  return kTemplates[static_cast<int>(id)];
}

}  // namespace numora
