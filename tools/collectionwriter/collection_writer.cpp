// The stored form is described in the framework's collection-file-format.md.
#include "collection_writer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "RChunkStorage.h"
#include "collection_pictures.h"
#include "writers.h"
#include "win/system/locale.h"

namespace collection_tool {

namespace {

// The root has no data of its own and "DATA" is its first child, so the item data
// starts after two chunk headers.
const uint32_t kDataStart = 2 * static_cast<uint32_t>(RChunkStorage::GetHeaderSizeInStream());
// ItemData and ItemRecord write at fixed positions, so these sizes must cover the last field
// patched in: 24 + 4 bytes here, 16 + 4 in a ready-made's header.
constexpr uint32_t kItemHeaderSize = 28;
constexpr uint32_t kReadymadeHeaderSize = 24;
constexpr size_t kKeywordCount = 7;

// A growing buffer that stores numbers low byte first, whatever the machine's order. Fields known
// only later are reserved with Zeros and filled by PutU16 or PutU32, which overwrite in place and
// need their whole range to exist already.
class Bytes {
 public:
  void U8(uint8_t value) { fBytes.push_back(value); }
  void U16(uint16_t value) {
    for (int i = 0; i < 2; ++i) U8(static_cast<uint8_t>(value >> (8 * i)));
  }
  void U32(uint32_t value) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(value >> (8 * i)));
  }
  void Zeros(size_t count) { fBytes.insert(fBytes.end(), count, 0); }
  void Append(const std::vector<uint8_t>& bytes) { fBytes.insert(fBytes.end(), bytes.begin(), bytes.end()); }
  // The closing zero is written for an empty text too, so each text takes its length plus one
  // byte.
  void Text(const std::string& text) {
    fBytes.insert(fBytes.end(), text.begin(), text.end());
    U8(0);
  }
  void PutU16(size_t at, uint16_t value) {
    for (int i = 0; i < 2; ++i) fBytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  void PutU32(size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) fBytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  }
  uint32_t Size() const { return static_cast<uint32_t>(fBytes.size()); }
  std::vector<uint8_t>& Get() { return fBytes; }

 private:
  std::vector<uint8_t> fBytes;
};

// The first character lands in the highest byte: "DATA" gives 0x44415441. Exactly four characters
// are read, so a shorter tag must not be passed.
YChunkTag TagOf(const char* tag) {
  YChunkTag value = 0;
  for (int i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(tag[i]);
  return value;
}

// Used when an item sets no graphicKind of its own. Ready-mades never get here, since ItemData
// returns before asking.
int16_t UsualGraphicKind(EKind kind) {
  switch (kind) {
    case EKind::kBackdrop: return 3;
    case EKind::kBorder: return 4;
    case EKind::kLine: return 5;
    case EKind::kFrame:
    case EKind::kEdgeMask:
    case EKind::kFullMask: return 11;
    default: return 0;
  }
}

// Case and accents are ignored, so names that differ only in these count as equal and stable_sort
// leaves them in the order given. The user's default locale decides the rest of the order.
bool NameBefore(const std::string& a, const std::string& b) {
  return CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE | NORM_IGNORENONSPACE, a.c_str(), -1, b.c_str(), -1) ==
         CSTR_LESS_THAN;
}

// A supplied project is returned untouched. Otherwise a small one is built around the thumbnail,
// and without a thumbnail its "TMBN" chunk stays empty.
std::vector<uint8_t> ReadymadeProject(const Item& item) {
  if (!item.project.empty()) return item.project;
  RChunkStorage project;
  project.AddChunk(MakeChunkTag("TMBN"));
  // As a project file keeps its thumbnail: the picture's length, then its bytes.
  if (!item.thumbnail.empty()) {
    project << static_cast<uint32_t>(item.thumbnail.size());
    project.Write(static_cast<YStreamLength>(item.thumbnail.size()), item.thumbnail.data());
  }
  // The buffer is that of the selected chunk, so the root must be selected first to get the whole
  // project and not just "TMBN".
  project.SelectRootChunk();
  RBuffer image = project.GetCurrentChunkBuffer();
  return std::vector<uint8_t>(image.GetBuffer(), image.GetBuffer() + image.GetBufferSize());
}

