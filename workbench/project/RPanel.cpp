/*
 * Works out where one face of a project lies on the paper and at what scale, draws it with its
 * paper and guides, and saves and loads it. Initialize has to run before a layout: it takes pitch,
 * alignment, size and turn from the project's records and converts inches to local units, 1440 to
 * the inch. CalculateLayout turns these into item rectangles, scale, frame and item positions,
 * which SetItemCount, GetItemRect and the drawing methods then read. Item positions stay in paper
 * coordinates, while drawing puts the origin at the top left of the frame. The components belong
 * to the panel view, which a panel may lack.
 */
#include "RPanel.h"

#include <algorithm>
#include <cmath>

#include "FrameworkErrors.h"
#include "GeometryUnits.h"
#include "PanelAngles.h"
#include "RChunkStorage.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "RDrawingSurface.h"
#include "RMFCCommandUI.h"
#include "ProjectLayout.h"
#include "RPanelView.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RProjectDocument.h"
#include "RProjectHosts.h"
#include "RProjectTypeList.h"
#include "RSolidColor.h"
#include "RVectorRect.h"
#include "RWaitCursor.h"
#include "win/gdi.h"

namespace {

// Write stamps this number on the chunk and Read refuses a lower one, so raising it shuts out
// panels saved with the present value.
constexpr int32_t kPanelDataVersion = 6;
// In local units, so an eighth of an inch; it is added before the transform and therefore follows
// the zoom.
constexpr int32_t kShadowOffset = 180;
constexpr int32_t kGreetingCardCategory = 4;
constexpr int32_t kLabelCategory = 6;
constexpr int32_t kRoundLabelCategory = 16;
constexpr int kPaperFrameSystemColor = 21;
// CalculateScale marks a label item as not fitting when its room is under nine tenths of the panel
// in either direction.
constexpr float kSmallestFit = 0.9f;

RIntRect Intersection(const RIntRect& a, const RIntRect& b) {
  RIntRect result;
  result.IntersectRect(a, b);
  return result;
}

RRealRect Intersection(const RRealRect& a, const RRealRect& b) {
  RRealRect result;
  result.IntersectRect(a, b);
  return result;
}

// Drops the position, so that rectangles from different places on the paper can be intersected to
// find the smaller width and height.
RRealRect AtOrigin(const RRealRect& rect) { return RRealRect(0, 0, rect.Width(), rect.Height()); }

// Each edge is rounded by itself, so two rectangles of equal size in inches may differ by a unit
// when they lie at different places.
RIntRect InchesToLocalUnits(const RRealRect& inches) {
  return RIntRect(RoundToLong(inches.left * 1440), RoundToLong(inches.top * 1440), RoundToLong(inches.right * 1440),
                  RoundToLong(inches.bottom * 1440));
}

bool IsPostCardCutMarkFormat(int32_t type) { return type == 20 || type == 81 || type == 106 || type == 132; }
bool IsTwoUpPostCardFormat(int32_t type) { return type == 76 || type == 82; }

}  // namespace

RCommandMap<RPanel, RCommandTarget> RPanel::m_CommandMap(&RPanel::BuildCommandMap);

// Does not run Initialize, so a kind built this way has to see to its layout fields itself before
// a layout.
RPanel::RPanel(RProject* project) : m_pProject(project), m_ItemPositions(64), m_ItemInfo(64) {}

// Neither `project` nor `document` may be null, as both are used unchecked; the printer and the
// last argument are ignored.
RPanel::RPanel(uint16_t index, RPrinter*, RProject* project, RProjectDocument* document, bool) : RPanel(project) {
  RDocument* frameworkDocument = document->GetRDocument();
  RView* parent = frameworkDocument->GetNumViews() > 0 ? *frameworkDocument->GetViewCollectionStart() : nullptr;
  m_pPanelView = new RPanelView(this, frameworkDocument, parent);
  const RProjInfo& info = project->GetProjInfo();
  // The bleed counts twice in each direction: 0.125 inch in the record gives the view 0.25 inch.
  if (info.HasPaneBleed())
    m_pPanelView->SetPaneBleed(RRealSize(static_cast<float>(InchesToLocalUnitsRounded(2 * info.fBleed.width)),
                                         static_cast<float>(InchesToLocalUnitsRounded(2 * info.fBleed.height))));
  // A virtual call from a constructor runs RPanel's own version, so a derived class's override of
  // Initialize, or of the methods it calls, is not reached here.
  Initialize(index);
}

