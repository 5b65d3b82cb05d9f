/*
 * Gives a component document its storage, its choice of view and its answers about sizes and
 * attributes. Read and Write handle a base data chunk first, then return to the level they started
 * on for the nested components. Questions about sizes and default attributes climb through
 * m_pParentDocument as long as the parent implements IComponentInfo; without such a parent the
 * interface's own defaults apply. The same parent link steers GetActiveView and is undone in the
 * destructor.
 */
#include "RComponentDocument.h"

#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RComponentView.h"
#include "RSelectedChunkScope.h"

namespace {

// Stored layout: component-model.md.
constexpr YChunkTag kBaseDataTag = MakeChunkTag("CDOC");

}  // namespace

RComponentDocument::RComponentDocument(RApplication* application, const RComponentAttributes& attributes,
                                       const RMBCString& type, uint8_t flag)
    : m_pApplication(application), m_Attributes(attributes), m_ComponentType(type), m_CreationFlag(flag) {}

// Views go from last to first; the loop relies on DeleteRView lowering the count.
RComponentDocument::~RComponentDocument() {
  // A component deleted while still placed leaves its parent first.
  if (m_pParentDocument != nullptr) m_pParentDocument->RemoveComponent(this);
  while (GetNumViews() > 0) DeleteRView(GetViewByIndex(GetNumViews() - 1));
}

bool RComponentDocument::SendAction(RAction* action) { return RDocument::SendAction(action); }

void RComponentDocument::Read(RChunkStorage& storage, EReadReason reason) {
  const RSelectedChunkScope level(storage);
  // A missing base chunk is an error, not a component with default data.
  if (storage.Start(kBaseDataTag, false).AtEnd()) throw YException(kErrChunkNotFound);
  ReadBaseData(storage);
  // Back to the starting level: the components are stored beside the base chunk, not inside it.
  level.Restore();
  ReadComponents(storage, reason);
}

void RComponentDocument::Write(RChunkStorage& storage, EWriteReason reason) {
  const RSelectedChunkScope level(storage);
  storage.AddChunk(kBaseDataTag);
  WriteBaseData(storage);
  level.Restore();
  WriteComponents(storage, reason);
}

// A component can have one view for each parent view that shows it. The parent is asked for its
// active view first, which climbs on through nested components, and the view belonging to that
// parent view is returned. With no parent, no active parent view or no match, RDocument's choice
// stands.
RView* RComponentDocument::GetActiveView() {
  RView* parentView = m_pParentDocument != nullptr ? m_pParentDocument->GetActiveView() : nullptr;
  if (parentView != nullptr) {
    for (YViewIterator view = GetViewCollectionStart(); view != GetViewCollectionEnd(); ++view) {
      const RComponentView* componentView = dynamic_cast<const RComponentView*>(*view);
      if (componentView != nullptr && componentView->GetParentView() == parentView) return *view;
    }
  }
  return RDocument::GetActiveView();
}

void RComponentDocument::GetDataFormatsSupportedForCopy(RArray<YDataFormat>&) {}

bool RComponentDocument::Copy(YDataFormat, RDataTransferTarget&) { return false; }

bool RComponentDocument::Paste(YDataFormat, RDataTransferSource&) { return false; }

void RComponentDocument::ResetToDefaultSize(RDocument*) {}

void RComponentDocument::ReleaseResources() {}

bool RComponentDocument::IsFrameable() { return true; }

RRealSize RComponentDocument::GetDataSize() { return GetDefaultObjectSize(m_ComponentType); }

namespace {

// The parent's answers when the parent is a document that answers component questions.
IComponentInfo* InfoOf(RDocument* document) { return dynamic_cast<IComponentInfo*>(document); }

}  // namespace

RRealSize RComponentDocument::GetMaxObjectSize(const RMBCString& componentType) {
  IComponentInfo* parent = InfoOf(m_pParentDocument);
  // The qualified call runs the interface's default; an unqualified one would call this method
  // again without end. The cast in InfoOf gives null for a null parent too, so an unplaced
  // component ends up here.
  return parent ? parent->GetMaxObjectSize(componentType) : IComponentInfo::GetMaxObjectSize(componentType);
}

RRealSize RComponentDocument::GetMinObjectSize(const RMBCString& componentType, bool maintainAspectRatio) {
  IComponentInfo* parent = InfoOf(m_pParentDocument);
  return parent ? parent->GetMinObjectSize(componentType, maintainAspectRatio)
                : IComponentInfo::GetMinObjectSize(componentType, maintainAspectRatio);
}

RRealSize RComponentDocument::GetDefaultObjectSize(const RMBCString& componentType) {
  IComponentInfo* parent = InfoOf(m_pParentDocument);
  return parent ? parent->GetDefaultObjectSize(componentType) : IComponentInfo::GetDefaultObjectSize(componentType);
}

RComponentAttributes RComponentDocument::GetDefaultObjectAttributes(const RMBCString& componentType) {
  IComponentInfo* parent = InfoOf(m_pParentDocument);
  return parent ? parent->GetDefaultObjectAttributes(componentType)
                : IComponentInfo::GetDefaultObjectAttributes(componentType);
}

// With component A inside B inside document D, A asks B and B asks D. A parent that cannot answer,
// or answers null, itself counts as the top.
RDocument* RComponentDocument::GetTopLevelDocument() {
  if (m_pParentDocument == nullptr) return this;
  IComponentInfo* parent = InfoOf(m_pParentDocument);
  RDocument* top = parent != nullptr ? parent->GetTopLevelDocument() : nullptr;
  return top != nullptr ? top : m_pParentDocument;
}

void RComponentDocument::SetTint(uint32_t tint, bool invalidate) {
  // kNoTint is the highest value: larger ones are clamped here, while ReadBaseData rejects them as
  // damage. Clamping before the comparison means an oversized value on an untinted component
  // causes no redraw.
  const uint32_t clamped = tint > kNoTint ? kNoTint : tint;
  if (clamped == m_Tint) return;
  m_Tint = clamped;
  if (invalidate) InvalidateAllViews(true);
}

void RComponentDocument::ReadBaseData(RChunkStorage& storage) {
  // Everything is read into locals and assigned only at the end, so a throw halfway leaves the
  // component's data untouched.
  RComponentAttributes attributes;
  attributes.Read(storage);
  uint32_t tint = 0;
  storage >> tint;
  if (tint > kNoTint) throw YException(kErrDamagedFile);
  RColor frameFillColor;
  frameFillColor.Read(storage);
  RUIContextData contextData;
  contextData.ReadData(storage);
  m_Attributes = attributes;
  m_Tint = tint;
  m_FrameFillColor = frameFillColor;
  m_UIContextData = contextData;
}

// Attributes, tint, frame fill, context data: ReadBaseData expects exactly this order.
void RComponentDocument::WriteBaseData(RChunkStorage& storage) const {
  m_Attributes.Write(storage);
  storage << m_Tint;
  m_FrameFillColor.Write(storage);
  m_UIContextData.WriteData(storage);
}

// Deletes the whole document, whose destructor deletes the views it holds, so the pointer passed
// in must not be used afterwards.
void DeleteUnplacedComponent(RComponentView* view) {
  if (view != nullptr) delete view->GetComponentDocument();
}
