// Fitting the view's column to the component, measuring and scrolling its text.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "TextEngine.h"
#include "ConvertEngineStatus.h"
#include "PathResources.h"
#include "RTextDocument.h"
#include "RTextView.h"
#include "TextGlobals.h"
#include "win/system.h"
#include "win/window.h"

namespace {

// Added to the shape id to find its path data: shape 3 loads number 15003.
constexpr uint32_t kShapePathBase = 15000;

// The engine numbers its justifications differently from the view's placements: 0 becomes 2, 1
// stays 1, 2 becomes 3 and the rest become 5. LayoutColumn deals with placement 0 itself, using
// the same 2.
int32_t EngineVerticalAlignment(int32_t placement) {
  switch (placement) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 3;
    default: return 5;
  }
}

// The selection put back when the scope ends.
class SelectionSaver {
 public:
  // The locations are read here, so the object has to be made before the code that changes the
  // selection.
  explicit SelectionSaver(RTextDocument& document) : fDocument(document) {
    SCSelectionGetLocations(document.GetSelection(), fMark, fPoint);
  }
  // Engine failures simply end the restoring. An exception that left a destructor would terminate
  // the program.
  ~SelectionSaver() {
    scContUnit* stream = nullptr;
    if (SCColumnGetStream(fDocument.GetColumn(), stream) != 0 || !stream) return;
    scSelection* selection = fDocument.GetSelection();
    if (SCColumnSetSelection(stream, &fMark, &fPoint, selection, 0) == 0) fDocument.SetSelection(selection);
  }

 private:
  RTextDocument& fDocument;
  scTextLocation fMark, fPoint;
};

// Regions made here are deleted with the scope.
class Regions {
 public:
  ~Regions() {
    for (scRgn* region : fRegions) SCRegionDelete(region);
  }
  // The returned region still belongs to this object, so callers must not delete it or keep it
  // beyond the scope.
  scRgn* Make() {
    scRgn* region = nullptr;
    ConvertEngineStatus(SCRegionNew(region, RTextView::kSliverHeight));
    fRegions.push_back(region);
    return region;
  }

 private:
  std::vector<scRgn*> fRegions;
};

// Turns each figure of the path into a closed contour: a start point, corner points, and a stop
// point that repeats the start. The region receives all the contours in one call.
void PathToRegion(const RPath& path, const R2dTransform& transform, scRgn* region) {
  std::vector<RIntPoint> points;
  std::vector<int> counts;
  path.CalcPath(transform, points, counts);
  std::vector<scVertex> vertices;
  // Room for the worst case: a thin figure needs four corners and a stop point, a normal one its
  // own points plus at most two.
  vertices.reserve(points.size() + 5 * counts.size() + 1);
  size_t at = 0;
  for (int count : counts) {
    if (count <= 0) continue;
    int32_t left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int i = 0; i < count; ++i) {
      const RIntPoint& p = points[at + static_cast<size_t>(i)];
      left = std::min(left, p.x);
      right = std::max(right, p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    const RIntPoint first = points[at];
    // Kept as an index, because vertices grows while the figure is being added.
    const size_t figure = vertices.size();
    if (right - left >= RTextView::kSliverHeight && bottom - top >= RTextView::kSliverHeight) {
      for (int i = 0; i < count; ++i) {
        const RIntPoint& p = points[at + static_cast<size_t>(i)];
        vertices.push_back({p.x, p.y, i == 0 ? eStartPoint : eCornerPoint});
      }
      // An open figure is closed with an extra corner at its first point; a figure that already
      // ends there gets none.
      if (points[at + static_cast<size_t>(count) - 1] != first) vertices.push_back({first.x, first.y, eCornerPoint});
    } else {
      // Too thin a figure becomes a 72-unit strip about its centre.
      if (right - left < RTextView::kSliverHeight) {
        // With left 100 and right 110 the centre is 105, and the strip runs from 69 to 141. Width
        // and height are widened separately, so a long thin line keeps its length.
        const int32_t centre = (left + right) / 2;
        left = centre - RTextView::kSliverHeight / 2;
        right = left + RTextView::kSliverHeight;
      }
      if (bottom - top < RTextView::kSliverHeight) {
        const int32_t centre = (top + bottom) / 2;
        top = centre - RTextView::kSliverHeight / 2;
        bottom = top + RTextView::kSliverHeight;
      }
      vertices.push_back({left, top, eStartPoint});
      vertices.push_back({right, top, eCornerPoint});
      vertices.push_back({right, bottom, eCornerPoint});
      vertices.push_back({left, bottom, eCornerPoint});
    }
    at += static_cast<size_t>(count);
    vertices.push_back({vertices[figure].x, vertices[figure].y, eStopPoint});
  }
  // A path without points leaves the region as it was made.
  if (vertices.empty()) return;
  // The stop point of the last figure becomes the mark that ends the whole polygon.
  vertices.back().fPointType = eFinalPoint;
  ConvertEngineStatus(SCRegionSetPolygon(region, vertices.data(), static_cast<int32_t>(vertices.size())));
}

// The height of a column's text extents; a column without text leaves them at their
// start values (top above bottom) and is empty.
int32_t ExtentHeight(const scRect& extents) {
  // This test also catches the start values, whose difference would not fit in 32 bits. The
  // subtraction below is done in 64 bits and capped for the same reason.
  if (extents.bottom <= extents.top) return 0;
  return static_cast<int32_t>(std::min<int64_t>(int64_t{extents.bottom} - extents.top, INT32_MAX));
}

}  // namespace