// Also frees a view handed over through SetPanelView; for a panel without a view the delete does
// nothing.
RPanel::~RPanel() { delete m_pPanelView; }

RCommandMapBase* RPanel::GetRCommandMap() { return &m_CommandMap; }

RIntRect RPanel::GetPanelRect(bool scaled) const {
  if (!scaled) return RIntRect(0, 0, m_PanelSize.width, m_PanelSize.height);
  // The float scale is widened to double and the product truncated, so it can land one unit low:
  // 2880 at 0.9f is 2591.9999 and gives 2591, not 2592.
  return RIntRect(0, 0, static_cast<int32_t>(std::trunc(static_cast<double>(m_PanelSize.width) * m_Scale.width)),
                  static_cast<int32_t>(std::trunc(static_cast<double>(m_PanelSize.height) * m_Scale.height)));
}

RRealRect RPanel::GetPrintableArea(RPrinter* printer) const {
  const int32_t type = m_pProject->GetProjectType();
  const int32_t paperSize = m_pProject->GetPaperSize();
  const int32_t orientation = m_pProject->GetOrientation() == 1 ? 1 : 0;
  // Item grids and greeting cards take the plain printable area and everything else the adjusted
  // one; types 77 to 80 take the adjusted one whatever their layout or category.
  const bool nominal = (m_LayoutKind == kItemGrid || m_pProject->GetCategory() == kGreetingCardCategory) &&
                       (type < 77 || type > 80);
  return RRealRect(nominal ? printer->GetPrintableArea(paperSize, orientation)
                           : printer->GetAdjustedPrintableArea(paperSize, orientation));
}

// Leaves m_Scale, the item positions and the item records alone; CalculateLayout brings those up
// to date.
void RPanel::Initialize(int32_t panelIndex) {
  const RProjInfo& record = m_pProject->GetProjInfo();
  // Only the turn comes from the type list's entry; the other layout values come from the
  // project's own record.
  const RProjInfo& listed = GetProjectTypeList().FindByType(m_pProject->GetProjectType());
  m_AlignmentCode = record.fAlignmentCode;
  m_LayoutKind = record.fLayoutKind;
  m_ScaleKind = record.fScaleKind;
  m_MaxItemCount = record.fMaxItemCount;
  m_ItemPitch = RIntSize(InchesToLocalUnitsRounded(record.fSheetLayout.fItemPitch.width),
                         InchesToLocalUnitsRounded(record.fSheetLayout.fItemPitch.height));
  m_FirstItemOffset = RIntPoint(InchesToLocalUnitsRounded(record.fSheetLayout.fFirstItemOffset.x),
                                InchesToLocalUnitsRounded(record.fSheetLayout.fFirstItemOffset.y));
  m_fTurned = m_fSecondTurned = false;
  SetLabelFlag(true);
  m_fItemsDoNotFit = false;
  RRealSize size = m_pProject->GetScaledPanelSize(panelIndex, m_pProject->GetPaperSize());
  switch (panelIndex) {
    case 1:
      m_Rotation = listed.fPanel1Rotation;
      if (IsRotatedForPrinting(1)) m_fTurned = m_fSecondTurned = true;
      break;
    case 2:
      m_Rotation = listed.fPanel2Rotation;
      break;
    default:
      m_Rotation = listed.fPanel0Rotation;
      break;
  }
  // The swap comes before both the size and the aspect ratio are taken, so they agree: 4 by 6
  // inches in orientation 1 becomes 8640 by 5760 units with an aspect of 1.5.
  if (m_pProject->GetOrientation() == 1) std::swap(size.width, size.height);
  m_PanelSize = RIntSize(RoundToLong(size.width * 1440), RoundToLong(size.height * 1440));
  m_AspectRatio = size.height != 0.0f ? size.width / size.height : 1.0f;
}

// Only panel 1 can be turned, and only with its rotate flags and a listed format in the matching
// orientation: type 20 turns in orientation 0, type 76 in orientation 1.
bool RPanel::IsRotatedForPrinting(int32_t panelIndex) const {
  const RProjInfo& record = m_pProject->GetProjInfo();
  if (panelIndex != 1 || !record.HasFlag(RProjInfo::kRotatePanel1Flag | RProjInfo::kRotatePanel1KeptFlag))
    return false;
  const int32_t type = m_pProject->GetProjectType();
  const int32_t orientation = m_pProject->GetOrientation();
  return (IsPostCardCutMarkFormat(type) && orientation == 0) || (IsTwoUpPostCardFormat(type) && orientation == 1);
}

