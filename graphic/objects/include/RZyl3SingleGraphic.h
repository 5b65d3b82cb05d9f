// Single graphics: one vector picture read from single-graphic data into the drawing
// model of RSingleGraphic. Square, row and column graphics, backdrops and tiled
// backdrops are single graphics; the composite graphics are built from them.
//
// Single-graphic data (little-endian): a 24-byte header (u32 record size, u32 plain
// stream size, packing byte, one unread byte, s16 width, s16 height, u16 record count,
// u32 block table size, u32 skipped block size), the block table, the skipped block,
// then the stream of records, each an opcode byte and its operands.
#pragma once

#include "RGraphic.h"
#include "RZyl3Graphic.h"

class RZyl3SingleGraphic : public RSingleGraphic, public RZyl3Graphic {
 public:
  static constexpr uint32_t kChunkId = 0x02160001;
  static constexpr uint32_t kHeaderSize = 24;

  RZyl3SingleGraphic() = default;
  // Copies the drawing model, the raw data, the monochrome flag and the gradient flag.
  RZyl3SingleGraphic(const RZyl3SingleGraphic&) = default;
  RZyl3SingleGraphic& operator=(const RZyl3SingleGraphic&) = default;

  // The record must be at least a header long and fit in `length`. Packed data is
  // refused: its unpacker is not part of this system.
  bool Load(const uint8_t* data, uint32_t length, uint8_t loadOption, bool monochrome) override;
  bool IsValidHeader(const uint8_t* data, uint32_t length) const override;
  bool UsesGradients() const override { return fUsesGradients; }
  uint8_t GetLoadOption() const override { return 1; }
  uint32_t GetChunkId() const override { return kChunkId; }

  // The record size of the single-graphic data at `data`, or 0 when it has no valid
  // header within `length`.
  static uint32_t RecordSize(const uint8_t* data, uint32_t length);

 private:
  bool fUsesGradients = false;
};

class RZyl3BackdropGraphic : public RZyl3SingleGraphic {
 public:
  static constexpr uint32_t kChunkId = 0x02160008;
  uint8_t GetLoadOption() const override { return 0; }
  uint32_t GetChunkId() const override { return kChunkId; }
};

class RZyl3TiledBackdropGraphic : public RZyl3SingleGraphic {
 public:
  static constexpr uint32_t kChunkId = 0x02160009;
  uint8_t GetLoadOption() const override { return 1; }
  uint32_t GetChunkId() const override { return kChunkId; }
};