// The picture bytes an item's data holds: the picture, or its file's name.
std::vector<uint8_t> StoredPicture(const Collection& collection, const Item& item) {
  // The name is stored without a closing zero; its length goes in the item header's picture
  // length. An item with no file name keeps its picture inside the collection even in these modes.
  if (!StoresPicturesByReference(collection) || item.pictureFile.empty()) return item.picture;
  return std::vector<uint8_t>(item.pictureFile.begin(), item.pictureFile.end());
}

// Appends one item's header and contents to the buffer that all items share. Header fields are
// therefore placed relative to the size on entry, and the position noted by WriteCollection just
// before the call is where this header starts.
void ItemData(const Collection& collection, const Item& item, Bytes& data) {
  const EKind kind = collection.kind;
  if (kind == EKind::kReadymade) {
    // A ready-made carries its thumbnail inside the project, so neither the thumbnail nor the
    // picture is written separately here.
    const std::vector<uint8_t> project = ReadymadeProject(item);
    const size_t header = data.Size();
    data.Zeros(kReadymadeHeaderSize);
    data.PutU16(header + 8, static_cast<uint16_t>(item.kitId));
    data.PutU32(header + 16, static_cast<uint32_t>(project.size()));
    data.Append(project);
    return;
  }
  const size_t header = data.Size();
  data.Zeros(kItemHeaderSize);
  data.PutU32(header, item.id);
  data.PutU16(header + 4, static_cast<uint16_t>(item.graphicKind.value_or(UsualGraphicKind(kind))));
  data.PutU16(header + 6, item.category);
  data.Get()[header + 17] = item.backdropClass;
  if (!item.graphic.empty()) {
    // As the graphic component reads it: the monochrome flag, the data length, no
    // extra bytes, then the graphic.
    data.Get()[header + 16] = item.graphicMonochrome ? 1 : 0;
    data.PutU32(header + 20, static_cast<uint32_t>(item.graphic.size()));
    data.Append(item.graphic);
    return;
  }
  const std::vector<uint8_t> picture = StoredPicture(collection, item);
  // The thumbnail comes before the picture although its length is the later field, and the 24 zero
  // bytes between them are in neither length. With a thumbnail of 200 bytes and a picture of 1000,
  // the picture starts at 28 + 200 + 24 = 252 and the item takes 1252 bytes.
  data.PutU32(header + 20, static_cast<uint32_t>(picture.size()));
  data.PutU32(header + 24, static_cast<uint32_t>(item.thumbnail.size()));
  data.Append(item.thumbnail);
  data.Zeros(24);
  data.Append(picture);
}

// The natural record of `item` in its kind's table.
std::vector<uint8_t> ItemRecord(EKind kind, const Item& item, uint32_t nameOffset, uint32_t keywordOffset,
                                uint32_t position) {
  Bytes record;
  // The first three layouts add up to 20 bytes and the default one to 24. WriteCollection passes
  // the same sizes to ItemTable, which would cut or pad the records if a field were added here
  // alone. Only the default layout stores the keyword offset.
  switch (kind) {
    case EKind::kBackdrop:
      record.U32(nameOffset), record.U32(position), record.U16(item.backdropKind), record.U16(item.category);
      record.U32(item.id), record.U16(0), record.U16(item.filterValue);
      break;
    case EKind::kBorder:
    case EKind::kLine:
      record.U32(nameOffset), record.U32(0), record.U32(position), record.U16(item.category), record.U16(0);
      record.U32(item.id);
      break;
    case EKind::kReadymade:
      record.U16(item.projectType), record.U16(item.secondFilter), record.U16(item.theme), record.U32(nameOffset);
      record.U32(position), record.U32(item.id), record.U16(item.secondTheme);
      break;
    default:
      record.U32(nameOffset), record.U32(keywordOffset), record.U32(position), record.U16(item.category);
      record.U16(item.graphicType), record.U32(item.id), record.U16(item.secondCategory), record.U16(item.subject);
      break;
  }
  return record.Get();
}

