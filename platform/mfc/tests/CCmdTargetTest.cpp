#include "mfc/CCmdTarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/CCmdUI.h"
#include "zyl_testing/recording_cmd_ui.h"

namespace {

std::vector<std::string> g_calls;

class CBaseTarget : public CCmdTarget {
 public:
  afx_msg void OnOpen() { g_calls.push_back("base open"); }
  afx_msg void OnSave() { g_calls.push_back("base save"); }
  afx_msg void OnUpdateSave(CCmdUI* ui) { ui->Enable(FALSE); }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
  ON_COMMAND(100, &CBaseTarget::OnOpen)
  ON_COMMAND(101, &CBaseTarget::OnSave)
  ON_UPDATE_COMMAND_UI(101, &CBaseTarget::OnUpdateSave)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
 public:
  bool exHandles = false;

  afx_msg void OnOpen() { g_calls.push_back("derived open"); }
  afx_msg void OnColor(UINT id) { g_calls.push_back("color " + std::to_string(id)); }
  afx_msg void OnUpdateColor(CCmdUI* ui) { ui->SetCheck(ui->m_nID == 205 ? 1 : 0); }
  afx_msg BOOL OnMaybe(UINT id) {
    g_calls.push_back("maybe " + std::to_string(id));
    return exHandles;
  }
  afx_msg void OnPassOn(CCmdUI* ui) { ui->ContinueRouting(); }
  afx_msg void OnClicked() { g_calls.push_back("clicked 7"); }
  afx_msg void OnListDouble() { g_calls.push_back("list double"); }
  afx_msg void OnNotifyHandler(NMHDR* header, LRESULT* result) {
    g_calls.push_back("notify " + std::to_string(header != nullptr));
    *result = 55;
  }
  afx_msg void OnNotifyRange(UINT id, NMHDR*, LRESULT*) { g_calls.push_back("notify range " + std::to_string(id)); }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
  ON_COMMAND(100, &CDerivedTarget::OnOpen)
  ON_COMMAND_RANGE(200, 209, &CDerivedTarget::OnColor)
  ON_UPDATE_COMMAND_UI_RANGE(200, 209, &CDerivedTarget::OnUpdateColor)
  ON_COMMAND_EX(300, &CDerivedTarget::OnMaybe)
  ON_UPDATE_COMMAND_UI(301, &CDerivedTarget::OnPassOn)
  ON_BN_CLICKED(7, &CDerivedTarget::OnClicked)
  ON_LBN_DBLCLK(8, &CDerivedTarget::OnListDouble)
  ON_NOTIFY(-402, 9, &CDerivedTarget::OnNotifyHandler)
  ON_NOTIFY_RANGE(-2, 20, 29, &CDerivedTarget::OnNotifyRange)
END_MESSAGE_MAP()

using zyl::testing::RecordingCmdUI;

BOOL Command(CCmdTarget& target, UINT id, int code = CN_COMMAND, void* extra = nullptr) {
  return target.OnCmdMsg(id, code, extra, nullptr);
}

// Catches a derived map that does not take precedence, or a base map that is not
// searched, or ranges that miss their ends.
TEST(CCmdTargetTest, CommandRoutingAsTable) {
  CDerivedTarget target;
  struct Case {
    UINT id;
    BOOL handled;
    const char* call;
  } cases[] = {
      {100, TRUE, "derived open"}, {101, TRUE, "base save"}, {200, TRUE, "color 200"},
      {209, TRUE, "color 209"},    {210, FALSE, nullptr},    {199, FALSE, nullptr},
      {0, FALSE, nullptr},
  };
  for (const Case& c : cases) {
    g_calls.clear();
    EXPECT_EQ(Command(target, c.id), c.handled) << c.id;
    if (c.call != nullptr) EXPECT_EQ(g_calls, std::vector<std::string>{c.call}) << c.id;
    else EXPECT_TRUE(g_calls.empty()) << c.id;
  }
}

// Catches ON_COMMAND_EX results being ignored.
TEST(CCmdTargetTest, CommandExDecides) {
  CDerivedTarget target;
  g_calls.clear();
  EXPECT_FALSE(Command(target, 300));
  target.exHandles = true;
  EXPECT_TRUE(Command(target, 300));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"maybe 300", "maybe 300"}));
}

