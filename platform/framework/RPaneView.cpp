/*
 * Keeps a pane's background colour and its component views, and stores them as a PANE chunk with
 * one CVEW child for each view. A view is saved with the index of its component in the document,
 * so the components must be in place before Read runs. Read builds the new views aside and
 * replaces the old ones once all have loaded. The views are also registered with their component
 * documents, which DeleteComponentViews takes into account.
 */
#include "RPaneView.h"

#include <memory>

#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RSelectedChunkScope.h"
#include "StoredVectorRect.h"
#include "RDocument.h"
#include "RDrawingSurface.h"
#include "RUnknownComponentDocument.h"
#include "win/window.h"

namespace {

constexpr YChunkTag kPaneTag = MakeChunkTag("PANE");
constexpr YChunkTag kViewTag = MakeChunkTag("CVEW");
// More component views than this in one pane is a damaged file.
constexpr uint32_t kMaxStoredViews = 100000;



}  // namespace

RCommandMap<RPaneView, RCommandTarget> RPaneView::m_CommandMap(RPaneView::BuildCommandMap);

RPaneView::RPaneView(RDocument* document, RView* parent) : RView(document, parent) {}

RPaneView::~RPaneView() { DeleteComponentViews(); }

RCommandMapBase* RPaneView::GetRCommandMap() { return &m_CommandMap; }

RColor RPaneView::GetBackgroundColor() const { return m_BackgroundColor.value_or(RColor()); }

void RPaneView::SetBackgroundColor(const RColor& color) {
  // A transparent colour is stored as no colour at all, which RenderBackground and Write both test
  // for.
  if (color.IsTransparent()) {
    if (!m_BackgroundColor) return;
    m_BackgroundColor.reset();
  } else {
    if (m_BackgroundColor && *m_BackgroundColor == color) return;
    m_BackgroundColor = color;
  }
  Invalidate(true);
}

void RPaneView::SetClipRegion(RDrawingSurface& surface, const R2dTransform& transform) {
  const RRealRect area = GetUseableArea(true);
  const RRealRect device = (RRealVectorRect(area) * transform).GetBoundingRect();
  // The left and top edges are cut to whole pixels and the right and bottom rounded up, so partly
  // covered pixels stay visible: 10.2 becomes 11, while 10.0 stays 10.
  surface.IntersectClipRect(RIntRect(static_cast<int32_t>(device.left), static_cast<int32_t>(device.top),
                                     static_cast<int32_t>(device.right + 0.999f),
                                     static_cast<int32_t>(device.bottom + 0.999f)));
}

void RPaneView::RenderRoundBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect&) {
  const RColor color = GetBackgroundColor();
  if (color.IsTransparent()) return;
  const RRealSize size = GetSize();
  const RRealRect area(0.0f, 0.0f, size.width, size.height);
  surface.SetFillColor(color.FittedTo(area));
  surface.FillEllipse(area, transform);
}

bool RPaneView::IsKeyEventPending() const {
  HWND window = GetViewWindow();
  if (window == nullptr) return false;
  // Another character on its way: a press or its character. A release that waits
  // behind the character just typed (as it always does for a pasted or generated
  // one) brings nothing more.
  MSG message;
  // PM_NOREMOVE leaves the message in the queue for the normal message loop.
  return ::PeekMessageA(&message, window, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE) != FALSE ||
         ::PeekMessageA(&message, window, WM_CHAR, WM_CHAR, PM_NOREMOVE) != FALSE;
}

void RPaneView::ActivateView() {
  auto* self = dynamic_cast<RComponentView*>(this);
  if (self != nullptr && GetParentView() != nullptr) {
    GetParentView()->ActivateComponentView(self, kMenuCommand, RRealPoint(0.0f, 0.0f));
  }
}

bool RPaneView::RectInView(const RRealRect& rect) const { return GetViewableArea().Intersects(rect); }

void RPaneView::RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  if (!m_BackgroundColor) return;
  RView::RenderBackground(surface, transform, rect);
}

