// The wizard's page flow, its e-mail and connection pages and what they write, on
// the headless display with every dialog answered by script.
#include "wizard.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "connection_timeout.h"
#include "zyl_testing/scoped_user_data.h"
#include "win/commctrl.h"
#include "win/controls.h"
#include "win/window.h"
#include "wizard_test_support.h"

namespace netweave {
namespace {

using namespace wizardtest;

constexpr int kAddress = 213;
constexpr int kName = 214;
constexpr int kBack = 208;
constexpr int kTimeout = 206;
constexpr int kBrowse = 210;
constexpr int kPathText = 211;

class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetScript();
    forgetRememberedTimeout();
  }
  void TearDown() override { resetScript(); }

  int run(int flags) { return runWizard(resources(), nullptr, record, params, flags); }

  zyl::testing::ScopedUserData userData;
  CommCfgRecord record = emptyRecord();
  ConnectionParams params = defaultParams();
};

std::string windowText(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Fills the e-mail page and goes on.
void answerEmailPage(const char* address, const char* name = "") {
  answer([=](HWND page) {
    SetDlgItemTextA(page, kAddress, address);
    SetDlgItemTextA(page, kName, name);
    press(page, IDOK);
    return 0;
  });
}

// Chooses `button` on dialog 101 and ends it with `command`.
void answerConnectionChoice(int button, int command) {
  answer([=](HWND page) {
    CheckRadioButton(page, 201, 205, button);
    press(page, command);
    return 0;
  });
}

// Catches "Back" shown on the first page, the name default or the mail server not
// written (the machine's own agent unless the settings name a server), and a flags-1
// wizard that goes on past its only page.
TEST_F(WizardTest, EmailPageAloneHidesBackAndFillsTheRecord) {
  bool backShown = true;
  answer([&](HWND page) {
    backShown = isShown(page, kBack);
    savePicture(page, "wizard_email_page");
    SetDlgItemTextA(page, kAddress, "anna@posta.example");
    press(page, IDOK);
    return 0;
  });
  EXPECT_EQ(run(kCommCfgEmail), 1);
  EXPECT_FALSE(backShown);
  EXPECT_STREQ(record.emailAddress, "anna@posta.example");
  EXPECT_STREQ(record.userName, "Unknown EMail User Name");
  EXPECT_STREQ(record.mailServer, "localhost");
  EXPECT_EQ(captionsSeen(), std::vector<std::string>{"Internet Mail Information"});

  // A server the settings name stays.
  std::strcpy(record.mailServer, "posta.example.org:2525");
  answer([&](HWND page) {
    SetDlgItemTextA(page, kAddress, "anna@posta.example");
    press(page, IDOK);
    return 0;
  });
  EXPECT_EQ(run(kCommCfgEmail), 1);
  EXPECT_STREQ(record.mailServer, "posta.example.org:2525");
}

// Catches an ill-formed address accepted, the error dialog closing the page, or the
// focus not going back to the address.
TEST_F(WizardTest, ThreeCharacterAddressShowsTheErrorAndKeepsThePage) {
  bool pageOpen = false;
  bool focusOnAddress = false;
  std::string errorText;
  answer([&](HWND page) {
    SetDlgItemTextA(page, kAddress, "abc");
    answer([&](HWND error) {
      errorText = windowText(GetWindow(error, GW_CHILD));  // the message, first in the dialog
      savePicture(error, "wizard_address_error");
      press(error, IDOK);
      return 0;
    });
    press(page, IDOK);
    pageOpen = IsWindow(page) && IsWindowVisible(page);
    focusOnAddress = GetFocus() == GetDlgItem(page, kAddress);
    press(page, IDCANCEL);
    return 0;
  });
  EXPECT_EQ(run(kCommCfgEmail), 0);
  EXPECT_EQ(captionsSeen(), (std::vector<std::string>{"Internet Mail Information", "E-Mail Address Error"}));
  EXPECT_TRUE(pageOpen);
  EXPECT_TRUE(focusOnAddress);
  EXPECT_EQ(errorText, "That is an illegal e-mail address.\nA valid address is in the form \"user@example.com\".");
  EXPECT_STREQ(record.emailAddress, "");
}

// Catches "Back" hidden on the connection page after the e-mail page, "Back" not
// returning to the e-mail page, or "Next" there not coming forward again; Direct
// Connection must leave no dialer, no sockets library and no shim.
TEST_F(WizardTest, EmailAndConnectionGoBackAndForthAndDirectClearsTheDialer) {
  params.IPConnectionType = netcore::kOtherDialer;
  params.startDialer = 1;
  std::strcpy(params.IPConnectionString, "/opt/dialer/compositore");
  std::strcpy(params.winsockName, "pila.dll");
  std::strcpy(params.winsockThunkLayer, "tarnwell.dll");
  std::strcpy(record.weSetAutoDial, "1");
  bool backShown = false;
  bool otherDialerChecked = false;
  bool dialUpEnabled = true, onlineEnabled = true, dialerEnabled = false;
  answerEmailPage("anna@posta.example", "Anna");
  answer([&](HWND page) {
    backShown = isShown(page, kBack);
    otherDialerChecked = IsDlgButtonChecked(page, 203) == BST_CHECKED;
    dialUpEnabled = isEnabled(page, 202);
    onlineEnabled = isEnabled(page, 204) || isEnabled(page, 205);
    dialerEnabled = isEnabled(page, 203);
    savePicture(page, "wizard_connection_page");
    press(page, kBack);
    return 0;
  });
  answerEmailPage("anna@posta.example", "Anna");
  answerConnectionChoice(201, IDOK);
  EXPECT_EQ(run(kCommCfgEmail | kCommCfgConnection), 1);
  EXPECT_EQ(captionsSeen(), (std::vector<std::string>{"Internet Mail Information", "Configure Your Internet Connection",
                                                      "Internet Mail Information",
                                                      "Configure Your Internet Connection"}));
  EXPECT_TRUE(backShown);
  EXPECT_TRUE(otherDialerChecked);
  EXPECT_FALSE(dialUpEnabled);  // no dial-up networking here, nor online services
  EXPECT_FALSE(onlineEnabled);
  EXPECT_TRUE(dialerEnabled);
  EXPECT_EQ(params.IPConnectionType, netcore::kDirect);
  EXPECT_EQ(params.startDialer, 0);
  EXPECT_STREQ(params.IPConnectionString, "");
  EXPECT_STREQ(params.winsockName, "");
  EXPECT_STREQ(params.winsockThunkLayer, "");
  EXPECT_STREQ(record.weSetAutoDial, "");
}

// Catches the default time-out not proposed before the page, a cancelled page that
// writes its choices back, or a proposal made over an overriding record.
TEST_F(WizardTest, CancelOnTheConnectionPageKeepsAllButTheProposedTimeout) {
  struct Case {
    const char* overrideTimeout;
    int32_t timeoutAfter;
  };
  for (const Case& c : {Case{"", 120}, Case{"1", 45}}) {
    SCOPED_TRACE(c.overrideTimeout);
    forgetRememberedTimeout();
    record = emptyRecord();
    std::strcpy(record.overrideDefaultTimeout, c.overrideTimeout);
    params = defaultParams();
    params.IPConnectionType = netcore::kOtherDialer;
    params.IPConnectionTimeout = 45;
    std::string shownTimeout;
    bool backShown = true;
    answer([&](HWND page) {
      shownTimeout = itemText(page, kTimeout);
      backShown = isShown(page, kBack);
      CheckRadioButton(page, 201, 205, 201);
      SetDlgItemTextA(page, kTimeout, "300");
      press(page, IDCANCEL);
      return 0;
    });
    EXPECT_EQ(run(kCommCfgConnection), 0);
    EXPECT_EQ(shownTimeout, std::to_string(c.timeoutAfter));
    EXPECT_FALSE(backShown);
    EXPECT_EQ(params.IPConnectionType, netcore::kOtherDialer);
    EXPECT_EQ(params.IPConnectionTimeout, c.timeoutAfter);
  }
}

// Catches the caller's time-out not remembered on the first run, so that keeping
// the proposed 120 seconds would still follow the default (and a 120 that does).
TEST_F(WizardTest, KeepingTheProposedTimeoutOverridesACallersOther) {
  for (const int32_t callers : {60, 120}) {
    SCOPED_TRACE(callers);
    forgetRememberedTimeout();
    record = emptyRecord();
    params = defaultParams();
    params.IPConnectionTimeout = callers;
    answerConnectionChoice(201, IDOK);
    EXPECT_EQ(run(kCommCfgConnection), 1);
    EXPECT_EQ(params.IPConnectionTimeout, 120);
    EXPECT_STREQ(record.overrideDefaultTimeout, callers == 120 ? "" : "1");
  }
}

// Catches the dialer page going on without a program, "Back" there not returning to
// the choice, or a picked program not becoming the dialer's command line.
TEST_F(WizardTest, OtherDialerIsPickedThroughTheFileDialog) {
  char pattern[] = "/tmp/netweave_dialer_XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  const std::string dialer = (folder / "compositore").string();
  std::ofstream(dialer) << "#!/bin/sh\n";
  chmod(dialer.c_str(), 0755);
  std::string placeholder;
  // Answers are taken in the order they are queued: each step queues what follows it.
  answerConnectionChoice(203, IDOK);
  answer([&](HWND page) {
    placeholder = itemText(page, kPathText);
    answer([](HWND notice) {
      press(notice, IDOK);
      return 0;
    });
    press(page, IDOK);
    answerConnectionChoice(203, IDOK);
    answer([&](HWND again) {
      answer([&](HWND files) {
        SetDlgItemTextA(files, edt1, dialer.c_str());
        SendMessageA(files, WM_COMMAND, IDOK, 0);
        return 0;
      });
      press(again, kBrowse);
      savePicture(again, "wizard_dialer_page");
      press(again, IDOK);
      return 0;
    });
    press(page, kBack);
    return 0;
  });
  EXPECT_EQ(run(kCommCfgConnection), 1);
  EXPECT_EQ(captionsSeen(), (std::vector<std::string>{"Configure Your Internet Connection", "Locate Dialer Program",
                                                      "Selection Required", "Configure Your Internet Connection",
                                                      "Locate Dialer Program", "Find and Select the Dialer Program"}));
  EXPECT_EQ(placeholder, "[Please locate the program.]");
  EXPECT_EQ(params.IPConnectionType, netcore::kOtherDialer);
  EXPECT_EQ(params.startDialer, 1);
  EXPECT_EQ(std::string(params.IPConnectionString), dialer);
  EXPECT_EQ(std::string(record.lastDialerOther), dialer);
  std::filesystem::remove_all(folder);
}

// Catches the connection help without the default time-out in its text.
TEST_F(WizardTest, ConnectionHelpNamesTheDefaultTimeout) {
  std::string helpText;
  answer([&](HWND page) {
    answer([&](HWND help) {
      helpText = itemText(help, 1007);
      savePicture(help, "wizard_connection_help");
      press(help, IDOK);
      return 0;
    });
    press(page, 207);
    press(page, IDCANCEL);
    return 0;
  });
  EXPECT_EQ(run(kCommCfgConnection), 0);
  EXPECT_NE(helpText.find("The default is 120 seconds."), std::string::npos) << helpText;
}

// Catches a wrong mapping of page results to directions: Back from the browser page
// must reach the connection page again, Cancel there stop with 0, and a page that
// fails (the online service it needs is missing) abort without writing.
TEST_F(WizardTest, PageResultsMapToDirections) {
  answerConnectionChoice(201, IDOK);
  answer([](HWND page) {
    press(page, kBack);
    return 0;
  });
  answerConnectionChoice(201, IDCANCEL);
  EXPECT_EQ(run(kCommCfgConnection | kCommCfgBrowser), 0);
  const std::vector<std::string> seen = captionsSeen();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "Configure Your Internet Connection");
  EXPECT_EQ(seen[2], "Configure Your Internet Connection");

  resetScript();
  params.IPConnectionType = netcore::kAmericaOnline;
  answer([](HWND page) {
    press(page, IDOK);  // the service's button stays checked, though it cannot be chosen
    return 0;
  });
  EXPECT_EQ(run(kCommCfgConnection | kCommCfgBrowser), 0);
  EXPECT_EQ(captionsSeen().size(), 1u);
  EXPECT_EQ(params.IPConnectionType, netcore::kAmericaOnline);
}

