/*
 * Lays out a banner panel around its headline: the headline's bounding rectangle plus the margins
 * gives the panel length, and the panel rectangle in turn gives the frame, the printable rectangle
 * and the sheet grid. Loading, configuration changes and view updates all go through LayoutBanner,
 * which must resize the headline before it asks for the panel rectangle. Sums are done with width
 * meaning along the banner and height across it. The Orient functions convert to panel axes and
 * back with the same call, since swapping two axes twice restores them.
 */
#include "RBannerPanel.h"

#include <algorithm>
#include <cmath>

#include "CommandIds.h"
#include "R2dTransform.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBannerPanelView.h"
#include "RChunkStorage.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "RDrawingSurface.h"
#include "RHeadlineInterface.h"
#include "RPrinter.h"
#include "RProject.h"
#include "RProjectDocument.h"
#include "RSetBannerConfigurationAction.h"
#include "RSolidColor.h"
#include "RWaitCursor.h"

namespace {

constexpr YChunkTag kBannerConfigurationTag = MakeChunkTag("BCFG");
// Slack for ShiftComponents, whose float edges may miss the end of the banner by a rounding error.
constexpr float kFlushTolerance = 0.01f;
constexpr uint32_t kHeadlineInterface = 70;

// Holds the one editor shared by all banner panels. Being a function-local static, it is
// constructed on first use, so SetLengthEditor works even during static initialization. It starts
// empty, and OnEditBannerLength then does nothing.
RBannerPanel::YLengthEditor& LengthEditor() {
  static RBannerPanel::YLengthEditor editor;
  return editor;
}

RComponentManager* GetComponentManager() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr ? globals->m_pComponentManager : nullptr;
}

// Used both when the headline is created and when its visibility is toggled, so that replacing the
// attributes keeps the id by which it is found and the lock that makes ShiftComponents pass it
// over.
RComponentAttributes BannerHeadlineAttributes() {
  RComponentAttributes attributes;
  attributes.SetUniqueId(RBannerPanel::kHeadlineUniqueId);
  attributes.SetLocked(true);
  attributes.SetCanChangeLockState(false);
  return attributes;
}

// The caller owns the result and must delete it. An answer of another type is deleted here,
// because the caller would only see null and could not release it.
RHeadlineInterface* HeadlineInterfaceOf(RComponentDocument& component) {
  auto* view = dynamic_cast<RComponentView*>(component.GetActiveView());
  if (view == nullptr) return nullptr;
  RInterface* answer = view->GetInterface(kHeadlineInterface);
  auto* headline = dynamic_cast<RHeadlineInterface*>(answer);
  if (headline == nullptr) delete answer;
  return headline;
}

// Sheets needed for `length` of `sheet` each; one for an empty sheet or length.
int32_t SheetsFor(float length, float sheet) {
  // Written as negated comparisons so that a NaN also ends up as one sheet, and no division by
  // zero can follow.
  if (!(sheet > 0.0f) || !(length > 0.0f)) return 1;
  // A started sheet counts as a whole one: 25000 over 10000 is 2.5 and gives 3, while 20000 gives
  // exactly 2. Clamping happens before the cast, as a double too large for int32_t must not be
  // converted.
  const double sheets = std::ceil(static_cast<double>(length) / sheet);
  return static_cast<int32_t>(std::clamp(sheets, 1.0, static_cast<double>(RBannerConfiguration::kMaxSheets)));
}

}  // namespace

RCommandMap<RBannerPanel, RPanel> RBannerPanel::m_CommandMap(&RBannerPanel::BuildCommandMap);

void RBannerPanel::BuildCommandMap(RCommandMap<RBannerPanel, RPanel>& map) {
  map.AddHandler(kCmdEditBannerLength, &RBannerPanel::OnEditBannerLength);
}

void RBannerPanel::SetLengthEditor(YLengthEditor editor) { LengthEditor() = std::move(editor); }

