/*
 * Creates graphics by type number and brings in their data from memory, an archive or a resource.
 * Each way in ends in the subclass's Load over fData, the object's own copy, and Write stores
 * those same bytes without asking the parsed pieces. fData is replaced before Load runs, so it
 * holds the new bytes even when Load returns false.
 */
#include "RZyl3Graphic.h"

#include <cstring>

#include "FrameworkErrors.h"
#include "RArchive.h"
#include "RResourceManager.h"
#include "RZyl3BannerGraphic.h"
#include "RZyl3BorderGraphic.h"
#include "RZyl3RuledLineGraphic.h"
#include "RZyl3SingleGraphic.h"
#include "RZyl3TimepieceGraphic.h"

namespace {

// Where a header resource keeps its one graphic: the directory entry's length and
// monochrome flag, and the data after the entry.
constexpr uint32_t kResourceLengthOffset = 164;
constexpr uint32_t kResourceMonochromeOffset = 174;
constexpr uint32_t kResourceDataOffset = 180;

// Stored data is read in pieces, so that a damaged length runs into the end of the
// data before it makes a huge block.
constexpr uint32_t kReadPiece = 1u << 16;

}  // namespace

uint32_t GraphicHeaderResourceType() {
  uint32_t type;
  // The four characters are copied as they lie in memory, so the number depends on the byte order;
  // on Windows 'P' is the lowest byte.
  std::memcpy(&type, "PHDR", 4);
  return type;
}

bool RZyl3Graphic::IsValidHeader(const uint8_t*, uint32_t) const { return true; }

std::unique_ptr<RZyl3Graphic> RZyl3Graphic::Create(int32_t type) {
  // Four of the types share the single graphic class, so the type cannot be told from the object's
  // class. An unknown type gives null, which callers must expect with stored type numbers.
  switch (type) {
    case kSquareGraphicType:
    case kRowGraphicType:
    case kColumnGraphicType:
    case kSingleGraphicType: return std::make_unique<RZyl3SingleGraphic>();
    case kBorderGraphicType: return std::make_unique<RZyl3BorderGraphic>();
    case kRuledLineGraphicType: return std::make_unique<RZyl3RuledLineGraphic>();
    case kBackdropGraphicType: return std::make_unique<RZyl3BackdropGraphic>();
    case kHorizontalBannerGraphicType: return std::make_unique<RZyl3HorizontalBannerGraphic>();
    case kVerticalBannerGraphicType: return std::make_unique<RZyl3VerticalBannerGraphic>();
    case kTiledBackdropGraphicType: return std::make_unique<RZyl3TiledBackdropGraphic>();
    case kTimepieceGraphicType: return std::make_unique<RZyl3TimepieceGraphic>();
    default: return nullptr;
  }
}

bool RZyl3Graphic::SetData(const uint8_t* data, uint32_t length, bool monochrome) {
  // Null data counts as empty whatever the length says. Load then works on the copy, so the caller
  // may release its buffer afterwards.
  fData.assign(data, data + (data ? length : 0));
  fMonochrome = monochrome;
  return Load(fData.data(), static_cast<uint32_t>(fData.size()), GetLoadOption(), fMonochrome);
}

bool RZyl3Graphic::Read(RArchive& archive) {
  uint32_t length = 0;
  uint8_t reserved = 0, monochrome = 0;
  archive >> length >> reserved >> monochrome;
  std::vector<uint8_t> data;
  // A length of 150000 is read as 65536, 65536 and 18928 bytes. The bytes gather in a local block,
  // so an exception from the archive leaves the graphic's old data in place.
  while (data.size() < length) {
    const uint32_t piece = std::min<uint32_t>(length - static_cast<uint32_t>(data.size()), kReadPiece);
    const size_t done = data.size();
    data.resize(done + piece);
    archive.Read(piece, data.data() + done);
  }
  fData = std::move(data);
  fMonochrome = monochrome != 0;
  return Load(fData.data(), static_cast<uint32_t>(fData.size()), GetLoadOption(), fMonochrome);
}

void RZyl3Graphic::Write(RArchive& archive) const {
  // The order and widths match Read: a 32-bit length, a reserved byte and the monochrome byte,
  // then the data.
  archive << static_cast<uint32_t>(fData.size()) << uint8_t(0) << uint8_t(fMonochrome ? 1 : 0);
  if (!fData.empty()) archive.Write(static_cast<YStreamLength>(fData.size()), fData.data());
}

bool RZyl3Graphic::LoadFromResource(uint16_t id) {
  const RResourceManager& manager = RResourceManager::GetResourceManager();
  const auto* resource = static_cast<const uint8_t*>(manager.GetResource(GraphicHeaderResourceType(), id));
  if (!resource) throw YException(kErrResourceNotFound);
  const uint32_t size = manager.GetResourceSize(GraphicHeaderResourceType(), id);
  if (size < kResourceDataOffset) {
    manager.FreeResource(resource);
    throw YException(kErrResourceNotFound);
  }
  const uint32_t length = uint32_t(resource[kResourceLengthOffset]) | uint32_t(resource[kResourceLengthOffset + 1]) << 8 |
           uint32_t(resource[kResourceLengthOffset + 2]) << 16 | uint32_t(resource[kResourceLengthOffset + 3]) << 24;
  // The size is at least 180 here, so the subtraction cannot wrap; a resource of 1180 bytes allows
  // a length of up to 1000.
  if (length > size - kResourceDataOffset) {
    manager.FreeResource(resource);
    throw YException(kErrResourceNotFound);
  }
  const bool monochrome = resource[kResourceMonochromeOffset] != 0;
  const bool loaded = SetData(resource + kResourceDataOffset, length, monochrome);
  // The resource may go only now, after SetData has copied its bytes.
  manager.FreeResource(resource);
  return loaded;
}

// Gives null for an object that is not also an RGraphic.
RGraphic* RZyl3Graphic::GetGraphic() { return dynamic_cast<RGraphic*>(this); }

const RGraphic* RZyl3Graphic::GetGraphic() const { return dynamic_cast<const RGraphic*>(this); }

std::unique_ptr<RZyl3SingleGraphic> RZyl3Graphic::NewPiece() const { return std::make_unique<RZyl3SingleGraphic>(); }
