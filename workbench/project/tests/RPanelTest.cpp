#include "RPanel.h"

#include <gtest/gtest.h>

#include "FrameworkErrors.h"
#include "ProjectFixtures.h"
#include "ProjectTestSupport.h"
#include "RBitmapImage.h"
#include "RChunkStorage.h"
#include "ROffscreenDrawingSurface.h"
#include "RPanelView.h"
#include "RProjectTypeList.h"

namespace {

using project_test::RTestProjectDocument;

// A sign record to vary.
RProjectParams Params(int32_t orientation, const std::function<void(RProjInfo&)>& change) {
  RProjInfo info = RProjInfo::GetSignDefault();
  info.fDisplayName = "Prova";
  change(info);
  return RProjectParams(info.fProjectType, orientation, 0, info);
}

float Inches(int32_t localUnits) { return static_cast<float>(localUnits) / 1440.0f; }

class RPanelTest : public ::testing::Test {
 protected:
  void SetUp() override { project_test::UseResourceLibrary(); }
  RTestProjectDocument m_Document;
};

}  // namespace

// A wide project exchanges the bleed pair: a vertical bleed of a quarter inch widens
// the printable rect by 360 units on the left and on the right.
TEST_F(RPanelTest, WideBleedWidensThePrintableRect) {
  RProject& project = m_Document.CreateProject(Params(1, [](RProjInfo& info) {
    info.fBleed = RRealSize(0, 0.25f);
    info.fScaleKind = 0;
  }));
  RPanel& panel = *project.GetPanel(0);
  const RIntRect paper = project.GetPaperRect();
  EXPECT_EQ(paper.Width(), 15840);
  const RIntPoint item = *panel.GetItemPositions().GetAt(0);
  EXPECT_EQ(panel.GetFrameRect().left, item.x + 360);
  EXPECT_EQ(panel.GetFrameRect().top, item.y);
  EXPECT_EQ(panel.GetPrintableRect(), RIntRect(0, 0, paper.Width() + 720, paper.Height()));
}

// A wide project exchanges the panel's width and height, and the aspect follows.
TEST_F(RPanelTest, WideProjectTurnsThePanelSize) {
  RProject& project = m_Document.CreateProject(Params(1, [](RProjInfo&) {}));
  const RIntSize size = project.GetPanel(0)->GetPanelSize();
  EXPECT_EQ(size.width, InchesToLocalUnitsRounded(9.9f));
  EXPECT_EQ(size.height, InchesToLocalUnitsRounded(7.26f));
}

// Scaling truncates each dimension; it never rounds up past the panel's edge.
TEST_F(RPanelTest, ScaledRectTruncates) {
  RProject& project = m_Document.CreateProject(Params(0, [](RProjInfo& info) {
    info.fSheetLayout.fItemSize = RRealSize(Inches(1441), Inches(1000));
  }));
  RPanel& panel = *project.GetPanel(0);
  ASSERT_EQ(panel.GetPanelSize().width, 1441);
  panel.SetScale(RRealSize(0.5f, 0.5f));
  EXPECT_EQ(panel.GetPanelRect(true), RIntRect(0, 0, 720, 500));
  EXPECT_EQ(panel.GetPanelRect(false), RIntRect(0, 0, 1441, 1000));
}

// Tiles: a 10 000 x 5 000 area with 3 000 x 2 000 panels 500 apart holds 3 x 2.
TEST_F(RPanelTest, TilesFillTheArea) {
  RProject& project = m_Document.CreateProject(Params(0, [](RProjInfo& info) {
    info.fLayoutKind = 3;
    info.fScaleKind = 0;
    info.fSheetLayout.fItemSize = RRealSize(Inches(3000), Inches(2000));
    info.fSheetLayout.fItemPitch = RRealSize(Inches(500), Inches(500));
  }));
  RPanel& panel = *project.GetPanel(0);
  const RIntRect area(1000, 1000, 11000, 6000);
  panel.CalculateLayout(m_Document.GetPrinter(), area, area);
  EXPECT_EQ(panel.GetMaxItemCount(), 6);
  ASSERT_EQ(panel.GetItemPositions().Count(), 6);
  EXPECT_EQ(*panel.GetItemPositions().GetAt(5), RIntPoint(1000 + 2 * 3500, 1000 + 2500));
}

// No tile fits and the kind asks for scaling: nothing is read from the empty list,
// the scale and the printable rect stay.
TEST_F(RPanelTest, NoFittingTileKeepsScaleAndPrintableRect) {
  RProject& project = m_Document.CreateProject(Params(0, [](RProjInfo& info) {
    info.fLayoutKind = 3;
    info.fScaleKind = 2;
    info.fSheetLayout.fItemSize = RRealSize(19.0f, 19.0f);
  }));
  RPanel& panel = *project.GetPanel(0);
  EXPECT_EQ(panel.GetMaxItemCount(), 0);
  EXPECT_EQ(panel.GetScale().width, 1.0f);
  EXPECT_EQ(panel.GetPrintableRect(), RIntRect(0, 0, 0, 0));
}

