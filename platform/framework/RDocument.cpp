/*
 * Holds a document's components, its views and an undo manager, and stores the components as
 * chunks. Undo requests travel up to the top-level document, so nested documents share one
 * history. A component has one owning document at a time, and inserting or removing it keeps the
 * list, its parent pointer and its placed views in step. Destruction deletes the components still
 * held, but not the views still listed.
 */
#include "RDocument.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "FrameworkErrors.h"
#include "IComponentInfo.h"
#include "RApplicationGlobals.h"
#include "RApplication.h"
#include "RChunkStorage.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RSelectedChunkScope.h"
#include "RUnknownComponentDocument.h"
#include "RView.h"
#include "RViewPlacement.h"

namespace {

// Stored layout: component-model.md.
constexpr YChunkTag kComponentsTag = MakeChunkTag("CMPS");
constexpr YChunkTag kComponentTag = MakeChunkTag("CMPN");

// The component read from the selected 'CMPN' chunk: the plug-in's document, or the
// stand-in that keeps the chunk when no plug-in serves the type.
std::unique_ptr<RComponentDocument> ReadComponent(RChunkStorage& storage, EReadReason reason) {
  const RSelectedChunkScope chunk(storage);
  RMBCString type;
  storage >> type;
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  // Without application globals or a manager, a component is kept as an unknown one instead of
  // making the read fail.
  RComponentManager* manager = globals != nullptr ? globals->m_pComponentManager : nullptr;
  std::unique_ptr<RComponentDocument> component;
  if (manager != nullptr) component.reset(manager->CreateComponentForRead(type));
  if (component == nullptr) return std::make_unique<RUnknownComponentDocument>(type, storage);
  component->Read(storage, reason);
  return component;
}

}  // namespace

RDocument::RDocument() = default;

RDocument::~RDocument() {
  // Actions may point at the components: the history goes first.
  m_UndoManager.FreeAllActions();
  DeleteAllComponents();
}

void RDocument::Initialize() {}

void RDocument::Render(RDrawingSurface&, const R2dTransform&, const RIntRect&, const RRealSize&) {}

void RDocument::RenderBehindSoftEffect(RDrawingSurface&, const R2dTransform&, const RIntRect&, const RRealSize&) {}

void RDocument::RenderShadow(RDrawingSurface&, const R2dTransform&, const RIntRect&, const RRealSize&,
                             const RSolidColor&) {}

RAction* RDocument::CreateScriptAction(const RMBCString&, RScript&) { return nullptr; }

void RDocument::FreeDocumentContents() { DeleteAllComponents(); }

bool RDocument::CanIncorporateData(RDataTransferSource&) { return false; }

bool RDocument::SendAction(RAction* action) {
  RDocument* top = FindTopLevelDocument();
  // The top-level document finds itself when it gets the call, which ends the forwarding. The
  // multi-undo calls and GetNextActionId take the same route, so a group is opened and closed on
  // the same manager that receives its actions.
  return top != this ? top->SendAction(action) : m_UndoManager.SendAction(action);
}

void RDocument::BeginMultiUndo() {
  RDocument* top = FindTopLevelDocument();
  if (top != this) top->BeginMultiUndo();
  else m_UndoManager.BeginMultiUndo();
}

void RDocument::CancelMultiUndo() {
  RDocument* top = FindTopLevelDocument();
  if (top != this) top->CancelMultiUndo();
  else m_UndoManager.CancelMultiUndo();
}

void RDocument::EndMultiUndo(YStringID undoStringId, YStringID redoStringId) {
  RDocument* top = FindTopLevelDocument();
  if (top != this) top->EndMultiUndo(undoStringId, redoStringId);
  else m_UndoManager.EndMultiUndo(undoStringId, redoStringId);
}

YActionId RDocument::GetNextActionId() {
  RDocument* top = FindTopLevelDocument();
  return top != this ? top->GetNextActionId() : m_UndoManager.GetNextActionId();
}

void RDocument::AddComponent(RComponentDocument* component) {
  if (component == nullptr) return;
  InsertComponent(component, m_Components.Count());
}