// Passing true is only a request: the flag stays off outside the two label categories and for a
// project with a sheet layout.
void RPanel::SetLabelFlag(bool on) {
  const int32_t category = m_pProject->GetCategory();
  m_fLabelFlag = on && (category == kLabelCategory || category == kRoundLabelCategory) &&
                 !m_pProject->GetProjInfo().HasSheetLayout();
}

void RPanel::InitializeContents(bool) {}

void RPanel::InsetRect(RIntRect& rect, int32_t amount) const {
  rect = RIntRect(rect.left + amount, rect.top + amount, rect.right - amount, rect.bottom - amount);
}

// Runs in a fixed order: unscaled item rectangles, then the scale, then the alignment that needs
// the scale, and last the frame, positions and records built from the result.
void RPanel::CalculateLayout(RPrinter* printer, const RIntRect& panelRect, const RIntRect& fitRect) {
  m_ItemPositions.Empty();
  const RIntRect area(GetPrintableArea(printer));
  // Has to be set before the switch, as the layout helpers read the member and not the argument.
  m_PanelRect = panelRect;
  RIntRectList rects(64);
  switch (m_LayoutKind) {
    case kSingleItem:
      rects.InsertAtEnd(panelRect);
      m_PrintableRect = panelRect;
      break;
    case kDividedPaper:
      m_MaxItemCount = static_cast<uint16_t>(CalculatePanelRect(area, rects, m_PrintableRect));
      break;
    case kItemGrid:
      // LayOutItemGrid sizes its items by the scaled panel, so a scale left from an earlier layout
      // must be cleared first.
      m_Scale = RRealSize(1.0f, 1.0f);
      m_MaxItemCount = static_cast<uint16_t>(LayOutItemGrid(area, rects));
      if (rects.Count() > 0) m_PrintableRect = *rects.GetAt(0);
      break;
    case kTiles:
      m_MaxItemCount = static_cast<uint16_t>(LayOutTiles(area, rects));
      // When no tile fits there is no first rectangle, and the printable rectangle keeps its
      // earlier value.
      if (rects.Count() > 0) m_PrintableRect = *rects.GetAt(0);
      break;
    default:
      break;
  }
  // Keeps the right and bottom edges but stretches the rectangle to the paper's corner: (360, 360,
  // 5760, 8640) becomes (0, 0, 5760, 8640).
  if (m_LayoutKind != kItemGrid) m_PrintableRect = RIntRect(0, 0, m_PrintableRect.right, m_PrintableRect.bottom);
  switch (m_ScaleKind) {
    case 0:
      m_Scale = RRealSize(1.0f, 1.0f);
      break;
    case 1:
      CalculateScale(0.0f, fitRect, area, rects);
      break;
    case 2:
      CalculateScale(m_AspectRatio, fitRect, area, rects);
      // The grid centres items by their scaled size, so a new scale means laying them out again.
      if (m_LayoutKind == kItemGrid) {
        rects.Empty();
        m_MaxItemCount = static_cast<uint16_t>(LayOutItemGrid(area, rects));
      }
      break;
    default:
      break;
  }
  // Grid items are already centred in their cells, so the alignment code does not apply to them.
  if (m_LayoutKind != kItemGrid)
    for (int32_t i = 0; i < rects.Count(); ++i) PlaceItem(*rects.GetAt(i), area);

  RIntSize bleed(RoundToLong(m_pProject->GetProjInfo().fBleed.width * 1440),
                 RoundToLong(m_pProject->GetProjInfo().fBleed.height * 1440));
  // The record holds the bleed for the unturned panel, so it is swapped just as Initialize swaps
  // the panel size.
  if (m_pProject->GetOrientation() == 1) std::swap(bleed.width, bleed.height);
  m_PrintableRect.Inflate(bleed);

  while (m_ItemPositions.Count() < m_MaxItemCount) m_ItemPositions.InsertAtEnd(RIntPoint(0, 0));
  for (int32_t i = 0; i < rects.Count(); ++i) {
    const RIntRect& item = *rects.GetAt(i);
    if (i == 0) {
      const RIntRect scaled = GetPanelRect(true);
      m_FrameRect = RIntRect(item.GetTopLeft(), scaled.GetSize());
      // Moves the printable rectangle to start at (0, 0) and the frame along with it: if its left
      // edge is at -180 after the bleed, an item at 720 gives a frame at 900.
      const RIntPoint shift(-m_PrintableRect.left, -m_PrintableRect.top);
      m_FrameRect.Offset(shift);
      m_PrintableRect.Offset(shift);
    }
    // Only the corner is kept, and without the shift applied to the frame; GetItemRect adds the
    // scaled panel size to it.
    if (i < m_ItemPositions.Count()) *m_ItemPositions.GetAt(i) = item.GetTopLeft();
  }
  // Called for its side effect: it refreshes each record's rectangle, which needs the final count,
  // positions and scale. The count of 1 is raised to the maximum item count.
  SetItemCount(1);
}

