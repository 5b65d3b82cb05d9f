/*
 * Turns one search result into a component: it reads the item header, maps the kind to a component
 * type, works out the size, creates the component, then loads the graphic or picture through the
 * view's interface. All steps share one collection file and its position, so their order matters,
 * and a keeper puts the caller's position back at the end. Bad headers and ranges throw. Trouble
 * with a picture kept in its own file shows an alert and still returns the component, while giving
 * up the disc question returns null.
 */
#include "ComponentFromSearchResult.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "CollectionReading.h"
#include "IComponentInfo.h"
#include "InterfaceIds.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RChunkStorage.h"
#include "RCollectionManager.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RGraphicInterface.h"
#include "RImageInterface.h"
#include "RWaitCursor.h"
#include "StringIds.h"

namespace {

struct RGraphicKindEntry {
  int32_t kind;
  int32_t variant;
  const char* componentType;
};

constexpr char kPhotoType[] = "Zyl Photo";

// Kind and variant have to match together: kind 5 with variant 1 is "VerticalLine", but kind 5
// with variant 2 has no row and becomes kPhotoType, not the type of variant 0.
constexpr RGraphicKindEntry kGraphicKinds[] = {
    {0, 0, "SquareGraphic"},  {1, 0, "RowGraphic"},     {2, 0, "ColumnGraphic"},
    {3, 0, "Backdrop"},       {13, 0, "Backdrop"},      {11, 0, kPhotoType},
    {12, 0, kPhotoType},      {23, 0, kPhotoType},      {24, 0, kPhotoType},
    {4, 0, "Border"},         {4, 1, "MiniBorder"},     {5, 0, "HorizontalLine"},
    {5, 1, "VerticalLine"},   {6, 0, "SquareGraphic"},  {14, 0, "SquareGraphic"},
    {8, 0, "SquareGraphic"},  {7, 0, "SquareGraphic"},  {15, 0, "SquareGraphic"},
    {16, 0, "SquareGraphic"}, {9, 0, "RowGraphic"},     {25, 0, "SquareGraphic"},
    {18, 0, "Navigation Button Sets"}, {19, 0, "IconButtons"}, {20, 0, "Bullet"},
    {21, 0, "Page Divider"},  {11, 7, "Backgrounds"},   {22, 0, "Animation"},
};

struct RFormatEntry {
  int32_t kind;
  int32_t code;
};

// The kind 3 row serves only the backdrop classes that GetGraphicFormatCode has not already
// settled. Kinds without a row, such as 11, get code 0.
constexpr RFormatEntry kFormatCodes[] = {
    {0, 0},  {1, 1},   {2, 2},  {4, 4},  {6, 10}, {5, 5},  {8, 3},  {3, 6},   {13, 6}, {20, 13},
    {16, 0}, {14, 0},  {7, 0},  {15, 0}, {21, 14}, {9, 1}, {18, 11}, {19, 12}, {25, 0}, {22, 15},
};

constexpr uint32_t kItemHeaderSize = 28;
constexpr uint32_t kBackdropSizeBytes = 14;
// An item lies in the file as header, thumbnail, these skipped bytes, then picture. An item at
// 1000 with a 500-byte thumbnail has its picture at 1000 + 28 + 500 + 24 = 1552.
constexpr uint32_t kBytesBeforePicture = 24;
// Just enough to cover the two-byte storage mode at offset 14.
constexpr uint32_t kCollectionHeadBytes = 16;
// An exclusive limit: a name of 255 bytes is the longest accepted.
constexpr uint32_t kLongestFileName = 256;
constexpr YStringID kDamagedCollection = kStrDamagedCollectionMessage;
constexpr YStringID kPictureFileMissing = kStrPictureFileMissing;
constexpr float kTileSideFactor = 0.31f;
constexpr char kArtDiscName[] = "Arte";

struct RItemHeader {
  int16_t kind;
  uint8_t backdropClass;
  // In storage modes 8 and 9 this is the length of a file name, not of picture data.
  uint32_t pictureLength;
  uint32_t thumbnailLength;
};

// Backdrops of these classes take the caller's default size; for the others the size is read from
// the file.
bool SizedByDefault(uint8_t backdropClass) { return backdropClass == 3 || backdropClass == 4 || backdropClass == 7; }

// Damage unless `length` bytes from `position` lie inside the file.
void CheckInFile(const RStorage& file, uint64_t position, uint64_t length) {
  // The sum is 64-bit and callers widen their 32-bit parts before adding, so a large position
  // cannot wrap round and pass. A range ending exactly at the file's end is accepted.
  if (position + length > file.GetSize()) art::detail::ThrowDamaged();
}

// Puts the file's position back however the routine ends.
class RPositionKeeper {
 public:
  explicit RPositionKeeper(RStorage& file) : fFile(file), fPosition(file.GetPosition()) {}
  ~RPositionKeeper() {
    // A destructor is noexcept by default, so an exception leaving the seek would end the program.
    try {
      fFile.SeekAbsolute(fPosition);
    } catch (YException) {
    }
  }
  RPositionKeeper(const RPositionKeeper&) = delete;
  RPositionKeeper& operator=(const RPositionKeeper&) = delete;