void RDocument::XUpdateAllViews(uint32_t hint, RView* sender) {
  if (hint != kUpdateContents) return;
  for (RView* view : m_Views) {
    if (view == sender) continue;
    // The cache goes before the repaint is requested; otherwise the view could redraw from its old
    // image.
    if (auto* component = dynamic_cast<RComponentView*>(view)) component->InvalidateRenderCache();
    view->Invalidate(true);
  }
}

void RDocument::InvalidateAllViews(bool erase) {
  for (RView* view : m_Views) view->Invalidate(erase);
}

void RDocument::DeleteRView(RView* view) {
  if (view == nullptr) return;
  // Taken off the list first, so the list never holds a pointer to a deleted view.
  RemoveRView(view);
  delete view;
}

RDocument::YViewIndex RDocument::GetViewIndex(const RView* view) {
  for (YViewIndex index = 0; index < m_Views.Count(); ++index) {
    if (m_Views[index] == view) return index;
  }
  return -1;
}

RView* RDocument::GetViewByIndex(YViewIndex index) {
  return index >= 0 && index < m_Views.Count() ? m_Views[index] : nullptr;
}

void RDocument::Read(RChunkStorage& storage, EReadReason reason) { ReadComponents(storage, reason); }

void RDocument::Write(RChunkStorage& storage, EWriteReason reason) { WriteComponents(storage, reason); }

void RDocument::OnXActivate(bool activate) { m_fActive = activate; }

bool RDocument::CanInsertComponent(const RMBCString&) { return true; }

RView* RDocument::GetActiveView() { return m_Views.Count() > 0 ? m_Views[0] : nullptr; }

RComponentDocument* RDocument::GetComponentWithUniqueId(RComponentAttributes::YUniqueId id) {
  for (RComponentDocument* component : m_Components) {
    if (component->GetComponentAttributes().GetUniqueId() == id) return component;
  }
  return nullptr;
}

CDocument* RDocument::GetCDocument() { return nullptr; }

RMergeData* RDocument::GetMergeData(bool) { return nullptr; }

const RFontSizeInfo* RDocument::GetFontSizeInfo() { return nullptr; }

void RDocument::AddRView(RView* view) {
  // A view is listed once at most, so the single removal in RemoveRView is enough.
  if (view != nullptr && GetViewIndex(view) < 0) m_Views.InsertAtEnd(view);
}

void RDocument::RemoveRView(RView* view) {
  const YViewIndex index = GetViewIndex(view);
  if (index >= 0) m_Views.RemoveAt(m_Views.Start() + index);
}

RComponentDocument* RDocument::GetComponentByIndex(YComponentIndex index) const {
  return index >= 0 && index < m_Components.Count() ? m_Components[index] : nullptr;
}

RComponentDocument* RDocument::GetComponentByStoredIndex(uint32_t index) const {
  // An index out of a file that points past the end means damaged data, so it throws where
  // GetComponentByIndex would return null.
  if (index >= static_cast<uint32_t>(m_Components.Count())) throw YException(kErrDamagedFile);
  return m_Components[static_cast<YComponentIndex>(index)];
}

RDocument::YComponentIndex RDocument::GetComponentIndex(const RComponentDocument* component) const {
  for (YComponentIndex index = 0; index < m_Components.Count(); ++index) {
    if (m_Components[index] == component) return index;
  }
  return -1;
}

// Ownership passes to the caller, since this document will no longer delete the component. Its
// views are unplaced first, while it still has its place and parent; a component that is not held
// here is left alone.
bool RDocument::RemoveComponent(RComponentDocument* component) {
  const YComponentIndex index = GetComponentIndex(component);
  if (index < 0) return false;
  framework::UnplaceComponentViews(*component);
  m_Components.RemoveAt(m_Components.Start() + index);
  component->SetParentDocument(nullptr);
  return true;
}