// Moves one item by the alignment code inside the part of it that prints. The caller uses only the
// resulting top left corner, so the clipping of the other edges does not change the printed size.
void RPanel::PlaceItem(RIntRect& item, const RIntRect& area) const {
  // Taken before the item moves, because KeepInCell needs the place it started from.
  const RIntRect cell = Intersection(item, area);
  const RIntRect fit = Intersection(
      RIntRect(item.left, item.top, item.left + static_cast<int32_t>(std::trunc(item.Width() * m_Scale.width)),
               item.top + static_cast<int32_t>(std::trunc(item.Height() * m_Scale.height))),
      area);
  // The alignment works with the bounding box of the item as turned on the sheet: at 90 degrees,
  // 5760 by 8640 counts as 8640 by 5760.
  RVectorRect<int32_t> turned(item);
  turned.RotateAboutCenter(project_model::DegreesToRadians(m_Rotation));
  const int32_t w = turned.GetBoundingRect().Width(), h = turned.GetBoundingRect().Height();
  // Half the difference between the upright and the turned size, negative where the turned one is
  // larger: in the example above dx is -1440 and dy is 1440.
  const int32_t dx = (item.Width() - w) / 2, dy = (item.Height() - h) / 2;
  switch (m_AlignmentCode) {
    case 1:
    case 8:
      // With an unturned item from 0 to 12240, scale 1 and an area from 360 to 11880, the fit is
      // 11520 wide and the shift -720; the intersection below then brings the left edge back to
      // 360.
      item.Offset(RIntPoint(fit.Width() - w, 0));
      break;
    case 3:
    case 7:
      item.Offset(RIntPoint(0, fit.Height() - h));
      break;
    case 6:
      item.Offset(RIntPoint(fit.Width() - w, fit.Height() - h));
      break;
    case 4:
      item.CenterInRect(fit, true, true);
      item.Offset(RIntPoint(dx, dy));
      break;
    case 9:
      item.CenterInRect(fit, false, true);
      item.Offset(RIntPoint(0, dy));
      break;
    case 11:
      item.CenterInRect(fit, true, false);
      item.Offset(RIntPoint(0, dy));
      break;
    case 10:
      item.CenterInRect(fit, false, true);
      item.Offset(RIntPoint(fit.Width() - w, dy));
      break;
    case 12:
      item.CenterInRect(fit, false, true);
      item.Offset(RIntPoint(dx, fit.Height() - item.Height()));
      break;
    // Any other code leaves the item at the top left of its cell.
    default:
      break;
  }
  item = Intersection(item, area);
  KeepInCell(item, cell);
}

void RPanel::KeepInCell(RIntRect& item, const RIntRect& cell) const {
  // The alignment moves the cell by the cell's scaled size, which takes a panel scaled
  // up out of its cell: the panel, as turned on the sheet, comes back inside the part
  // of its cell that prints, as near as it can to where the alignment put it.
  RVectorRect<int32_t> turned(GetPanelRect(true));
  turned.RotateAboutCenter(project_model::DegreesToRadians(m_Rotation));
  const RIntSize footprint = turned.GetBoundingRect().GetSize();
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow; a panel wider than its cell is held at the cell's left edge. With a cell from 360
  // to 6120 and a footprint of 2880, the left edge can reach 3240 at most.
  const int32_t x = std::clamp(item.left, cell.left, std::max(cell.left, cell.right - footprint.width));
  const int32_t y = std::clamp(item.top, cell.top, std::max(cell.top, cell.bottom - footprint.height));
  item.Offset(RIntPoint(x - item.left, y - item.top));
}

