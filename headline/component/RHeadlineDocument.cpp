/*
 * Holds one headline's persistent object and connects it to storage, drawing and the views. The
 * constructor ties the object to a chunk of its own in the root backing store, and the destructor
 * cuts that tie after the views are gone. Read and Write use a chunk with the same tag inside the
 * component's storage. Drawing, storage and the record's get and set take an RDataObjectLock
 * before they touch the headline, while a text change leaves as an action that calls back into the
 * persistent object.
 */
#include "RHeadlineDocument.h"

#include <new>

#include "ComponentTypes.h"
#include "ErrorCodes.h"
#include "FrameworkErrors.h"
#include "InterfaceIds.h"
#include "RChunkStorage.h"
#include "RComponentView.h"
#include "RDrawingSurface.h"
#include "RHeadlineActions.h"
#include "RHeadlineInterface.h"
#include "RHeadlineView.h"

namespace {

constexpr YChunkTag kHeadlineTag = MakeChunkTag("Head");

// Switches the headline's layout off for its scope.
class RLayoutPause {
 public:
  explicit RLayoutPause(RHeadlinePersistantObject& headline) : fHeadline(headline) { fHeadline.EnableLayout(false); }
  // Switches the layout on whatever it was before, so pauses must not be nested.
  ~RLayoutPause() { fHeadline.EnableLayout(true); }
  RLayoutPause(const RLayoutPause&) = delete;
  RLayoutPause& operator=(const RLayoutPause&) = delete;

 private:
  RHeadlinePersistantObject& fHeadline;
};

}  // namespace

RHeadlineDocument::RHeadlineDocument(RApplication* application, const RComponentAttributes& attributes,
                                     const RMBCString& type, uint8_t flag)
    : RComponentDocument(application, attributes, type, flag) {
  m_Headline.Initialize(this, flag != 0);
  m_Headline.RDataObject::Initialize();
  RChunkStorage& backstore = *RChunkStorage::GetRootBackstore(1);
  // The order matters: the headline is associated between adding the chunk and stepping back to
  // its parent, so that it is bound to the new chunk.
  backstore.AddChunk(kHeadlineTag);
  m_Headline.Associate(&backstore);
  backstore.SelectParentChunk();
}

// Views go first, while m_Headline is still usable; its data is then released before the link to
// the storage is cut.
RHeadlineDocument::~RHeadlineDocument() {
  while (GetNumViews() > 0) DeleteRView(GetViewByIndex(0));
  m_Headline.ReleaseData();
  m_Headline.Associate(nullptr);
  if (m_Headline.IsAllocated()) m_Headline.Deallocate();
}

void RHeadlineDocument::RenderGraphic(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                                      const RRealSize& size, const RColor& color, bool monochrome) {
  surface.RestoreDefaults();
  if (GetTint() != kNoTint) surface.SetTint(static_cast<YTint>(GetTint()));
  RDataObjectLock lock(m_Headline);
  m_Headline.GetGraphic(true)->Render(surface, size, transform, clip, color, monochrome);
}

void RHeadlineDocument::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                               const RRealSize& size) {
  RenderGraphic(surface, transform, clip, size, RColor(RSolidColor(kBlack)), false);
}

void RHeadlineDocument::RenderBehindSoftEffect(RDrawingSurface&, const R2dTransform&, const RIntRect&,
                                               const RRealSize&) {}

void RHeadlineDocument::RenderShadow(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                                     const RRealSize& size, const RSolidColor& shadowColor) {
  auto* view = dynamic_cast<RComponentView*>(GetActiveView());
  const bool background = view != nullptr && view->HasBackgroundColor();
  if (background) {
    const RColor kept = surface.GetFillColor();
    surface.SetFillColor(RColor(shadowColor));
    surface.FillRectangle(RRealRect(0.0f, 0.0f, size.width, size.height), transform);
    surface.SetFillColor(kept);
  } else {
    RenderGraphic(surface, transform, clip, size, RColor(shadowColor), true);
  }
  // A filled box already stands for the whole pane, so the frame is drawn only along with the
  // lettering.
  if (view != nullptr && view->GetFrameType() != 0 && !background)
    view->RenderFrame(surface, transform, RColor(shadowColor));
}

void RHeadlineDocument::FreeDocumentContents() { m_Headline.ReleaseData(); }