// Catches a handler query that runs the handler, or misses one.
TEST(CCmdTargetTest, HandlerInfoQueriesWithoutCalling) {
  CDerivedTarget target;
  g_calls.clear();
  AFX_CMDHANDLERINFO info = {nullptr, nullptr};
  EXPECT_TRUE(target.OnCmdMsg(205, CN_COMMAND, nullptr, &info));
  EXPECT_EQ(info.pTarget, &target);
  ASSERT_NE(info.pEntry, nullptr);
  EXPECT_EQ(info.pEntry->nSig, static_cast<UINT>(AfxSig_cmd_v_u));
  EXPECT_FALSE(target.OnCmdMsg(999, CN_COMMAND, nullptr, &info));
  EXPECT_TRUE(g_calls.empty());
}

// Catches update handlers not reached, ranges not passing the id, routing that goes
// on when it should stop (and the reverse), and the disable-without-handler rule.
TEST(CCmdTargetTest, UpdateCommandUi) {
  CDerivedTarget target;
  struct Case {
    UINT id;
    BOOL disableIfNoHandler;
    BOOL handled;
    int enabled;
    int checked;
  } cases[] = {
      {101, TRUE, TRUE, FALSE, -1},  // base update handler disables
      {205, TRUE, TRUE, -1, 1},  // no Enable call, but a command handler exists
      {206, TRUE, TRUE, -1, 0},
      {301, TRUE, FALSE, FALSE, -1},  // passes on; no command handler: disabled
      {100, TRUE, FALSE, -1, -1},     // no update handler; command handler exists
      {555, TRUE, FALSE, FALSE, -1},  // nothing at all: disabled
      {555, FALSE, FALSE, -1, -1},    // ... unless asked not to
      {0, TRUE, TRUE, -1, -1},        // id 0 is left alone
  };
  for (const Case& c : cases) {
    RecordingCmdUI ui;
    ui.m_nID = c.id;
    EXPECT_EQ(ui.DoUpdate(&target, c.disableIfNoHandler), c.handled) << c.id;
    EXPECT_EQ(ui.enabled, c.enabled) << c.id;  // -1: left as it was
    EXPECT_EQ(ui.checked, c.checked) << c.id;
  }
}

// Catches notifications matched on the wrong message, code or id.
TEST(CCmdTargetTest, ControlNotificationsAndNotify) {
  CDerivedTarget target;
  g_calls.clear();
  EXPECT_TRUE(Command(target, 7, MAKELONG(BN_CLICKED, WM_COMMAND)));
  EXPECT_FALSE(Command(target, 7, MAKELONG(BN_DOUBLECLICKED, WM_COMMAND)));
  EXPECT_TRUE(Command(target, 8, MAKELONG(LBN_DBLCLK, WM_COMMAND)));
  EXPECT_FALSE(Command(target, 8, MAKELONG(LBN_DBLCLK, WM_NOTIFY)));
  EXPECT_TRUE(Command(target, 7));  // BN_CLICKED is 0: a click is the command of its id

  alignas(8) unsigned char record[32] = {};
  LRESULT result = 0;
  AFX_NOTIFY notify = {&result, reinterpret_cast<NMHDR*>(record)};
  EXPECT_TRUE(Command(target, 9, MAKELONG(static_cast<WORD>(-402), WM_NOTIFY), &notify));
  EXPECT_EQ(result, 55);
  EXPECT_FALSE(Command(target, 9, MAKELONG(static_cast<WORD>(-402), WM_NOTIFY), nullptr));
  EXPECT_TRUE(Command(target, 23, MAKELONG(static_cast<WORD>(-2), WM_NOTIFY), &notify));
  EXPECT_FALSE(Command(target, 30, MAKELONG(static_cast<WORD>(-2), WM_NOTIFY), &notify));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"clicked 7", "list double", "clicked 7", "notify 1", "notify range 23"}));
}

}  // namespace
