// Bytes as the chunks of a graphic component, read and drawn, and as a pasted
// graphic record.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "ClipboardFormats.h"
#include "ComponentTypes.h"
#include "FrameworkErrors.h"
#include "RBitmapImage.h"
#include "RChunkStorage.h"
#include "RGraphicDocument.h"
#include "RMemoryDataTransfer.h"
#include "ROffscreenDrawingSurface.h"
#include "win/clipboard.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const char* const types[] = {kSquareGraphicComponent, kBackdropComponent, kHorizontalLineComponent,
                               kBorderComponent, kTimepieceComponent};
  const char* type = types[data[0] % 5];
  ++data;
  --size;
  RGraphicDocument document(nullptr, RComponentAttributes(), type, 1);
  try {
    RChunkStorage storage;
    storage.AddChunk(MakeChunkTag("CMPN"));
    document.Write(storage, kWriteDocument);
    // The fuzzed bytes stand for the graphic chunk of the component.
    storage.AddChunk(0x02160001 + (size > 0 ? data[0] % 9 : 0));
    storage.Write(static_cast<YStreamLength>(size), data);
    storage.SelectRootChunk();
    storage.Start(MakeChunkTag("CMPN"), false);
    document.Read(storage, kReadDocument);
  } catch (YException) {
  }
  RBitmapImage pixels;
  pixels.Initialize(32, 32, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&pixels);
  try {
    document.Render(surface, R2dTransform::Scaling(32 / 1440.0f, 32 / 1440.0f), RIntRect(0, 0, 32, 32),
                    RRealSize(1440, 1440));
  } catch (YException) {
  }
  surface.ReleaseImage();
  RMemoryDataTransfer transfer;
  const YDataFormat format = ::RegisterClipboardFormatA(kZyl3SquareGraphicClipboardFormat);
  transfer.SetData(format, data, static_cast<YDataLength>(size));
  try {
    document.Paste(format, transfer);
  } catch (YException) {
  }
  return 0;
}