void RHeadlineDocument::Read(RChunkStorage& storage, EReadReason reason) {
  RDataObjectLock lock(m_Headline);
  {
    // The inner block ends the pause before Invalidate and the renaming below, which therefore run
    // with the layout on again.
    RLayoutPause pause(m_Headline);
    RComponentDocument::Read(storage, reason);
    // Remembered so that a missing chunk leaves the storage's selection as it was before the
    // search.
    RChunkStorage::RChunk* level = storage.GetSelectedChunk();
    if (storage.Start(kHeadlineTag, false).AtEnd()) {
      storage.SetSelectedChunk(level);
      throw YException(kErrChunkNotFound);
    }
    m_Headline.ReadData(storage);
  }
  m_Headline.Invalidate();
  RenameForOrientation();
  storage.SelectParentChunk();
}

// Only orientation 4 renames, and one call takes at most one step: "Headline" becomes
// "VerticalHeadline" even with a non-zero unique id, while a document already called
// "VerticalHeadline" with such an id becomes "VerticalSpecialHeadline".
void RHeadlineDocument::RenameForOrientation() {
  if (m_Headline.GetGraphic(false)->GetOrientation() != 4) return;
  const RMBCString& type = GetComponentType();
  if (type == kHeadlineComponent)
    SetComponentType(kVerticalHeadlineComponent);
  else if (type == kSpecialHeadlineComponent)
    SetComponentType(kVerticalSpecialHeadlineComponent);
  else if (type == kVerticalHeadlineComponent && GetComponentAttributes().GetUniqueId() != 0)
    SetComponentType(kVerticalSpecialHeadlineComponent);
}

void RHeadlineDocument::Write(RChunkStorage& storage, EWriteReason reason) {
  RDataObjectLock lock(m_Headline);
  RComponentDocument::Write(storage, reason);
  // Follows the base class's part, in the order in which Read takes them back.
  storage.AddChunk(kHeadlineTag);
  m_Headline.WriteData(storage);
  storage.SelectParentChunk();
}

RComponentView* RHeadlineDocument::CreateView(const RVectorRect<float>& bounds, RView* parent) {
  try {
    return new RHeadlineView(bounds, this, parent);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void RHeadlineDocument::ResetToDefaultSize(RDocument* parentDocument) {
  auto* view = dynamic_cast<RComponentView*>(GetActiveView());
  if (view == nullptr) return;
  // A parent that answers no sizes: this document's own answer (the framework's).
  IComponentInfo* info = dynamic_cast<IComponentInfo*>(parentDocument);
  if (info == nullptr) info = this;
  RRealSize size = info->GetDefaultObjectSize(GetComponentType());
  if (std::unique_ptr<RInterface> found{view->GetInterface(kHeadlineInterfaceId)}) {
    // A 200 by 100 default becomes 200 by 200 for a follow-path shape with an orientation below 4.
    if (auto* headline = dynamic_cast<RHeadlineInterface*>(found.get()))
      if (headline->GetShapeType() == kFollowPathShape && headline->GetOrientation() < 4) size.height *= 2;
  }
  const RRealPoint centre = view->GetBoundingRect().GetCenterPoint();
  RRealVectorRect rect(size);
  const RRealPoint middle = rect.GetCenterPoint();
  R2dTransform transform;
  // Moves the new box's middle onto the old centre: from (100, 50) to (300, 200) the shift is 200
  // and 150. The transform holds no rotation, so one in the old box is not carried over.
  transform.PostTranslate(centre.x - middle.x, centre.y - middle.y);
  rect.SetTransform(transform);
  view->SetBoundingRect(rect);
}

RRealSize RHeadlineDocument::GetDataSize() {
  RDataObjectLock lock(m_Headline);
  return m_Headline.GetGraphic(false)->GetNaturalSize(false);
}

void RHeadlineDocument::GetHeadlineData(YHeadlineData& data) {
  RDataObjectLock lock(m_Headline);
  m_Headline.GetData(data);
}

// The inner block releases the lock before the views are invalidated.
void RHeadlineDocument::SetHeadlineData(const YHeadlineData& data) {
  {
    RDataObjectLock lock(m_Headline);
    m_Headline.SetData(data);
  }
  InvalidateAllViews(true);
  for (YViewIterator view = GetViewCollectionStart(); view != GetViewCollectionEnd(); ++view)
    if (auto* component = dynamic_cast<RComponentView*>(*view)) component->UndefineOutlinePath();
}

void RHeadlineDocument::GetHeadlineText(RMBCString& text) {
  RDataObjectLock lock(m_Headline);
  text = m_Headline.GetText();
}

// The text is not changed here but in the action's Do, which swaps it with the one in the
// headline.
void RHeadlineDocument::SetHeadlineText(const RMBCString& text) { SendAction(new RSetHeadlineTextAction(this, text)); }