// The view's parent is the document's first view, or null when it has none yet. The headline is
// not created here: its size and type come from functions that are pure virtual until the derived
// constructor runs.
RBannerPanel::RBannerPanel(uint16_t index, RPrinter*, RProject* project, RProjectDocument* document, bool)
    : RPanel(project) {
  RDocument* frameworkDocument = document->GetRDocument();
  RView* parent = frameworkDocument != nullptr && frameworkDocument->GetNumViews() > 0
                      ? *frameworkDocument->GetViewCollectionStart()
                      : nullptr;
  SetPanelView(new RBannerPanelView(this, frameworkDocument, parent));
  Initialize(index);
}

// Creates the headline in its own body, where the Orient functions and GetHeadlineType already
// resolve to this class.
RHorizontalBannerPanel::RHorizontalBannerPanel(uint16_t index, RPrinter* printer, RProject* project,
                                               RProjectDocument* document, bool loading)
    : RBannerPanel(index, printer, project, document, loading) {
  CreateInitialHeadline(loading);
}

RVerticalBannerPanel::RVerticalBannerPanel(uint16_t index, RPrinter* printer, RProject* project,
                                           RProjectDocument* document, bool loading)
    : RBannerPanel(index, printer, project, document, loading) {
  CreateInitialHeadline(loading);
}

RCommandMapBase* RBannerPanel::GetRCommandMap() { return &m_CommandMap; }

RRealRect RBannerPanel::GetProjectPrintableArea() const { return RRealRect(GetProject()->GetPrintableArea()); }

// Width is the printable length of one sheet along the banner and height its extent across,
// whichever way the banner runs.
RRealSize RBannerPanel::GetOrientedPrintableSize() const {
  const RRealRect area = GetProjectPrintableArea();
  return OrientSize(RRealSize(area.Width(), area.Height()));
}

// A panel being loaded gets its headline from storage, so a new one here would be a second one
// with the same unique id. Otherwise the headline fills the minimum number of sheets less both
// margins: 3 sheets of 10000 with margins of 500 give 29000. Margins wider than the sheets give 0,
// not a negative length.
void RBannerPanel::CreateInitialHeadline(bool loading) {
  if (loading) return;
  const float length = std::max(0.0f, static_cast<float>(m_Configuration.minimumLength) *
                                              GetOrientedPrintableSize().width -
                                          (m_Configuration.firstMargin + m_Configuration.secondMargin));
  const RRealSize size = OrientSize(RRealSize(length, m_Configuration.objectHeight));
  CreateBannerHeadline(RRealRect(0, 0, size.width, size.height));
}

// Does nothing without a component manager or document. The headline interface is optional: if the
// component offers none, the headline is still added, with its default orientation and
// justification.
void RBannerPanel::CreateBannerHeadline(const RRealRect& rect) {
  RComponentManager* manager = GetComponentManager();
  RDocument* document = GetPanelView()->GetRDocument();
  if (manager == nullptr || document == nullptr) return;
  RComponentDocument* headline = manager->CreateNewComponent(GetHeadlineType(), document, GetPanelView(),
                                                             BannerHeadlineAttributes(), RRealVectorRect(rect), false);
  if (headline == nullptr) return;
  if (RHeadlineInterface* headlineInterface = HeadlineInterfaceOf(*headline)) {
    headlineInterface->SetOrientation(GetHeadlineOrientation());
    headlineInterface->SetJustification(GetHeadlineJustification());
    // Orientation and justification are committed before the headline joins the document.
    headlineInterface->CommitAttributes();
    delete headlineInterface;
  }
  document->AddComponent(headline);
}

// Finds the headline's document component by its id, null when there is none;
// GetBannerHeadlineView finds the view of it in this panel, which is what layout measures and
// moves.
RComponentDocument* RBannerPanel::GetBannerHeadline() const {
  RDocument* document = GetPanelView()->GetRDocument();
  return document != nullptr ? document->GetComponentWithUniqueId(kHeadlineUniqueId) : nullptr;
}

