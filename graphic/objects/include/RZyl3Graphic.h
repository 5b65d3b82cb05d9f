// The mix-in of every library graphic: it keeps the raw graphic data the graphic was
// built from (its only persistent form) and rebuilds the drawable form from it.
//
// Stored form (little-endian): u32 data length N, one reserved byte (written 0,
// skipped), the monochrome flag, then the N data bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class RArchive;
class RGraphic;
class RZyl3SingleGraphic;

// Graphic types: which class a library entry or a stored graphic creates.
enum EZyl3GraphicType : int32_t {
  kSquareGraphicType = 0,
  kRowGraphicType = 1,
  kColumnGraphicType = 2,
  kSingleGraphicType = 3,
  kBorderGraphicType = 4,
  kRuledLineGraphicType = 5,
  kBackdropGraphicType = 6,
  kHorizontalBannerGraphicType = 7,
  kVerticalBannerGraphicType = 8,
  kTiledBackdropGraphicType = 9,
  kTimepieceGraphicType = 10
};

class RZyl3Graphic {
 public:
  RZyl3Graphic() = default;
  RZyl3Graphic(const RZyl3Graphic&) = default;
  RZyl3Graphic& operator=(const RZyl3Graphic&) = default;
  virtual ~RZyl3Graphic() = default;

  // Rebuilds the drawable graphic from `length` bytes of data, starting from a clean
  // drawable form; false when the data cannot be used.
  virtual bool Load(const uint8_t* data, uint32_t length, uint8_t loadOption, bool monochrome) = 0;
  virtual bool IsValidHeader(const uint8_t* data, uint32_t length) const;
  // Reads the stored form and loads it; archive errors pass through.
  virtual bool Read(RArchive& archive);
  virtual void Write(RArchive& archive) const;
  virtual bool UsesGradients() const = 0;
  virtual uint8_t GetLoadOption() const = 0;
  virtual uint32_t GetChunkId() const = 0;

  // A new, empty graphic of the type's class; null for a type outside 0 to 10.
  static std::unique_ptr<RZyl3Graphic> Create(int32_t type);

  // Keeps a copy of the data and loads it; the copy stays when the load fails.
  bool SetData(const uint8_t* data, uint32_t length, bool monochrome);
  // Loads the 'PHDR' header resource `id`; throws kErrResourceNotFound when it is
  // missing or shorter than the graphic it announces.
  bool LoadFromResource(uint16_t id);

  const std::vector<uint8_t>& GetData() const { return fData; }
  bool GetMonochromeFlag() const { return fMonochrome; }
  // The drawable side of this graphic.
  RGraphic* GetGraphic();
  const RGraphic* GetGraphic() const;

 protected:
  // Makes each piece of a composite graphic; tests record the pieces' drawing here.
  virtual std::unique_ptr<RZyl3SingleGraphic> NewPiece() const;

 private:
  std::vector<uint8_t> fData;
  bool fMonochrome = false;
};

// The 'PHDR' resource type: its four bytes in memory order.
uint32_t GraphicHeaderResourceType();