// Takes ownership of the component. One that is already held stays where it is, so this cannot be
// used to reorder.
void RDocument::InsertComponent(RComponentDocument* component, YComponentIndex index) {
  if (component == nullptr || GetComponentIndex(component) >= 0) return;
  // One owner at a time: a component placed elsewhere leaves that document first.
  RDocument* previous = component->GetParentDocument();
  if (previous != nullptr && previous != this) previous->RemoveComponent(component);
  // Out-of-range positions move to the nearest end: with three components, -1 becomes 0 and 99
  // becomes 3.
  index = std::clamp(index, 0, m_Components.Count());
  m_Components.InsertAt(m_Components.Start() + index, component);
  // The parent is set before the views are placed, the reverse of the order in RemoveComponent.
  component->SetParentDocument(this);
  framework::PlaceComponentViews(*component);
}

RUndoManager& RDocument::GetUndoManager() { return FindTopLevelDocument()->m_UndoManager; }

void RDocument::DeleteAllComponents() {
  while (m_Components.Count() > 0) {
    RComponentDocument* component = m_Components[m_Components.Count() - 1];
    // Removed before it is deleted, so a destructor that turns to this document no longer finds
    // the component listed. The count is read afresh on each pass.
    m_Components.RemoveAt(m_Components.End() - 1);
    delete component;
  }
}

void RDocument::ReadComponents(RChunkStorage& storage, EReadReason reason) {
  const RSelectedChunkScope level(storage);
  if (storage.Start(kComponentsTag, false).AtEnd()) throw YException(kErrChunkNotFound);
  // Remembered because searching and reading move the storage's selection.
  RChunkStorage::RChunk* components = storage.GetSelectedChunk();
  uint32_t count = 0;
  storage >> count;
  // The count must match the stored component chunks before anything is made.
  uint32_t stored = 0;
  for (RChunkStorage::RChunkSearcher searcher = storage.Start(kComponentTag, false); !searcher.AtEnd(); ++searcher)
    ++stored;
  storage.SetSelectedChunk(components);
  // The second comparison also rejects foreign chunks: a count of 3 fails with two component
  // chunks, and equally with three plus a chunk of another kind.
  if (stored != count || count != storage.GetCurrentChunkChildCount()) throw YException(kErrDamagedFile);

  // Components are collected here first. If one of them throws, those already read are freed and
  // the document has gained none.
  std::vector<std::unique_ptr<RComponentDocument>> read;
  for (RChunkStorage::RChunkSearcher searcher = storage.Start(kComponentTag, false); !searcher.AtEnd(); ++searcher) {
    read.push_back(ReadComponent(storage, reason));
    // Reading a component may leave another chunk selected, so the searcher's own chunk is
    // selected again before it advances.
    storage.SetSelectedChunk(searcher.GetChunk());
  }
  level.Restore();
  // The release hands each component to the document, which deletes it from then on.
  for (std::unique_ptr<RComponentDocument>& component : read) AddComponent(component.release());
}

void RDocument::WriteComponents(RChunkStorage& storage, EWriteReason reason) {
  const RSelectedChunkScope level(storage);
  storage.AddChunk(kComponentsTag);
  RChunkStorage::RChunk* components = storage.GetSelectedChunk();
  storage << static_cast<uint32_t>(m_Components.Count());
  for (RComponentDocument* component : m_Components) {
    // A component whose type had no plug-in writes back the chunk it kept, so its data survives
    // loading and saving.
    if (const auto* unknown = dynamic_cast<const RUnknownComponentDocument*>(component)) {
      unknown->WriteStoredChunk(storage);
    } else {
      storage.AddChunk(kComponentTag);
      // The type comes ahead of the component's own data because ReadComponent needs it to choose
      // what to create.
      storage << component->GetComponentType();
      component->Write(storage, reason);
    }
    // Selects the parent again, so the next component becomes a sibling of this one and not its
    // child.
    storage.SetSelectedChunk(components);
  }
}

RDocument* RDocument::FindTopLevelDocument() {
  IComponentInfo* info = dynamic_cast<IComponentInfo*>(this);
  // A document without IComponentInfo, or whose info names no top-level document, is its own top.
  // The result is never null, which GetUndoManager relies on.
  RDocument* top = info != nullptr ? info->GetTopLevelDocument() : nullptr;
  return top != nullptr ? top : this;
}