// Sizes the column to the view, measures the text, and then either places it vertically or gives
// the column a region that follows the shape and the avoidance paths. The column is recomposed
// only after that choice. False means that the engine refused the size.
bool RTextView::LayoutColumn() {
  RLock lock(gEngineLock);
  m_fLayoutPending = false;
  RTextDocument& document = *GetTextDocument();
  RDataObjectLock data(document.GetTextObject());
  const RRealSize size = GetReferenceSize();
  const int32_t width = static_cast<int32_t>(std::fabs(size.width));
  // The column is shorter than the view by the bottom inset, which m_TextRect adds back below.
  const int32_t height = static_cast<int32_t>(std::fabs(size.height - kTextBottomInset));
  SCColumnClearVertFlex(m_pColumn, nullptr);
  if (SCColumnSetSize(m_pColumn, width, height, nullptr) != 0) return false;
  m_ColumnWidth = width;
  m_fOverflow = false;
  const bool hasAvoidance = m_AvoidancePaths.Count() > 0;
  const bool hasShape = GetFlowShape() != nullptr;
  ConvertEngineStatus(SCColumnClearShape(m_pColumn, nullptr));
  int32_t measured = 0;
  if (!hasAvoidance && !hasShape) {
    int32_t textHeight = 0;
    // Placement 1 is measured with justification 2 and a flexible height. The flex is then cleared
    // and the fixed size set again, because the text is to be placed within that height.
    if (m_VerticalPlacement == 1) {
      ConvertEngineStatus(SCColumnSetVertJust(m_pColumn, 2));
      ConvertEngineStatus(SCColumnSetVertFlex(m_pColumn, nullptr));
      ConvertEngineStatus(SCColumnRecompose(m_pColumn, nullptr));
      textHeight = GetTextHeight();
      ConvertEngineStatus(SCColumnClearVertFlex(m_pColumn, nullptr));
      ConvertEngineStatus(SCColumnSetSize(m_pColumn, width, height, nullptr));
    } else {
      textHeight = GetTextHeight();
    }
    // A negative height is not usable, so the extents are asked for instead. The rectangle starts
    // inside out, which lets ExtentHeight return 0 if the engine finds no text.
    if (textHeight < 0) {
      scRect extents(2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1);
      ConvertEngineStatus(SCColumnGetTextExtents(m_pColumn, extents));
      textHeight = ExtentHeight(extents);
    }
    // Compared with the column height plus the inset, so text exactly as tall as that already
    // counts as overflowing.
    m_fOverflow = textHeight >= height + kTextBottomInset;
    // Overflowing text gives up its placement and is treated like placement 0, with a flexible
    // height.
    if (!m_fOverflow && m_VerticalPlacement != 0) {
      ConvertEngineStatus(SCColumnSetVertJust(m_pColumn, EngineVerticalAlignment(m_VerticalPlacement)));
    } else {
      ConvertEngineStatus(SCColumnSetVertJust(m_pColumn, 2));
      ConvertEngineStatus(SCColumnSetVertFlex(m_pColumn, nullptr));
    }
    m_RegionHeight = kPlainColumnHeight;
    measured = textHeight;
  } else {
    int32_t regionHeight = 0;
    ApplyFlowRegion(width, height, size, hasAvoidance, hasShape, regionHeight);
    m_RegionHeight = regionHeight;
    measured = regionHeight;
  }
  ConvertEngineStatus(SCSpecChanged(RefCountPtr<stSpec>(), 7, nullptr));
  ConvertEngineStatus(SCColumnRecompose(m_pColumn, nullptr));
  m_TextRect = RRealRect(0, 0, static_cast<float>(width), static_cast<float>(height + kTextBottomInset));
  Invalidate(true);
  if (measured > 0) ConvertEngineStatus(SCColumnUpdate(m_pColumn, nullptr));
  return true;
}

