// Commands a component view answers through its settings interfaces.
#include "RSettingsCommandTarget.h"

#include <gtest/gtest.h>

#include "CommandIds.h"
#include "RCommandMapBase.h"
#include "RComponentView.h"
#include "RSettingsInterface.h"
#include "mfc/CCmdUI.h"
#include "zyl_testing/recording_cmd_ui.h"

namespace {

constexpr uint32_t kSettingsId = 51;

// Counts are kept outside the handler because the view builds a new handler on each request, so
// they must outlive it. The changes field is what DoCommand will answer.
struct Record {
  int done = 0, applied = 0, updated = 0;
  bool changes = true;
};

class RRecordingSettings : public RSettingsInterface {
 public:
  explicit RRecordingSettings(Record& record) : m_Record(record) {}
  RSettings* GetSettings() override { return nullptr; }
  bool DoCommand(uint32_t) override {
    ++m_Record.done;
    // False means the command ran but altered nothing, and the target must then skip
    // ApplySettings.
    return m_Record.changes;
  }
  bool ApplySettings(RView*) override {
    ++m_Record.applied;
    return true;
  }
  void UpdateCommandUI(RMFCCommandUI& commandUI) override {
    ++m_Record.updated;
    commandUI.SetCheck(1);
  }
  void GetUndoRedoStringIds(uint16_t&, uint16_t&) override {}

 private:
  Record& m_Record;
};

class RStyledView : public RComponentView {
 public:
  explicit RStyledView(Record& record)
      : RComponentView(RRealVectorRect(RRealRect(0, 0, 720, 720)), nullptr, nullptr), m_Record(record) {}
  bool GetInterfaceId(YCommandID commandId, uint32_t& interfaceId) const override {
    // Bold alone is mapped to the test's interface. Italic falls through to the base class, which
    // gives the test its command without a handler.
    if (commandId != kCmdTextBold) return RComponentView::GetInterfaceId(commandId, interfaceId);
    interfaceId = kSettingsId;
    return true;
  }
  RInterface* GetInterface(uint32_t interfaceId) const override {
    // Allocates a fresh handler on every call and keeps no pointer to it, so two requests never
    // share handler state, only the record.
    if (interfaceId == kSettingsId) return new RRecordingSettings(m_Record);
    return RComponentView::GetInterface(interfaceId);
  }

 private:
  Record& m_Record;
};

using zyl::testing::RecordingCmdUI;

// Catches a command that changes the record without applying it, one applied although
// nothing changed, a handler found for a command no interface serves, and an asking
// pass (execute false) that runs the command.
TEST(RSettingsCommandTargetTest, CommandsGoToTheInterfaceTheViewNames) {
  Record record;
  RStyledView view(record);
  RCommandMapBase* map = view.GetRCommandMap();
  ASSERT_NE(map, nullptr);
  // With execute false, the true result says only that a handler exists; done must stay 0.
  EXPECT_TRUE(map->HandleCommand(kCmdTextBold, &view, false));
  EXPECT_EQ(record.done, 0);
  EXPECT_TRUE(map->HandleCommand(kCmdTextBold, &view, true));
  EXPECT_EQ(record.done, 1);
  EXPECT_EQ(record.applied, 1);
  record.changes = false;
  // The command still counts as handled when nothing changed. DoCommand runs a second time, but
  // applied stays at 1.
  EXPECT_TRUE(map->HandleCommand(kCmdTextBold, &view, true));
  EXPECT_EQ(record.applied, 1);
  EXPECT_FALSE(map->HandleCommand(kCmdTextItalic, &view, true));

  RecordingCmdUI cmdUI;
  cmdUI.m_nID = kCmdTextBold;
  RMFCCommandUI commandUI(cmdUI);
  EXPECT_TRUE(map->UpdateCommand(commandUI, &view));
  EXPECT_EQ(record.updated, 1);
  // The 1 comes from SetCheck in the handler, so it shows that the update reached the wrapped
  // command UI.
  EXPECT_EQ(cmdUI.checked, 1);
  RecordingCmdUI other;
  other.m_nID = kCmdTextItalic;
  RMFCCommandUI otherUI(other);
  EXPECT_FALSE(map->UpdateCommand(otherUI, &view));
}

}  // namespace