// Appends to `rects` and returns the item count unchanged, even when the fallback below adds just
// one rectangle.
int32_t RPanel::CalculatePanelRect(const RIntRect& area, RIntRectList& rects, RIntRect& firstRect) {
  const RIntRect paper = m_pProject->GetPaperRect();
  const int32_t first = rects.Count();
  DividePanelRects(m_PanelRect, m_MaxItemCount, area.Width() >= area.Height(), rects);
  // A count the paper cannot be divided by leaves the panel one item: its own rectangle.
  if (rects.Count() == first) rects.InsertAtEnd(m_PanelRect);
  // Copied before the inset, so the printable rectangle covers the whole share of the paper and
  // not only the part inside the margin.
  firstRect = *rects.GetAt(first);
  // The widest of the four unprintable margins is used on all sides, so every item shrinks evenly:
  // margins of 360, 360, 360 and 720 inset each edge by 720.
  const int32_t margin = std::max({area.left, area.top, paper.right - area.right, paper.bottom - area.bottom});
  for (int32_t i = first; i < rects.Count(); ++i) InsetRect(*rects.GetAt(i), margin);
  return m_MaxItemCount;
}

// Expects an empty list, since it fills rectangles by index from 0. Items beyond the grid's rows
// and columns keep the panel's own rectangle.
int32_t RPanel::LayOutItemGrid(const RIntRect&, RIntRectList& rects) {
  const RIntRect scaled = GetPanelRect(true);
  const int32_t w = scaled.Width(), h = scaled.Height();
  const RSheetLayout& sheet = m_pProject->GetProjInfo().fSheetLayout;
  const RIntSize cell(RoundToLong(sheet.fItemCell.width * 1440), RoundToLong(sheet.fItemCell.height * 1440));
  // Centres the item in its cell: an item of 5040 in a cell of 5760 starts 360 in. A larger item
  // gives a negative amount and overhangs both sides alike.
  const int32_t left = m_FirstItemOffset.x + (cell.width - w) / 2;
  const int32_t top = m_FirstItemOffset.y + (cell.height - h) / 2;
  while (rects.Count() < m_MaxItemCount) rects.InsertAtEnd(m_PanelRect);
  for (int32_t row = 0; row < sheet.fRows; ++row)
    for (int32_t column = 0; column < sheet.fColumns; ++column) {
      // Counts along the rows: with two columns, the first cell of the second row is index 2.
      const int32_t index = row * sheet.fColumns + column;
      if (index >= rects.Count()) continue;
      const int32_t x = left + column * m_ItemPitch.width, y = top + row * m_ItemPitch.height;
      *rects.GetAt(index) = RIntRect(x, y, x + w, y + h);
    }
  return m_MaxItemCount;
}

int32_t RPanel::LayOutTiles(const RIntRect& area, RIntRectList& rects) {
  const RIntSize cell(m_PanelSize.width + m_ItemPitch.width, m_PanelSize.height + m_ItemPitch.height);
  // A cell without extent holds no tile.
  if (cell.width <= 0 || cell.height <= 0) return 0;
  const RIntRect tiled = Intersection(m_PanelRect, area);
  // The last tile needs no gap after it, so one pitch is added before dividing: with tiles of 2880
  // and gaps of 360, a width of 9360 gives 9720 / 3240 = 3, where 9360 / 3240 would give 2.
  const int32_t columns = std::max(0, (tiled.Width() + m_ItemPitch.width) / cell.width);
  const int32_t rows = std::max(0, (tiled.Height() + m_ItemPitch.height) / cell.height);
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t column = 0; column < columns; ++column) {
      const int32_t x = tiled.left + column * cell.width, y = tiled.top + row * cell.height;
      // Each rectangle takes in the gap after its tile, so it is larger than the panel by the
      // pitch.
      rects.InsertAtEnd(RIntRect(x, y, x + cell.width, y + cell.height));
    }
  return rows * columns;
}

