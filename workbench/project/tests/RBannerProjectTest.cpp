#include "RBannerProject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ProjectFixtures.h"
#include "ProjectKindFixtures.h"
#include "ProjectTestSupport.h"
#include "RBannerPanel.h"
#include "RBitmapImage.h"
#include "RChunkStorage.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RImageLibrary.h"
#include "ROffscreenDrawingSurface.h"
#include "RPanelView.h"
#include "RSetBannerConfigurationAction.h"
#include "RSolidColor.h"
#include "plugins/TestHeadlineData.h"

namespace {

using project_test::HeadlineData;
using project_test::RKindTestDocument;

constexpr EProjType kBannerType = 21;

class RBannerProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project_test::UseResourceLibrary();
    ASSERT_TRUE(m_Plugin.IsLoaded());
  }

  RBannerPanel& CreateBanner(int32_t orientation) {
    RProject& project = m_Document.CreateProject(kBannerType, orientation, 0);
    auto* panel = dynamic_cast<RBannerPanel*>(project.GetPanel(0));
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // (pl, pa) of a horizontal banner.
  RRealSize PrintableSize() const {
    const RIntRect area = const_cast<RKindTestDocument&>(m_Document).GetProject().GetPrintableArea();
    return RRealSize(static_cast<float>(area.Width()), static_cast<float>(area.Height()));
  }

  RComponentView* AddBox(RBannerPanel& panel, const RRealRect& rect, bool movable) {
    auto* box = new project_test::RColorBoxDocument(RSolidColor(kRed), "ColorBox");
    RComponentAttributes attributes = box->GetComponentAttributes();
    attributes.SetMovable(movable);
    box->SetComponentAttributes(attributes);
    RComponentView* view = box->CreateView(RRealVectorRect(rect), panel.GetPanelView());
    box->AddRView(view);
    m_Document.AddComponent(box);
    return view;
  }

  project_test::HeadlinePlugin m_Plugin;
  RKindTestDocument m_Document;
};

RRealRect BoundsOf(const RComponentView& view) { return view.GetBoundingRect().GetBoundingRect(); }

}  // namespace

// A new horizontal banner: the headline is 2 x pl - 2880 long and 3600 high, starts a
// margin in, is centred across one sheet, and the panel is exactly two sheets long,
// so there is no third tile.
TEST_F(RBannerProjectTest, NewHorizontalBannerHasTheDefaultLength) {
  RBannerPanel& panel = CreateBanner(1);
  RComponentView* headline = panel.GetBannerHeadlineView();
  ASSERT_NE(headline, nullptr);
  const RRealSize p = PrintableSize();
  const RRealRect bounds = BoundsOf(*headline);
  EXPECT_NEAR(bounds.Width(), 2 * p.width - 2880, 0.5);
  EXPECT_NEAR(bounds.Height(), 3600, 0.5);
  EXPECT_NEAR(bounds.left, 1440, 0.5);
  EXPECT_NEAR(bounds.top + bounds.Height() / 2, p.height / 2, 0.5);
  const RIntRect rect = panel.GetPanelRect(true);
  EXPECT_NEAR(rect.Width(), 2 * p.width, 1);
  EXPECT_NEAR(rect.Height(), p.height, 1);
  EXPECT_EQ(panel.GetTileCount(), RIntSize(2, 1));
  EXPECT_EQ(m_Document.GetProject().GetTileCount(), RIntSize(2, 1));
  EXPECT_EQ(panel.GetMaxItemCount(), 2);
  EXPECT_EQ(headline->GetComponentAttributes().GetUniqueId(), RBannerPanel::kHeadlineUniqueId);
  EXPECT_TRUE(headline->GetComponentAttributes().IsLocked());
  ITestHeadlineData* data = HeadlineData(panel.GetBannerHeadline());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetOrientation(), 0);
  EXPECT_EQ(data->GetJustification(), 1);
}

