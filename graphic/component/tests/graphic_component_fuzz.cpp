// libFuzzer entry for graphic components: the first byte chooses the reading and the
// component type. Below 128: the rest is a chunk tree holding a graphic component's
// chunks, read into a graphic document of the type, drawn, and written again; from
// 128: the rest is a pasted graphic record. Anything may be refused with one of the
// framework's codes; nothing may crash. Seeds: components that the document writes
// from the sample graphics, and their clipboard records.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ClipboardFormats.h"
#include "ComponentTypes.h"
#include "FrameworkErrors.h"
#include "GraphicClipboardRecord.h"
#include "LibraryGraphics.h"
#include "RBitmapImage.h"
#include "RChunkStorage.h"
#include "RGraphicDocument.h"
#include "RMemoryDataTransfer.h"
#include "ROffscreenDrawingSurface.h"
#include "RZyl3TimepieceGraphic.h"
#include "sample_graphics.h"
#include "win/clipboard.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

constexpr YChunkTag kComponentTag = MakeChunkTag("CMPN");
const char* const kTypes[] = {kSquareGraphicComponent, kBackdropComponent, kHorizontalLineComponent,
                              kVerticalLineComponent, kBorderComponent,   kTimepieceComponent};
constexpr uint8_t kTypeCount = sizeof(kTypes) / sizeof(kTypes[0]);

void SeedComponent(uint8_t typeIndex, const char* graphicName) {
  const graphic_tool::SampleGraphic* sample = graphic_tool::FindSampleGraphic(graphicName);
  if (sample == nullptr) return;
  std::unique_ptr<RZyl3Graphic> graphic = RZyl3Graphic::Create(sample->type);
  graphic->SetData(sample->data.data(), uint32_t(sample->data.size()), sample->monochrome);
  if (auto* timepiece = dynamic_cast<RZyl3TimepieceGraphic*>(graphic.get())) timepiece->SetTime(RTime(9, 45));
  const std::vector<uint8_t> record = MakeGraphicClipboardRecord(*graphic);
  RGraphicDocument document(nullptr, RComponentAttributes(), kTypes[typeIndex], 0);
  document.SetGraphic(library_graphics::Drawable(std::move(graphic)));
  RChunkStorage storage;
  storage.AddChunk(kComponentTag);
  document.Write(storage, kWriteDocument);
  storage.SelectRootChunk();
  const RBuffer tree = storage.GetCurrentChunkBuffer();
  std::vector<uint8_t> bytes{typeIndex};
  bytes.insert(bytes.end(), tree.GetBuffer(), tree.GetBuffer() + tree.GetBufferSize());
  zyl::testing::WriteFuzzSeed(std::string("component-") + graphicName, bytes);
  std::vector<uint8_t> pasted{128};
  pasted.insert(pasted.end(), record.begin(), record.end());
  zyl::testing::WriteFuzzSeed(std::string("record-") + graphicName, pasted);
}

void Draw(RGraphicDocument& document) {
  RBitmapImage target;
  target.Initialize(32, 24, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&target);
  document.Render(surface, R2dTransform::Scaling(32 / 2880.0f, 24 / 2160.0f), RIntRect(0, 0, 32, 24),
                  RRealSize(2880, 2160));
  surface.ReleaseImage();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  SeedComponent(0, "Sole");
  SeedComponent(1, "Quadretti");
  SeedComponent(2, "Linea di cuori");
  SeedComponent(4, "Bordo di stelle");
  SeedComponent(5, "Orologio");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  RGraphicDocument document(nullptr, RComponentAttributes(), kTypes[(data[0] & 0x7F) % kTypeCount], 1);
  try {
    if (data[0] >= 128) {
      RMemoryDataTransfer transfer;
      const YDataFormat format = ::RegisterClipboardFormatA(kZyl3SquareGraphicClipboardFormat);
      transfer.SetData(format, data + 1, static_cast<YDataLength>(size - 1));
      document.Paste(format, transfer);
      Draw(document);
      return 0;
    }
    RChunkStorage storage(data + 1, static_cast<YStreamLength>(size - 1));
    if (storage.Start(kComponentTag, false).AtEnd()) return 0;
    document.Read(storage, kReadDocument);
    // Drawing without the placeholder resources: only what was read.
    if (document.GetGraphic() != nullptr) Draw(document);
    RChunkStorage written;
    written.AddChunk(kComponentTag);
    document.Write(written, kWriteDocument);
  } catch (YException) {
  }
  return 0;
}