// A tile cell without extent holds no tile instead of dividing by zero.
TEST_F(RPanelTest, EmptyTileCellHoldsNoTile) {
  RProject& project = m_Document.CreateProject(Params(0, [](RProjInfo& info) {
    info.fLayoutKind = 3;
    info.fScaleKind = 0;
    info.fSheetLayout.fItemSize = RRealSize(0, 0);
  }));
  EXPECT_EQ(project.GetPanel(0)->GetMaxItemCount(), 0);
}

// The 30-up label sheet: item records and positions for every label, in rows.
TEST_F(RPanelTest, LabelGridHasOnePositionPerLabel) {
  RProject& project = m_Document.CreateProject(43, 0, 0);
  RPanel& panel = *project.GetPanel(0);
  const RSheetLayout& sheet = project.GetProjInfo().fSheetLayout;
  ASSERT_EQ(panel.GetMaxItemCount(), 30);
  EXPECT_EQ(panel.GetItemInfoArray().Count(), 30);
  const RIntPoint first = *panel.GetItemPositions().GetAt(0);
  EXPECT_EQ(first, RIntPoint(InchesToLocalUnitsRounded(sheet.fFirstItemOffset.x),
                             InchesToLocalUnitsRounded(sheet.fFirstItemOffset.y)));
  const RIntPoint fourth = *panel.GetItemPositions().GetAt(3);
  EXPECT_EQ(fourth.x, first.x);
  EXPECT_EQ(fourth.y, first.y + InchesToLocalUnitsRounded(sheet.fItemPitch.height));
  EXPECT_EQ(panel.GetItemRect(1).left, first.x + InchesToLocalUnitsRounded(sheet.fItemPitch.width));
  EXPECT_EQ(panel.GetItemRect(30), RIntRect(0, 0, 0, 0));
  panel.SetItemCount(1);
  EXPECT_EQ(panel.GetItemInfoArray().Count(), 30);
  panel.SetItemCount(40);
  EXPECT_EQ(panel.GetItemInfoArray().Count(), 40);
  EXPECT_EQ(panel.GetItemPositions().Count(), 40);
}

// An availability entry of the record overrides what the user chose.
TEST_F(RPanelTest, UnavailableItemIsNotChosen) {
  RProjectParams params(43, 0, 0, GetProjectTypeList().FindByType(43));
  params.fProjInfo.fItemInfo[0].fAvailability = 0;
  RProject& project = m_Document.CreateProject(params);
  RPanel& panel = *project.GetPanel(0);
  EXPECT_EQ(panel.GetItemInfoArray().GetAt(0)->fState, RIInfo::kNotChosen);
  panel.GetItemInfoArray().GetAt(0)->fState = RIInfo::kChosen;
  panel.SetItemCount(1);
  EXPECT_EQ(panel.GetItemInfoArray().GetAt(0)->fState, RIInfo::kNotChosen);
  EXPECT_EQ(panel.GetItemInfoArray().GetAt(1)->fState, RIInfo::kChosen);
}

// A panel's chunk keeps the item states, the scale and the do-not-fit flag; the
// label flag comes from the read option and the record.
TEST_F(RPanelTest, WriteThenReadKeepsItemsAndScale) {
  RProject& project = m_Document.CreateProject(43, 0, 0);
  RPanel& panel = *project.GetPanel(0);
  panel.GetItemInfoArray().GetAt(4)->fState = RIInfo::kUsed;
  panel.SetScale(RRealSize(0.75f, 0.5f));
  panel.SetFlag(true);
  RChunkStorage storage;
  storage.AddChunk(MakeChunkTag("PANL"));
  panel.Write(storage);
  storage.SelectParentChunk();

  RTestProjectDocument other;
  RProject& copy = other.CreateProject(43, 0, 0);
  storage.Start(MakeChunkTag("PANL"));
  copy.GetPanel(0)->Read(storage, kReadDocument, 2);
  EXPECT_EQ(copy.GetPanel(0)->GetItemInfoArray().GetAt(4)->fState, RIInfo::kUsed);
  EXPECT_EQ(copy.GetPanel(0)->GetScale().width, 0.75f);
  EXPECT_TRUE(copy.GetPanel(0)->GetFlag());
  EXPECT_FALSE(copy.GetPanel(0)->GetLabelFlag());
}