RComponentView* RBannerPanel::GetBannerHeadlineView() const {
  return GetPanelView()->GetComponentViewWithUniqueId(kHeadlineUniqueId);
}

// The flag is ignored, so scaled and unscaled rectangles are the same.
RIntRect RBannerPanel::GetPanelRect(bool) const {
  RComponentView* headline = GetBannerHeadlineView();
  // Without a headline the banner is one printable area, standing at the origin as
  // every panel rectangle does: the frame is placed from it.
  if (headline == nullptr) {
    const RIntRect area = GetProject()->GetPrintableArea();
    return RIntRect(0, 0, area.Width(), area.Height());
  }
  // The length comes from the headline as it now stands, not from the configured sheet count, so
  // the result changes as soon as the headline is resized. Across the banner only the configured
  // height in sheets counts.
  const float length = OrientSize(headline->GetBoundingRect().GetTransformedSize()).width;
  const RRealSize size =
      OrientSize(RRealSize(length + m_Configuration.firstMargin + m_Configuration.secondMargin,
                           static_cast<float>(m_Configuration.heightInSheets) * GetOrientedPrintableSize().height));
  return RIntRect(0, 0, RoundToLong(size.width), RoundToLong(size.height));
}

// Counts in panel axes, not banner axes, so width is the number of sheets side by side for both
// kinds of banner.
RIntSize RBannerPanel::GetTileCount() const {
  const RIntRect panel = GetScaledPanelRect();
  const RRealRect area = GetProjectPrintableArea();
  return RIntSize(SheetsFor(static_cast<float>(panel.Width()), area.Width()),
                  SheetsFor(static_cast<float>(panel.Height()), area.Height()));
}

// Tiles are numbered row by row from the top left: with 3 across, index 4 is column 1 of row 1.
// The tile count is at least one, so the division is always defined.
RIntPoint RBannerPanel::GetTilePosition(int32_t index) const {
  const int32_t across = GetTileCount().width;
  return RIntPoint(index % across, index / across);
}

uint16_t RBannerPanel::GetMaxItemCount() const {
  RIntSize tiles = GetTileCount();
  // A custom length can only raise the count along the banner. With 3 by 1 tiles, a custom length
  // of 5 and an orientation other than 0, the result is 5. The reference makes the change land in
  // the tiles multiplied below.
  if (m_Configuration.customLengthFlag != 0) {
    int32_t& along = GetProject()->GetOrientation() == 0 ? tiles.height : tiles.width;
    along = std::max(along, m_Configuration.customLength);
  }
  // Multiplied in 64 bits and capped at 65535, so that a large grid neither overflows nor wraps in
  // the 16-bit result.
  const int64_t count = static_cast<int64_t>(tiles.width) * tiles.height;
  return static_cast<uint16_t>(std::min<int64_t>(count, UINT16_MAX));
}

// Splits a single printable area into a grid with one cell per sheet. Integer division drops the
// remainder: a width of 1000 over 3 tiles gives cells of 333, the last ending at 999.
RIntRect RBannerPanel::GetItemRect(int32_t index) const {
  const RIntSize tiles = GetTileCount();
  const RIntRect area = GetProject()->GetPrintableArea();
  const RIntSize cell(area.Width() / tiles.width, area.Height() / tiles.height);
  const RIntPoint tile = GetTilePosition(index);
  const RIntPoint origin(cell.width * tile.x, cell.height * tile.y);
  return RIntRect(origin.x, origin.y, origin.x + cell.width, origin.y + cell.height);
}

// A banner is laid out at full size whatever rectangle it should fit, so the arguments have no
// influence.
void RBannerPanel::CalculateScale(float, const RIntRect&, const RIntRect&, RIntRectList&) {
  SetScale(RRealSize(1.0f, 1.0f));
}

