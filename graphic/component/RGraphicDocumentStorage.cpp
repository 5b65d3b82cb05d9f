// The graphic document's chunks and its clipboard data.
#include <cmath>

#include "ComponentTypes.h"
#include "ErrorCodes.h"
#include "FrameworkErrors.h"
#include "GeometryUnits.h"
#include "GraphicClipboardFormats.h"
#include "GraphicClipboardRecord.h"
#include "LibraryGraphics.h"
#include "RChunkStorage.h"
#include "RGraphicDocument.h"
#include "RZyl3SingleGraphic.h"
#include "RZyl3TimepieceGraphic.h"

namespace {

// The graphic chunks in the order they are looked for.
constexpr uint32_t kGraphicChunks[] = {0x02160001, 0x02160003, 0x02160004, 0x02160005,
                                       0x02160006, 0x02160007, 0x02160008, 0x02160009};

// Selects the chunk of `tag` below the current one; false (the selection as it was)
// when there is none.
bool SelectChunk(RChunkStorage& storage, YChunkTag tag) {
  // Start can move the selection while it searches, so a miss puts the old one back and the caller
  // can try the next tag from the same place. After a hit the found chunk stays selected, and the
  // caller must call SelectParentChunk when it has read it.
  RChunkStorage::RChunk* saved = storage.GetSelectedChunk();
  if (storage.Start(tag, false).AtEnd()) {
    storage.SetSelectedChunk(saved);
    return false;
  }
  return true;
}

// A plain single graphic in a backdrop component becomes a backdrop: tiled when it
// is square in whole units.
std::unique_ptr<RZyl3Graphic> RepairBackdrop(std::unique_ptr<RZyl3Graphic> graphic) {
  auto* single = dynamic_cast<RZyl3SingleGraphic*>(graphic.get());
  if (single == nullptr || dynamic_cast<RZyl3BackdropGraphic*>(single) != nullptr ||
      dynamic_cast<RZyl3TiledBackdropGraphic*>(single) != nullptr)
    return graphic;
  const RRealSize size = single->GetGraphicSize();
  // Both sides are rounded before they are compared, so a stray fraction does not decide the type:
  // 100 by 100 becomes a tiled backdrop, 100 by 140 a plain one.
  const bool square = shared::detail::RoundToInteger<int32_t>(size.width) ==
                      shared::detail::RoundToInteger<int32_t>(size.height);
  std::unique_ptr<RZyl3Graphic> backdrop =
      RZyl3Graphic::Create(square ? kTiledBackdropGraphicType : kBackdropGraphicType);
  backdrop->SetData(graphic->GetData().data(), static_cast<uint32_t>(graphic->GetData().size()),
                    graphic->GetMonochromeFlag());
  return backdrop;
}

}  // namespace

// Expects the chunk to be selected and reads it in the order Write fills it: the graphic's data,
// then the colour. The document changes only in the last step, so an exception while reading
// leaves the previous graphic in place.
void RGraphicDocument::ReadGraphicChunk(RChunkStorage& storage, uint32_t chunkId) {
  std::unique_ptr<RZyl3Graphic> graphic = library_graphics::CreateForChunk(chunkId);
  graphic->Read(storage);
  if (GetComponentType() == kBackdropComponent) graphic = RepairBackdrop(std::move(graphic));
  RColor color;
  color.Read(storage);
  std::unique_ptr<RGraphic> drawable = library_graphics::Drawable(std::move(graphic));
  // The colour goes on the drawable, the object the document keeps and Write later asks for it.
  drawable->SetMonochromeColor(color);
  SetGraphic(std::move(drawable));
}

void RGraphicDocument::Read(RChunkStorage& storage, EReadReason reason) {
  RComponentDocument::Read(storage, reason);
  // The first id found wins and the search stops, so the document takes one graphic however many
  // of these chunks are stored.
  for (uint32_t chunkId : kGraphicChunks) {
    if (!SelectChunk(storage, chunkId)) continue;
    ReadGraphicChunk(storage, chunkId);
    storage.SelectParentChunk();
    break;
  }
  // This must follow the graphic chunk, since GetTimepiece looks at the graphic just set. When
  // that is no timepiece, the time is read and dropped.
  if (SelectChunk(storage, kTimepieceTimeChunk)) {
    RTime time;
    time.Zero();
    time.Read(storage);
    if (RZyl3TimepieceGraphic* timepiece = GetTimepiece()) timepiece->SetTime(time);
    storage.SelectParentChunk();
  }
}

void RGraphicDocument::Write(RChunkStorage& storage, EWriteReason reason) {
  RComponentDocument::Write(storage, reason);
  const RZyl3Graphic* graphic = GetLibraryGraphic();
  if (graphic == nullptr) return;
  // Read looks only for the ids in kGraphicChunks, so a new kind of graphic needs its chunk id in
  // that list to be found again.
  storage.AddChunk(graphic->GetChunkId());
  storage.SetCurrentChunkCurrentDataVersion(kGraphicChunkVersion);
  graphic->Write(storage);
  m_pGraphic->GetMonochromeColor().Write(storage);
  // Going back to the parent makes the time chunk a sibling of the graphic's chunk, which is where
  // Read searches for it.
  storage.SelectParentChunk();
  if (const RZyl3TimepieceGraphic* timepiece = GetTimepiece()) {
    storage.AddChunk(kTimepieceTimeChunk);
    timepiece->GetTime().Write(storage);
    storage.SelectParentChunk();
  }
}

void RGraphicDocument::GetDataFormatsSupportedForCopy(RArray<YDataFormat>& formats) {
  if (const RZyl3Graphic* graphic = GetLibraryGraphic()) {
    const YDataFormat format = graphic_formats::FormatForCopy(GetComponentType(), graphic->UsesGradients());
    // A format of 0 means there is none to offer. The graphic format is added ahead of those of
    // the base class.
    if (format != 0) formats.InsertAtEnd(format);
  }
  RComponentDocument::GetDataFormatsSupportedForCopy(formats);
}

bool RGraphicDocument::Copy(YDataFormat format, RDataTransferTarget& target) {
  if (!graphic_formats::IsGraphicFormat(format)) return RComponentDocument::Copy(format, target);
  const RZyl3Graphic* graphic = GetLibraryGraphic();
  if (graphic == nullptr) return false;
  const std::vector<uint8_t> record = MakeGraphicClipboardRecord(*graphic);
  target.SetData(format, record.data(), static_cast<YDataLength>(record.size()));
  return true;
}

bool RGraphicDocument::Paste(YDataFormat format, RDataTransferSource& source) {
  if (!graphic_formats::IsGraphicFormat(format)) return false;
  RBuffer block;
  if (!source.GetData(format, block)) return false;
  // The new graphic loads before the old one goes.
  std::unique_ptr<RZyl3SingleGraphic> graphic = ReadGraphicClipboardRecord(block.GetBuffer(), block.GetBufferSize());
  // A record that gave no graphic stops here, before SetGraphic, so the document still holds its
  // old one.
  if (graphic == nullptr) throw YException(kErrGraphicDataInvalid);
  SetGraphic(library_graphics::Drawable(std::move(graphic)));
  InvalidateAllViews(true);
  return true;
}
