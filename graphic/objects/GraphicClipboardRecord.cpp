/*
 * Packs a graphic's data behind a fixed header and unpacks such a record again. Both directions
 * share the offsets below, so they must change together. The load option is written but not read
 * back.
 */
#include "GraphicClipboardRecord.h"

#include "ByteReader.h"

namespace {

constexpr size_t kLengthOffset = 36;
constexpr size_t kMonochromeOffset = 46;
constexpr size_t kLoadOptionOffset = 49;

}  // namespace

std::vector<uint8_t> MakeGraphicClipboardRecord(const RZyl3Graphic& graphic) {
  const std::vector<uint8_t>& data = graphic.GetData();
  std::vector<uint8_t> record(kGraphicClipboardHeaderSize, 0);
  for (size_t i = 0; i < 4; ++i) record[kLengthOffset + i] = uint8_t(data.size() >> (8 * i));
  record[kMonochromeOffset] = graphic.GetMonochromeFlag() ? 1 : 0;
  record[kLoadOptionOffset] = graphic.GetLoadOption();
  record.insert(record.end(), data.begin(), data.end());
  return record;
}

std::unique_ptr<RZyl3SingleGraphic> ReadGraphicClipboardRecord(const uint8_t* record, size_t length) {
  graphic_objects::ByteReader header(record, length);
  header.Skip(kLengthOffset);
  const uint32_t dataLength = header.U32();
  // U32 has moved the position to 40, so skipping 46 - 36 - 4 = 6 bytes lands on the flag at 46.
  header.Skip(kMonochromeOffset - kLengthOffset - 4);
  const bool monochrome = header.U8() != 0;
  // The header size is tested before it is subtracted, since the unsigned difference would
  // otherwise wrap. Bytes after dataLength are tolerated.
  if (!header.Ok() || length < kGraphicClipboardHeaderSize || dataLength > length - kGraphicClipboardHeaderSize)
    return nullptr;
  auto graphic = std::make_unique<RZyl3SingleGraphic>();
  if (!graphic->SetData(record + kGraphicClipboardHeaderSize, dataLength, monochrome)) return nullptr;
  return graphic;
}