 private:
  RStorage& fFile;
  YStreamPosition fPosition;
};

RItemHeader ReadItemHeader(RStorage& file) {
  uint8_t bytes[kItemHeaderSize];
  // Leaves the position right after the header, where ComponentSize goes on reading without a seek
  // of its own.
  file.Read(kItemHeaderSize, bytes);
  return {static_cast<int16_t>(art::detail::GetU16(bytes + 4)), bytes[17], art::detail::GetU32(bytes + 20),
          art::detail::GetU32(bytes + 24)};
}

// The width-to-height ratio kept within [lowest, highest]; an empty side divides nothing.
RRealSize LimitAspectRatio(RRealSize size, float lowest, float highest) {
  if (size.width <= 0.0f || size.height <= 0.0f) return size;
  const float ratio = size.width / size.height;
  // Only the side that is too long is cut, so the result never grows: with limits 0.25 and 4,
  // 1000×100 becomes 400×100 and 100×1000 becomes 100×400.
  if (ratio > highest)
    size.width = highest * size.height;
  else if (ratio < lowest)
    size.height = size.width / lowest;
  return size;
}

RRealSize ComponentSize(const RMBCString& type, const RItemHeader& header, RStorage& file, uint32_t dataPosition,
                        IComponentInfo* owner, bool thumbnail, const RRealSize& defaultSize) {
  const RRealSize ownerSize = owner != nullptr ? owner->GetDefaultObjectSize(type) : defaultSize;
  if (type == "Backdrop") {
    // Backdrops do not use the owner's size: it is either the default kept within limits or the
    // numbers stored in the file.
    if (SizedByDefault(header.backdropClass)) return LimitAspectRatio(defaultSize, 0.25f, 4.0f);
    CheckInFile(file, uint64_t{dataPosition} + kItemHeaderSize, kBackdropSizeBytes);
    uint8_t bytes[kBackdropSizeBytes];
    file.Read(kBackdropSizeBytes, bytes);
    const auto width = static_cast<int16_t>(art::detail::GetU16(bytes + 10));
    const auto height = static_cast<int16_t>(art::detail::GetU16(bytes + 12));
    // The sides are signed 16-bit values, so a stored 0x8000 or more reads as negative and counts
    // as damage.
    if (width <= 0 || height <= 0) art::detail::ThrowDamaged();
    return RRealSize(width, height);
  }
  if (type == "Border") return LimitAspectRatio(ownerSize, 1.0f / 1.3f, 1.3f);
  RRealSize size = ownerSize;
  // A line's thumbnail is halved along its longer side, so 300×10 becomes 150×10; equal sides
  // halve the height.
  if (thumbnail && (type == "HorizontalLine" || type == "VerticalLine")) {
    if (size.width > size.height)
      size.width /= 2.0f;
    else
      size.height /= 2.0f;
  }
  return size;
}

template <typename T>
std::unique_ptr<T> InterfaceOf(const RComponentView* view, uint32_t id) {
  // The interface is owned from the start and let go only once the cast succeeds, so one of the
  // wrong type is deleted and null comes back.
  std::unique_ptr<RInterface> found(view != nullptr ? view->GetInterface(id) : nullptr);
  T* typed = dynamic_cast<T*>(found.get());
  if (typed != nullptr) found.release();
  return std::unique_ptr<T>(typed);
}

uint16_t StorageModeOf(RChunkStorage& collection) {
  uint8_t head[kCollectionHeadBytes];
  // A missing or short header leaves mode 0, which LoadPicture treats as picture data inside the
  // collection file.
  uint16_t mode = 0;
  if (art::detail::ReadCollectionHeader(collection, head, kCollectionHeadBytes) == art::detail::EHeaderRead::kRead)
    mode = art::detail::GetU16(head + art::detail::kHeaderStorageModeOffset);
  return mode;
}

// A name kept in a collection as a path below its root, with '/' between folders; none
// for a name that could lead elsewhere.
std::optional<std::string> RelativeItemName(std::string name) {
  // An embedded NUL is refused because the path is later built from c_str(), which would cut the
  // name there.
  if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
  // Done before the checks below, so that they need to look for only one separator.
  std::replace(name.begin(), name.end(), '\\', '/');
  if (name[0] == '/' || name.find(':') != std::string::npos) return std::nullopt;
  std::string relative;
  size_t start = 0;
  while (start <= name.size()) {
    // Without a further '/', find gives npos and min turns it into the name's end; start then
    // passes the size and the loop stops.
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string part = name.substr(start, end - start);
    if (part == "..") return std::nullopt;
    // Empty and "." parts are dropped: "Art/./Cats//a.bmp" becomes "Art/Cats/a.bmp", while
    // "Art/../a.bmp" is refused above.
    if (!part.empty() && part != ".") relative += (relative.empty() ? "" : "/") + part;
    start = end + 1;
  }
  if (relative.empty()) return std::nullopt;
  return relative;
}

// Asks for the disc until the collection's pictures are found. False when the user
// gives up; an error ends the asking with what was found so far.
bool FindPicturePrefix(RChunkStorage* collection, RMBCString& prefix) {
  RCollectionManager& manager = RCollectionManager::TheCollectionManager();
  RWaitCursor wait;
  try {
    for (;;) {
      // Repeated on each round so that a disc put in after the question is taken into account.
      manager.UpdateImageByReferencePathPrefix(collection);
      if (manager.GetImageByReferencePathPrefix(collection, prefix)) return true;
      if (RAlert().AskUserForCdSwap(kArtDiscName) == kAlertCancel) return false;
    }
  } catch (YException) {
    RAlert().AlertUser(kDamagedCollection);
  }
  // Reached after an error already shown to the user; the prefix may be empty, which LoadPicture
  // tests for.
  return true;
}

void LoadPictureFile(RImageInterface& image, const RMBCString& path) {
  try {
    RStorage picture(path, RFileStream::kRead);
    uint32_t error = 0;
    // A refused picture is turned into an exception so that it ends in the same alert as a file
    // that cannot be opened.
    if (!image.SetImageReference(picture, static_cast<uint32_t>(picture.GetSize()), error, nullptr))
      throw YException(error);
  } catch (YException) {
    RAlert().AlertUser(kPictureFileMissing);
  }
}

// Loads the item's picture, the file's position right after the item header. False when
// the user gives up the disc question.
bool LoadPicture(RImageInterface& image, const SearchResult& result, const RItemHeader& header, RStorage& file,
                 bool thumbnail) {
  const uint64_t afterHeader = uint64_t{result.dataPosition} + kItemHeaderSize;
  uint32_t error = 0;
  // An item without a thumbnail falls through to its full picture, even for a grid cell.
  if (thumbnail && header.thumbnailLength > 0) {
    CheckInFile(file, afterHeader, header.thumbnailLength);
    image.SetImageReference(file, header.thumbnailLength, error, nullptr);
    return true;
  }
  // Read before the seek below, since the header read goes through the collection stored in this
  // same file.
  const uint16_t mode = StorageModeOf(*result.collection);
  CheckInFile(file, afterHeader, uint64_t{header.thumbnailLength} + kBytesBeforePicture + header.pictureLength);
  file.SeekAbsolute(afterHeader + header.thumbnailLength + kBytesBeforePicture);
  // In modes 8 and 9 the picture's place holds a file name, to be joined to the prefix found for
  // the collection.
  if (mode != 8 && mode != 9) {
    image.SetImageReference(file, header.pictureLength, error, nullptr);
    return true;
  }
  RMBCString prefix;
  if (!FindPicturePrefix(result.collection, prefix)) return false;
  if (prefix.IsEmpty()) return true;
  // Tested before the name is allocated, as the length comes straight from the file.
  if (header.pictureLength >= kLongestFileName) {
    RAlert().AlertUser(kDamagedCollection);
    return true;
  }
  std::string name(header.pictureLength, '\0');
  file.Read(header.pictureLength, name.data());
  const std::optional<std::string> relative = RelativeItemName(name);
  if (!relative) {
    RAlert().AlertUser(kDamagedCollection);
    return true;
  }
  LoadPictureFile(image, prefix + "/" + relative->c_str());
  return true;
}

RComponentManager& TheComponentManager() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  if (globals == nullptr || globals->m_pComponentManager == nullptr) throw YException(kErrResourceNotFound);
  return *globals->m_pComponentManager;
}

}  // namespace