// Builds the chunk tree from the top down, always adding under the selected chunk. Leaf returns to
// the parent by itself, while Open leaves the new chunk selected until Close. The collection is
// held by reference and must outlive the writer.
class TreeWriter {
 public:
  explicit TreeWriter(const Collection& collection) : fCollection(collection) {}

  bool Omitted(const char* tag) const {
    return std::find(fCollection.omittedChunks.begin(), fCollection.omittedChunks.end(), tag) !=
           fCollection.omittedChunks.end();
  }

  // Adds the chunk with `bytes` as its data under the selected chunk, unless omitted.
  void Leaf(const char* tag, const std::vector<uint8_t>& bytes) {
    if (Omitted(tag)) return;
    fStorage.AddChunk(TagOf(tag));
    // Replacement data is looked up for leaves only; a chunk made with Open takes none. An empty
    // replacement gives a chunk without data, which differs from omitting it.
    const auto replaced = fCollection.replacedChunks.find(tag);
    const std::vector<uint8_t>& data = replaced == fCollection.replacedChunks.end() ? bytes : replaced->second;
    if (!data.empty()) fStorage.Write(static_cast<YStreamLength>(data.size()), data.data());
    fStorage.SelectParentChunk();
  }
  // On false nothing was added, so the caller must skip both the children and Close, which would
  // otherwise leave the wrong chunk selected. Omitting a container thus drops everything under it.
  bool Open(const char* tag) {
    if (Omitted(tag)) return false;
    fStorage.AddChunk(TagOf(tag));
    return true;
  }
  void Close() { fStorage.SelectParentChunk(); }

  std::vector<uint8_t> Image() {
    // Selecting the root makes the buffer cover the whole tree, even if a deeper chunk was
    // selected.
    fStorage.SelectRootChunk();
    RBuffer image = fStorage.GetCurrentChunkBuffer();
    return std::vector<uint8_t>(image.GetBuffer(), image.GetBuffer() + image.GetBufferSize());
  }

 private:
  const Collection& fCollection;
  RChunkStorage fStorage{MakeChunkTag("COLL")};
};

// The fields add up to 4 + 10 + 2 + 4 + 16 = 36 bytes, the default headerLength, with the date at
// offset 20. Another headerLength cuts the end off or pads it with zeros.
std::vector<uint8_t> Header(const Collection& collection) {
  Bytes header;
  header.U32(collection.id);
  header.Zeros(10);
  header.U16(collection.storageMode);
  header.Zeros(4);
  // The date field is 16 bytes: longer texts are cut, shorter ones filled with zeros.
  std::string date = collection.date.substr(0, 16);
  date.resize(16, '\0');
  for (char c : date) header.U8(static_cast<uint8_t>(c));
  std::vector<uint8_t> bytes = header.Get();
  bytes.resize(collection.headerLength, 0);
  return bytes;
}

std::vector<uint8_t> CategoryChunk(const CategoryTable& table) {
  Bytes bytes;
  // A storedCount changes this number alone; the records that follow are still all written.
  // Records vary in length: one named "Pets" takes 2 + 2 + 5 = 9 bytes.
  bytes.U32(table.storedCount.value_or(static_cast<uint32_t>(table.records.size())));
  for (const CategoryRecord& record : table.records) {
    bytes.U16(record.id), bytes.U16(record.order);
    bytes.Text(record.name);
  }
  return bytes.Get();
}

std::vector<uint8_t> ItemTable(const TableHead& head, uint32_t count, int32_t naturalSize,
                               const std::vector<std::vector<uint8_t>>& records) {
  // Three records of natural size 20 give 8 + 60 = 68 bytes. With recordSize 16 they are cut to 8
  // + 48 = 56 and the head says 16; with storedRecordSize 16 the head says 16 but the records keep
  // their 20 bytes. A size of zero or less leaves just the head.
  const int32_t size = head.recordSize.value_or(naturalSize);
  Bytes table;
  table.U32(head.count.value_or(count));
  table.U32(static_cast<uint32_t>(head.storedRecordSize.value_or(size)));
  for (std::vector<uint8_t> record : records) {
    record.resize(size > 0 ? static_cast<size_t>(size) : 0, 0);
    table.Append(record);
  }
  return table.Get();
}

}  // namespace