// Finds one scale that suits all selected items by narrowing `fit` to the smallest room among
// them. An aspect of 0 lets width and height scale separately; any other value ties them together.
void RPanel::CalculateScale(float aspect, const RIntRect& fitRect, const RIntRect& area, RIntRectList& rects) {
  const RProjInfo& record = m_pProject->GetProjInfo();
  if (record.HasSheetLayout() || record.fScaleKind == 0) return;
  // Without an item rectangle (no tile fits) there is nothing to fit: the scale stays.
  if (rects.Count() == 0 || m_PanelSize.width <= 0 || m_PanelSize.height <= 0) return;
  RRealRect fit = AtOrigin(RRealRect(fitRect));
  RRealRect last(*rects.GetAt(0));
  // On a first layout there are no records to ask about selection, so they are made here; the
  // positions added with them are overwritten later in CalculateLayout.
  if (m_ItemInfo.Count() == 0) {
    SetItemCount(1);
    SetLabelFlag(true);
  }
  const RRealRect printable(area);
  for (int32_t i = 0; i < rects.Count() && i < m_ItemInfo.Count(); ++i) {
    RIInfo& item = *m_ItemInfo.GetAt(i);
    if (!item.IsSelected()) continue;
    const RRealRect q(*rects.GetAt(i));
    // Only sizes count here, so each printable part is moved to the origin before it narrows the
    // fit.
    fit = Intersection(fit, AtOrigin(Intersection(q, printable)));
    RRealRect w = last;
    if (m_LayoutKind == kItemGrid) {
      w.CenterInRect(q, true, true);
    } else {
      w.Offset(RRealPoint(q.left - w.left, q.top - w.top));
    }
    const float sw = w.Width(), sh = w.Height();
    w = Intersection(w, printable);
    const float cutWidth = sw - w.Width(), cutHeight = sh - w.Height();
    // Takes the cut off a second time, which leaves equal margins: a cell from 0 to 5760 in an
    // area starting at 360 becomes 360 to 5760, then 360 to 5400.
    w = RRealRect(w.left, w.top, w.right - cutWidth, w.bottom - cutHeight);
    if (m_fLabelFlag) {
      const float r = std::min(w.Width() / m_PanelSize.width, w.Height() / m_PanelSize.height);
      // The equality test lets a ratio that differs from 0.9 only by float rounding pass. For a
      // panel 2880 wide, 2592 is enough and 2520 (0.875) is not.
      if (r < kSmallestFit && !AreFloatsEqual(r, kSmallestFit)) {
        item.fState = RIInfo::kUsed;
        m_fItemsDoNotFit = true;
      }
    }
    // Asked again because the label test may just have changed the state; `last` carries its
    // reduced size on to the next item.
    if (item.IsSelected()) last = w;
  }
  if (aspect != 0.0f) {
    const RRealRect g = m_LayoutKind == kItemGrid ? RRealRect(0, 0, last.Width(), last.Height()) : fit;
    const float t = g.Width() / aspect;
    // Uses the full width if the matching height fits, otherwise the full height. With aspect 1.5
    // and room of 7200 by 4320, the height would be 4800, so the fit is 6480 by 4320; a panel of
    // 8640 by 5760 then scales by 0.75 both ways.
    fit = t <= fit.Height() ? RRealRect(0, 0, g.right, t) : RRealRect(0, 0, g.Height() * aspect, g.bottom);
  }
  m_Scale = RRealSize(fit.Width() / m_PanelSize.width, fit.Height() / m_PanelSize.height);
}

void RPanel::SetItemCount(int32_t count) {
  const int32_t maximum = GetMaxItemCount();
  // The larger of the two counts wins, so a smaller request never drops records the sheet still
  // needs.
  const int32_t wanted = std::max(count, maximum);
  while (m_ItemInfo.Count() > wanted) m_ItemInfo.RemoveAt(m_ItemInfo.End() - 1);
  while (m_ItemPositions.Count() > wanted) m_ItemPositions.RemoveAt(m_ItemPositions.End() - 1);
  for (int32_t k = 0; m_ItemInfo.Count() < wanted; ++k) m_ItemInfo.InsertAtEnd(RIInfo(k, RIInfo::kChosen, 1));
  while (m_ItemPositions.Count() < wanted) m_ItemPositions.InsertAtEnd(RIntPoint(0, 0));
  for (const RIInfo& entry : m_pProject->GetProjInfo().fItemInfo) {
    // Project entries for items this panel does not have are passed over.
    if (entry.fIndex < 0 || entry.fIndex >= m_ItemInfo.Count()) continue;
    RIInfo& item = *m_ItemInfo.GetAt(entry.fIndex);
    item.fAvailability = entry.fAvailability;
    if (entry.fAvailability == 0) item.fState = RIInfo::kNotChosen;
  }
  for (int32_t i = 0; i < maximum && i < m_ItemInfo.Count(); ++i) m_ItemInfo.GetAt(i)->fRect = GetItemRect(i);
}

RIntRect RPanel::GetItemRect(int32_t index) const {
  if (index < 0 || index >= m_ItemPositions.Count()) return RIntRect(0, 0, 0, 0);
  return RIntRect(*m_ItemPositions.GetAt(index), GetScaledPanelRect().GetSize());
}

int32_t RPanel::GetBackdropCategory() const {
  const RIntRect scaled = GetScaledPanelRect();
  const RProjInfo& record = m_pProject->GetProjInfo();
  // A square panel counts as wide.
  return scaled.Height() <= scaled.Width() ? record.fWideBackdropCategory : record.fTallBackdropCategory;
}

