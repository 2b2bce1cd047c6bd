// Links in the data folder, the window whole: a tape printed while RPD/counter.rpd is a
// link to a file outside, and a register saved while Valutor.dta is one. Nothing is
// written through the link, and the message names it.
#include <gtest/gtest.h>

#include <QListWidget>
#include <filesystem>
#include <string>

#include "report/ui/report_seams.h"
#include "support/files.h"
#include "support/form_fixture.h"
#include "support/links.h"

namespace numora {
namespace {

namespace fs = std::filesystem;
using testing::FormFixture;
using testing::LinkTo;

std::string RegisterBytes(const CurrencyRegister& reg) {
  return std::string(reinterpret_cast<const char*>(reg.bytes().data()), reg.bytes().size());
}

class LinksInTheWindow : public ::testing::TestWithParam<LinkTo> {
 protected:
  void SetUp() override {
    if (std::string why; !testing::LinksCanBeMade(why)) GTEST_SKIP() << why;
  }
  FormFixture f;
};

TEST_P(LinksInTheWindow, ATapePrintedToPdfNeverWritesThroughTheDataFileLink) {
  f.Start();
  f.dialogs.messages.clear();
  const fs::path data = f.Dir() / "RPD" / "counter.rpd";
  const testing::OutsideLink link(GetParam(), data);
  ASSERT_TRUE(link.Made()) << link.Why();
  f.Enter("CounterIn", "100");
  f.Enter("CounterIn", "200");
  f.chooser.answers = {kOutputPdf};
  f.Key("CounterIn", Qt::Key_U);
  EXPECT_EQ(f.dialogs.messages,
            QStringList{QString::fromStdString("Kan ej skapa rapportfil " + data.string() +
                                               ": det är en symbolisk länk, och programmet skriver aldrig genom en "
                                               "länk.")});
  EXPECT_TRUE(link.StillALink());
  EXPECT_TRUE(link.OutsideUntouched());
  EXPECT_FALSE(fs::exists(f.Dir() / "Export" / "Remsa.pdf"));
}

// The register is read through the link (the window starts with its currencies) but a
// save says why it is not written, and writes nothing anywhere. Without a register at the
// link's end the program ends at start, as without one, and makes none.
TEST_P(LinksInTheWindow, TheRegisterIsNeverWrittenThroughALink) {
  const CurrencyRegister reg = testing::SampleRegister();
  const testing::OutsideLink link(GetParam(), f.RegisterPath(), RegisterBytes(reg));
  ASSERT_TRUE(link.Made()) << link.Why();
  f.Start(reg, /*writeRegister=*/false);
  if (GetParam() == LinkTo::Nothing) {
    EXPECT_TRUE(f.Form().StartupEnded());
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
  } else {
    ASSERT_FALSE(f.Form().StartupEnded());
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join("\n").toStdString();
    EXPECT_GT(f.Find<QListWidget>("UtValuta")->count(), 0);
    f.Action(MenuItem::Spara)->trigger();
    EXPECT_EQ(f.dialogs.messages,
              QStringList{QString::fromStdString(
                  "Valutaregistret " + f.RegisterPath().string() +
                  " är en symbolisk länk och sparas inte: programmet skriver aldrig genom en länk. Filen som länken "
                  "pekar på är orörd. Lägg själva filen där länken är för att kunna spara.")});
  }
  EXPECT_TRUE(link.StillALink());
  EXPECT_TRUE(link.OutsideUntouched());
}

INSTANTIATE_TEST_SUITE_P(Links, LinksInTheWindow, ::testing::Values(LinkTo::OutsideFile, LinkTo::Nothing),
                         [](const auto& info) { return std::string(testing::NameOf(info.param)); });

}  // namespace
}  // namespace numora