// Art, masks and frames share the default table. WriteCollection also tests for this name to
// choose the record size and to decide whether keywords are stored.
const char* ItemTableOf(EKind kind) {
  switch (kind) {
    case EKind::kBackdrop: return "ITBK";
    case EKind::kReadymade: return "IPRM";
    case EKind::kLine: return "INLN";
    case EKind::kBorder: return "INBR";
    default: return "INAL";
  }
}

// Sorts copies of the items and kits, fills the data, name and keyword buffers in one pass while
// noting offsets for the records, then puts the results into the chunk tree. Records can be made
// before the tree because the place of the item data is known beforehand.
std::vector<uint8_t> WriteCollection(const Collection& collection) {
  std::vector<Item> items = collection.items;
  std::vector<KitEntry> kits = collection.kits;
  if (!collection.keepOrder) {
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return NameBefore(a.name, b.name); });
    std::stable_sort(kits.begin(), kits.end(),
                     [](const KitEntry& a, const KitEntry& b) { return NameBefore(a.name, b.name); });
  }

  Bytes data, names, keywords;
  std::vector<std::vector<uint8_t>> records;
  std::map<uint32_t, uint32_t> positionOfId;
  for (const Item& item : items) {
    // Offsets are taken before the matching append, so they point at the start of what is added.
    // Positions count from the start of the stored form, name and keyword offsets from the start
    // of their own chunk's data: after a first item "Cat", the second name is at 4.
    const uint32_t position = kDataStart + data.Size();
    // With duplicate ids the first item in written order keeps the entry, and kits refer to that
    // one.
    positionOfId.emplace(item.id, position);
    ItemData(collection, item, data);
    const uint32_t nameOffset = names.Size();
    names.Text(item.name);
    const uint32_t keywordOffset = keywords.Size();
    // Each item takes four zero bytes and seven texts, 11 bytes when it has no keywords. Missing
    // keywords become empty texts and those after the seventh are dropped.
    keywords.U32(0);
    for (size_t i = 0; i < kKeywordCount; ++i) keywords.Text(i < item.keywords.size() ? item.keywords[i] : "");
    records.push_back(ItemRecord(collection.kind, item, item.nameOffset.value_or(nameOffset),
                                 item.keywordOffset.value_or(keywordOffset), position));
  }
  std::vector<std::vector<uint8_t>> kitRecords;
  for (const KitEntry& kit : kits) {
    Bytes record;
    // This makes 16 bytes, the size given for "IKRM" below. The name offset is read before the
    // kit's name is appended, and kit names follow the item names in the same buffer.
    record.U32(kit.kitId), record.U16(kit.memberId), record.U16(0), record.U32(names.Size());
    const auto member = positionOfId.find(kit.memberId);
    // A member that matches no item gets position 0. Since memberId has 16 bits, an item with an
    // id above 65535 cannot be found.
    record.U32(member == positionOfId.end() ? 0 : member->second);
    names.Text(kit.name);
    kitRecords.push_back(record.Get());
  }

  TreeWriter tree(collection);
  // "DATA" has to be the first child, as kDataStart counts on just two chunk headers before it.
  // Omitting or replacing it does not change the positions already in the records.
  tree.Leaf("DATA", data.Get());
  tree.Leaf("CLHD", Header(collection));
  if (tree.Open("CONT")) {
    tree.Leaf("NAMS", names.Get());
    const bool graphic = std::string(ItemTableOf(collection.kind)) == "INAL";
    if (graphic) tree.Leaf("GKWC", keywords.Get());
    for (const auto& [tag, table] : collection.categories) {
      // TagOf reads four characters, so category tables under a key of another length are skipped.
      // The map yields the rest in the order of their tags.
      if (tag.size() == 4) tree.Leaf(tag.c_str(), CategoryChunk(table));
    }
    tree.Close();
  }
  if (tree.Open("INDX")) {
    const char* table = ItemTableOf(collection.kind);
    // A table with no entry gets an empty TableHead, which leaves the count and sizes at their
    // natural values.
    const auto head = [&](const char* tag) {
      const auto found = collection.tableHeads.find(tag);
      return found == collection.tableHeads.end() ? TableHead() : found->second;
    };
    const int32_t naturalSize = std::string(table) == "INAL" ? 24 : 20;
    tree.Leaf(table, ItemTable(head(table), static_cast<uint32_t>(records.size()), naturalSize, records));
    if (collection.kind == EKind::kReadymade) {
      tree.Leaf("IKRM", ItemTable(head("IKRM"), static_cast<uint32_t>(kitRecords.size()), 16, kitRecords));
    }
    tree.Close();
  }
  return tree.Image();
}