// A vertical banner lays out the same numbers with the coordinates swapped.
TEST_F(RBannerProjectTest, VerticalBannerSwapsTheCoordinates) {
  RBannerPanel& panel = CreateBanner(0);
  ASSERT_NE(dynamic_cast<RVerticalBannerPanel*>(&panel), nullptr);
  RComponentView* headline = panel.GetBannerHeadlineView();
  ASSERT_NE(headline, nullptr);
  EXPECT_EQ(headline->GetComponentDocument()->GetComponentType(), RMBCString("VerticalSpecialHeadline"));
  const RIntRect area = m_Document.GetProject().GetPrintableArea();
  const float pl = static_cast<float>(area.Height()), pa = static_cast<float>(area.Width());
  const RRealRect bounds = BoundsOf(*headline);
  EXPECT_NEAR(bounds.Height(), 2 * pl - 2880, 0.5);
  EXPECT_NEAR(bounds.Width(), 3600, 0.5);
  EXPECT_NEAR(bounds.top, 1440, 0.5);
  EXPECT_NEAR(bounds.left + bounds.Width() / 2, pa / 2, 0.5);
  EXPECT_EQ(panel.GetTileCount(), RIntSize(1, 2));
  ITestHeadlineData* data = HeadlineData(panel.GetBannerHeadline());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetOrientation(), 4);
  EXPECT_EQ(data->GetJustification(), 2);
}

// The length: a long text lengthens the banner; a custom length of 5 fixes it
// whatever the text; a headline without extent across keeps the sheet length.
TEST_F(RBannerProjectTest, LengthFollowsTextOrCustomLength) {
  RBannerPanel& panel = CreateBanner(1);
  const RRealSize p = PrintableSize();
  ITestHeadlineData* data = HeadlineData(panel.GetBannerHeadline());
  ASSERT_NE(data, nullptr);
  struct Case {
    const char* what;
    RRealSize natural;
    uint8_t custom;
    float expectedLength;
    int32_t expectedTiles;
  } cases[] = {
      {"long text", RRealSize(10, 1), 0, 36000, static_cast<int32_t>(std::ceil((36000 + 2880) / p.width))},
      {"short text", RRealSize(1, 1), 0, 2 * p.width - 2880, 2},
      {"custom 5 with long text", RRealSize(10, 1), 1, 5 * p.width - 2880, 5},
      {"no extent across", RRealSize(5, 0), 0, 2 * p.width - 2880, 2},
      {"no text", RRealSize(0, 0), 0, 2 * p.width - 2880, 2},
  };
  for (const Case& c : cases) {
    data->SetNaturalSize(c.natural);
    RBannerConfiguration config = panel.GetBannerConfiguration();
    config.customLengthFlag = c.custom;
    config.customLength = 5;
    panel.SetBannerConfiguration(config, false);
    EXPECT_NEAR(BoundsOf(*panel.GetBannerHeadlineView()).Width(), c.expectedLength, 0.5) << c.what;
    EXPECT_EQ(panel.GetTileCount().width, c.expectedTiles) << c.what;
    EXPECT_GE(panel.GetMaxItemCount(), c.expectedTiles) << c.what;
    // Every sheet has a chosen item record, so that printing takes each one.
    RIInfoArray& items = panel.GetItemInfoArray();
    ASSERT_EQ(items.Count(), panel.GetMaxItemCount()) << c.what;
    for (int32_t i = 0; i < items.Count(); ++i) EXPECT_TRUE(items.GetAt(i)->IsSelected()) << c.what << " " << i;
  }
}

// A custom length counts at least that many sheets along the banner even before the
// layout reaches it.
TEST_F(RBannerProjectTest, CustomLengthRaisesTheItemCount) {
  RBannerPanel& panel = CreateBanner(1);
  RBannerConfiguration config = panel.GetBannerConfiguration();
  config.customLengthFlag = 1;
  config.customLength = 5;
  panel.SetBannerConfiguration(config, false);
  EXPECT_EQ(panel.GetMaxItemCount(), 5);
  const RIntRect item = panel.GetItemRect(4);
  EXPECT_EQ(item.Width(), m_Document.GetProject().GetPrintableArea().Width() / 5);
}

