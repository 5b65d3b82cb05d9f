// Command maps: lookup order, ranges, routes, the execute flag and the MFC bridge.
#include "RCommandMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RCommandDispatch.h"
#include "zyl_testing/recording_cmd_ui.h"

namespace {

// Shared by the whole test program, so a test that compares it clears it first. Handlers append in
// the order they run, which lets a comparison catch a wrong order or a double call as well as a
// missing one.
std::vector<std::string> gCalls;

using zyl::testing::RecordingCmdUI;

// Neither Target nor BaseTarget registers 8500, so a "routed 8500" entry proves that the lookup
// went through a route to this object.
class RouteTarget : public RCommandTarget {
 public:
  static RCommandMap<RouteTarget, RCommandTarget> m_CommandMap;
  RCommandMapBase* GetRCommandMap() override { return &m_CommandMap; }
  void OnRouted() { gCalls.push_back("routed 8500"); }
  void UpdateRouted(RMFCCommandUI& ui) { ui.SetCheck(1); }
};

RCommandMap<RouteTarget, RCommandTarget> RouteTarget::m_CommandMap([](auto& map) {
  map.AddHandlerAndUpdater(8500, &RouteTarget::OnRouted, &RouteTarget::UpdateRouted);
});

class BaseTarget : public RCommandTarget {
 public:
  static RCommandMap<BaseTarget, RCommandTarget> m_CommandMap;
  RCommandMapBase* GetRCommandMap() override { return &m_CommandMap; }
  void OnShared() { gCalls.push_back("base 8200"); }
  void OnBaseOnly() { gCalls.push_back("base 8201"); }
  void OnPastRange() { gCalls.push_back("base 8280"); }
};

// 8200 is registered again in Target, so the base handler must stay silent there. 8280 lies one
// past Target's range of 8274 to 8279: a range check that is off by one would record "range 8280"
// instead of "base 8280".
RCommandMap<BaseTarget, RCommandTarget> BaseTarget::m_CommandMap([](auto& map) {
  map.AddHandler(8200, &BaseTarget::OnShared);
  map.AddHandler(8201, &BaseTarget::OnBaseOnly);
  map.AddUpdater(8201, &BaseTarget::DisableCommand);
  map.AddHandler(8280, &BaseTarget::OnPastRange);
});

// Something before the command target in the layout, so member pointers need their
// this-adjustment.
struct Padding {
  virtual ~Padding() = default;
  int padding[7] = {};
};

// With Padding first, the BaseTarget part does not start at the object's own address. A handler
// called with an unadjusted this would read marker from the wrong place, so OnShared records it
// and the test expects 42.
class Target : public Padding, public BaseTarget {
 public:
  static RCommandMap<Target, BaseTarget> m_CommandMap;
  RCommandMapBase* GetRCommandMap() override { return &m_CommandMap; }

  RCommandTarget* GetNoRoute() { return nullptr; }
  RouteTarget* GetRoute() { return &route; }
  void OnShared() { gCalls.push_back("derived 8200 " + std::to_string(marker)); }
  void OnPlain() { gCalls.push_back("derived 8300"); }
  void OnRange(YCommandID id) { gCalls.push_back("range " + std::to_string(id)); }
  // Answers differently within the range, so the check state shows which id the updater saw: 8276
  // gives 1 and 8279 gives 0, both distinct from the untouched -1.
  void UpdateRange(RMFCCommandUI& ui) { ui.SetCheck(ui.GetCommandId() == 8276 ? 1 : 0); }

