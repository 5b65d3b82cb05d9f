/*
 * Prepares a program folder, starts the program in it, and stores the user's internet
 * configuration for the tests of the online session. The configuration has two halves, the mail
 * and browser record and the core's connection parameters, each with its own location and key.
 * Configure writes both, and Unconfigure removes both files and resets the connection type the
 * core holds in memory. Both need the running program, so a test calls them after SetUp.
 */
#include "OnlineTestSupport.h"

#include <cstring>
#include <filesystem>

#include "RCalimorDocument.h"
#include "comm.h"
#include "comm_cfg.h"
#include "mfc/CFrameWnd.h"

namespace online_test {

namespace fs = std::filesystem;

namespace {

template <size_t N>
void Put(char (&field)[N], const std::string& text) {
  // Leaves the last byte of the field untouched, so the text ends in a null only because the
  // record was zeroed beforehand. A longer text is cut without an error.
  std::strncpy(field, text.c_str(), N - 1);
}

}  // namespace

void OnlineTest::SetUp() {
  ApplicationTest::SetUp();
  MakeProgramFolder();
  // The plug-in has to be in place before Start, because the program looks for it while starting.
  fs::copy_file(fs::path(TEST_APP_DIR) / "Components" / "Quorline.so", fs::path(folder) / "Components" / "Quorline.so");
  ASSERT_TRUE(Start("/EGreeting"));
  Alerts().clear();  // the text plug-in's word on a missing font
}

void OnlineTest::TearDown() {
  win::headless::PumpMessages();
  ApplicationTest::TearDown();
}

void OnlineTest::Configure(const StoredConfiguration& configuration) {
  char location[MAX_PATH] = {};
  HKEY key = nullptr;
  ASSERT_EQ(GetGralvexParamCfgLocDLL(location, sizeof location, &key, 0), 1);
  // The location names a file whose folder may not exist yet in a fresh program folder.
  fs::create_directories(fs::path(location).parent_path());
  CommCfgRecord record{};
  Put(record.emailAddress, configuration.address);
  Put(record.userName, configuration.userName);
  Put(record.mailServer, configuration.server);
  Put(record.browserApplication, configuration.browser);
  Put(record.browserURL, configuration.webPage);
  ASSERT_EQ(comm_cfgSetConfigurationDLL(&record, location, key), 1);

  char internal[MAX_PATH] = {};
  HKEY internalKey = nullptr;
  ASSERT_EQ(GetGralvexInternalCfgLocDLL(internal, sizeof internal, &internalKey, 0), 1);
  fs::create_directories(fs::path(internal).parent_path());
  ConnectionParams params{};
  // Read first, so that only the two fields set below change and the others keep the core's
  // values.
  ASSERT_EQ(commGetParams(&params), 0);
  params.IPConnectionType = configuration.connectionType;
  params.IPConnectionTimeout = 0;  // the machine's network taken as there, without a probe
  ASSERT_EQ(commSetParams(&params), 0);
  commWriteParams(internal, internalKey);
}

void OnlineTest::Unconfigure() {
  char location[MAX_PATH] = {};
  HKEY key = nullptr;
  ASSERT_EQ(GetGralvexParamCfgLocDLL(location, sizeof location, &key, 0), 1);
  // With an error code given, remove does not throw, so a configuration that was not stored is no
  // failure.
  std::error_code ignored;
  fs::remove(location, ignored);
  char internal[MAX_PATH] = {};
  HKEY internalKey = nullptr;
  ASSERT_EQ(GetGralvexInternalCfgLocDLL(internal, sizeof internal, &internalKey, 0), 1);
  fs::remove(internal, ignored);
  // Deleting the files does not reach the parameters the core already holds, so the type is reset
  // there too.
  ConnectionParams params{};
  commGetParams(&params);
  params.IPConnectionType = 0;
  commSetParams(&params);
}

RCalimorDocument* OnlineTest::ActiveDocument() {
  auto* frame = dynamic_cast<CFrameWnd*>(app->m_pMainWnd);
  CFrameWnd* child = frame != nullptr ? frame->GetActiveFrame() : nullptr;
  return child != nullptr ? dynamic_cast<RCalimorDocument*>(child->GetActiveDocument()) : nullptr;
}

RProject* OnlineTest::ActiveProject() {
  RCalimorDocument* document = ActiveDocument();
  return document != nullptr ? document->GetProject() : nullptr;
}

int OnlineTest::Count(unsigned id) {
  const std::string text = ResourceString(id);
  int count = 0;
  // The whole text must match; an alert that merely contains the string is not counted.
  for (const std::string& alert : Alerts()) count += alert == text ? 1 : 0;
  return count;
}

}  // namespace online_test
