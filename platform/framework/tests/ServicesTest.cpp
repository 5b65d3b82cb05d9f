/*
 * Exercises four framework services: preference values kept in the registry, resource lookup
 * across loaded modules, the parsers that turn stored path data into points and operators, and the
 * alerts with their replaceable presenter. The path tests build their input byte by byte with two
 * small writers, then damage copies of it to see the parser refuse them. The current module
 * function and the alert presenter are process-wide, so a test that sets one puts it back to null
 * before it ends. The scripted presenter works through two globals: it takes its answers from one
 * and records what it was shown in the other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "PathResources.h"
#include "RAlert.h"
#include "RConfiguration.h"
#include "RResourceManager.h"
#include "win/constants.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "win/system.h"
#include "zyl_testing/temporary_folder.h"
#include "zyl_testing/user_data_environment.h"

namespace {

// The variable exists only so that the call runs during static initialization, before main starts
// the tests. GoogleTest takes ownership of the environment, so nothing here deletes it.
[[maybe_unused]] const auto* const gUserData =
    ::testing::AddGlobalTestEnvironment(new zyl::testing::UserDataEnvironment);

TEST(ConfigurationTest, ValuesRoundTripThroughTheRegistry) {
  {
    // This object lives only in the inner block, so the values read further down must come from
    // the registry and not from its memory. The byte 0xE8 checks that text beyond ASCII survives,
    // and -5 that the sign does.
    RCalimorUserPreferences preferences;
    EXPECT_TRUE(preferences.SetStringValue(RCalimorUserPreferences::kDefaultFont, "Techno \xE8"));
    EXPECT_TRUE(preferences.SetLongValue(RCalimorUserPreferences::kHiResPhoto, -5));
  }
  RCalimorUserPreferences preferences;
  RMBCString font;
  int32_t photo = 0;
  EXPECT_TRUE(preferences.GetStringValue(RCalimorUserPreferences::kDefaultFont, font));
  EXPECT_EQ(font, "Techno \xE8");
  EXPECT_TRUE(preferences.GetLongValue(RCalimorUserPreferences::kHiResPhoto, photo));
  EXPECT_EQ(photo, -5);

  // A missing value, or one of the other type, leaves the output alone.
  int32_t untouched = 42;
  EXPECT_FALSE(preferences.GetLongValue(RCalimorUserPreferences::kDesktopImageTile, untouched));
  // The font was stored as a string, so asking for it as a number has to fail instead of
  // converting it.
  EXPECT_FALSE(preferences.GetLongValue(RCalimorUserPreferences::kDefaultFont, untouched));
  EXPECT_EQ(untouched, 42);
  EXPECT_TRUE(preferences.RemoveValue(RCalimorUserPreferences::kHiResPhoto));
  EXPECT_FALSE(preferences.GetLongValue(RCalimorUserPreferences::kHiResPhoto, photo));
}

// The power-user key is only read: without it nothing is found and nothing is created.
TEST(ConfigurationTest, PowerUserValuesAreReadOnlyAndOptional) {
  {
    // This block must run before the writer below creates the key. The null key shows that
    // constructing the object neither found nor made one, and the failed set shows that writing
    // does not make one either.
    RPowerUserConfiguration power;
    int32_t height = 0;
    EXPECT_EQ(power.GetKey(), nullptr);
    EXPECT_FALSE(power.GetLongValue(RPowerUserConfiguration::kBannerHeight, height));
    EXPECT_FALSE(power.SetLongValue(RPowerUserConfiguration::kBannerHeight, 2));
  }
  {
    // The reading class cannot store values, so the base template is opened for reading and
    // writing on the same key name. It ends with its block, before the reader is constructed.
    TConfiguration<RTopLevelConfiguration> writer(RPowerUserConfiguration::kKeyName,
                                                  TConfiguration<RTopLevelConfiguration>::kReadWrite);
    EXPECT_TRUE(writer.SetLongValue(RPowerUserConfiguration::kBannerObjectHeight, 3));
  }
  RPowerUserConfiguration power;
  int32_t objectHeight = 0;
  EXPECT_TRUE(power.GetLongValue(RPowerUserConfiguration::kBannerObjectHeight, objectHeight));
  EXPECT_EQ(objectHeight, 3);
  // Nine characters: the eight letters of "Software" and the backslash.
  EXPECT_EQ(std::string(RCalimorConfiguration::kKeyName).substr(0, 9), "Software\\");
}

// A plain function pointer carries no state, so the module that the callback reports is kept here.
// Null means there is no current module, which is how the first lookup below runs.
HMODULE gCurrent = nullptr;
HMODULE CurrentModule() { return gCurrent; }

// The current module is searched before the resource files, the program last.
TEST(ResourceManagerTest, ChainFindsTheCurrentModuleBeforeResource) {
  HMODULE resource = LoadLibraryA(TEST_RESOURCE_MODULE);
  HMODULE current = LoadLibraryA(TEST_CURRENT_MODULE);
  ASSERT_NE(resource, nullptr);
  ASSERT_NE(current, nullptr);
  RResourceManager& manager = RResourceManager::GetResourceManager();
  manager.AddResourceFile(resource);
  RResourceManager::SetCurrentModuleFunction(CurrentModule);

  // String 5000 is in both modules. With gCurrent still null the answer comes from the resource
  // file; once gCurrent is set, the same number gives the current module's text.
  EXPECT_EQ(manager.GetResourceString(5000), "da Resource");
  gCurrent = current;
  EXPECT_EQ(manager.GetResourceString(5000), "dal modulo corrente");
  // The next three lookups go further down the chain: 5001 is missing from the current module,
  // 5002 is found only in the program, and 5999 is nowhere and gives an empty string instead of an
  // error.
  EXPECT_EQ(manager.GetResourceString(5001), "solo in Resource");
  EXPECT_EQ(manager.GetResourceString(5002), "dal programma");
  EXPECT_EQ(manager.GetResourceString(5999), "");
  const char* custom = static_cast<const char*>(manager.GetResource("TEST", 7001));
  ASSERT_NE(custom, nullptr);
  EXPECT_STREQ(custom, "Resource");
  // Eight letters and the terminating zero, which also makes the string comparison above valid.
  EXPECT_EQ(manager.GetResourceSize("TEST", 7001), 9u);
  EXPECT_EQ(manager.GetResource("TEST", 7002), nullptr);
  EXPECT_EQ(manager.GetResourceSize("TEST", 7002), 0u);

  // The module is taken out of the search before it is freed; otherwise the manager would go on
  // searching a handle that is no longer loaded. String 5001 has no other source, so it is now
  // empty.
  manager.RemoveResourceFile(resource);
  EXPECT_EQ(manager.GetResourceString(5001), "");
  gCurrent = nullptr;
  // The callback is withdrawn too, so that later lookups in this process do not depend on this
  // test's global.
  RResourceManager::SetCurrentModuleFunction(nullptr);
  FreeLibrary(current);
  FreeLibrary(resource);
}

// Appends the low width bytes of value, most significant first: value 7 with width 2 becomes 00
// 07. Negative coordinates arrive as their two's complement bits, so their sign is kept at width
// 4.
void PutBig(std::vector<uint8_t>& out, uint32_t value, int width) {
  for (int i = width - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Writes one record of 28 bytes: operator, path number, two zero bytes and six 32-bit coordinates.
// A shorter list is filled up with zeros, so a move needs only its one point and a close none.
void PutRecord(std::vector<uint8_t>& out, char op, uint8_t path, std::vector<int32_t> coordinates) {
  out.push_back(static_cast<uint8_t>(op));
  out.push_back(path);
  PutBig(out, 0, 2);
  coordinates.resize(6, 0);
  for (int32_t c : coordinates) PutBig(out, static_cast<uint32_t>(c), 4);
}

// A balloon-like warp (paths 1 and 2) fills the first two output pairs in path order.
TEST(PathResourcesTest, StoredPathsFillTheOutputPairsInPathOrder) {
  // The header takes 2 + 2 + 4 + 2 = 10 bytes, the last two being the record count, 7. The first
  // record therefore starts at index 10, which the damaged copies below rely on.
  std::vector<uint8_t> data;
  PutBig(data, 2, 2);
  PutBig(data, 3, 2);
  PutBig(data, 0, 4);
  PutBig(data, 7, 2);
  // Path 2 is stored ahead of path 1 on purpose: the outputs must follow the path numbers and not
  // the order of the records.
  PutRecord(data, 'M', 2, {0, 0});
  // Coordinates are 16.16 fixed point and come out at 1440 to the unit: 5 << 16 is 5.0 and gives
  // 7200, while -(1 << 15) is -0.5 and gives -720.
  PutRecord(data, 'L', 2, {5 << 16, 0});
  PutRecord(data, 'E', 2, {});
  PutRecord(data, 'M', 1, {1 << 16, -(1 << 15)});
  PutRecord(data, 'B', 1, {1, 2, 3, 4, 5 << 16, 1 << 16});
  PutRecord(data, 'B', 1, {0, 0, 0, 0, 0, 0});
  PutRecord(data, 'C', 1, {});
  RArray<RPoint<int32_t>> p1, p2, p3;
  RArray<EPathOperator> o1, o2, o3;
  RArray<RPoint<int32_t>>* points[3] = {&p1, &p2, &p3};
  RArray<EPathOperator>* operators[3] = {&o1, &o2, &o3};
  uint16_t first = 0, second = 0;
  ASSERT_TRUE(framework::ParseWarpPathData(data.data(), static_cast<uint32_t>(data.size()), true, points, operators,
                                           &first, &second));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 3);
  // Pair 1: stored path 1 (move, two Béziers, close, end added).
  ASSERT_EQ(o1.Count(), 5);
  EXPECT_EQ(o1[0], kMoveTo);
  EXPECT_EQ(o1[1], kBezier);
  // Neighbouring segments of one kind share a single operator followed by their number, so the two
  // Béziers take two entries and not four. The points are not merged: one for the move and three
  // for each curve make 7.
  EXPECT_EQ(o1[2], 2);
  EXPECT_EQ(o1[3], kClose);
  EXPECT_EQ(o1[4], kEnd);
  ASSERT_EQ(p1.Count(), 7);
  EXPECT_EQ(p1[0].x, 1440);
  EXPECT_EQ(p1[0].y, -720);
  // Index 0 is the move and 1 to 3 the first curve, so this is the curve's end point, stored as
  // its third pair.
  EXPECT_EQ(p1[3].x, 7200);
  // Pair 2: stored path 2.
  ASSERT_EQ(o2.Count(), 4);
  EXPECT_EQ(o2[1], kLine);
  EXPECT_EQ(o2[2], 1);
  EXPECT_EQ(p2[1].x, 7200);
  EXPECT_EQ(o3.Count(), 0);

  // Damage: a count past the data, an unknown operator, a path number above 2.
  std::vector<uint8_t> cut(data.begin(), data.end() - 1);
  EXPECT_FALSE(framework::ParseWarpPathData(cut.data(), static_cast<uint32_t>(cut.size()), true, points, operators,
                                            nullptr, nullptr));
  // A refused parse also empties the arrays, so the result of the earlier success cannot be
  // mistaken for this one's.
  EXPECT_EQ(o1.Count(), 0);
  std::vector<uint8_t> badOp = data;
  // Index 10 is the operator of the first record and index 11, changed below, its path number.
  badOp[10] = 'Q';
  EXPECT_FALSE(framework::ParseWarpPathData(badOp.data(), static_cast<uint32_t>(badOp.size()), true, points,
                                            operators, nullptr, nullptr));
  std::vector<uint8_t> badPath = data;
  badPath[11] = 3;
  EXPECT_FALSE(framework::ParseWarpPathData(badPath.data(), static_cast<uint32_t>(badPath.size()), true, points,
                                            operators, nullptr, nullptr));
  EXPECT_FALSE(LoadWarpPathData(99999, &p1, &o1));  // no such resource
}

TEST(PathResourcesTest, FollowPathPoints) {
  // The layout is a 32-bit count followed by x and y pairs, with the same fixed point scale as the
  // warp paths.
  std::vector<uint8_t> data;
  PutBig(data, 2, 4);
  for (int32_t c : {0, 0, 5 << 16, 1 << 16}) PutBig(data, static_cast<uint32_t>(c), 4);
  RArray<RPoint<int32_t>> points;
  ASSERT_TRUE(framework::ParseFollowPathData(data.data(), static_cast<uint32_t>(data.size()), points));
  ASSERT_EQ(points.Count(), 2);
  EXPECT_EQ(points[1].x, 7200);
  EXPECT_EQ(points[1].y, 1440);
  // The lowest byte of the big-endian count: it now claims three points while the data still holds
  // two.
  data[3] = 3;  // one point more than stored
  EXPECT_FALSE(framework::ParseFollowPathData(data.data(), static_cast<uint32_t>(data.size()), points));
}

std::vector<std::string> gShown;
std::vector<int> gAnswers;

// Stands in for the message box. It notes caption, text and the button bits of the style, leaving
// out the icon bits, and hands out the queued answers in order; with none left it answers
// IDCANCEL.
int ScriptedPresenter(const char* text, const char* caption, UINT style) {
  gShown.push_back(std::string(caption) + "|" + text + "|" + std::to_string(style & 0x0F));
  const int answer = gAnswers.empty() ? IDCANCEL : gAnswers.front();
  if (!gAnswers.empty()) gAnswers.erase(gAnswers.begin());
  return answer;
}

TEST(AlertTest, AlertsAnsweredByScript) {
  gShown.clear();
  // One answer for each of the six calls below, in the same order.
  gAnswers = {IDYES, IDNO, IDOK, IDCANCEL, IDRETRY, IDOK};
  RAlert::SetPresenter(ScriptedPresenter);
  RAlert alert;
  EXPECT_EQ(alert.QueryUser("Vuoi continuare?"), kAlertYes);
  EXPECT_EQ(alert.QueryUser("Vuoi continuare?"), kAlertNo);
  EXPECT_EQ(alert.AskUser("Reinserisci la carta"), kAlertOk);
  EXPECT_EQ(alert.AskUser("Reinserisci la carta"), kAlertCancel);
  EXPECT_EQ(alert.AskUserForCdSwap("Arte 1"), kAlertRetry);
  EXPECT_EQ(alert.InformUser(RAlert::FormatAlertString("Il carattere (%s) manca.", "Techno")), kAlertOk);
  ASSERT_EQ(gShown.size(), 6u);
  EXPECT_EQ(gShown[5], "Programma di prova|Il carattere (Techno) manca.|0");
  EXPECT_EQ(gShown[0].substr(gShown[0].size() - 2), "|4");  // yes and no

  gShown.clear();
  ReportException(kErrDiskFull);
  ReportException(kErrPrintingCancelled);
  ReportException(kErrSilentFailure);
  // Only the full disk is shown: a cancelled print job and a silent failure are reported without a
  // message. The script is used up by now, so the presenter answers that one with IDCANCEL.
  ASSERT_EQ(gShown.size(), 1u);
  EXPECT_NE(gShown[0].find("disco pieno"), std::string::npos);
  // An error number without a text of its own still yields a message that contains the number.
  EXPECT_NE(GetExceptionMessage(61499).Find("61499"), -1);
  RAlert::SetPresenter(nullptr);
}

// Catches a default that does not reach the message box, loses the caption or the
// style, or waits for a person when no script answers.
TEST(AlertTest, DefaultPresenterShowsAMessageBox) {
  RAlert::SetPresenter(nullptr);
  win::headless::ClearModalAnswers();
  // One answer for four boxes: the first takes it, and the other three show what an unanswered box
  // returns for its kind of buttons.
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest&) -> INT_PTR { return IDYES; });
  RAlert alert;
  EXPECT_EQ(alert.QueryUser("Salvare le modifiche a \"Biglietto\"?"), kAlertYes);
  // Unanswered boxes decline.
  EXPECT_EQ(alert.QueryUser("Vuoi continuare?"), kAlertNo);
  EXPECT_EQ(alert.AskUserForCdSwap("Arte 1"), kAlertCancel);
  EXPECT_EQ(alert.AlertUser("Errore"), kAlertOk);

  const auto seen = win::headless::ModalRequests();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].kind, win::detail::ModalKind::MessageBox);
  EXPECT_EQ(seen[0].caption, "Programma di prova");
  EXPECT_EQ(seen[0].text, "Salvare le modifiche a \"Biglietto\"?");
  EXPECT_EQ(seen[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(seen[2].type, static_cast<UINT>(MB_RETRYCANCEL | MB_ICONEXCLAMATION));
  win::headless::ClearModalAnswers();
}

}  // namespace
