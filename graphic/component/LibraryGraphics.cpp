/*
 * Moves a graphic between its data interface and its drawable interface, two sides of one object,
 * and makes empty graphics from chunk ids. Copying ties these together: it casts the source to its
 * data side, creates an object for the same chunk id, feeds it the source's bytes and passes it on
 * as a drawable. DataOf lends a pointer, while the other functions hand over ownership.
 */
#include "LibraryGraphics.h"

#include "RZyl3BannerGraphic.h"
#include "RZyl3BorderGraphic.h"
#include "RZyl3RuledLineGraphic.h"
#include "RZyl3SingleGraphic.h"
#include "RZyl3TimepieceGraphic.h"

namespace library_graphics {

std::unique_ptr<RGraphic> Drawable(std::unique_ptr<RZyl3Graphic> graphic) {
  if (graphic == nullptr) return nullptr;
  RGraphic* drawable = graphic->GetGraphic();
  if (drawable == nullptr) return nullptr;
  // From here the drawable pointer owns the object; without the release both pointers would delete
  // it. Releasing after the null check lets a graphic with no drawable side be freed by its own
  // pointer.
  graphic.release();
  return std::unique_ptr<RGraphic>(drawable);
}

RZyl3Graphic* DataOf(RGraphic* graphic) { return dynamic_cast<RZyl3Graphic*>(graphic); }

const RZyl3Graphic* DataOf(const RGraphic* graphic) { return dynamic_cast<const RZyl3Graphic*>(graphic); }

std::unique_ptr<RZyl3Graphic> CreateForChunk(uint32_t chunkId) {
  switch (chunkId) {
    case RZyl3SingleGraphic::kChunkId: return RZyl3Graphic::Create(kSingleGraphicType);
    case RZyl3HorizontalBannerGraphic::kChunkId: return RZyl3Graphic::Create(kHorizontalBannerGraphicType);
    case RZyl3VerticalBannerGraphic::kChunkId: return RZyl3Graphic::Create(kVerticalBannerGraphicType);
    case RZyl3RuledLineGraphic::kChunkId: return RZyl3Graphic::Create(kRuledLineGraphicType);
    case RZyl3BorderGraphic::kChunkId: return RZyl3Graphic::Create(kBorderGraphicType);
    case RZyl3TimepieceGraphic::kChunkId: return RZyl3Graphic::Create(kTimepieceGraphicType);
    case RZyl3BackdropGraphic::kChunkId: return RZyl3Graphic::Create(kBackdropGraphicType);
    case RZyl3TiledBackdropGraphic::kChunkId: return RZyl3Graphic::Create(kTiledBackdropGraphicType);
    default: return nullptr;
  }
}

std::unique_ptr<RGraphic> Copy(const RGraphic& graphic) {
  const RZyl3Graphic* data = DataOf(&graphic);
  if (data == nullptr) return nullptr;
  std::unique_ptr<RZyl3Graphic> copy = CreateForChunk(data->GetChunkId());
  if (copy == nullptr) return nullptr;
  copy->SetData(data->GetData().data(), static_cast<uint32_t>(data->GetData().size()), data->GetMonochromeFlag());
  // The time is carried over separately, through the concrete class; for other graphics the casts
  // give null and the step is skipped.
  auto* timepiece = dynamic_cast<RZyl3TimepieceGraphic*>(copy.get());
  if (const auto* source = dynamic_cast<const RZyl3TimepieceGraphic*>(&graphic); timepiece && source)
    timepiece->SetTime(source->GetTime());
  std::unique_ptr<RGraphic> drawable = Drawable(std::move(copy));
  drawable->SetMonochromeColor(graphic.GetMonochromeColor());
  return drawable;
}

}  // namespace library_graphics
