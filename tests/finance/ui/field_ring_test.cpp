// The keys of the field ring, the same on every page built on it: Enter and Down confirm a
// field and move on, Up confirms it and moves back, Esc goes to the tab strip, an entry the
// page refuses keeps the focus; N resets the page and U or F5 print it, in the first field
// only. The pages and their fields are listed in field_ring_pages.h.
#include <gtest/gtest.h>

#include <QAction>
#include <iterator>
#include <string>

#include "finance/ui/field_ring_pages.h"
#include "support/shown.h"

namespace numora::testing {
namespace {

// Every test in this suite runs once per page type, with the fixture's host and page built by
// RingPageTest; the helpers below read the page's fields and answers from Ring<Page>.
template <typename Page>
class FieldRingTest : public RingPageTest<Page> {
 protected:
  using R = Ring<Page>;
  // The number of input fields in the ring, taken at compile time from the size of the kFields
  // table.
  static constexpr std::size_t kCount = std::size(R::kFields);

  // Name wraps with i % kCount, so Name(kCount) is the first field again. With four fields,
  // Name(4) == Name(0), which is how the tests see focus come back round the ring after the last
  // field.
  static const char* Name(std::size_t i) { return R::kFields[i % kCount].name; }
  // Example and Other do not wrap, so their index must stay below kCount.
  static QString Example(std::size_t i) { return QString::fromUtf8(R::kFields[i].example); }
  static QString Other(std::size_t i) { return QString::fromUtf8(R::kFields[i].other); }