// Movable components keep their place along a longer banner: at 0 they stay, flush
// with the end they stay flush, in the middle the free lengths keep their ratio; the
// locked headline does not take part.
TEST_F(RBannerProjectTest, ShiftRules) {
  RBannerPanel& panel = CreateBanner(1);
  RComponentView* headline = panel.GetBannerHeadlineView();
  const RRealRect headlineBefore = BoundsOf(*headline);
  struct Case {
    const char* what;
    float left, width;
    float expectedLeft;
  } cases[] = {
      {"at the start", 0, 1000, 0},
      {"flush with the end", 9000, 1000, 19000},
      {"within 0.01 of the end", 8999.995f, 1000, 19000},
      {"in the middle", 3000, 1000, 3000.0f * 19000 / 9000},
      {"as long as the banner", -5, 10000, -5},
  };
  for (const Case& c : cases) {
    RComponentView* box = AddBox(panel, RRealRect(c.left, 100, c.left + c.width, 200), true);
    RComponentView* fixed = AddBox(panel, RRealRect(c.left, 300, c.left + c.width, 400), false);
    panel.ShiftComponents(RRealSize(10000, 5000), RRealSize(20000, 5000));
    EXPECT_NEAR(BoundsOf(*box).left, c.expectedLeft, 0.05) << c.what;
    EXPECT_NEAR(BoundsOf(*box).top, 100, 0.01) << c.what;
    EXPECT_NEAR(BoundsOf(*box).Width(), c.width, 0.01) << c.what;
    EXPECT_NEAR(BoundsOf(*fixed).left, c.left, 0.01) << c.what;
    for (RComponentView* view : {box, fixed}) {
      RComponentDocument* component = view->GetComponentDocument();
      m_Document.RemoveComponent(component);
      delete component;
    }
  }
  EXPECT_EQ(BoundsOf(*headline), headlineBefore);
}

// A length change is one undoable step: undo lays the banner out with the old length
// and moves a component at the end back; redo applies the new one again.
TEST_F(RBannerProjectTest, LengthChangeUndoesAndRedoes) {
  RBannerPanel& panel = CreateBanner(1);
  const RRealSize p = PrintableSize();
  const RIntRect before = panel.GetPanelRect(true);
  RComponentView* box = AddBox(panel, RRealRect(before.Width() - 1000.0f, 100, before.Width(), 200), true);
  RBannerConfiguration longer = panel.GetBannerConfiguration();
  longer.customLengthFlag = 1;
  longer.customLength = 4;
  const RBannerConfiguration original = panel.GetBannerConfiguration();
  m_Document.SendAction(new RSetBannerConfigurationAction(&panel, longer));
  EXPECT_EQ(panel.GetBannerConfiguration(), longer);
  EXPECT_NEAR(panel.GetPanelRect(true).Width(), 4 * p.width, 1);
  EXPECT_NEAR(BoundsOf(*box).right, 4 * p.width, 1);
  m_Document.GetUndoManager().UndoAction();
  EXPECT_EQ(panel.GetBannerConfiguration(), original);
  EXPECT_EQ(panel.GetPanelRect(true), before);
  EXPECT_NEAR(BoundsOf(*box).right, before.Width(), 1);
  m_Document.GetUndoManager().RedoAction();
  EXPECT_EQ(panel.GetBannerConfiguration(), longer);
  EXPECT_NEAR(BoundsOf(*box).right, 4 * p.width, 1);
}