  RouteTarget route;
  RouteTarget* m_pRoute = &route;
  int marker = 42;
};

// The null route comes first, so a lookup that gave up there would miss everything below it. The
// pointer route comes last and is the way to 8500.
RCommandMap<Target, BaseTarget> Target::m_CommandMap([](auto& map) {
  map.AddRoute(&Target::GetNoRoute);
  map.AddHandler(8200, &Target::OnShared);
  map.AddHandlerAndUpdater(8300, &Target::OnPlain, &Target::AlwaysEnableCommand);
  map.AddRange(8274, 8279, &Target::OnRange, &Target::UpdateRange);
  map.AddRoutePointer(&Target::m_pRoute);
});

class TargetWithFunctionRoute : public Target {
 public:
  static RCommandMap<TargetWithFunctionRoute, Target> m_CommandMap;
  RCommandMapBase* GetRCommandMap() override { return &m_CommandMap; }
};

RCommandMap<TargetWithFunctionRoute, Target> TargetWithFunctionRoute::m_CommandMap([](auto& map) {
  map.AddRoute(&Target::GetRoute);
});

// fault describes the failure that a case catches and is printed through SCOPED_TRACE. handled and
// calls are separate because a known id must be reported as handled even when execute is false and
// nothing runs.
struct HandleCase {
  const char* fault;
  YCommandID id;
  bool execute;
  bool handled;
  std::vector<std::string> calls;
};

TEST(RCommandMapTest, HandleCommandFindsTheFirstEntryThatKnowsTheId) {
  const HandleCase cases[] = {
      {"an unknown id is handled", 9999, true, false, {}},
      {"execute = false calls the handler", 8300, false, true, {}},
      {"a plain entry is missed", 8300, true, true, {"derived 8300"}},
      {"the range's first id is missed", 8274, true, true, {"range 8274"}},
      {"the range's last id is missed", 8279, true, true, {"range 8279"}},
      {"an id past the range is taken by it", 8280, true, true, {"base 8280"}},
      {"a derived entry does not hide the base's", 8200, true, true, {"derived 8200 42"}},
      {"the base map is not asked", 8201, true, true, {"base 8201"}},
      {"a pointer route is not followed after a null route", 8500, true, true, {"routed 8500"}},
  };
  for (const HandleCase& c : cases) {
    SCOPED_TRACE(c.fault);
    gCalls.clear();
    Target target;
    EXPECT_EQ(target.GetRCommandMap()->HandleCommand(c.id, &target, c.execute), c.handled);
    EXPECT_EQ(gCalls, c.calls);
  }
}

// 8500 must be recorded once, although the inherited m_pRoute leads to the same RouteTarget. 8300
// is not known to the route, so the lookup has to go on into Target's map.
TEST(RCommandMapTest, RoutesToAFunctionsTargetBeforeTheOwnEntries) {
  gCalls.clear();
  TargetWithFunctionRoute target;
  EXPECT_TRUE(target.GetRCommandMap()->HandleCommand(8500, &target, true));
  EXPECT_TRUE(target.GetRCommandMap()->HandleCommand(8300, &target, true));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"routed 8500", "derived 8300"}));
}

// An expected -1 means that nothing set that state on the recorder, which keeps "left alone" apart
// from "set to 0".
struct UpdateCase {
  const char* fault;
  YCommandID id;
  bool updated;
  int enabled;
  int checked;
};

TEST(RCommandMapTest, UpdateCommandLeavesTheStateToTheUpdater) {
  const UpdateCase cases[] = {
      {"an unknown id is updated", 9999, false, -1, -1},
      {"a command with a handler and no updater changes state", 8200, false, -1, -1},
      {"the shared enabling updater does not enable", 8300, true, 1, -1},
      {"the base's disabling updater does not disable", 8201, true, 0, -1},
      {"a range updater misses its id", 8276, true, -1, 1},
      {"a range updater sees the wrong id", 8279, true, -1, 0},
      {"a pointer route is not followed", 8500, true, -1, 1},
  };
  for (const UpdateCase& c : cases) {
    SCOPED_TRACE(c.fault);
    Target target;
    RecordingCmdUI cmdUI(c.id);
    RMFCCommandUI ui(cmdUI);
    // 8200 has a handler but no updater, so the answer must be false. For 8276 the updater sets
    // the check alone, and enabled must stay -1 because the map adds no state of its own.
    EXPECT_EQ(target.GetRCommandMap()->UpdateCommand(ui, &target), c.updated);
    EXPECT_EQ(cmdUI.enabled, c.enabled);
    EXPECT_EQ(cmdUI.checked, c.checked);
  }
}

TEST(RCommandMapTest, DispatchBridgesOnCmdMsgCodesToTheMap) {
  gCalls.clear();
  Target target;
  // Passing a non-null info turns CN_COMMAND into a question whether a handler exists. The call
  // must return true with gCalls still empty, and the same call with a null info then runs the
  // handler.
  AFX_CMDHANDLERINFO info = {nullptr, nullptr};
  // A handler query runs nothing.
  EXPECT_TRUE(framework::DispatchCommandMap(target, 8300, CN_COMMAND, nullptr, &info));
  EXPECT_TRUE(gCalls.empty());
  EXPECT_TRUE(framework::DispatchCommandMap(target, 8300, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(gCalls, (std::vector<std::string>{"derived 8300"}));
  RecordingCmdUI cmdUI(8300);
  EXPECT_TRUE(framework::DispatchCommandMap(target, 8300, CN_UPDATE_COMMAND_UI, &cmdUI, nullptr));
  EXPECT_EQ(cmdUI.enabled, 1);
  EXPECT_FALSE(framework::DispatchCommandMap(target, 9999, CN_COMMAND, nullptr, nullptr));
  // A control notification is MFC's business.
  EXPECT_FALSE(framework::DispatchCommandMap(target, 8300, 0x0300, nullptr, nullptr));
  // This target supplies no map of its own, so the command has to come back as unhandled for other
  // routing to go on.
  RCommandTarget withoutMap;
  EXPECT_FALSE(framework::DispatchCommandMap(withoutMap, 8300, CN_COMMAND, nullptr, nullptr));
}

}  // namespace
