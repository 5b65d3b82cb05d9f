// The choice of a screen by the store's rules, on a fixed day.
#include "splash_choice.h"

#include <gtest/gtest.h>

#include <fstream>

#include "cDSSStore.h"
#include "splash_test_support.h"

using namespace splash_test;

namespace {

// Dates are numbers with the digits of year, month and day, so kToday + 1 is 20240616 and kToday -
// 1 is 20240614. Such sums give real days only because this day is mid-month.
constexpr uint32_t kToday = 20240615;

// Each test starts with "Prog" active and given a default. Spec() describes a splash that passes
// the rules, so a test changes just the condition it is about.
class Choice : public ::testing::Test {
 protected:
  void SetUp() override {
    image_ = folder_.path() + "/image.jpg";
    std::ofstream(image_) << "x";
    AddProgram("Prog", 1);
    AddDefault("Prog", "Dflt", image_, 0);
  }
  SplashSpec Spec(const std::string& id) {
    SplashSpec spec;
    spec.id = id;
    spec.image = image_;
    spec.showList = "Prog";
    // One count for the one name in the show list; a list of another length makes the splash
    // ineligible.
    spec.numViews = Counts({0});
    return spec;
  }
  std::string Chosen() {
    cDSSStore store;
    store.open("Prog");
    DSSRecord screen;
    if (!dss::choose_start_screen(store, kToday, screen)) return "(none)";
    // Only a default is recorded, so asking for a splash does not count as a view of it.
    if (screen.isDefault) store.recordView(screen);
    return screen.isDefault ? "default" : screen.id;
  }

  ScopedUserData folder_;
  std::string image_;
};

}  // namespace

TEST_F(Choice, InactiveProgramGetsItsDefault) {
  AddSplash(Spec("A"));
  AddProgram("Prog", 0);
  EXPECT_EQ(Chosen(), "default");
}

TEST_F(Choice, FirstNeverShownSplashInListingOrder) {
  // B is stored first, so the expected A cannot come from the order of insertion.
  AddSplash(Spec("B"));
  AddSplash(Spec("A"));
  EXPECT_EQ(Chosen(), "A");
}

// Among splashes already shown the one shown longest ago wins, and showing it moves
// it to the end of "RecentlySeen".
TEST_F(Choice, SplashSeenLongestAgo) {
  AddSplash(Spec("A"));
  AddSplash(Spec("B"));
  SetText(RootPath(), "RecentlySeen", "A,B");
  cDSSStore store;
  store.open("Prog");
  DSSRecord screen;
  ASSERT_TRUE(dss::choose_start_screen(store, kToday, screen));
  EXPECT_EQ(screen.id, "A");
  store.recordView(screen);
  EXPECT_EQ(GetText(RootPath(), "RecentlySeen"), "B,A");
}

// Each rule on its own passes the splash over; the default shows instead.
TEST_F(Choice, RulesPassSplashesOver) {
  // The lambdas capture nothing and so convert to plain function pointers. Spec() leaves maxViews
  // at 5, which a count of 5 has used up; "prog" differs from "Prog" only in case, and 257 is one
  // above the accepted version 256.
  struct Case {
    const char* name;
    void (*change)(SplashSpec&);
  } cases[] = {
      {"not in the show list", [](SplashSpec& s) { s.showList = "Altro,prog"; }},
      {"starts tomorrow", [](SplashSpec& s) { s.startDate = kToday + 1; }},
      {"stopped yesterday", [](SplashSpec& s) { s.stopDate = kToday - 1; }},
      {"viewed as often as allowed", [](SplashSpec& s) { s.numViews = Counts({5}); }},
      {"no views allowed", [](SplashSpec& s) { s.maxViews = 0; }},
      {"no view counts", [](SplashSpec& s) { s.numViews.clear(); }},
      {"too many view counts", [](SplashSpec& s) { s.numViews = Counts({0, 0}); }},
      {"newer version", [](SplashSpec& s) { s.version = 257; }},
      {"still downloading", [](SplashSpec& s) { s.nextPiece = 2, s.numPieces = 3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SplashSpec spec = Spec("S");
    c.change(spec);
    // AddSplash writes no "NumViews" for an empty list. Without this deletion the "no view counts"
    // case would find the count of 0 left by an earlier case, and the splash would show.
    DeleteTree(SplashPath("S"));
    AddSplash(spec);
    EXPECT_EQ(Chosen(), "default");
  }
}

TEST_F(Choice, DateBoundsAreInclusive) {
  SplashSpec spec = Spec("S");
  spec.startDate = kToday;
  spec.stopDate = kToday;
  AddSplash(spec);
  EXPECT_EQ(Chosen(), "S");
}

TEST_F(Choice, PartialDownloadAndNeverDisplayPassOver) {
  AddSplash(Spec("S"));
  SetText(RootPath(), "PartialDownload", "S");
  EXPECT_EQ(Chosen(), "default");
  SetText(RootPath(), "PartialDownload", "");
  SetNumber(SplashPath("S"), "NeverDisplay", 1);
  EXPECT_EQ(Chosen(), "default");
}

// A skip list naming any program of the list, the caller included, rules the splash
// out for good.
TEST_F(Choice, SkipListMarksNeverDisplay) {
  AddProgram("Vicino", 1);
  SplashSpec spec = Spec("S");
  // Only "Vicino" is a registered program, so one match among the names is enough.
  spec.skipList = "Nessuno,Vicino";
  AddSplash(spec);
  EXPECT_EQ(Chosen(), "default");
  EXPECT_EQ(GetNumber(SplashPath("S"), "NeverDisplay"), 1u);
  // The "NeverDisplay" mark is already stored, so rewriting the list does not bring the splash
  // back.
  SetText(SplashPath("S"), "SkipAppList", "");
  EXPECT_EQ(Chosen(), "default");
}

TEST_F(Choice, NoScreenWithoutReadableDefault) {
  DeleteTree(RootPath() + "\\AppList\\Prog\\Default");
  EXPECT_EQ(Chosen(), "(none)");
}

// The exit screen repeats the last stored splash shown, with no rule applied.
TEST_F(Choice, ExitScreenIsTheLastSeen) {
  SplashSpec spec = Spec("S");
  spec.stopDate = kToday - 1;
  AddSplash(spec);
  cDSSStore store;
  store.open("Prog");
  DSSRecord screen;
  ASSERT_TRUE(dss::choose_exit_screen(store, screen));
  // Nothing has set "LastSeen" yet, so the stored splash is not considered.
  EXPECT_TRUE(screen.isDefault);
  SetText(RootPath() + "\\AppList\\Prog", "LastSeen", "S");
  ASSERT_TRUE(dss::choose_exit_screen(store, screen));
  EXPECT_EQ(screen.id, "S");
  // "LastSeen" still names S, but an inactive program gets its default on exit too.
  AddProgram("Prog", 0);
  ASSERT_TRUE(dss::choose_exit_screen(store, screen));
  EXPECT_TRUE(screen.isDefault);
}
