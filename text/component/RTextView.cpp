/*
 * Keeps a text block's engine column in step with its document, its rectangle on the panel and its
 * stored settings. The constructor creates the column and attaches it to the document; a later
 * change of rectangle or shape leads to a new layout through UpdateAvoidanceAndLayout. Activation
 * turns a rotated block upright for editing and deactivation turns it back, with
 * m_ActivationTransform holding the difference in between. Read and Write must agree on the
 * chunk's field order and widths. The destructor detaches the document before it deletes the
 * column.
 */
#include "RTextView.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "RSelectedChunkScope.h"
#include "TextEngine.h"
#include "ConvertEngineStatus.h"
#include "FrameworkErrors.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCaret.h"
#include "RChunkStorage.h"
#include "RComponentActions.h"
#include "RTextDocument.h"
#include "TextGlobals.h"
#include "win/system.h"

namespace {

constexpr YChunkTag kTextViewTag = MakeChunkTag("TVie");
constexpr uint32_t kFlagBackground = 0x1, kFlagFrame = 0x2, kFlagFlipH = 0x4, kFlagFlipV = 0x8;
constexpr uint32_t kFlagWrapWide = 0x100, kFlagWrapNarrow = 0x200;
constexpr uint32_t kReservedBytes = 64;

// Writes the low `bytes` bytes of the value, lowest first, whatever the machine's byte order:
// 0x0102 in two bytes goes out as 02 01. The local array limits `bytes` to 4.
void Put(RArchive& archive, uint32_t value, int bytes) {
  uint8_t b[4];
  for (int i = 0; i < bytes; ++i) b[i] = static_cast<uint8_t>(value >> (8 * i));
  archive.Write(static_cast<YStreamLength>(bytes), b);
}

uint32_t Get(RArchive& archive, int bytes) {
  uint8_t b[4] = {};
  archive.Read(static_cast<YStreamLength>(bytes), b);
  uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint32_t>(b[i]) << (8 * i);
  return value;
}

}  // namespace

RTextView::RTextView(const RVectorRect<float>& rect, RComponentDocument* document, RView* parent)
    : RComponentView(rect, document, parent), m_FrameColor(RSolidColor(kBlack)) {
  RLock lock(gEngineLock);
  const RRealSize size = GetReferenceSize();
  EnableRenderCache(false);
  if (SCColumnNew(this, m_pColumn, static_cast<int32_t>(size.width), static_cast<int32_t>(size.height)) != 0)
    throw YException(kErrMemory);
  try {
    // A new block may grow to its parent's size to hold its first text.
    const RRealSize room = parent != nullptr ? parent->GetReferenceSize() : size;
    const RRealSize largest(std::max(size.width, room.width), std::max(size.height, room.height));
    // Stored text is laid out once its view has read its placement and shape.
    const bool stored = GetTextDocument()->HasStoredText() && GetTextDocument()->GetColumn() == nullptr;
    // Attaching returns the size the text needs, given the largest size the block may take. A
    // height of zero means no growth is wanted.
    const RIntSize needed = GetTextDocument()->AttachColumn(
        m_pColumn, RIntSize(static_cast<int32_t>(largest.width), static_cast<int32_t>(largest.height)));
    m_pFlowShape = std::make_unique<RPath>();
    m_pOutlineShape = std::make_unique<RPath>();
    if (stored)
      m_fLayoutPending = true;
    else if (!LayoutColumn())
      throw YException(kErrMemory);
    if (needed.height > 0)
      GrowToHold(RRealSize(std::min(largest.width, static_cast<float>(needed.width)),
                           std::min(largest.height, static_cast<float>(needed.height))));
  } catch (...) {
    // A constructor that throws never runs its destructor, so the column is taken back from the
    // document and deleted here. Without the detaching, the document would keep a pointer to a
    // deleted column.
    if (GetTextDocument()->GetColumn() == m_pColumn) {
      GetTextDocument()->GetTextObject().SetColumn(nullptr);
      GetTextDocument()->SetSelection(nullptr);
    }
    SCColumnDelete(m_pColumn, nullptr);
    throw;
  }
}