void RBannerPanel::SetBannerConfiguration(const RBannerConfiguration& config, bool adjustComponents) {
  // Must be taken before the new configuration is stored, since GetPanelRect reads margins and
  // height from it and ShiftComponents needs the former length.
  const RIntRect old = GetPanelRect(true);
  m_Configuration = config;
  LayoutBanner(RIntRect(0, 0, old.Width(), old.Height()), adjustComponents);
  // The base version is called on purpose: the one of this class would run LayoutBanner a second
  // time.
  RPanel::UpdateView();
  SetItemCount(1);
}

int32_t RBannerPanel::GetPaperLengthInInches() const {
  const RPrinter* printer = GetProject()->GetDocument()->GetPrinter();
  const RRect<long> paper = printer->GetPaperArea();
  long length = 0;
  if (printer->GetOrientation() == 0)
    length = paper.Height();
  else if (printer->GetOrientation() == 1)
    length = paper.Width();
  // Paper is measured in units of 1440 to the inch, and the cast drops any fraction: 15840 gives
  // 11, and so does 16000.
  return static_cast<int32_t>(static_cast<double>(length) / 1440.0);
}

void RBannerPanel::LayoutBanner(const RIntRect& oldPanelRect, bool adjustComponents) {
  RWaitCursor wait;
  RComponentView* headline = GetBannerHeadlineView();
  if (headline == nullptr) return;
  const RIntRect printable = GetPrintableRect();
  // Decided before SetPrintableRect below overwrites the old value. An empty printable rectangle
  // means there is no earlier layout to shift components from.
  const bool adjust = adjustComponents && printable.left < printable.right && printable.top < printable.bottom;
  const RBannerConfiguration& config = m_Configuration;
  // The text's proportions are kept at the configured object height: data of 4000 by 1000 at an
  // object height of 2000 gives a natural length of 8000.
  const RRealSize natural = OrientSize(headline->GetComponentDocument()->GetDataSize());
  // A headline without extent across has no natural length.
  float naturalLength = natural.height > 0.0f ? natural.width * config.objectHeight / natural.height : 0.0f;
  int32_t sheets = config.minimumLength;
  // With a custom length the text no longer has a say: its natural length is zeroed, so the
  // maximum below comes from the sheet count alone and the headline may be squeezed.
  if (config.customLengthFlag == 1) {
    sheets = config.customLength;
    naturalLength = 0.0f;
  }
  const RRealSize paper = GetOrientedPrintableSize();
  // The longer of text and sheets wins. Two sheets of 10000 with margins of 500 ask for 19000, so
  // a natural length of 8000 is stretched to that, while one of 25000 stays.
  const float length = std::max({naturalLength,
                                 static_cast<float>(sheets) * paper.width - (config.firstMargin + config.secondMargin),
                                 0.0f});
  headline->Resize(OrientSize(RRealSize(length, config.objectHeight)));
  // Read after the resize, because the offset is relative to where the headline now stands. It
  // puts the start at the first margin and centres the headline across: with a band of 8000, an
  // object height of 2000 and a corner at 0, it moves by 4000 - 1000 = 3000.
  const RRealPoint corner = OrientPoint(headline->GetBoundingRect().m_TopLeft);
  headline->Offset(OrientSize(RRealSize(config.firstMargin - corner.x,
                                        static_cast<float>(config.heightInSheets) * paper.height / 2 -
                                            (config.objectHeight / 2 + corner.y))),
                   true);
  const RIntRect area = GetProject()->GetPrintableArea();
  // Only valid now that the headline has its final size. The frame starts at the printable area's
  // corner, and the printable rectangle adds that inset on both sides: an inset of 300 and a frame
  // of 30000 give 30600.
  RIntRect frame = GetPanelRect(true);
  frame.Offset(RIntPoint(area.left, area.top));
  SetFrameRect(frame);
  SetPrintableRect(RIntRect(0, 0, frame.Width() + 2 * area.left, frame.Height() + 2 * area.top));
  SetItemCount(1);
  if (adjust) {
    const RIntRect now = GetPanelRect(true);
    ShiftComponents(OrientSize(RRealSize(static_cast<float>(oldPanelRect.Width()),
                                         static_cast<float>(oldPanelRect.Height()))),
                    OrientSize(RRealSize(static_cast<float>(now.Width()), static_cast<float>(now.Height()))));
  }
}

