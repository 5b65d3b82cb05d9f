/*
 * Holds what a grid cell shows, an RTF text and an illustration component, and stores, copies and
 * draws both. Copying goes through the stored forms: text by way of its RTF, an illustration by
 * being written to a chunk storage in memory and read back. Drawing builds short-lived views
 * placed at the areas the grid gives. The array owns its entries and looks them up by cell index
 * rather than by position.
 */
#include "RCellContents.h"

#include <algorithm>
#include <string>

#include "FrameworkErrors.h"
#include "InterfaceIds.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RChunkStorage.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "RDrawingSurface.h"
#include "RGrid.h"
#include "RSelectedChunkScope.h"
#include "RTextInterface.h"

namespace {

constexpr YChunkTag kIllustrationTag = MakeChunkTag("CILL");
constexpr const char* kTextComponentType = "Text";

RComponentManager* ComponentManager() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr ? globals->m_pComponentManager : nullptr;
}

// A stand-alone holder of the same RTF, or null for a holder without text.
RComponentDataHolder* CopyText(const RComponentDataHolder* holder) {
  const std::string rtf = GetHolderRTF(holder);
  // No RTF gives null, so a copied cell without text skips the text step when it is drawn.
  return rtf.empty() ? nullptr : new RRTFTextHolder(rtf.data(), rtf.size());
}

// The illustration goes through a document of its own, in the components' layout.
void WriteIllustration(RChunkStorage& storage, RComponentDocument* illustration) {
  RDocument holder;
  // The component is only lent to this document. It is taken out again on success and on failure
  // alike, so the document never ends with the caller's illustration still inside.
  holder.AddComponent(illustration);
  try {
    holder.Write(storage, kWriteDocument);
  } catch (...) {
    holder.RemoveComponent(illustration);
    throw;
  }
  holder.RemoveComponent(illustration);
}

std::unique_ptr<RComponentDocument> ReadIllustration(RChunkStorage& storage) {
  RDocument holder;
  holder.Read(storage, kReadUnattended);
  // Exactly one component is expected. It leaves the local document before the unique_ptr takes it
  // over, so it outlives that document.
  if (holder.GetNumComponents() != 1) throw YException(kErrDamagedFile);
  RComponentDocument* illustration = holder.GetComponentByIndex(0);
  holder.RemoveComponent(illustration);
  return std::unique_ptr<RComponentDocument>(illustration);
}

std::unique_ptr<RComponentDocument> CopyIllustration(RComponentDocument* illustration) {
  RChunkStorage storage;
  WriteIllustration(storage, illustration);
  // Writing may leave another chunk selected; reading has to begin at the root, where writing
  // began.
  storage.SelectRootChunk();
  return ReadIllustration(storage);
}

void RenderText(RDrawingSurface& surface, const R2dTransform& transform, const RComponentDataHolder& text,
                const RRealRect& area) {
  RComponentManager* manager = ComponentManager();
  if (manager == nullptr || area.IsEmpty()) return;
  // The block is laid out from its own origin with the size of the area, and the shift to the real
  // place comes later through the transform. For an area at left 100, top 50, the block's point
  // (0, 0) lands on (100, 50).
  const RRealVectorRect bounds(RRealRect(0, 0, area.Width(), area.Height()));
  std::unique_ptr<RComponentDocument> block(
      manager->CreateNewComponent(kTextComponentType, nullptr, nullptr, RComponentAttributes(), bounds, false));
  if (block == nullptr) return;
  auto* view = dynamic_cast<RComponentView*>(block->GetActiveView());
  if (view == nullptr) return;
  // Declared after the block, so the interface is released before the component whose view
  // supplied it.
  std::unique_ptr<RInterface> found(view->GetInterface(kTextInterfaceId));
  auto* textInterface = dynamic_cast<RTextInterface*>(found.get());
  if (textInterface == nullptr) return;
  textInterface->SetDataFromHolder(const_cast<RComponentDataHolder*>(&text));
  R2dTransform placed = transform;
  placed.PreTranslate(area.left, area.top);
  view->Render(surface, placed, surface.GetClipRect());
}

void RenderIllustration(RDrawingSurface& surface, const R2dTransform& transform, RComponentDocument& illustration,
                        const RRealRect& area) {
  if (area.IsEmpty()) return;
  // The view exists for this one drawing and has the size of the area; the illustration itself is
  // not resized here.
  std::unique_ptr<RComponentView> view(
      illustration.CreateView(RRealVectorRect(RRealRect(0, 0, area.Width(), area.Height())), nullptr));
  if (view == nullptr) return;
  R2dTransform placed = transform;
  placed.PreTranslate(area.left, area.top);
  view->Render(surface, placed, surface.GetClipRect());
}

}  // namespace

RCellContents::RCellContents() = default;

RCellContents::RCellContents(const RCellContents& other)
    : m_CellIndex(other.m_CellIndex), m_Flags(other.m_Flags), m_pText(CopyText(other.m_pText.get())) {
  if (other.m_pIllustration != nullptr) m_pIllustration = CopyIllustration(other.m_pIllustration.get());
}