int32_t RPanel::GetPrintStepCount() const {
  const int32_t components = m_pPanelView != nullptr ? m_pPanelView->GetNumComponents() : 0;
  const int32_t entries = m_pProject != nullptr ? m_pProject->GetMergedPrintEntryCount() : 0;
  // Merged entries replace the item count altogether. Without them, five components on three
  // selected items make 18 steps.
  if (entries != 0) return (components + 1) * entries;
  int32_t steps = 0;
  for (int32_t i = 0; i < m_ItemInfo.Count(); ++i)
    if (m_ItemInfo.GetAt(i)->IsSelected()) steps += components + 1;
  return steps;
}

bool RPanel::HasMergeFields() const { return m_pPanelView != nullptr && m_pPanelView->HasMergeFields(); }

bool RPanel::Associate(RMergeEntry* entry) { return m_pPanelView == nullptr || m_pPanelView->Associate(entry); }

void RPanel::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  // Drawn from back to front: the white paper would cover anything drawn before it.
  RenderPaper(surface, transform, rect);
  RenderComponents(surface, transform, rect, nullptr);
  RenderGuides(surface, transform, rect);
}

void RPanel::RenderPaper(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&) {
  RIntRect paper = m_PrintableRect;
  paper.Offset(RIntPoint(-m_FrameRect.left, -m_FrameRect.top));
  const RIntRect device = paper * transform;
  // One pixel larger on each side, so the frame line falls outside the paper's own pixels.
  const RIntRect framed(device.left - 1, device.top - 1, device.right + 1, device.bottom + 1);
  surface.SetPenColor(RColor(RSolidColor(static_cast<COLORREF>(GetSysColor(kPaperFrameSystemColor)))));
  surface.SetFillColor(RColor(RSolidColor(kWhite)));
  surface.SetForegroundMode(kNormal);
  surface.SetPenWidth(1);
  surface.SetPenStyle(6);
  surface.FillRectangle(framed);
  surface.FrameRectangle(framed);
  // The shadow starts beyond the frame's right and bottom lines, which it would hide.
  RIntRect shadow = paper;
  shadow.Offset(RIntPoint(kShadowOffset, kShadowOffset));
  shadow = shadow * transform;
  surface.SetFillColor(RColor(RSolidColor(101, 114, 97)));
  // At a small zoom the shadow may not reach past the frame; the max then gives an empty strip
  // instead of a reversed rectangle. The strip below does the same for the height.
  surface.FillRectangle(RIntRect(framed.right + 1, shadow.top, std::max(shadow.right, framed.right + 1), shadow.bottom));
  surface.FillRectangle(
      RIntRect(shadow.left, framed.bottom + 1, shadow.right, std::max(shadow.bottom, framed.bottom + 1)));
}

void RPanel::RenderOutlineOnScreen(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  // The test stands here as well as in RenderOutline, so an override of RenderOutline is not
  // called from here while printing.
  if (!surface.IsPrinting()) RenderOutline(surface, transform, rect);
}

void RPanel::RenderGuides(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&) {
  SetupGuidePen(surface);
  const RSheetLayout& sheet = m_pProject->GetProjInfo().fSheetLayout;
  for (const RRealRect* guide : {&sheet.fFirstGuide, &sheet.fSecondGuide}) {
    if (guide->IsEmpty()) continue;
    RIntRect local = InchesToLocalUnits(*guide);
    // Guides are stored relative to the sheet, so they are shifted to the frame's origin before
    // the transform.
    local.Offset(RIntPoint(-m_FrameRect.left, -m_FrameRect.top));
    RenderFrame(surface, transform, local);
  }
}

void RPanel::RenderFrame(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& frame) {
  surface.FrameRectangle(RRealRect(frame), transform);
}

void RPanel::RenderOutline(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&) {
  if (surface.IsPrinting()) return;
  SetupGuidePen(surface);
  // Inside the frame's pixels: a print clips each panel to them.
  surface.FrameRectangleInside(RIntRect(0, 0, m_FrameRect.Width(), m_FrameRect.Height()) * transform);
}

void RPanel::SetupGuidePen(RDrawingSurface& surface) {
  // Comes first, as a reset after the settings below could undo them.
  surface.RestoreDefaults();
  surface.SetForegroundMode(kNormal);
  surface.SetPenStyle(kDotPen);
  surface.SetPenColor(RColor(RSolidColor(kBlack)));
}