// Moves components along the banner so that each keeps its share of the free length before and
// after it. Sizes and positions across stay as they are.
void RBannerPanel::ShiftComponents(const RRealSize& oldSize, const RRealSize& newSize) {
  RPanelView* view = GetPanelView();
  for (auto it = view->GetViewCollectionStart(); it != view->GetViewCollectionEnd(); ++it) {
    RComponentView* component = *it;
    // A locked component (the banner headline) counts as not movable.
    const RComponentAttributes& attributes = component->GetComponentAttributes();
    if (!attributes.IsMovable() || attributes.IsLocked()) continue;
    const RRealRect r = OrientRect(component->GetBoundingRect().GetBoundingRect());
    const float width = r.right - r.left;
    const float after = oldSize.width - r.right;
    const float freeLength = oldSize.width - width;
    float newLeft;
    // Flush components are handled first so that they stay exactly at the end, and free of the
    // division. Otherwise the left edge scales with the free length: a component 1000 wide at
    // 2000, in a banner growing from 9000 to 17000, goes to 2000 * 16000 / 8000 = 4000.
    if (std::fabs(after) < kFlushTolerance)
      newLeft = newSize.width - width;
    else if (std::fabs(freeLength) < kFlushTolerance)
      newLeft = r.left;  // as long as the banner: no free length to share out
    else
      newLeft = r.left * (newSize.width - width) / freeLength;
    component->Offset(OrientSize(RRealSize(newLeft - r.left, 0.0f)), true);
  }
}

// The base class lays out first, then its frame and printable rectangle are replaced by the same
// values LayoutBanner sets. Every item sits at the corner of the printable area, as the banner is
// one continuous strip.
void RBannerPanel::CalculateLayout(RPrinter* printer, const RIntRect& panelRect, const RIntRect& fitRect) {
  RPanel::CalculateLayout(printer, panelRect, fitRect);
  const RIntRect area = GetProject()->GetPrintableArea();
  RIntRect frame = GetPanelRect(true);
  frame.Offset(RIntPoint(area.left, area.top));
  SetFrameRect(frame);
  SetPrintableRect(RIntRect(0, 0, frame.Width() + 2 * area.left, frame.Height() + 2 * area.top));
  for (int32_t i = 0; i < GetItemPositions().Count(); ++i) SetItemPosition(i, RIntPoint(area.left, area.top));
}

void RBannerPanel::RenderOutlineOnScreen(RDrawingSurface& surface, const R2dTransform& transform,
                                         const RIntRect& rect) {
  RPanel::RenderOutlineOnScreen(surface, transform, rect);
  // The sheet boundaries are a guide for the screen and must not appear on paper.
  if (surface.IsPrinting()) return;
  const RIntSize tiles = GetTileCount();
  const RIntRect frame = GetFrameRect();
  const RRealRect area = GetProjectPrintableArea();
  const float frameWidth = static_cast<float>(frame.Width());
  const float frameHeight = static_cast<float>(frame.Height());
  surface.RestoreDefaults();
  surface.SetForegroundMode(kNormal);
  surface.SetPenStyle(kDotPen);
  // Starts at 1 because only inner boundaries are drawn: 3 tiles across give two lines, at one and
  // two sheet widths.
  for (int32_t i = 1; i < tiles.width; ++i) {
    const float x = area.Width() * static_cast<float>(i);
    surface.MoveTo(RRealPoint(x, 0.0f), transform);
    surface.LineTo(RRealPoint(x, frameHeight), transform);
  }
  for (int32_t j = 1; j < tiles.height; ++j) {
    const float y = area.Height() * static_cast<float>(j);
    const RRealPoint from = RRealPoint(0.0f, y) * transform;
    const RRealPoint to = RRealPoint(frameWidth, y) * transform;
    surface.MoveTo(RIntPoint(RoundToLong(from.x), RoundToLong(from.y)));
    surface.LineTo(RIntPoint(RoundToLong(to.x), RoundToLong(to.y)));
  }
}

