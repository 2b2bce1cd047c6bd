// Finding lines on the tape: amounts as the field takes them, words of notes and of the
// lines' own texts, going round the tape's ends; on tapes the keys made.
#include "tape/tape_find.h"

#include <gtest/gtest.h>

#include <map>

#include "support/no_break_space.h"
#include "tape/tape_driver.h"

namespace numora {
namespace {

using testing::WithNoBreakSpaces;

// 1 250 + 380 - 125 = 1 505, x 2 = 3 010, C, then -40 on an empty balance.
const std::vector<std::string> kLines = {
    "+      1 250.00   =      1 250.00",
    "+        380.00   =      1 630.00",
    "-        125.00   =      1 505.00",
    "x          2.00   =      3 010.00",
    "---------- Nollställt ----------",
    "-         40.00   =        -40.00",
    "=    inkl moms    =      1 250.00*",
    "+ 100 000 0000.00   = 100 000 0000.00",
};

const std::map<int, std::string> kNotes = {{1, "Hyra mars"}, {3, "Faktura 2 Åkeriet"}, {5, "kvitto 380"}};

// The note reader handed to FindLines gives a line's note, or an empty string for a line with no
// entry in kNotes.
std::string NoteOf(int line) {
  const auto it = kNotes.find(line);
  return it == kNotes.end() ? std::string() : it->second;
}

// One row of the FindLines table. The name labels the instantiated test, the query goes in as
// typed, and the lines are the expected indexes into kLines in ascending order.
struct FindCase {
  const char* name;
  std::string query;
  std::vector<int> lines;
};
// Lets gtest show a failing parameter by its name rather than by its bytes.
void PrintTo(const FindCase& c, std::ostream* out) { *out << c.name; }

class FindLinesTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindLinesTest, FindsTheseLines) { EXPECT_EQ(FindLines(kLines, NoteOf, GetParam().query), GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(
    Table, FindLinesTest,
    ::testing::Values(
        FindCase{"AmountAsTheFieldShowsIt", WithNoBreakSpaces("1 250,00"), {0, 6}},
        FindCase{"AmountWithAPointAndOneDecimal", "1250.5", {}},
        FindCase{"AmountWithoutDecimals", "1250", {0, 6}},
        FindCase{"AmountWithSpaces", "1 250", {0, 6}},
        FindCase{"BalanceFound", "1630", {1}},
        FindCase{"OperandOfASubtraction", "125", {2}},
        FindCase{"MinusFindsWhatWasTakenAway", "-125", {2}},
        FindCase{"MinusFindsABalanceBelowZero", "-40", {5}},
        FindCase{"MinusFindsNoAddition", "-380", {}},
        FindCase{"WholeFiguresOnly", "25", {}},
        FindCase{"AFigureOrANote", "2", {3}},
        FindCase{"AnAmountAlsoFindsItInANote", "380", {1, 5}},
        FindCase{"BeyondTheColumns", "1000000000", {7}},
        FindCase{"SpacesAroundAreNoPartOfIt", "  1630,00  ", {1}},
        FindCase{"NoteWordWhateverTheCase", "hyra", {1}},
        FindCase{"EveryWordMustBeThere", "hyra april", {}},
        FindCase{"WordsInAnyOrder", "mars Hyra", {1}},
        FindCase{"PartOfAWord", "ktur", {3}},
        FindCase{"SwedishLettersFolded", "åkeriet", {3}},
        FindCase{"CapitalSwedishLetters", "ÅKERIET", {3}},
        FindCase{"WordsOfTheLinesOwnText", "inkl moms", {6}},
        FindCase{"TheSeparator", "nollställt", {4}},
        FindCase{"NotFound", "elräkning", {}},
        FindCase{"ThreeDecimalsAreWords", "1,250", {}},
        FindCase{"Empty", "", {}},
        FindCase{"OnlySpaces", "   ", {}}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(FindLines, ATapeWithoutNotesNeedsNoNoteReader) {
  EXPECT_EQ(FindLines(kLines, nullptr, "1630"), std::vector<int>{1});
  EXPECT_EQ(FindLines(kLines, nullptr, "hyra"), std::vector<int>{});
}

TEST(FindLines, InADocumentTheKeysMadeAndItsNotes) {
  testing::TapeDriver tape;
  // Each of 1 to 950 is entered with Enter, so line i-1 shows the running sum 1+…+i.
  for (int i = 1; i <= 950; ++i) tape.Key(std::to_string(i), TapeKey::Enter);
  ASSERT_EQ(tape.state.lines.size(), 950u);
  ASSERT_TRUE(tape.doc.SetNote(700, "Hyra lokal"));
  // 10 is an amount of line 9 and a balance of line 3 (1 + 2 + 3 + 4).
  EXPECT_EQ(FindLines(tape.doc, "10"), (std::vector<int>{3, 9}));
  // The balance after the last entry is 950 * 951 / 2 = 451 725. It shows on index 949 and is
  // written here with no-break spaces, as the field shows it.
  EXPECT_EQ(FindLines(tape.doc, WithNoBreakSpaces("451 725,00")), std::vector<int>{949});  // 950 * 951 / 2
  EXPECT_EQ(FindLines(tape.doc, "LOKAL"), std::vector<int>{700});
}

// The current field is a line index, or -1 for no line. The place field is the expected index into
// the matches vector, not a line number.
struct NextCase {
  const char* name;
  int current;
  bool forward;
  int place;
};
void PrintTo(const NextCase& c, std::ostream* out) { *out << c.name; }

class NextMatchTest : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextMatchTest, GoesToThisMatch) {
  const std::vector<int> matches = {2, 5, 9};
  EXPECT_EQ(NextMatch(matches, GetParam().current, GetParam().forward), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(Table, NextMatchTest,
                         ::testing::Values(NextCase{"NoLineGoesToTheFirst", -1, true, 0},
                                           NextCase{"NoLineBackGoesToTheLast", -1, false, 2},
                                           NextCase{"FromAMatchToTheNext", 2, true, 1},
                                           NextCase{"FromAMatchBackToTheOneBefore", 5, false, 0},
                                           NextCase{"FromBetweenToTheNext", 6, true, 2},
                                           NextCase{"FromBetweenBack", 6, false, 1},
                                           NextCase{"RoundPastTheEnd", 9, true, 0},
                                           NextCase{"RoundPastTheStart", 2, false, 2},
                                           NextCase{"FromBelowTheLastRound", 40, true, 0},
                                           NextCase{"FromBelowTheLastBack", 40, false, 2}),
                         [](const ::testing::TestParamInfo<NextCase>& info) { return std::string(info.param.name); });

// With no matches the answer is -1, whatever the current line and direction.
TEST(NextMatch, NothingToGoTo) {
  EXPECT_EQ(NextMatch({}, 3, true), -1);
  EXPECT_EQ(NextMatch({}, -1, false), -1);
}

}  // namespace
}  // namespace numora