// Larger about the same middle, moved back inside the parent where it would stick out.
void RTextView::GrowToHold(const RRealSize& size) {
  RRealVectorRect rect = GetBoundingRect();
  const RRealSize old = rect.GetUntransformedSize();
  const RRealSize grown(std::max(old.width, size.width), std::max(old.height, size.height));
  // Each side grows on its own and neither shrinks; a block that is already large enough is left
  // alone, without a new layout.
  if (grown.width <= old.width && grown.height <= old.height) return;
  rect.SetUntransformedSize(grown);
  rect.Offset(RRealPoint((old.width - grown.width) * 0.5f, (old.height - grown.height) * 0.5f));
  if (RView* parent = GetParentView()) {
    const RRealSize room = parent->GetReferenceSize();
    const RRealRect placed = rect.GetBoundingRect();
    // Right and bottom are corrected first, left and top last, so a block larger than its parent
    // ends up at the parent's origin. For example, a block from 200 to 260 grown to 160 wide spans
    // 150 to 310; in a parent 300 wide, dx is -10 and it lands on 140 to 300.
    const float dx = placed.right > room.width ? room.width - placed.right : 0.0f;
    const float dy = placed.bottom > room.height ? room.height - placed.bottom : 0.0f;
    rect.Offset(RRealPoint(dx, dy));
    const RRealRect moved = rect.GetBoundingRect();
    rect.Offset(RRealPoint(moved.left < 0.0f ? -moved.left : 0.0f, moved.top < 0.0f ? -moved.top : 0.0f));
  }
  SetBoundingRect(rect);
}

RTextView::~RTextView() {
  RLock lock(gEngineLock);
  for (RPath* path : m_AvoidancePaths) delete path;
  m_AvoidancePaths.Empty();
  // The document forgets a column (and its selection) that goes away.
  RTextDocument* document = GetTextDocument();
  if (document && document->GetColumn() == m_pColumn) {
    document->GetTextObject().SetColumn(nullptr);
    document->SetSelection(nullptr);
  }
  SCColumnDelete(m_pColumn, nullptr);
  // The caret may still refer to this view, so it is told to forget it before the object is gone.
  if (RApplicationGlobals* globals = RApplication::GetApplicationGlobals())
    if (globals->m_pCaret) globals->m_pCaret->ForgetView(this);
}

RTextDocument* RTextView::GetTextDocument() const { return static_cast<RTextDocument*>(GetComponentDocument()); }

bool RTextView::GetBlockBackground(RColor& colour) const {
  colour = m_BackgroundColor;
  return m_fHasBackground;
}

bool RTextView::GetBlockFrameColor(RColor& colour) const {
  colour = m_FrameColor;
  return m_fHasFrameColor;
}

const RPath* RTextView::GetFlowShape() const {
  return m_pFlowShape && m_pFlowShape->IsDefined() ? m_pFlowShape.get() : nullptr;
}

const RPath* RTextView::GetOutlineShape() const {
  return m_pOutlineShape && m_pOutlineShape->IsDefined() ? m_pOutlineShape.get() : nullptr;
}

RAction* RTextView::CreateScriptAction(const RMBCString&, RScript&) { return nullptr; }

void RTextView::OnXSetKeyFocus() {
  RComponentView::OnXSetKeyFocus();
  if (RApplicationGlobals* globals = RApplication::GetApplicationGlobals())
    if (globals->m_pCaret) globals->m_pCaret->SetCaretOwner(this);
  RLock lock(gEngineLock);
  // Ends the selection change that OnXKillKeyFocus begins, so the two handlers work as a pair.
  GetTextDocument()->GetSelectionRecord().EndChange();
}

void RTextView::OnXKillKeyFocus() {
  {
    // The inner scope releases the engine lock before the base class and the caret are called.
    RLock lock(gEngineLock);
    GetTextDocument()->GetSelectionRecord().BeginChange(true);
  }
  RComponentView::OnXKillKeyFocus();
  // The caret is given up only if this view still owns it; another view may already have taken it
  // over.
  if (RApplicationGlobals* globals = RApplication::GetApplicationGlobals())
    if (globals->m_pCaret && globals->m_pCaret->GetCaretOwner() == this) globals->m_pCaret->SetCaretOwner(nullptr);
}

void RTextView::OnXActivate(bool active) {
  RComponentView::OnXActivate(active);
  RDataObjectLock data(GetTextDocument()->GetTextObject());
}