// Builds the area open to text: the shape or rectangle, less the avoided outlines, plus a strip
// below for text that does not fit.
void RTextView::ApplyFlowRegion(int32_t width, int32_t height, const RRealSize& size, bool hasAvoidance,
                                bool hasShape, int32_t& regionHeight) {
  // Set before anything can throw, so the caller gets a usable height even when the region fails.
  regionHeight = height;
  try {
    ConvertEngineStatus(SCColumnSetVertFlex(m_pColumn, nullptr));
    ConvertEngineStatus(SCColumnRecompose(m_pColumn, nullptr));
    regionHeight = std::max(GetTextHeight(), height) + kRegionExtraHeight;
    Regions regions;
    scRgn* frame = regions.Make();
    if (hasShape)
      PathToRegion(*m_pFlowShape, GetShapeTransform(R2dTransform(), size), frame);
    else
      ConvertEngineStatus(SCRegionSetRect(frame, scRect(0, 0, width, height)));
    scRgn* avoid = regions.Make();
    scRgn* flow = regions.Make();
    scRgn* work = regions.Make();
    if (hasAvoidance) {
      const RTextDocument& document = *GetTextDocument();
      R2dTransform transform = document.IsActive() ? m_ActivationTransform : GetBoundingRect().GetTransform();
      const RRealPoint translation = transform.GetTranslation();
      // Taking the translation off leaves only the scaling and turning of the outlines. The
      // inverse is used while the document is inactive, the activation transform as it stands
      // while it is active.
      transform.PostTranslate(-translation.x, -translation.y);
      if (!document.IsActive()) transform.Invert();
      const int32_t dx = m_WrapDistance == 1 ? kWrapInsetWide : m_WrapDistance == 2 ? kWrapInsetNarrow : kWrapInsetNormal;
      bool first = true;
      for (RPath* path : m_AvoidancePaths) {
        if (first) {
          PathToRegion(*path, transform, avoid);
          // The wrap distance changes the outline only sideways; the vertical inset is 0.
          ConvertEngineStatus(SCRegionInset(avoid, dx, 0));
          first = false;
          continue;
        }
        // The union is written into avoid, so what has been collected so far is first copied to
        // work and read from there.
        ConvertEngineStatus(SCRegionCopy(work, avoid));
        scRgn* one = regions.Make();
        PathToRegion(*path, transform, one);
        ConvertEngineStatus(SCRegionInset(one, dx, 0));
        ConvertEngineStatus(SCRegionUnion(work, one, avoid));
      }
      // Frame and avoid are intersected, and the exclusive or then removes that common part from
      // the frame. With a frame from 0 to 100 and an outline from 60 to 140, work covers 60 to 100
      // and flow keeps 0 to 60.
      ConvertEngineStatus(SCRegionSect(frame, avoid, work));
      ConvertEngineStatus(SCRegionXor(frame, work, flow));
    } else {
      ConvertEngineStatus(SCRegionCopy(flow, frame));
    }
    ConvertEngineStatus(SCRegionCopy(work, flow));
    // From here frame is reused for the strip under the column. For a height of 1000 and a region
    // height of 1500 it covers 1000 to 1500 at full width.
    ConvertEngineStatus(SCRegionSetRect(frame, scRect(0, height, width, regionHeight)));
    ConvertEngineStatus(SCRegionUnion(frame, work, flow));
    ConvertEngineStatus(SCColumnApplyRegion(m_pColumn, flow, nullptr));
  } catch (...) {
    // The layout goes on with what it has.
  }
}