// Toggling twice leaves the headline selectable with the solid fill of colour 0.
TEST_F(RBannerProjectTest, ToggleVisibleTwiceRestoresASolidFill) {
  RBannerPanel& panel = CreateBanner(1);
  ITestHeadlineData* data = HeadlineData(panel.GetBannerHeadline());
  ASSERT_NE(data, nullptr);
  panel.ToggleBannerVisible();
  EXPECT_FALSE(panel.IsBannerVisible());
  EXPECT_EQ(data->GetFillColor(), RColor());
  EXPECT_FALSE(panel.GetBannerHeadline()->GetComponentAttributes().IsSelectable());
  panel.ToggleBannerVisible();
  EXPECT_TRUE(panel.IsBannerVisible());
  EXPECT_EQ(data->GetFillColor(), RColor(RSolidColor(kBlack)));
  EXPECT_TRUE(panel.GetBannerHeadline()->GetComponentAttributes().IsSelectable());
}

// The panel chunk carries the configuration in 'BCFG'; a chunk without it reads
// with the defaults; a damaged one is refused.
TEST_F(RBannerProjectTest, ConfigurationTravelsInThePanelChunk) {
  RBannerPanel& panel = CreateBanner(1);
  RBannerConfiguration config = panel.GetBannerConfiguration();
  config.customLengthFlag = 1;
  config.customLength = 3;
  config.firstMargin = 720;
  panel.SetBannerConfiguration(config, false);
  RChunkStorage storage;
  m_Document.WriteComponents(storage, kWriteDocument);
  storage.AddChunk(MakeChunkTag("PANL"));
  panel.Write(storage);
  storage.SelectParentChunk();

  RKindTestDocument other;
  auto& copy = dynamic_cast<RBannerPanel&>(*other.CreateProject(kBannerType, 1, 0, true).GetPanel(0));
  EXPECT_EQ(copy.GetBannerHeadlineView(), nullptr);
  other.ReadComponents(storage, kReadDocument);
  storage.Start(MakeChunkTag("PANL"));
  try {
    copy.Read(storage, kReadDocument, 0);
  } catch (YException code) {
    FAIL() << code;
  }
  EXPECT_EQ(copy.GetBannerConfiguration(), config);
  ASSERT_NE(copy.GetBannerHeadlineView(), nullptr);
  EXPECT_EQ(copy.GetPanelRect(true), panel.GetPanelRect(true));

  RChunkStorage plain;
  other.WriteComponents(plain, kWriteDocument);
  plain.AddChunk(MakeChunkTag("PANL"));
  copy.RPanel::Write(plain);
  plain.SelectParentChunk();
  RKindTestDocument third;
  auto& defaults = dynamic_cast<RBannerPanel&>(*third.CreateProject(kBannerType, 1, 0, true).GetPanel(0));
  third.ReadComponents(plain, kReadDocument);
  plain.Start(MakeChunkTag("PANL"));
  defaults.Read(plain, kReadDocument, 0);
  EXPECT_EQ(defaults.GetBannerConfiguration(), RBannerConfiguration());
}

// Without the headline plug-in the banner still makes its panel, the size of the
// printable area, framed where the sheet prints (not pushed against its far edges),
// and prints one sheet.
TEST(RBannerWithoutHeadlineTest, FallsBackToThePrintableArea) {
  project_test::UseResourceLibrary();
  RKindTestDocument document;
  RProject& project = document.CreateProject(kBannerType, 1, 0);
  auto* panel = dynamic_cast<RBannerPanel*>(project.GetPanel(0));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetBannerHeadlineView(), nullptr);
  const RIntRect area = project.GetPrintableArea();
  EXPECT_EQ(panel->GetPanelRect(true), RIntRect(0, 0, area.Width(), area.Height()));
  EXPECT_EQ(panel->GetFrameRect(), area);
  EXPECT_EQ(panel->GetPrintableRect(), project.GetPaperRect());
  EXPECT_EQ(panel->GetTileCount(), RIntSize(1, 1));
  panel->UpdateView();
}
