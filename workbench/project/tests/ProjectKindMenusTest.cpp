// The Edit menu items that banner and calendar projects add while active.
#include <gtest/gtest.h>

#include "CommandIds.h"
#include "ProjectKindFixtures.h"
#include "ProjectTestSupport.h"
#include "RMenu.h"
#include "RProject.h"
#include "RProjectHosts.h"
#include "win/window.h"

namespace {

using project_test::RKindTestDocument;

// Stands in for the program's shell: it supplies real menus for a project to change and ignores
// the other notifications.
class RMenuShell : public RProjectShell {
 public:
  explicit RMenuShell(int32_t editItems) : m_Page(CreatePopupMenu(), true), m_Edit(CreatePopupMenu(), true) {
    // The filler items get the ids 100, 101 and so on, so twelve items end at 111 and a test can
    // tell which one was removed.
    for (int32_t i = 0; i < editItems; ++i) m_Edit.AppendItem(100 + static_cast<uint32_t>(i), "&Voce");
  }
  void ShowPageButton(int32_t, bool) override {}
  void CheckPageButton(int32_t, bool) override {}
  RMenu* GetPageMenu() override { return &m_Page; }
  RMenu* GetEditMenu() override { return &m_Edit; }
  void ShowLabelNavigator(RProject*, bool) override {}
  bool ShowLabelInNavigator(int32_t) override { return false; }
  void OnProjectActivated(bool) override {}

  RMenu m_Page, m_Edit;
};

// Searches by command id rather than position, since the place of an added item depends on how
// many items the menu held before.
bool HasCommand(const RMenu& menu, uint32_t command) {
  for (int32_t i = 0; i < menu.GetItemCount(); ++i)
    if (GetMenuItemID(menu.GetHandle(), i) == command) return true;
  return false;
}

}  // namespace

// Calendars add the grid style and change-date items and remove exactly those,
// whatever the Edit menu held before; banners add a separator and the length item.
TEST(ProjectKindMenusTest, ActivationAddsAndRemovesTheKindsItems) {
  project_test::UseResourceLibrary();
  // The filler counts vary, down to an empty menu, so that removal by a fixed position or count
  // would show up. For type 21 the two added items include the separator, which the item count
  // covers but the command search does not.
  struct Case {
    EProjType type;
    int32_t orientation;
    int32_t editItems;
    uint32_t command;
    int32_t added;
  } cases[] = {{4, 1, 12, kCmdEditCalendarDate, 2},
               {4, 1, 5, kCmdEditCalendarGridStyle, 2},
               {3, 0, 0, kCmdEditCalendarDate, 2},
               {21, 1, 12, kCmdEditBannerLength, 2},
               {21, 1, 3, kCmdEditBannerLength, 2}};
  for (const Case& c : cases) {
    RMenuShell shell(c.editItems);
    RProjectShell::SetShell(&shell);
    {
      RKindTestDocument document;
      RProject& project = document.CreateProject(c.type, c.orientation, 0);
      project.Activate();
      EXPECT_EQ(shell.m_Edit.GetItemCount(), c.editItems + c.added) << c.type;
      EXPECT_TRUE(HasCommand(shell.m_Edit, c.command)) << c.type;
      project.Deactivate();
      EXPECT_EQ(shell.m_Edit.GetItemCount(), c.editItems) << c.type << " with " << c.editItems;
      EXPECT_FALSE(HasCommand(shell.m_Edit, c.command)) << c.type;
      if (c.editItems > 0) {
        // The last filler item sits next to the added ones and would be the first lost if too much
        // were removed: with 5 items it is 104. An empty menu has none to look for.
        EXPECT_TRUE(HasCommand(shell.m_Edit, 100 + static_cast<uint32_t>(c.editItems) - 1)) << c.type;
      }
    }
    // The shell is a local of this loop pass, so the global pointer is cleared before it goes out
    // of scope.
    RProjectShell::SetShell(nullptr);
  }
}