// Old panel chunks and counts the chunk cannot hold are refused.
TEST_F(RPanelTest, ReadRefusesOldAndDamagedChunks) {
  RProject& project = m_Document.CreateProject(0, 0, 0);
  RPanel& panel = *project.GetPanel(0);
  RChunkStorage old;
  old.AddChunk(MakeChunkTag("PANL"));
  panel.Write(old);
  old.SelectParentChunk();
  old.Start(MakeChunkTag("PANL"));
  old.SetCurrentChunkCurrentDataVersion(5);
  try {
    panel.Read(old, kReadDocument, 0);
    FAIL();
  } catch (YException code) {
    EXPECT_EQ(code, kErrDataVersionTooOld);
  }
  RChunkStorage damaged;
  damaged.AddChunk(MakeChunkTag("PANL"));
  RTestProjectDocument empty;
  RPanelView view(&panel, &empty, nullptr);
  view.Write(damaged, kWriteDocument);
  damaged.SetCurrentChunkCurrentDataVersion(6);
  damaged << static_cast<uint32_t>(0x40000000);
  damaged.SelectParentChunk();
  damaged.Start(MakeChunkTag("PANL"));
  try {
    panel.Read(damaged, kReadDocument, 0);
    FAIL();
  } catch (YException code) {
    EXPECT_EQ(code, kErrDamagedFile);
  }
}

// On a label sheet whose items are checked for fit, a label mostly outside the
// printable area is marked used; one that just misses 90 % (within 0.01) is not.
TEST_F(RPanelTest, LabelsThatDoNotFitAreMarkedUsed) {
  const RIntRect area = m_Document.GetPrinter()->GetPrintableArea(0, 0);
  for (const auto& [cut, marked] : {std::pair{144, true}, std::pair{76, false}}) {
    RTestProjectDocument document;
    RProject& project = document.CreateProject(Params(0, [&, cut = cut](RProjInfo& info) {
      info.fCategory = 6;
      info.fFlags = 0;
      info.fLayoutKind = 2;
      info.fScaleKind = 1;
      info.fMaxItemCount = 2;
      info.fSheetLayout = RSheetLayout(RRealSize(1, 1), 2, 1, RRealSize(3, 0), RRealPoint(Inches(area.left - cut), 2),
                                       RRealSize(1, 1), RRealRect(0, 0, 0, 0), RRealRect(0, 0, 0, 0));
    }));
    RPanel& panel = *project.GetPanel(0);
    ASSERT_TRUE(panel.GetLabelFlag());
    ASSERT_EQ(panel.GetItemInfoArray().Count(), 2);
    EXPECT_EQ(panel.GetItemInfoArray().GetAt(0)->IsUsed(), marked) << cut;
    EXPECT_EQ(panel.GetFlag(), marked) << cut;
    EXPECT_FALSE(panel.GetItemInfoArray().GetAt(1)->IsUsed()) << cut;
  }
}

// The paper's shadow lies beside its frame, not over it: the frame's right and bottom
// lines stay whole where the shadow runs along them.
TEST_F(RPanelTest, ShadowLeavesThePaperFrameWhole) {
  RPanel& panel = *m_Document.CreateProject(Params(0, [](RProjInfo&) {})).GetPanel(0);
  const R2dTransform transform = R2dTransform::Scaling(1.0f / 40, 1.0f / 40);
  RIntRect paper = panel.GetPrintableRect();
  paper.Offset(RIntPoint(-panel.GetFrameRect().left, -panel.GetFrameRect().top));
  const RIntRect device = paper * transform;
  RBitmapImage image;
  image.Initialize(device.right + 20, device.bottom + 20, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  surface.SetFillColor(RColor(RSolidColor(kWhite)));
  surface.FillRectangle(RIntRect(0, 0, device.right + 20, device.bottom + 20));
  panel.RenderPaper(surface, transform, RIntRect(0, 0, device.right + 20, device.bottom + 20));
  surface.ReleaseImage();
  const auto isShadow = [&](int32_t x, int32_t y) {
    const RSolidColor colour = image.GetPixelColor(x, y);
    return colour.GetRed() == 101 && colour.GetGreen() == 114 && colour.GetBlue() == 97;
  };
  const auto isFrame = [&](int32_t x, int32_t y) {
    const RSolidColor colour = image.GetPixelColor(x, y);
    return colour.GetRed() == 0 && colour.GetGreen() == 0 && colour.GetBlue() == 0;
  };
  const int32_t middleY = (device.top + device.bottom) / 2, middleX = (device.left + device.right) / 2;
  const auto frameAcross = [&](int32_t y) {
    for (int32_t x = device.right - 2; x <= device.right + 2; ++x)
      if (isFrame(x, y)) return true;
    return false;
  };
  const auto frameDown = [&](int32_t x) {
    for (int32_t y = device.bottom - 2; y <= device.bottom + 2; ++y)
      if (isFrame(x, y)) return true;
    return false;
  };
  EXPECT_TRUE(frameAcross(middleY)) << "right edge";
  EXPECT_TRUE(frameDown(middleX)) << "bottom edge";
  EXPECT_TRUE(isShadow(device.right + 3, middleY));
  EXPECT_TRUE(isShadow(middleX, device.bottom + 3));
}