void RPanel::RenderComponents(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect,
                              RPrinterStatus* status) {
  RWaitCursor wait;
  // Render passes a null status, so the view has to accept one.
  if (m_pPanelView != nullptr) m_pPanelView->RenderPanelComponents(surface, transform, rect, status);
}

// The order and width of the fields must match Read exactly, as nothing in the stream marks them.
void RPanel::Write(RChunkStorage& storage) {
  storage.SetCurrentChunkCurrentDataVersion(kPanelDataVersion);
  if (m_pPanelView != nullptr) m_pPanelView->Write(storage, kWriteDocument);
  storage << static_cast<uint32_t>(m_ItemInfo.Count());
  for (int32_t i = 0; i < m_ItemInfo.Count(); ++i) m_ItemInfo.GetAt(i)->Write(storage);
  // The constants hold places that Read steps over; dropping one would shift the scale and flags
  // behind it.
  storage << 1.0f << 1.0f << m_Scale.width << m_Scale.height << static_cast<uint8_t>(1) << 0.0f << 0.0f
          << static_cast<uint8_t>(m_fLabelFlag) << static_cast<uint8_t>(m_fItemsDoNotFit);
}

void RPanel::Read(RChunkStorage& storage, EReadReason reason, int32_t readOption) {
  if (m_pPanelView != nullptr) m_pPanelView->Read(storage, reason);
  if (storage.GetCurrentChunkCurrentDataVersion() < kPanelDataVersion) throw YException(kErrDataVersionTooOld);
  uint32_t count;
  storage >> count;
  // Each record is 12 bytes: a count the chunk cannot hold is damage, not a size.
  if (count > storage.GetCurrentChunkSize() / 12) throw YException(kErrDamagedFile);
  // Makes at least `count` records, so the loop below stays in range; records beyond `count` keep
  // the values set here.
  SetItemCount(static_cast<int32_t>(count));
  for (uint32_t i = 0; i < count; ++i) m_ItemInfo.GetAt(static_cast<int32_t>(i))->Read(storage);
  float skipped;
  uint8_t skippedByte, storedLabelFlag, doesNotFit;
  storage >> skipped >> skipped >> m_Scale.width >> m_Scale.height >> skippedByte >> skipped >> skipped >>
      storedLabelFlag >> doesNotFit;
  m_fItemsDoNotFit = doesNotFit != 0;
  // The stored flag is read only to move past it: the value comes from the read option and the
  // project's label field.
  m_fLabelFlag = (readOption == 1 || readOption == 2) && m_pProject->GetProjInfo().fLabelField == 1;
}

void RPanel::ReadExtraData(RChunkStorage&, EReadReason, int32_t) {}

void RPanel::UpdateView() {
  if (m_pPanelView == nullptr) return;
  m_pPanelView->Invalidate(true);
  PlaceBorder();
  PlaceBackdrop();
  // The cast gives null when the parent is not a main view, and the zoom and scroll bars are then
  // left alone. Border and backdrop are placed before the zoom.
  if (auto* mainView = dynamic_cast<RProjectMainView*>(m_pPanelView->GetParentView())) {
    mainView->ZoomToFitPanel();
    mainView->UpdatePanelScrollBars(false);
  }
}

void RPanel::PlaceBorder() {
  RComponentView* border = m_pPanelView != nullptr ? m_pPanelView->GetBorderView() : nullptr;
  if (border == nullptr) return;
  // A tiled border, or any border in category 11, fills the panel; others are fitted around the
  // outside.
  if (!border->IsViewTiled() && m_pProject->GetCategory() != 11)
    border->FitOutsideParent();
  else
    border->FitToParent();
}

void RPanel::PlaceBackdrop() {
  if (m_pPanelView == nullptr) return;
  if (RComponentView* backdrop = m_pPanelView->GetBackdropView()) backdrop->FitToParent();
  // Redraws even when there is no backdrop, so the area of a removed one is repainted.
  m_pPanelView->Invalidate(true);
}

void RPanel::OffsetAndScaleComponents(const RRealSize& offset, const RRealSize& scale) {
  if (m_pPanelView != nullptr) m_pPanelView->OffsetAndScaleComponents(offset, scale);
  // Runs the full update, so border and backdrop are fitted again after the components have moved.
  UpdateView();
}

void RPanel::OnXDisplayChange() {
  if (m_pPanelView != nullptr) m_pPanelView->OnXDisplayChange();
}
