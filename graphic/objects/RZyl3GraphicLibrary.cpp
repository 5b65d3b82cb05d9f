/*
 * Reads a library of graphics from a stream: a fixed header naming the kind of library, a
 * directory of fixed-size entries, then the data of each entry, back to back in directory order.
 * Open checks the header and turns the directory into offsets without touching the graphic data.
 * The loaders then work from those offsets, so Open must have succeeded first and they need a
 * stream with the same content. Loading by name or id only finds an index and hands it to
 * LoadByIndex, which creates a graphic of the type given by the library's kind and the entry's
 * sub-kind.
 */
#include "RZyl3GraphicLibrary.h"

#include <cstring>
#include <strings.h>

#include "ByteReader.h"

using graphic_objects::ByteReader;

namespace {

constexpr char kSignature[] = "VORBELLA.";
constexpr size_t kSignatureLength = 9;
constexpr uint32_t kCountOffset = 54;
// Open casts a position in this table straight to EKind, so the order here must stay in step with
// that enum.
constexpr const char* kSuffixes[] = {"KBK", "KBR", "CBR", "KSG", "KCG", "KRG",
                                     "KRL", "KSE", "KSI", "KCT", "KAU", "KSB"};

}  // namespace

int32_t RZyl3GraphicLibrary::GraphicTypeOf(EKind kind, uint8_t subKind) {
  switch (kind) {
    // The sub-kind byte matters only for backdrops; for the other kinds the library's suffix alone
    // decides the type.
    case kBackdrops:
      if (subKind == 3) return kHorizontalBannerGraphicType;
      if (subKind == 4) return kVerticalBannerGraphicType;
      if (subKind == 7) return kTiledBackdropGraphicType;
      return kBackdropGraphicType;
    case kBorders:
    case kBordersToo: return kBorderGraphicType;
    case kColumn: return kColumnGraphicType;
    case kRow: return kRowGraphicType;
    case kRuledLines: return kRuledLineGraphicType;
    case kSingleE:
    case kSingleI: return kSingleGraphicType;
    case kTimepieces: return kTimepieceGraphicType;
    default: return kSquareGraphicType;
  }
}

bool RZyl3GraphicLibrary::Open(RStream& stream) {
  // The lists are emptied before any check, so a failed Open leaves a library without entries.
  fEntries.clear();
  fNames.clear();
  fIds.clear();
  fBase = stream.GetPosition();
  stream.Read(kHeaderSize, fHeader.data());
  if (strncasecmp(reinterpret_cast<const char*>(fHeader.data()), kSignature, kSignatureLength) != 0) return false;
  ByteReader header(fHeader.data(), kHeaderSize);
  header.Skip(kCountOffset);
  const int16_t count = header.S16();
  if (count < 0) return false;

  // The suffix: after the header's first '.', up to a zero byte, inside the header.
  const auto* begin = fHeader.data();
  // The signature check has passed, so the first dot is its ninth character and the suffix starts
  // at byte 9.
  const auto* dot = static_cast<const uint8_t*>(std::memchr(begin, '.', kHeaderSize));
  if (!dot) return false;
  const auto* end = static_cast<const uint8_t*>(std::memchr(dot + 1, 0, size_t(begin + kHeaderSize - dot - 1)));
  if (!end) return false;
  const std::string suffix(dot + 1, end);
  bool known = false;
  for (size_t kind = 0; kind < std::size(kSuffixes); ++kind) {
    if (suffix == kSuffixes[kind]) {
      fKind = EKind(kind);
      known = true;
      break;
    }
  }
  if (!known) return false;

  std::vector<uint8_t> directory(size_t(count) * kEntrySize);
  if (!directory.empty()) stream.Read(static_cast<YStreamLength>(directory.size()), directory.data());
  std::vector<Entry> entries;
  // Offsets are not stored in the directory but summed from the sizes. With two entries of 100 and
  // 50 bytes, the second starts 100 bytes after the first and the total ends 150 bytes after the
  // directory. The sum is 64-bit because the sizes are 32-bit and could wrap together.
  uint64_t offset = kHeaderSize + uint64_t(count) * kEntrySize;
  for (int16_t i = 0; i < count; ++i) {
    ByteReader record(directory.data() + size_t(i) * kEntrySize, kEntrySize);
    Entry entry;
    std::memcpy(entry.name.data(), record.Here(), kNameLength);
    record.Skip(kNameLength);
    entry.id = record.U32();
    entry.size = record.U32();
    record.Skip(6);
    entry.monochrome = record.U8() != 0;
    record.Skip(1);
    entry.subKind = record.U8();
    entry.offset = offset;
    offset += entry.size;
    entries.push_back(entry);
  }
  if (fBase + offset > stream.GetSize()) return false;

  fEntries = std::move(entries);
  for (const Entry& entry : fEntries) {
    // A name that fills its whole field has no terminating zero, hence the bounded length.
    fNames.emplace_back(entry.name.data(), strnlen(entry.name.data(), kNameLength));
    fIds.push_back(entry.id);
  }
  return true;
}

std::unique_ptr<RZyl3Graphic> RZyl3GraphicLibrary::LoadByIndex(RStream& stream, uint16_t index) const {
  if (index >= fEntries.size()) return nullptr;
  const Entry& entry = fEntries[index];
  // Entry offsets count from where the library began in the stream, which need not be position 0.
  stream.SeekAbsolute(static_cast<YStreamPosition>(fBase + entry.offset));
  std::vector<uint8_t> data(entry.size);
  if (!data.empty()) stream.Read(entry.size, data.data());
  try {
    std::unique_ptr<RZyl3Graphic> graphic = RZyl3Graphic::Create(GraphicTypeOf(fKind, entry.subKind));
    if (graphic && graphic->SetData(data.data(), entry.size, entry.monochrome)) return graphic;
  } catch (...) {
    // An entry whose data does not load reads as no graphic.
  }
  return nullptr;
}

std::unique_ptr<RZyl3Graphic> RZyl3GraphicLibrary::LoadByName(RStream& stream, const std::string& name) const {
  // Stored names cannot exceed the field, so a longer request is cut to match. The comparison is
  // case-sensitive and the first of several equal names wins.
  const std::string wanted = name.substr(0, kNameLength);
  for (size_t i = 0; i < fNames.size(); ++i) {
    if (fNames[i] == wanted) return LoadByIndex(stream, static_cast<uint16_t>(i));
  }
  return nullptr;
}

std::unique_ptr<RZyl3Graphic> RZyl3GraphicLibrary::LoadById(RStream& stream, uint32_t id) const {
  for (size_t i = 0; i < fIds.size(); ++i) {
    if (fIds[i] == id) return LoadByIndex(stream, static_cast<uint16_t>(i));
  }
  return nullptr;
}