bool RTextView::UpdateAvoidanceAndLayout() {
  // The view owns the collected paths, so they are deleted before the array is emptied.
  for (RPath* path : m_AvoidancePaths) delete path;
  m_AvoidancePaths.Empty();
  RView* parent = GetParentView();
  if (parent != nullptr && m_WrapMode != kWrapIgnore) {
    // The outlines are asked for against the placement the block has on its panel.
    const bool active = GetTextDocument()->IsActive();
    const RRealVectorRect edited = GetBoundingRect();
    if (active) {
      RRealVectorRect placed = edited;
      placed.SetTransform(placed.GetTransform() * m_ActivationTransform.GetInverse());
      RComponentView::SetBoundingRect(placed);
    }
    try {
      parent->ComputeAvoidancePaths(this, m_AvoidancePaths, R2dTransform(), m_WrapMode == kWrapAll);
    } catch (...) {
      // The text flows around what was collected.
    }
    // Runs after a failure as well, since the catch above lets nothing through; the block would
    // otherwise keep its temporary placement.
    if (active) RComponentView::SetBoundingRect(edited);
  }
  return LayoutColumn();
}

// Returns the id that was set before the call, also when the path data cannot be loaded, in which
// case the old shape stays. The column is not laid out here, so a new shape affects the text at
// the next LayoutColumn.
uint16_t RTextView::SetShape(uint16_t shapeId) {
  const uint16_t previous = m_ShapeId;
  if (shapeId == 0) {
    m_pFlowShape->Undefine();
    m_pOutlineShape->Undefine();
    m_ShapeId = 0;
    return previous;
  }
  RArray<RPoint<int32_t>> flowPoints, outlinePoints;
  RArray<EPathOperator> flowOperators, outlineOperators;
  if (!LoadWarpPathData(kShapePathBase + shapeId, &flowPoints, &flowOperators, &outlinePoints, &outlineOperators)) {
    MessageBeep(0);
    return previous;
  }
  auto define = [](RPath& path, const RArray<EPathOperator>& operators, const RArray<RPoint<int32_t>>& points) {
    std::vector<EPathOperator> ops(operators.Start(), operators.End());
    std::vector<RIntPoint> pts;
    for (const RPoint<int32_t>& p : points) pts.push_back(RIntPoint(p.x, p.y));
    path.Define(ops, pts);
  };
  define(*m_pFlowShape, flowOperators, flowPoints);
  // A shape without an outline of its own is outlined by its flow path.
  if (outlineOperators.Count() > 0)
    define(*m_pOutlineShape, outlineOperators, outlinePoints);
  else
    define(*m_pOutlineShape, flowOperators, flowPoints);
  m_ShapeId = shapeId;
  return previous;
}

// The scale is taken from the outline path even when the flow shape is transformed, which keeps
// the two aligned. Points are scaled before they are flipped: in a path 200 wide shown at 400, x
// 50 becomes 100 and a horizontal flip moves it to 300.
R2dTransform RTextView::GetShapeTransform(const R2dTransform& base, const RRealSize& size) const {
  R2dTransform transform = base;
  if (m_fFlipHorizontal || m_fFlipVertical)
    transform.PreScaleAboutPoint(size.width / 2, size.height / 2, m_fFlipHorizontal ? -1.0f : 1.0f,
                                 m_fFlipVertical ? -1.0f : 1.0f);
  const RRealSize pathSize = m_pOutlineShape->GetPathSize();
  // An undefined or flat path has no size to divide by and is left unscaled.
  if (pathSize.width > 0 && pathSize.height > 0)
    transform.PreScale(size.width / pathSize.width, size.height / pathSize.height);
  return transform;
}

void RTextView::CalculateOutlinePath() {
  RPath& outline = GetOutlinePathStore();
  outline.Undefine();
  // The shape serves as the outline only for a view without a frame or background colour;
  // otherwise the base class works it out.
  if (GetFrameType() != 0 || !GetFlowShape() || HasBackgroundColor()) {
    RComponentView::CalculateOutlinePath();
    return;
  }
  outline.Append(*m_pOutlineShape, GetShapeTransform(GetBoundingRect().GetTransform(), GetReferenceSize()));
}

// Selects all the text for a moment to read its first and last locations. With baselines at 300
// and 900 and a first fontValue2 of 240, placements 0, 3 and 4 give 900, measured from the
// column's origin, and the others give 840, the text alone.
int32_t RTextView::GetTextHeight() {
  RLock lock(gEngineLock);
  RTextDocument& document = *GetTextDocument();
  if (!document.GetSelection()) return 0;
  SelectionSaver saver(document);
  document.SelectAllText();
  scTextLocation mark, point;
  ConvertEngineStatus(SCSelectionGetLocations(document.GetSelection(), mark, point));
  if (m_VerticalPlacement == 0 || m_VerticalPlacement == 3 || m_VerticalPlacement == 4) return point.lineBaseline;
  return point.lineBaseline - mark.lineBaseline + mark.fontValue2;
}

