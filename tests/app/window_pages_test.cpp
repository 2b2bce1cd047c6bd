// The window's pages: the first shown is made alone, the others together on first need,
// each once, and every index gives a page.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "app/window_pages.h"
#include "support/fake_host.h"

namespace numora::testing {
namespace {

class WindowPagesTest : public ::testing::Test {
 protected:
  PageWidget& Make(const PageRow& row) {
    made.push_back(row.index);
    owned.push_back(std::make_unique<PageWidget>(host, row.caption));  // named as its tab
    return *owned.back();
  }

  WindowPages pages{kTapePage, [this](const PageRow& row) -> PageWidget& { return Make(row); },
                    [this] { othersMadeAfter.push_back(static_cast<int>(made.size())); }};
  FakeHost host;
  std::vector<int> made;             // the pages made, in order
  std::vector<int> othersMadeAfter;  // how many pages there were each time the others were told made
  std::vector<std::unique_ptr<PageWidget>> owned;
};

TEST_F(WindowPagesTest, TheFirstShownIsMadeAloneAndOnce) {
  PageWidget& tape = pages[kTapePage];
  EXPECT_EQ(&pages[kTapePage], &tape);
  EXPECT_EQ(made, std::vector<int>({kTapePage}));
  EXPECT_FALSE(pages.OthersMade());
  EXPECT_TRUE(othersMadeAfter.empty());
}

TEST_F(WindowPagesTest, AnyOtherPageMakesThemAllOnceInTableOrder) {
  PageWidget& leasing = pages[kLeasingPage];
  EXPECT_EQ(leasing.objectName(), QString::fromLatin1(kPageTable[kLeasingPage].caption));
  std::vector<int> all;
  for (const PageRow& row : kPageTable) all.push_back(row.index);
  EXPECT_EQ(made, all);
  EXPECT_EQ(othersMadeAfter, std::vector<int>({kPageCount}));  // told once, with every page there
  for (const PageRow& row : kPageTable) EXPECT_EQ(pages[row.index].objectName(), QString::fromLatin1(row.caption));
  pages.MakeOthers();
  EXPECT_EQ(made.size(), all.size());
  EXPECT_EQ(othersMadeAfter.size(), 1U);
}

// The first shown need not be the first tab: it is made before the others take their tabs.
TEST_F(WindowPagesTest, MakingTheOthersMakesTheFirstShownFirst) {
  WindowPages fromInterest{kInterestPage, [this](const PageRow& row) -> PageWidget& { return Make(row); }, [] {}};
  fromInterest[kTapePage];
  ASSERT_EQ(made.size(), static_cast<std::size_t>(kPageCount));
  EXPECT_EQ(made.front(), kInterestPage);
  EXPECT_TRUE(fromInterest.OthersMade());
}

TEST_F(WindowPagesTest, AnIndexWithoutARowIsRefusedAndMakesNothing) {
  EXPECT_THROW(pages[kPageCount], std::out_of_range);
  EXPECT_THROW(pages[-1], std::out_of_range);
  EXPECT_TRUE(made.empty());
}

}  // namespace
}  // namespace numora::testing
