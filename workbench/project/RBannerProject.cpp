/*
 * Ties a project to its single banner panel: it creates the horizontal or vertical kind, forwards
 * the tile count and adds a banner length command to the Edit menu while active. GetPanelRects
 * records the ratio of frame to headline, and a later SetPanelRects compares it with the ratio at
 * that time to rescale the components.
 */
#include "RBannerProject.h"

#include "CommandIds.h"
#include "RBannerPanel.h"
#include "RComponentView.h"
#include "RMenu.h"
#include "RProjectHosts.h"
#include "RResourceManager.h"
#include "StringIds.h"

namespace {

constexpr YStringID kBannerLengthItem = kStrBannerLengthItem;

RMenu* EditMenu() {
  RProjectShell* shell = RProjectShell::GetShell();
  return shell != nullptr ? shell->GetEditMenu() : nullptr;
}

}  // namespace

// Null when the first panel is missing or of another kind; callers check for that.
RBannerPanel* RBannerProject::GetBannerPanel() const { return dynamic_cast<RBannerPanel*>(GetPanel(0)); }

RIntSize RBannerProject::GetTileCount() const {
  const RBannerPanel* panel = GetBannerPanel();
  return panel != nullptr ? panel->GetTileCount() : RProject::GetTileCount();
}

RPanel* RBannerProject::CreatePanel(uint16_t index, RPrinter* printer, bool loading) {
  if (GetOrientation() == 1) return new RHorizontalBannerPanel(index, printer, this, GetDocument(), loading);
  return new RVerticalBannerPanel(index, printer, this, GetDocument(), loading);
}

float RBannerProject::GetBannerScale() const {
  const RBannerPanel* panel = GetBannerPanel();
  const RComponentView* headline = panel != nullptr ? panel->GetBannerHeadlineView() : nullptr;
  if (headline == nullptr) return 0.0f;
  const RIntRect frame = panel->GetFrameRect();
  const RRealSize size = headline->GetSize();
  // Across is height for a horizontal banner and width for a vertical one, the same test as in
  // CreatePanel. A frame of 8000 and a headline of 2000 give 4.
  const bool horizontal = GetOrientation() == 1;
  const float across = horizontal ? size.height : size.width;
  const float frameAcross = static_cast<float>(horizontal ? frame.Height() : frame.Width());
  return across > 0.0f ? frameAcross / across : 0.0f;
}

void RBannerProject::GetPanelRects(YPanelPrintableAreaScaleCollection& rects) const {
  rects.Empty();
  const float scale = GetBannerScale();
  rects.InsertAtEnd(RPanelPrintableAreaScale{RRealSize(0, 0), RRealSize(scale, scale), RRealSize(0, 0)});
}

void RBannerProject::SetPanelRects(const YPanelPrintableAreaScaleCollection& rects) {
  RBannerPanel* panel = GetBannerPanel();
  if (panel == nullptr || rects.Count() == 0) return;
  const RPanelPrintableAreaScale& before = *rects.Start();
  const float scale = GetBannerScale();
  // A scale that could not be measured before or now leaves the components as they are.
  if (!(before.fScale.width > 0.0f) || !(before.fScale.height > 0.0f) || !(scale > 0.0f)) return;
  // If the recorded ratio was 4 and is now 5, components grow by 1.25.
  panel->OffsetAndScaleComponents(RRealSize(0, 0), RRealSize(scale / before.fScale.width, scale / before.fScale.height));
}

void RBannerProject::Activate() {
  RProject::Activate();
  RMenu* menu = EditMenu();
  if (menu == nullptr) return;
  // Must be counted before the separator goes in, since Deactivate uses this number as the
  // separator's index.
  m_EditItemsBefore = menu->GetItemCount();
  menu->AppendSeperator();
  menu->AppendItem(kCmdEditBannerLength,
                   RResourceManager::GetResourceManager().GetResourceString(kBannerLengthItem));
}

void RBannerProject::Deactivate() {
  RProject::Deactivate();
  RMenu* menu = EditMenu();
  // The -1 makes a call without a matching Activate harmless.
  if (menu == nullptr || m_EditItemsBefore < 0) return;
  // With 10 earlier items the separator is at index 10 and the command at 11. Removing the command
  // leaves 11 items, which is the count tested below.
  menu->RemoveItemByCommand(kCmdEditBannerLength);
  // Only our own separator: it is the one item left past the menu's earlier items.
  if (menu->GetItemCount() == m_EditItemsBefore + 1) menu->RemoveItemByIndex(m_EditItemsBefore);
  m_EditItemsBefore = -1;
}
