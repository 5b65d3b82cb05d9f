// The document of a graphic component: one library graphic (square, row and column
// graphics, backdrops, ruled lines, borders, timepieces), stored in one chunk whose id
// names the graphic's class, drawn with its monochrome colour, a placeholder drawn
// while it is empty, and moved through the graphic clipboard formats. The chunks are
// in graphic-chunks.md.
#pragma once

#include <cstdint>
#include <memory>

#include "RChunkStorage.h"
#include "RComponentDocument.h"
#include "RGraphic.h"

class RZyl3Graphic;
class RZyl3TimepieceGraphic;

// The timepiece's time, beside the graphic's chunk.
inline constexpr YChunkTag kTimepieceTimeChunk = 0x00A0F700;
// The data version of the graphic's chunk.
inline constexpr YChunkVersion kGraphicChunkVersion = 2;

class RGraphicDocument : public RComponentDocument {
 public:
  RGraphicDocument(RApplication* application, const RComponentAttributes& attributes, const RMBCString& type,
                   uint8_t flag);
  ~RGraphicDocument() override;

  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
              const RRealSize& size) override;
  void RenderShadow(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
                    const RRealSize& size, const RSolidColor& shadowColor) override;
  // No graphic chunk reads as empty; a graphic whose data does not load stays and
  // draws nothing.
  void Read(RChunkStorage& storage, EReadReason reason) override;
  void Write(RChunkStorage& storage, EWriteReason reason) override;
  RComponentView* CreateView(const RVectorRect<float>& bounds, RView* parent) override;
  void GetDataFormatsSupportedForCopy(RArray<YDataFormat>& formats) override;
  bool Copy(YDataFormat format, RDataTransferTarget& target) override;
  // The graphic formats: a record that is cut short or does not load throws
  // kErrGraphicDataInvalid and keeps the graphic.
  bool Paste(YDataFormat format, RDataTransferSource& source) override;
  bool IsFrameable() override;

  // --- Behind RComponentDocument's operations.
  // Takes the new graphic and gives back the previous one.
  virtual std::unique_ptr<RGraphic> SetGraphic(std::unique_ptr<RGraphic> graphic);

  RGraphic* GetGraphic() const { return m_pGraphic.get(); }
  // The graphic's data side; null while empty.
  RZyl3Graphic* GetLibraryGraphic() const;
  // The graphic when it is a timepiece, else null.
  RZyl3TimepieceGraphic* GetTimepiece() const;

 private:
  // A new placeholder for the type, or null for types that draw none.
  std::unique_ptr<RGraphic> MakePlaceholder() const;
  // Ruled lines turned to the type, borders given the active border view's band.
  void PrepareForDrawing(RGraphic& graphic);
  void ReadGraphicChunk(RChunkStorage& storage, uint32_t chunkId);

  std::unique_ptr<RGraphic> m_pGraphic;
};