float RTextView::GetScrollOverflow() {
  RLock lock(gEngineLock);
  scRect extents(2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1);
  ConvertEngineStatus(SCColumnGetTextExtents(m_pColumn, extents));
  const float d = static_cast<float>(ExtentHeight(extents)) - GetReferenceSize().height;
  // Zero or a negative value means that the text fits, and tells how much room is left.
  if (d <= 0) return d;
  RTextDocument& document = *GetTextDocument();
  SelectionSaver saver(document);
  document.SelectAllText();
  scTextLocation mark, point;
  ConvertEngineStatus(SCSelectionGetLocations(document.GetSelection(), mark, point));
  // Half of the last location's fontValue2 is added: extents of 1500 in a height of 1200, with a
  // value of 240, give 420.
  return d + static_cast<float>(point.fontValue2 / 2);
}

bool RTextView::UpdateOverflow(bool overflow) {
  RLock lock(gEngineLock);
  if (overflow == m_fOverflow) return false;
  // The overflow state is dropped only when the text is now shorter than the view. True tells the
  // caller that a new layout was made.
  if (!overflow && GetTextHeight() >= GetReferenceSize().height) return false;
  LayoutColumn();
  return true;
}

// Scrolls vertically only: the x of the offset is ignored. The y is held between 0 and the hidden
// height plus kScrollExtra, and text shorter than the view goes back to 0.
bool RTextView::ScrollTo(const RRealPoint& offset, bool updateNow) {
  if (!GetTextDocument()->IsActive() || !m_fScrollMode) return false;
  RLock lock(gEngineLock);
  const float textHeight = static_cast<float>(GetTextHeight());
  const float reference = GetReferenceSize().height;
  float y = offset.y;
  if (textHeight < reference)
    y = 0;
  else
    y = std::max(0.0f, std::min(y, textHeight - reference + kScrollExtra));
  const RRealPoint next(0, y);
  // A change too small to see causes no repaint and reports false.
  if (std::fabs(next.x - m_ScrollOffset.x) < 0.01f && std::fabs(next.y - m_ScrollOffset.y) < 0.01f) return false;
  m_ScrollOffset = next;
  Invalidate(true);
  if (updateNow)
    if (HWND window = GetViewWindow()) UpdateWindow(window);
  return true;
}

bool RTextView::ScrollRectIntoView(const RIntRect& rect, bool updateNow, bool showInPane) {
  if (showInPane)
    if (auto* pane = dynamic_cast<RPaneView*>(GetParentView()))
      pane->RectInView(RRealRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                                 static_cast<float>(rect.right), static_cast<float>(rect.bottom)));
  if (!GetTextDocument()->IsActive() || !m_fScrollMode) return false;
  RLock lock(gEngineLock);
  const RRealSize size = GetReferenceSize();
  const int32_t bandTop = static_cast<int32_t>(std::lround(m_ScrollOffset.y));
  const int32_t bandBottom = bandTop + static_cast<int32_t>(std::lround(size.height));
  // The smallest move that shows the rectangle is chosen. With a band from 100 to 500, a rectangle
  // from 520 to 560 gives a top of 160. One that reaches below the band but is at least as tall as
  // it does not move the view.
  int32_t top = bandTop;
  if (rect.top < bandTop)
    top = rect.top;
  else if (rect.bottom > bandBottom && rect.bottom - rect.top < bandBottom - bandTop)
    top = rect.bottom - (bandBottom - bandTop);
  // The region is laid out again before scrolling when the rectangle comes close to its end.
  if (rect.bottom + kRelayoutMargin > m_RegionHeight) LayoutColumn();
  return ScrollTo(RRealPoint(0, static_cast<float>(top)), updateNow);
}

void RTextView::BringLocationIntoView(const scTextLocation& location, bool updateNow, bool showInPane) {
  // The caret becomes a rectangle one unit wide that stands on the baseline and rises by
  // fontValue2.
  const RIntRect caret(location.x, location.lineBaseline - location.fontValue2, location.x + 1, location.lineBaseline);
  ScrollRectIntoView(caret, updateNow, showInPane);
}
