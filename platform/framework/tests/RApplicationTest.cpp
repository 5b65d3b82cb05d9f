// The application's SendAction records and never does; scripts play actions back.
#include "RApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrameworkErrors.h"
#include "RAction.h"
#include "RApplicationGlobals.h"
#include "RScript.h"

namespace {

// Like the program's file-new action: doing it sends another one to the application.
class NewFileAction : public RAction {
 public:
  static constexpr char kName[] = "RFileNewAction";
  NewFileAction(RApplication& application, int& done, uint32_t kind)
      : RAction(kName), m_Application(application), m_Done(done), m_Kind(kind) {}
  // Takes back what WriteScript stored. The base constructor gets the script first, then the one
  // long item is read, so the two have to stay alike in item kind and order.
  NewFileAction(RApplication& application, int& done, RScript& script)
      : RAction(kName, script), m_Application(application), m_Done(done) {
    script.ReadItem(RScript::kLongItem, &m_Kind);
  }
  // Counts itself, then sends a fresh action of the same kind. If SendAction carried actions out,
  // each would set off the next: the count would go 1, 2, 3 and the expectation would fail at 3.
  // The guard on sending then ends the chain, so a broken SendAction gives a failed test and not
  // an endless recursion.
  bool Do() override {
    ++m_Done;
    EXPECT_LT(m_Done, 3) << "the replay recursed";
    if (m_Done < 3) m_Application.SendAction(new NewFileAction(m_Application, m_Done, m_Kind));
    return true;
  }
  bool WriteScript(RScript& script) const override {
    script.WriteItem(RScript::kLongItem, &m_Kind);
    return true;
  }
  uint32_t GetKind() const { return m_Kind; }

 private:
  RApplication& m_Application;
  // A reference to the application's own counter, so the count outlives the action and is shared
  // by all the actions of one test.
  int& m_Done;
  uint32_t m_Kind = 0;
};

class ScriptedApplication : public RApplication {
 public:
  // Builds the action that a script names, or returns null for a name other than NewFileAction's.
  // The kind is noted as soon as it is read, so `kinds` shows the order of creation even if an
  // action were never done.
  RAction* CreateScriptAction(const RMBCString& name, RScript& script) override {
    if (name != NewFileAction::kName) return nullptr;
    auto* action = new NewFileAction(*this, done, script);
    kinds.push_back(action->GetKind());
    return action;
  }
  int done = 0;
  std::vector<uint32_t> kinds;
};

class RApplicationTest : public testing::Test {
 protected:
  void SetUp() override {
    m_Globals.m_pScript = &m_Script;
    ASSERT_TRUE(m_Application.Initialize(&m_Globals));
  }
  // The static pointer would outlive m_Globals, which is destroyed with the fixture after each
  // test.
  void TearDown() override { RApplication::m_gsApplicationGlobals = nullptr; }

  RApplicationGlobals m_Globals;
  RScript m_Script;
  ScriptedApplication m_Application;
};

TEST_F(RApplicationTest, SendActionRecordsWithoutDoing) {
  // False is the answer for a null action only; an action dropped because nothing records still
  // gives true.
  EXPECT_FALSE(m_Application.SendAction(nullptr));
  // Not recording: dropped.
  EXPECT_TRUE(m_Application.SendAction(new NewFileAction(m_Application, m_Application.done, 1)));
  EXPECT_EQ(m_Script.GetSize(), 0u);
  m_Script.StartRecording();
  EXPECT_TRUE(m_Application.SendAction(new NewFileAction(m_Application, m_Application.done, 7)));
  EXPECT_TRUE(m_Application.SendAction(new NewFileAction(m_Application, m_Application.done, 9)));
  EXPECT_EQ(m_Application.done, 0);
  EXPECT_GT(m_Script.GetSize(), 0u);
}

TEST_F(RApplicationTest, PlayingBackAFileNewDoesItOnceAndRecordsNothingMore) {
  m_Script.StartRecording();
  m_Application.SendAction(new NewFileAction(m_Application, m_Application.done, 7));
  m_Application.SendAction(new NewFileAction(m_Application, m_Application.done, 9));
  // Taken before playback. Each Do sends one more action, so a script that went on recording while
  // it plays would end up longer than this.
  const YStreamLength recorded = m_Script.GetSize();
  m_Script.Rewind();
  EXPECT_EQ(m_Script.PlayBack(m_Application), 2u);
  EXPECT_EQ(m_Application.done, 2);
  EXPECT_EQ(m_Application.kinds, (std::vector<uint32_t>{7, 9}));
  EXPECT_EQ(m_Script.GetSize(), recorded);
  // Recording is still on afterwards, although nothing was added during the playback.
  EXPECT_TRUE(m_Script.IsRecording());
}

TEST_F(RApplicationTest, ScriptItemsHaveTheirKindsWidth) {
  const uint8_t byte = 0xAB;
  const uint16_t character = 0x20AC;
  const int16_t backward = -1;
  m_Script.WriteItem(RScript::kByteItem, &byte);
  m_Script.WriteItem(RScript::kShortItem, &character);
  m_Script.WriteItem(RScript::kShortItem, &backward);
  // One byte and two shorts: 1 + 2 + 2 = 5, with no room for a type mark or a length.
  EXPECT_EQ(m_Script.GetSize(), 5u);
  // The kind is checked on writing: 3 is refused with an exception.
  EXPECT_THROW(m_Script.WriteItem(3, &byte), YException);
  uint8_t readByte = 0;
  uint16_t readCharacter = 0;
  int16_t readBackward = 0;
  // No Rewind is needed here: writing has left the reading place at the first item.
  m_Script.ReadItem(RScript::kByteItem, &readByte);
  m_Script.ReadItem(RScript::kShortItem, &readCharacter);
  m_Script.ReadItem(RScript::kShortItem, &readBackward);
  EXPECT_EQ(readByte, byte);
  EXPECT_EQ(readCharacter, character);
  EXPECT_EQ(readBackward, backward);
  // The five bytes are used up, so one more byte is already too much.
  EXPECT_THROW(m_Script.ReadItem(RScript::kByteItem, &readByte), YException);
}

TEST(RApplicationGlobalsTest, TheFontListNamesEachInstalledFamilyOnceInOrder) {
  RApplicationGlobals globals;
  globals.BuildFontList();
  std::vector<std::string> names;
  std::string list = globals.m_FontList.GetStdString();
  // Splits at the bars. For "a|b" it takes "a" from 0, "b" from 2, then stops at 4, past the size
  // of 3. The <= keeps an empty name after a trailing bar, which the count below would then
  // include.
  for (size_t start = 0, bar; start <= list.size(); start = bar + 1) {
    bar = list.find('|', start);
    if (bar == std::string::npos) bar = list.size();
    names.push_back(list.substr(start, bar - start));
  }
  EXPECT_EQ(globals.m_FontCount, names.size());
  EXPECT_NE(std::find(names.begin(), names.end(), "DejaVu Sans"), names.end());
  for (size_t i = 1; i < names.size(); ++i) {
    // Strictly less, so two names that differ only in case fail here just as a wrong order does.
    EXPECT_LT(RMBCString(names[i - 1].c_str()).CompareNoCase(names[i].c_str()), 0) << names[i];
  }
}

}  // namespace