RCellContents::~RCellContents() = default;

// Takes ownership of the holder and deletes the former one; null removes the text.
void RCellContents::SetText(RComponentDataHolder* holder) { m_pText.reset(holder); }

void RCellContents::SetIllustration(RComponentDocument* illustration) { m_pIllustration.reset(illustration); }

// The order is cell index, flags, RTF length, RTF bytes and a byte that is 1 or 0 for the
// illustration, which follows in a child chunk of its own. Read has to take the fields in the same
// order.
void RCellContents::Write(RChunkStorage& storage) const {
  const std::string rtf = GetHolderRTF(m_pText.get());
  storage << m_CellIndex << m_Flags << static_cast<uint32_t>(rtf.size());
  if (!rtf.empty()) storage.Write(static_cast<YStreamLength>(rtf.size()), rtf.data());
  storage << static_cast<uint8_t>(m_pIllustration != nullptr ? 1 : 0);
  if (m_pIllustration == nullptr) return;
  const RSelectedChunkScope level(storage);
  storage.AddChunk(kIllustrationTag);
  WriteIllustration(storage, m_pIllustration.get());
}

// Everything is read and checked in local variables first, so input that proves damaged part way
// through leaves the cell as it was.
void RCellContents::Read(RChunkStorage& storage) {
  int32_t index = 0;
  uint32_t flags = 0, length = 0;
  storage >> index >> flags >> length;
  const YStreamLength left = storage.GetSize() - storage.GetPosition();
  // Checked before the string is allocated: a length of 4000 with 10 bytes left is rejected here
  // instead of reserving room for text that cannot follow.
  if (length > kCellMaximumTextBytes || length > left) throw YException(kErrDamagedFile);
  std::string rtf(length, '\0');
  if (length != 0) storage.Read(length, rtf.data());
  uint8_t hasIllustration = 0;
  storage >> hasIllustration;
  if (hasIllustration > 1) throw YException(kErrDamagedFile);
  std::unique_ptr<RComponentDocument> illustration;
  if (hasIllustration != 0) {
    const RSelectedChunkScope level(storage);
    // The byte promised an illustration, so a missing child chunk is an error and not an empty
    // cell.
    if (storage.Start(kIllustrationTag).AtEnd()) throw YException(kErrChunkNotFound);
    illustration = ReadIllustration(storage);
  }
  m_CellIndex = index;
  m_Flags = flags;
  m_pText.reset(rtf.empty() ? nullptr : new RRTFTextHolder(rtf.data(), rtf.size()));
  m_pIllustration = std::move(illustration);
}

void RCellContents::Render(RDrawingSurface& surface, const R2dTransform& transform, const RGrid& grid,
                           const RRealSize& size, const RRealRect& cellRect) const {
  // The cell rectangle serves only to skip empty cells; the places of picture and text come from
  // the grid. The illustration is drawn first, so the text lies over it where the two areas
  // overlap.
  if (cellRect.IsEmpty()) return;
  if (m_pIllustration != nullptr)
    RenderIllustration(surface, transform, *m_pIllustration, grid.GetItemRect(size, kGridIllustrationArea, m_CellIndex));
  if (m_pText != nullptr) RenderText(surface, transform, *m_pText, grid.GetItemRect(size, kGridTextArea, m_CellIndex));
}

RCellContentArray::RCellContentArray() { m_Entries.reserve(64); }

RCellContentArray::~RCellContentArray() { DeleteAll(); }

void RCellContentArray::DeleteAll() {
  for (RCellContents* entry : m_Entries) delete entry;
  m_Entries.clear();
}

void RCellContentArray::Append(RCellContents* contents) {
  if (contents == nullptr) return;
  // Removes and frees an entry that already has this index, which keeps one entry for each cell.
  // SetCellContents with null hands the old entry back, and deleting null does nothing when there
  // was none.
  delete SetCellContents(contents->GetCellIndex(), nullptr);
  m_Entries.push_back(contents);
}

RCellContents* RCellContentArray::GetCellContents(int32_t cellIndex) const {
  for (RCellContents* entry : m_Entries) {
    if (entry->GetCellIndex() == cellIndex) return entry;
  }
  return nullptr;
}

// The caller owns the returned entry and has to delete it. With entries for cells 2 and 5, setting
// 5 to null returns the entry of 5 and leaves only 2, while setting 7 to new contents appends them
// and returns null.
RCellContents* RCellContentArray::SetCellContents(int32_t cellIndex, RCellContents* contents) {
  if (contents != nullptr) contents->SetCellIndex(cellIndex);
  for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
    if ((*it)->GetCellIndex() != cellIndex) continue;
    RCellContents* previous = *it;
    if (contents != nullptr) *it = contents;
    else m_Entries.erase(it);
    return previous;
  }
  if (contents != nullptr) m_Entries.push_back(contents);
  return nullptr;
}