  // The answers show the worked example's results, or the second example's.
  void ExpectTheAnswers(bool other, const std::string& where) {
    // Each answer's shown text is compared with its expected string passed through Shown; where
    // labels any failure with the step that led to it.
    for (const RingAnswer& answer : R::kAnswers)
      EXPECT_EQ(this->host.Text(answer.name), Shown(other ? answer.other : answer.example))
          << answer.name << ", " << where;
  }
  // Moves the focus with setFocus alone, with no key, so the field it leaves is not confirmed.
  void Focus(std::size_t i) { this->host.Field(Name(i))->setFocus(); }
};

using RingPages = ::testing::Types<InterestPage, AccrualPage, LeasingPage, AnnuityPage>;
// The four page types listed in RingPages each get their own instance of every test below.
TYPED_TEST_SUITE(FieldRingTest, RingPages);

TYPED_TEST(FieldRingTest, EnterConfirmsEachFieldAndMovesOnRoundTheRing) {
  auto& host = this->host;
  for (std::size_t i = 0; i < this->kCount; ++i) {
    // On the first pass this checks that the fixture leaves the focus in the first field.
    EXPECT_EQ(host.FocusedName(), this->Name(i));
    host.Enter(this->Name(i), this->Example(i));
    // On the last pass Name(i + 1) wraps to the first field, so the ring must close.
    EXPECT_EQ(host.FocusedName(), this->Name(i + 1)) << "after " << this->Name(i);
  }
  this->ExpectTheAnswers(false, "after the last Enter");
  // A run through the worked example must raise no dialog message.
  EXPECT_TRUE(host.dialogs.messages.isEmpty()) << host.dialogs.messages.join(u'|').toStdString();
}

TYPED_TEST(FieldRingTest, DownConfirmsLikeEnter) {
  auto& host = this->host;
  for (std::size_t i = 0; i < this->kCount; ++i) {
    // Other is used here so the answers must differ from the worked example's, which shows Down
    // really computed.
    host.Type(this->Name(i), this->Other(i));
    host.Key(this->Name(i), Qt::Key_Down);
    EXPECT_EQ(host.FocusedName(), this->Name(i + 1)) << "after " << this->Name(i);
  }
  this->ExpectTheAnswers(true, "after the last Down");
}

TYPED_TEST(FieldRingTest, UpConfirmsAndMovesBack) {
  auto& host = this->host;
  // With four fields, last is 3: fields 0 to 2 are confirmed with Down, and field 3 with Up.
  const std::size_t last = this->kCount - 1;
  for (std::size_t i = 0; i < last; ++i) {
    host.Type(this->Name(i), this->Other(i));
    host.Key(this->Name(i), Qt::Key_Down);
  }
  // The last value confirmed with Up: the answers are computed before the focus moves.
  host.Type(this->Name(last), this->Other(last));
  host.Key(this->Name(last), Qt::Key_Up);
  EXPECT_EQ(host.FocusedName(), this->Name(last - 1));
  this->ExpectTheAnswers(true, "after Up in the last field");
  // Stops at 1 because Up in the first field depends on the page and is checked on its own below.
  for (std::size_t i = last - 1; i > 0; --i) {
    host.Key(this->Name(i), Qt::Key_Up);
    EXPECT_EQ(host.FocusedName(), this->Name(i - 1)) << "Up in " << this->Name(i);
  }
  // From the first field Up wraps to the last, or is the field's own key and stays.
  host.Key(this->Name(0), Qt::Key_Up);
  // kUpWrapsFromTheFirst picks which of the two behaviours this page has.
  EXPECT_EQ(host.FocusedName(), this->Name(Ring<TypeParam>::kUpWrapsFromTheFirst ? last : 0));
}

TYPED_TEST(FieldRingTest, EscGoesToTheTabStripFromEveryField) {
  for (std::size_t i = 0; i < this->kCount; ++i) {
    this->Focus(i);
    this->host.Key(this->Name(i), Qt::Key_Escape);
    // NoteBokTabs is the tab strip's object name.
    EXPECT_EQ(this->host.FocusedName(), "NoteBokTabs") << this->Name(i);
  }
}

TYPED_TEST(FieldRingTest, ARefusedEntryKeepsTheFocusAndComputesNothing) {
  auto& host = this->host;
  // The worked example comes first so that each refusal can be seen to leave its results
  // unchanged.
  EnterWorkedExample<TypeParam>(host);
  for (const RingField& field : Ring<TypeParam>::kFields) {
    // A field with no refused value has no entry it turns away and is skipped.
    if (field.refused == nullptr) continue;
    host.Enter(field.name, QString::fromUtf8(field.refused));
    EXPECT_EQ(host.FocusedName(), field.name) << field.refused;
    this->ExpectTheAnswers(false, std::string(field.name) + " refusing " + field.refused);
  }
  EXPECT_TRUE(host.dialogs.messages.isEmpty()) << host.dialogs.messages.join(u'|').toStdString();
}

TYPED_TEST(FieldRingTest, NResetsThePageOnlyFromTheFirstField) {
  auto& host = this->host;
  EnterWorkedExample<TypeParam>(host);
  // Starts at 1: N in every field but the first must do nothing.
  for (std::size_t i = 1; i < this->kCount; ++i) {
    this->Focus(i);
    host.Key(this->Name(i), Qt::Key_N);  // no command there
  }
  EXPECT_TRUE(host.resets.empty());
  this->ExpectTheAnswers(false, "after N outside the first field");
  // The page's stored figures must survive too, not only the shown text.
  EXPECT_FALSE(Ring<TypeParam>::FiguresCleared(*this->page));

  this->Focus(0);
  host.Key(this->Name(0), Qt::Key_N);
  // Exactly one reset, for this page's own index.
  EXPECT_EQ(host.resets, std::vector<int>{Ring<TypeParam>::kPage});
  for (const RingField& field : Ring<TypeParam>::kFields)
    EXPECT_EQ(host.Text(field.name), field.afterReset) << field.name;
  // A zero has no group separator, so Shown is not needed here.
  for (const RingAnswer& answer : Ring<TypeParam>::kAnswers) EXPECT_EQ(host.Text(answer.name), "0,00") << answer.name;
  EXPECT_TRUE(Ring<TypeParam>::FiguresCleared(*this->page));
  EXPECT_EQ(host.FocusedName(), this->Name(0));
}

TYPED_TEST(FieldRingTest, UAndF5AndThePrintItemPrintOnlyFromTheFirstField) {
  auto& host = this->host;
  EnterWorkedExample<TypeParam>(host);
  // Every output choice answers Cancel, so each print stops at the chooser and only the number of
  // its prompts is counted.
  host.chooser.defaultAnswer = kOutputCancel;
  this->Focus(0);
  host.Key(this->Name(0), Qt::Key_U);
  host.Key(this->Name(0), Qt::Key_F5);
  host.MenuAction(Ring<TypeParam>::kPrintItem)->trigger();
  // U, F5 and the menu item make one prompt each.
  EXPECT_EQ(host.chooser.titles.size(), 3);
  for (std::size_t i = 1; i < this->kCount; ++i) {
    this->Focus(i);
    host.Key(this->Name(i), Qt::Key_U);
    host.Key(this->Name(i), Qt::Key_F5);
  }
  EXPECT_EQ(host.chooser.titles.size(), 3);  // no command outside the first field
  EXPECT_TRUE(host.dialogs.messages.isEmpty()) << host.dialogs.messages.join(u'|').toStdString();
}

TYPED_TEST(FieldRingTest, TheInputFieldsFollowTheFocusColours) {
  auto& host = this->host;
  EXPECT_EQ(host.Field(this->Name(0))->BackColor(), kActiveBackColor);
  for (std::size_t i = 1; i < this->kCount; ++i)
    EXPECT_EQ(host.Field(this->Name(i))->BackColor(), kIdleBackColor) << this->Name(i);

  // Confirming the first field swaps the colours: it goes idle and the second field becomes
  // active.
  host.Enter(this->Name(0), this->Example(0));
  EXPECT_EQ(host.Field(this->Name(0))->BackColor(), kIdleBackColor);
  EXPECT_EQ(host.Field(this->Name(0))->TextColor(), kIdleTextColor);
  EXPECT_EQ(host.Field(this->Name(1))->BackColor(), kActiveBackColor);
  EXPECT_EQ(host.Field(this->Name(1))->TextColor(), kActiveTextColor);
  for (std::size_t i = 2; i < this->kCount; ++i)
    EXPECT_EQ(host.Field(this->Name(i))->BackColor(), kIdleBackColor) << this->Name(i);
}

TYPED_TEST(FieldRingTest, TheAnswersAreReadOnlyAndOutOfTheTabOrder) {
  for (const RingAnswer& answer : Ring<TypeParam>::kAnswers) {
    EntryField* field = this->host.Field(answer.name);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isReadOnly()) << answer.name;
    // Without the TabFocus bit, Tab skips the answer fields.
    EXPECT_FALSE(field->focusPolicy() & Qt::TabFocus) << answer.name;
  }
}

}  // namespace
}  // namespace numora::testing
