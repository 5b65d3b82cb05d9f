/*
 * Turns component views and their documents into one tagged chunk tree for a data transfer, and
 * rebuilds them from it. The root chunk holds a count, then one child per component: type, placed
 * rectangle, the document's data, the view's data. Copying and pasting depend on that same order,
 * so a change to one side needs the matching change on the other. Data in other formats is pasted
 * by asking the component manager which component type can take it.
 */
#include "RComponentTransfer.h"

#include "ClipboardFormats.h"
#include "FrameworkErrors.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RChunkStorage.h"
#include "RComponentDocument.h"
#include "RComponentAttributes.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RSelectedChunkScope.h"
#include "StoredVectorRect.h"
#include "win/clipboard.h"

namespace {

constexpr YChunkTag kTransferTag = MakeChunkTag("ZCLP");
constexpr YChunkTag kComponentTag = MakeChunkTag("CCMP");
// More components than this in one transfer is damaged data.
constexpr uint32_t kMaxComponents = 10000;



RComponentManager* Manager() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr ? globals->m_pComponentManager : nullptr;
}

}  // namespace

namespace framework {

// Windows assigns the number at run time, so it is asked for on the first call and then kept.
YDataFormat ComponentDataFormat() {
  static const YDataFormat format = ::RegisterClipboardFormatA(kComponentClipboardFormat);
  return format;
}

void CopyComponents(const RArray<RComponentView*>& views, RDataTransferTarget& target) {
  RChunkStorage storage(kTransferTag);
  const RSelectedChunkScope root(storage);
  storage << static_cast<uint32_t>(views.Count());
  for (RComponentView* view : views) {
    RComponentDocument* component = view->GetComponentDocument();
    storage.AddChunk(kComponentTag);
    storage << component->GetComponentType();
    framework::WriteVectorRect(storage, view->GetPlacedBoundingRect());
    component->Write(storage, kWriteCopy);
    view->Write(storage, kWriteCopy);
    // Back to the root, so that the next component's chunk becomes a sibling of this one and not
    // its child.
    root.Restore();
  }
  const RBuffer bytes = storage.GetCurrentChunkBuffer();
  target.SetData(ComponentDataFormat(), bytes.GetBuffer(), static_cast<YDataLength>(bytes.GetBufferSize()));
  // One component offers its own formats beside the component data.
  if (views.Count() != 1) return;
  RComponentDocument* component = views[0]->GetComponentDocument();
  RArray<YDataFormat> formats;
  component->GetDataFormatsSupportedForCopy(formats);
  for (YDataFormat format : formats) component->Copy(format, target);
}

std::vector<std::unique_ptr<RComponentDocument>> PasteComponents(RDataTransferSource& source, RView* parentView) {
  std::vector<std::unique_ptr<RComponentDocument>> pasted;
  RBuffer bytes;
  if (!source.GetData(ComponentDataFormat(), bytes) || bytes.GetBufferSize() == 0) return pasted;
  RComponentManager* manager = Manager();
  if (manager == nullptr) return pasted;
  RChunkStorage storage(bytes.GetBuffer(), static_cast<YStreamLength>(bytes.GetBufferSize()));
  RChunkStorage::RChunk* root = storage.GetSelectedChunk();
  uint32_t count = 0;
  storage >> count;
  // A header that says 3 over 2 child chunks is rejected here, before any component is created.
  if (count > kMaxComponents || count != storage.GetCurrentChunkChildCount()) throw YException(kErrDamagedFile);
  for (RChunkStorage::RChunkSearcher searcher = storage.Start(kComponentTag, false); !searcher.AtEnd(); ++searcher) {
    RMBCString type;
    storage >> type;
    const RRealVectorRect rect = framework::ReadVectorRect(storage);
    // A type the manager creates nothing for is passed over, so the result can hold fewer
    // components than the count.
    std::unique_ptr<RComponentDocument> component(manager->CreateComponentForRead(type));
    if (component != nullptr) {
      component->Read(storage, kReadPaste);
      std::unique_ptr<RComponentView> view(component->CreateView(rect, parentView));
      if (view == nullptr) throw YException(kErrMemory);
      view->Read(storage, kReadPaste);
      // The unique_ptr lets go only after Read() has returned, so a throw while reading still
      // destroys the view.
      component->AddRView(view.release());
      pasted.push_back(std::move(component));
    }
    // Reading the document and the view may leave another chunk selected; the search goes on from
    // this one.
    storage.SetSelectedChunk(searcher.GetChunk());
  }
  storage.SetSelectedChunk(root);
  return pasted;
}

// The first format in the source's own order that the manager accepts wins; 0 means there is none.
YDataFormat FindForeignDataFormat(RDataTransferSource& source, RMBCString& type) {
  RComponentManager* manager = Manager();
  if (manager == nullptr) return 0;
  source.BeginEnumFormats();
  for (YDataFormat format = 0; source.GetNextFormat(format);) {
    if (format != ComponentDataFormat() && manager->CanPasteDataFormat(format, type)) return format;
  }
  return 0;
}

std::unique_ptr<RComponentDocument> PasteForeignData(RDataTransferSource& source, RDocument* parentDocument,
                                                     RView* parentView, const RRealRect& rect) {
  RMBCString type;
  const YDataFormat format = FindForeignDataFormat(source, type);
  if (format == 0) return nullptr;
  // A format other than 0 means a manager was found above, which is why it is not checked again.
  std::unique_ptr<RComponentDocument> component(Manager()->CreateNewComponent(
      type, parentDocument, parentView, MakeDefaultComponentAttributes(type), RRealVectorRect(rect), false));
  if (component == nullptr || !component->Paste(format, source)) return nullptr;
  return component;
}

}  // namespace framework