RMBCString GetComponentTypeForKind(int32_t kind, int32_t variant) {
  for (const RGraphicKindEntry& entry : kGraphicKinds)
    if (entry.kind == kind && entry.variant == variant) return entry.componentType;
  return kPhotoType;
}

int32_t GetGraphicFormatCode(int32_t kind, int32_t backdropClass) {
  // Only kind 3 looks at the class: class 4 gives 8, while class 0 falls to the table and gives 6.
  // Kind 13 gives 6 for every class.
  if (kind == 3) {
    if (backdropClass == 3) return 7;
    if (backdropClass == 4) return 8;
    if (backdropClass == 7) return 9;
  }
  for (const RFormatEntry& entry : kFormatCodes)
    if (entry.kind == kind) return entry.code;
  return 0;
}

RComponentDocument* CreateComponentFromSearchResult(const SearchResult& result, IComponentInfo* owner, bool thumbnail,
                                                    int32_t variant, const RRealSize& defaultSize) {
  RStorage* source = result.collection != nullptr ? result.collection->GetDataParent() : nullptr;
  if (source == nullptr) art::detail::ThrowDamaged();
  RStorage& file = *source;
  // Made before the first seek, so the position comes back on a throw and on the null return as
  // well.
  RPositionKeeper keeper(file);
  CheckInFile(file, result.dataPosition, kItemHeaderSize);
  file.SeekAbsolute(result.dataPosition);
  const RItemHeader header = ReadItemHeader(file);
  const RMBCString type = GetComponentTypeForKind(header.kind, variant);
  // Has to follow the header read with no seek between, because a backdrop's size is read from the
  // current position.
  const RRealSize size = ComponentSize(type, header, file, result.dataPosition, owner, thumbnail, defaultSize);
  const RComponentAttributes attributes =
      owner != nullptr ? owner->GetDefaultObjectAttributes(type) : RComponentAttributes();

  // Held here until the end, so a throw while loading or a given-up disc question deletes the
  // component.
  std::unique_ptr<RComponentDocument> component(TheComponentManager().CreateNewComponent(
      type, nullptr, nullptr, attributes, RRealVectorRect(RRealRect(0, 0, size.width, size.height)), false));
  if (component == nullptr) throw YException(kErrResourceNotFound);
  // May be null; InterfaceOf then finds nothing and the component is returned with no data loaded.
  auto* view = dynamic_cast<RComponentView*>(component->GetActiveView());

  if (std::unique_ptr<RGraphicInterface> graphic = InterfaceOf<RGraphicInterface>(view, kGraphicInterfaceId)) {
    // A graphic is loaded from the item's start, header included, whereas a picture below starts
    // after the header.
    file.SeekAbsolute(result.dataPosition);
    graphic->LoadGraphic(file, GetGraphicFormatCode(header.kind, header.backdropClass));
    if (header.backdropClass == 7) {
      const RRealSize reference = view->GetReferenceSize();
      // The tile is square and follows the shorter side: a 400×300 reference gives 0.31 × 300 =
      // 93.
      const float side = kTileSideFactor * std::min(reference.width, reference.height);
      view->TileView(side, side, 0.0f, 0.0f);
    }
  } else if (std::unique_ptr<RImageInterface> image = InterfaceOf<RImageInterface>(view, kImageInterfaceId)) {
    file.SeekAbsolute(uint64_t{result.dataPosition} + kItemHeaderSize);
    if (!LoadPicture(*image, result, header, file, thumbnail)) return nullptr;
  }

  if (thumbnail && view != nullptr) view->SetRenderCacheThreshold(0);
  return component.release();
}