// Leaves the configuration as it is when the chunk is absent. After a read, the selected chunk and
// position are put back, also when reading throws, so that the caller can go on from where it was.
void RBannerPanel::ReadBannerConfiguration(RChunkStorage& storage) {
  const YStreamPosition position = storage.GetPosition();
  RChunkStorage::RChunk* selected = storage.GetSelectedChunk();
  if (storage.Start(kBannerConfigurationTag, true).AtEnd()) return;
  try {
    m_Configuration.Read(storage);
  } catch (...) {
    storage.SetSelectedChunk(selected);
    storage.SeekAbsolute(position);
    throw;
  }
  storage.SetSelectedChunk(selected);
  storage.SeekAbsolute(position);
}

void RBannerPanel::Read(RChunkStorage& storage, EReadReason reason, int32_t readOption) {
  ReadBannerConfiguration(storage);
  RPanel::Read(storage, reason, readOption);
  // Needs both the configuration and the panel contents read above. Components are not shifted,
  // because their stored positions already fit the stored banner.
  LayoutBanner(GetPanelRect(true), false);
}

// The configuration goes into a chunk of its own after the base data; selecting the parent again
// keeps later chunks from nesting inside it.
void RBannerPanel::Write(RChunkStorage& storage) {
  RPanel::Write(storage);
  storage.AddChunk(kBannerConfigurationTag);
  m_Configuration.Write(storage);
  storage.SelectParentChunk();
}

void RBannerPanel::ReadExtraData(RChunkStorage& storage, EReadReason reason, int32_t readOption) {
  RPanel::ReadExtraData(storage, reason, readOption);
  ReadBannerConfiguration(storage);
}

void RBannerPanel::UpdateView() {
  // Measured before the layout, so that if the headline's text has changed its length, the other
  // components are shifted from the old length to the new one.
  const RIntRect panel = GetPanelRect(true);
  LayoutBanner(RIntRect(0, 0, panel.Width(), panel.Height()), true);
  RPanel::UpdateView();
  SetItemCount(1);
}

void RBannerPanel::ToggleBannerVisible() {
  RComponentDocument* headline = GetBannerHeadline();
  if (headline == nullptr) return;
  // Fetched before the flag is flipped, so a headline without the interface leaves the visible
  // state unchanged.
  RHeadlineInterface* headlineInterface = HeadlineInterfaceOf(*headline);
  if (headlineInterface == nullptr) return;
  RComponentAttributes attributes = BannerHeadlineAttributes();
  m_fBannerVisible = !m_fBannerVisible;
  // Hiding keeps the component and its place in the layout: it only gets the default colour as
  // fill and can no longer be selected.
  RColor fill;
  if (m_fBannerVisible) fill = RColor(RSolidColor(kBlack));
  attributes.SetSelectable(m_fBannerVisible);
  headline->SetComponentAttributes(attributes);
  headlineInterface->SetFillColor(fill);
  headlineInterface->CommitAttributes();
  delete headlineInterface;
  UpdateView();
}

void RBannerPanel::OnEditBannerLength() {
  const YLengthEditor& editor = LengthEditor();
  if (!editor) return;
  // The editor works on a copy, so cancelling leaves the panel untouched. A confirmed copy goes
  // through the document as an action and is not assigned here.
  RBannerConfiguration edited = m_Configuration;
  if (!editor(*this, edited)) return;
  GetPanelView()->GetRDocument()->SendAction(new RSetBannerConfigurationAction(this, edited));
}