void RPaneView::Write(RChunkStorage& storage, EWriteReason reason) {
  const RSelectedChunkScope level(storage);
  storage.AddChunk(kPaneTag);
  RChunkStorage::RChunk* pane = storage.GetSelectedChunk();
  storage << static_cast<uint8_t>(m_BackgroundColor ? 1 : 0);
  if (m_BackgroundColor) m_BackgroundColor->Write(storage);
  storage << m_Bleed.width << m_Bleed.height;
  storage << static_cast<uint32_t>(GetNumComponents());
  RDocument* document = GetRDocument();
  for (RComponentView* child : ComponentViews()) {
    const int32_t index = document != nullptr ? document->GetComponentIndex(child->GetComponentDocument()) : -1;
    // A view whose component is not in this document has no index that Read could resolve, so the
    // save stops here.
    if (index < 0) throw YException(kErrDamagedFile);
    const auto* unknown = dynamic_cast<const RUnknownComponentView*>(child);
    if (unknown != nullptr && unknown->GetStoredChunk().GetBufferSize() > 0) {
      // The view of a component whose plug-in is missing goes back as it was read.
      RChunkStorage kept(unknown->GetStoredChunk().GetBuffer(), unknown->GetStoredChunk().GetBufferSize());
      storage.CreateSubtreeFromStorage(kept);
      // Back at the start, the index and rectangle written below replace the first fields of the
      // kept copy. The component may have moved in either since it was read.
      storage.SeekAbsolute(0);
    } else {
      storage.AddChunk(kViewTag);
    }
    storage << static_cast<uint32_t>(index);
    framework::WriteVectorRect(storage, child->GetPlacedBoundingRect());
    if (unknown == nullptr || unknown->GetStoredChunk().GetBufferSize() == 0) child->Write(storage, reason);
    // Selecting the pane again makes the next view its child rather than a child of the view just
    // written.
    storage.SetSelectedChunk(pane);
  }
}

void RPaneView::Read(RChunkStorage& storage, EReadReason reason) {
  RSelectedChunkScope level(storage);
  if (storage.Start(kPaneTag, false).AtEnd()) throw YException(kErrChunkNotFound);
  uint8_t hasColor = 0;
  storage >> hasColor;
  std::optional<RColor> color;
  if (hasColor != 0) {
    RColor stored;
    stored.Read(storage);
    color = stored;
  }
  RRealSize bleed;
  storage >> bleed.width >> bleed.height;
  uint32_t count = 0;
  storage >> count;
  // The stored count must agree with the child chunks; the check on views.size() below also
  // catches children with another tag.
  if (count > kMaxStoredViews || count != storage.GetCurrentChunkChildCount()) throw YException(kErrDamagedFile);

  RDocument* document = GetRDocument();
  // The views are made first and placed only when all of them read.
  std::vector<std::unique_ptr<RComponentView>> views;
  std::vector<RComponentDocument*> owners;
  for (RChunkStorage::RChunkSearcher searcher = storage.Start(kViewTag, false); !searcher.AtEnd(); ++searcher) {
    uint32_t index = 0;
    storage >> index;
    RComponentDocument* component =
        document != nullptr && index < static_cast<uint32_t>(document->GetNumComponents())
            ? document->GetComponentByIndex(static_cast<int32_t>(index))
            : nullptr;
    // An index past the document's components, or a pane without a document, counts as damage. The
    // unique_ptrs then free the views made so far, and the pane keeps its old ones.
    if (component == nullptr) throw YException(kErrDamagedFile);
    const RRealVectorRect bounds = framework::ReadVectorRect(storage);
    std::unique_ptr<RComponentView> view(component->CreateView(bounds, this));
    if (view == nullptr) throw YException(kErrMemory);
    // The raw chunk is kept before Read, so that Write can put it back later.
    if (auto* unknown = dynamic_cast<RUnknownComponentView*>(view.get())) unknown->KeepStoredChunk(storage);
    view->Read(storage, reason);
    views.push_back(std::move(view));
    owners.push_back(component);
    // Reading a view may leave another chunk selected, and the searcher has to go on from its own.
    storage.SetSelectedChunk(searcher.GetChunk());
  }
  level.Restore();
  if (views.size() != count) throw YException(kErrDamagedFile);

  // From here the old contents are replaced, so every check that can reject the file comes before
  // this line.
  DeleteComponentViews();
  m_BackgroundColor = color;
  m_Bleed = bleed;
  for (size_t i = 0; i < views.size(); ++i) {
    RComponentView* view = views[i].release();
    // The component document gets the view first, then the pane; DeleteComponentViews undoes both
    // links.
    owners[i]->AddRView(view);
    AddComponentView(view);
  }
}

void RPaneView::DeleteComponentViews() {
  // Taking the last view each time keeps the remaining indexes valid.
  while (GetNumComponents() > 0) {
    RComponentView* child = GetComponentViewByIndex(GetNumComponents() - 1);
    RemoveComponentView(child);
    child->SetParentView(nullptr);
    RComponentDocument* owner = child->GetComponentDocument();
    // A view registered with its component is deleted through it, so no dangling pointer stays in
    // that list; an unregistered one is deleted directly.
    if (owner != nullptr && owner->GetViewIndex(child) >= 0) owner->DeleteRView(child);
    else delete child;
  }
}