// Kind 1 flows the text anew around the other components. Kind 2 runs an empty begin and end of a
// change on the selection record, leaving the selection itself alone. Other kinds do nothing.
void RTextView::OnXUpdateView(int32_t kind, int32_t) {
  if (kind == 1) UpdateAvoidanceAndLayout();
  if (kind == 2) {
    RLock lock(gEngineLock);
    RTextSelection& record = GetTextDocument()->GetSelectionRecord();
    record.BeginChange(true);
    record.EndChange();
  }
}

void RTextView::OnEditComponent(EActivationMethod, const RRealPoint&) {
  try {
    GetTextDocument()->SendAction(new RActivateComponentAction(GetParentView(), this));
  } catch (...) {
    // A block that cannot be opened for editing beeps and stays as it was.
    MessageBeep(0);
  }
}

void RTextView::InvalidateGrownExtent() {
  RView* parent = GetParentView();
  if (!parent) return;
  RRealSize leftTop, rightBottom;
  GetFrame().GetInset(leftTop, rightBottom);
  R2dTransform toLocal;
  GetViewTransform(toLocal, true);
  toLocal.Invert();
  // Four device pixels become a distance in local units. Subtracting the transformed origin
  // cancels the translation, and the absolute values below cover rotations and flips that turn a
  // component negative. At a quarter pixel per unit the margin is 16 units.
  const RRealPoint pixels = RRealPoint(4, 4) * toLocal - RRealPoint(0, 0) * toLocal;
  RRealRect extent = GetFullSoftEffectsBoundingRect();
  const float dx = leftTop.width + rightBottom.width + std::fabs(pixels.x);
  const float dy = leftTop.height + rightBottom.height + std::fabs(pixels.y);
  extent = RRealRect(extent.left - dx, extent.top - dy, extent.right + dx, extent.bottom + dy);
  parent->InvalidateVectorRect(RRealVectorRect(extent), true);
}

void RTextView::ActivateComponent() {
  // Stored text may not have been laid out yet, and the selection work below needs a column that
  // has been.
  LayOutIfPending();
  Invalidate(true);
  RComponentView::ActivateComponent();
  // Edited upright: the rotated block maps onto a rectangle of its size about its centre.
  RRealVectorRect rect = GetBoundingRect();
  const RRealPoint centre = rect.GetCenterPoint();
  const RRealSize size = rect.GetUntransformedSize();
  // The inverse cancels the block's own transform, leaving only a translation that keeps the
  // centre in place. A block of 200 by 100 centred on (300, 200) gets a translation of (200, 150).
  // The matrix is kept so that deactivation can undo exactly this step.
  m_ActivationTransform = rect.GetTransform().GetInverse();
  m_ActivationTransform.PostTranslate(centre.x - size.width * 0.5f, centre.y - size.height * 0.5f);
  rect.SetTransform(rect.GetTransform() * m_ActivationTransform);
  // The base class is called directly, since this class's own SetBoundingRect would lay the text
  // out again and drop the outline path, although the block's size is unchanged.
  RComponentView::SetBoundingRect(rect);

  RTextDocument& document = *GetTextDocument();
  RLock lock(gEngineLock);
  RDataObjectLock data(document.GetTextObject());
  if (!m_fKeepSelection) {
    // New text is selected as a whole the first time it is edited, so typing replaces it. The flag
    // is cleared at once, and later activations take the other branch.
    if (document.GetNewTextFlag()) {
      document.SetNewTextFlag(false);
      document.SelectAllText();
    } else {
      ConvertEngineStatus(SCSelectionMove(document.GetSelection(), 27));
    }
  }
  scTextLocation mark, point;
  ConvertEngineStatus(SCSelectionGetLocations(document.GetSelection(), mark, point));
  // The anchor is read only after the selection has been settled above; otherwise it would
  // describe the earlier selection.
  document.GetSelectionRecord().fAnchor = point;
  InvalidateGrownExtent();
}

// Repaints before and after the change, because the upright and the rotated block cover different
// areas. The pending typing run is ended while the block is still active.
void RTextView::DeactivateComponent() {
  InvalidateGrownExtent();
  EndPendingTyping(nullptr);
  RRealVectorRect rect = GetBoundingRect();
  // Applies the inverse of the activation matrix to the current rectangle, so a move or resize
  // made during editing is kept. The matrix then returns to identity, ready for the next
  // activation.
  rect.SetTransform(rect.GetTransform() * m_ActivationTransform.GetInverse());
  m_ActivationTransform = R2dTransform();
  RComponentView::SetBoundingRect(rect);
  if (!m_fKeepSelection) {
    RLock lock(gEngineLock);
    ScrollTo(RRealPoint(0, 0), true);
    RDataObjectLock data(GetTextDocument()->GetTextObject());
    GetTextDocument()->SelectAllText();
  }
  RComponentView::DeactivateComponent();
  Invalidate(true);
}