namespace {

bool WriteBytes(const std::vector<uint8_t>& bytes, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Closing before the test brings out errors of the last flush. A failed open has already marked
  // the stream as failed, so it ends in false too.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

bool StoresPicturesByReference(const Collection& collection) {
  return collection.storageMode == 8 || collection.storageMode == 9;
}

// The collection goes first, then the pictures one by one, stopping at the first failure; files
// written until then stay on disk. With an empty pictureRoot no pictures are written and the
// result is still true.
bool WriteCollectionFile(const Collection& collection, const std::string& path, const std::string& pictureRoot) {
  if (!WriteBytes(WriteCollection(collection), path)) return false;
  if (!StoresPicturesByReference(collection) || pictureRoot.empty()) return true;
  for (const Item& item : collection.items) {
    if (item.pictureFile.empty()) continue;
    std::string relative = item.pictureFile;
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const std::filesystem::path file = std::filesystem::path(pictureRoot) / relative;
    std::error_code error;
    // Folders that already exist are no error, and with the error code given a failure is reported
    // there instead of thrown.
    std::filesystem::create_directories(file.parent_path(), error);
    if (error || !WriteBytes(item.picture, file.string())) return false;
  }
  return true;
}

// Makes a one-colour bitmap of 8 by 8 pixels at 24 bits: 54 bytes of headers and 192 of pixels,
// 246 in all. Pixels are stored blue, green, red.
std::vector<uint8_t> MakeThumbnail(uint8_t red, uint8_t green, uint8_t blue) {
  constexpr uint32_t kSide = 8;
  constexpr uint32_t kPixelBytes = kSide * kSide * 3;  // rows of 24 bytes need no padding
  Bytes bmp;
  bmp.U8('B'), bmp.U8('M'), bmp.U32(54 + kPixelBytes), bmp.U32(0), bmp.U32(54);
  bmp.U32(40), bmp.U32(kSide), bmp.U32(kSide), bmp.U16(1), bmp.U16(24), bmp.U32(0), bmp.U32(kPixelBytes);
  bmp.U32(2835), bmp.U32(2835), bmp.U32(0), bmp.U32(0);
  for (uint32_t i = 0; i < kSide * kSide; ++i) bmp.U8(blue), bmp.U8(green), bmp.U8(red);
  return bmp.Get();
}

// An empty result means there is no picture for the subject. A picture with an opening needs the
// 32-bit form to carry its transparent pixels; others take the smaller 4-bit form.
std::vector<uint8_t> DrawPicture(const std::string& subject, int width, int height) {
  const std::optional<bitmapgen::Image> image = bitmapgen::DrawCollectionPicture(subject, width, height);
  if (!image) return std::vector<uint8_t>();
  const std::vector<bool> opening = bitmapgen::DrawCollectionPictureOpening(subject, width, height);
  return opening.empty() ? bitmapgen::EncodeBitmap(*image) : bitmapgen::EncodeBitmapWithClearPixels(*image, opening);
}

}  // namespace collection_tool