// Catches the proxy question missing, its answers mapped the wrong way, or "Back"
// from it not reaching the e-mail page.
TEST_F(WizardTest, ProxyQuestionYesGoesOnNoGoesBack) {
  answerWith(IDYES);
  EXPECT_EQ(run(kCommCfgProxy), 1);
  EXPECT_EQ(captionsSeen(), std::vector<std::string>{"proxy"});

  resetScript();
  answerEmailPage("anna@posta.example");
  answerWith(IDNO);
  answer([](HWND page) {
    press(page, IDCANCEL);
    return 0;
  });
  EXPECT_EQ(run(kCommCfgEmail | kCommCfgProxy), 0);
  EXPECT_EQ(captionsSeen(), (std::vector<std::string>{"Internet Mail Information", "proxy", "Internet Mail Information"}));
}

// Catches a dialog that cannot be made being taken as an answer: the wizard ends
// with 0 at once and leaves the record alone.
TEST_F(WizardTest, DialogThatCannotBeMadeEndsWithZero) {
  static const char noResources = 0;  // a module handle that holds no dialogs
  std::strcpy(record.emailAddress, "anna@posta.example");
  EXPECT_EQ(runWizard(reinterpret_cast<HINSTANCE>(const_cast<char*>(&noResources)), nullptr, record, params,
                      kCommCfgEmail | kCommCfgConnection),
            0);
  EXPECT_TRUE(captionsSeen().empty());
  EXPECT_STREQ(record.emailAddress, "anna@posta.example");
  EXPECT_STREQ(record.mailServer, "");
}

}  // namespace
}  // namespace netweave