void RTextView::SetBoundingRect(const RRealVectorRect& rect) {
  Invalidate(true);
  const RRealVectorRect old = GetBoundingRect();
  RComponentView::SetBoundingRect(rect);
  // If the text cannot be laid out in the new rectangle, the old one is put back through the base
  // class, which avoids another layout attempt. The caller gets no error and has to read the
  // rectangle to notice.
  if (m_pColumn && !UpdateAvoidanceAndLayout()) RComponentView::SetBoundingRect(old);
  UndefineOutlinePath();
}

RRealVectorRect RTextView::GetPlacedBoundingRect() const {
  RRealVectorRect placed = GetBoundingRect();
  // Computes what DeactivateComponent would set, without changing the view.
  if (IsActive()) placed.SetTransform(placed.GetTransform() * m_ActivationTransform.GetInverse());
  return placed;
}

void RTextView::Write(RChunkStorage& storage, EWriteReason reason) {
  RComponentView::Write(storage, reason);
  storage.AddChunk(kTextViewTag);
  uint32_t flags = 0;
  if (m_fHasBackground) flags |= kFlagBackground;
  if (m_fHasFrameColor) flags |= kFlagFrame;
  if (m_fFlipHorizontal) flags |= kFlagFlipH;
  if (m_fFlipVertical) flags |= kFlagFlipV;
  // Only distances 1 and 2 have a flag; any other value is stored without one and reads back as 0.
  if (m_WrapDistance == 1) flags |= kFlagWrapWide;
  if (m_WrapDistance == 2) flags |= kFlagWrapNarrow;
  Put(storage, m_ShapeId, 2);
  Put(storage, flags, 4);
  Put(storage, static_cast<uint32_t>(m_VerticalPlacement), 2);
  Put(storage, static_cast<uint32_t>(m_WrapMode), 2);
  m_BackgroundColor.Write(storage);
  m_FrameColor.Write(storage);
  // Zero bytes fill the reserved space. Read has to consume the same count, though it ignores
  // their content.
  const uint8_t reserved[kReservedBytes] = {};
  storage.Write(kReservedBytes, reserved);
  storage.SelectParentChunk();
}

void RTextView::Read(RChunkStorage& storage, EReadReason reason) {
  RComponentView::Read(storage, reason);
  const RSelectedChunkScope level(storage);
  if (storage.Start(kTextViewTag, false).AtEnd()) throw YException(kErrUnsupportedFormat);
  // Everything is read into locals first, so an exception partway through the chunk leaves this
  // class's settings as they were. The base class has already read its part by then.
  const auto shape = static_cast<uint16_t>(Get(storage, 2));
  const uint32_t flags = Get(storage, 4);
  const int32_t placement = static_cast<int32_t>(Get(storage, 2));
  const int32_t wrapMode = static_cast<int32_t>(Get(storage, 2));
  RColor background, frame;
  background.Read(storage);
  frame.Read(storage);
  uint8_t reserved[kReservedBytes];
  storage.Read(kReservedBytes, reserved);
  m_fHasBackground = flags & kFlagBackground;
  m_fHasFrameColor = flags & kFlagFrame;
  m_fFlipHorizontal = flags & kFlagFlipH;
  m_fFlipVertical = flags & kFlagFlipV;
  const uint32_t wrap = flags & (kFlagWrapWide | kFlagWrapNarrow);
  // Both flags are compared together, so a chunk with both set matches neither case and gives the
  // normal distance 0.
  m_WrapDistance = wrap == kFlagWrapNarrow ? 2 : wrap == kFlagWrapWide ? 1 : 0;
  m_VerticalPlacement = placement;
  m_WrapMode = wrapMode;
  m_BackgroundColor = background;
  m_FrameColor = frame;
  // The shape and the layout come last because they work from the settings just assigned. This is
  // also where a block made for stored text gets laid out.
  SetShape(shape);
  UpdateAvoidanceAndLayout();
}
