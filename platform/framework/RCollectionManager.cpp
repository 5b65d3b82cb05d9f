// The stored form is described in collection-file-format.md.
#include "RCollectionManager.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "FrameworkErrors.h"
#include "RAlert.h"
#include "StringIds.h"
#include "win/detail/user_folders.h"
#include "win/module.h"
#include "win/system/drive_roots.h"
#include "win/system/files.h"

namespace {

constexpr YChunkTag kHeaderTag = MakeChunkTag("CLHD");
constexpr uint32_t kDamagedCollectionMessage = kStrDamagedCollectionMessage;

std::filesystem::path FileSystemPath(const RMBCString& path) { return std::filesystem::path(path.ToUtf8()); }

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool IsFolder(const RMBCString& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(FileSystemPath(path), ignored);
}

bool IsFile(const RMBCString& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(FileSystemPath(path), ignored);
}

// A lone "/" is kept, while "/media/disc//" becomes "/media/disc".
RMBCString WithoutTrailingSlash(RMBCString path) {
  while (path.GetDataLength() > 1 && path.GetStdString().back() == '/') path = path.Left(path.GetDataLength() - 1);
  return path;
}

// Empty when the path holds no slash or only a leading one; DefaultRoots then leaves the program
// folder out.
RMBCString ProgramFolder() {
  char path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  RMBCString program(path, length);
  const int32_t slash = static_cast<int32_t>(program.GetStdString().rfind('/'));
  return slash > 0 ? program.Left(static_cast<uint32_t>(slash)) : RMBCString();
}

// Mount points other than "/", whose own "Collections" folder would be the system's.
std::vector<RMBCString> MediumRoots() {
  std::vector<RMBCString> roots;
  for (const std::string& drive : win::LogicalDriveRoots()) {
    const RMBCString root = WithoutTrailingSlash(drive.c_str());
    if (root != "/") roots.push_back(root);
  }
  return roots;
}

// The order matters: OpenCollectionsOfType keeps the first collection with a given id, so the
// program folder wins over the user's folder, and that over mounted media.
std::vector<RMBCString> DefaultRoots() {
  std::vector<RMBCString> roots;
  const RMBCString program = ProgramFolder();
  if (!program.IsEmpty()) roots.push_back(program);
  roots.push_back(RMBCString::FromUtf8(win::detail::UserDataFolder()));
  for (const RMBCString& medium : MediumRoots()) roots.push_back(medium);
  return roots;
}

RMBCString TypeFolder(const RMBCString& root, CollectionType type) {
  return root + "/Collections/" + RCollectionManager::GetTypeFolderName(type);
}

// Regular files of `folder` but hidden ones, in byte order of their names.
std::vector<RMBCString> FilesIn(const RMBCString& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // A missing folder sets `error` and gives an iterator without entries, so a root that lacks this
  // type simply adds nothing.
  for (const auto& entry : std::filesystem::directory_iterator(FileSystemPath(folder), error)) {
    std::error_code ignored;
    std::string name = entry.path().filename().string();
    // Hidden files are no collections: the temporary files of safe saves among them.
    if (entry.is_regular_file(ignored) && name[0] != '.') names.push_back(std::move(name));
  }
  // Directory order is unspecified; sorting makes it repeatable which of two files with the same
  // id is kept.
  std::sort(names.begin(), names.end());
  std::vector<RMBCString> files;
  for (const std::string& name : names) files.push_back(folder + "/" + RMBCString::FromUtf8(name));
  return files;
}

// The collection id at the front of 'CLHD'; false when the header is missing or short.
bool ReadCollectionId(RChunkStorage& storage, uint32_t& id) {
  storage.SelectRootChunk();
  if (storage.Start(kHeaderTag).AtEnd()) return false;
  const bool hasId = storage.GetCurrentChunkSize() >= 4;
  if (hasId) storage >> id;
  // Back to the root, so that later readers do not start inside the header chunk.
  storage.SelectRootChunk();
  return hasId;
}

}  // namespace

// One open file. `root` is the search root it was found under, and `rootPresent` changes only in
// UpdateImageByReferencePathPrefix.
struct RCollectionManager::ROpenCollection {
  std::unique_ptr<RChunkStorage> storage;
  RMBCString path;
  RMBCString root;
  bool rootPresent = true;
};

// `storages` holds plain pointers to the storages that `collections` owns, in the same order, so
// the two must be changed together.
struct RCollectionManager::ROpenType {
  CollectionType type;
  int openCount = 0;
  std::vector<ROpenCollection> collections;
  RArray<RChunkStorage*> storages{64};
};

RCollectionManager& RCollectionManager::TheCollectionManager() {
  static RCollectionManager manager;
  return manager;
}

RCollectionManager::RCollectionManager() = default;
RCollectionManager::~RCollectionManager() = default;

// Doubles as a test for known types: any other value yields an empty name, and
// OpenCollectionsOfType then searches nothing.
RMBCString RCollectionManager::GetTypeFolderName(CollectionType type) {
  switch (type) {
    case kArtCollection: return "Art";
    case kBackdropCollection: return "Backdrops";
    case kReadymadeCollection: return "ReadyMades";
    case kLineCollection: return "Lines";
    case kBorderCollection: return "Borders";
    case kEdgeMaskCollection: return "EdgeMasks";
    case kFullMaskCollection: return "FullMasks";
    case kPhotoFrameCollection: return "Frames";
  }
  return RMBCString();
}

// An empty list brings the default roots back. A type that is already open keeps its collections;
// new roots take effect when it is next opened from a count of zero.
void RCollectionManager::SetCollectionRoots(const std::vector<RMBCString>& roots) {
  fRoots.clear();
  for (const RMBCString& root : roots) fRoots.push_back(WithoutTrailingSlash(root));
}

std::vector<RMBCString> RCollectionManager::GetCollectionRoots() const {
  return fRoots.empty() ? DefaultRoots() : fRoots;
}

RCollectionManager::ROpenType* RCollectionManager::FindType(CollectionType type) {
  for (auto& open : fTypes) {
    if (open->type == type) return open.get();
  }
  return nullptr;
}

// Calls are counted per type: the first scans the roots, further ones return the same array, and
// each needs its own CloseCollectionsOfType. Entries of fTypes are held by pointer, so the
// returned reference stays valid while other types are added.
RArray<RChunkStorage*>& RCollectionManager::OpenCollectionsOfType(CollectionType type, int* status) {
  ROpenType* open = FindType(type);
  if (!open) {
    fTypes.push_back(std::make_unique<ROpenType>());
    open = fTypes.back().get();
    open->type = type;
  }
  // The count goes up before the name is tested, so even an unknown type has to be closed again.
  if (open->openCount++ == 0 && !GetTypeFolderName(type).IsEmpty()) {
    std::vector<uint32_t> ids;
    bool refused = false;
    for (const RMBCString& root : GetCollectionRoots()) {
      for (const RMBCString& path : FilesIn(TypeFolder(root, type))) {
        ROpenCollection collection;
        uint32_t id = 0;
        try {
          collection.storage = std::make_unique<RChunkStorage>(path, RChunkStorage::kOpenRead);
          // A file without a readable id is still kept; it just takes no part in the duplicate
          // check.
          if (ReadCollectionId(*collection.storage, id)) {
            // The earlier file wins, and leaving this round closes the storage just opened, since
            // `collection` owns it.
            if (std::find(ids.begin(), ids.end(), id) != ids.end()) continue;
            ids.push_back(id);
          }
        } catch (YException) {
          // One bad file does not stop the scan. However many are refused, the user gets a single
          // alert at the end.
          refused = true;
          continue;
        }
        collection.path = path;
        collection.root = root;
        // The plain pointer outlives the move below, because moving a unique_ptr does not relocate
        // the object it owns.
        open->storages.InsertAtEnd(collection.storage.get());
        open->collections.push_back(std::move(collection));
      }
    }
    if (refused) RAlert().AlertUser(kDamagedCollectionMessage);
  }
  if (status) *status = open->storages.Count() > 0 ? kCollectionsOpen : kNoCollections;
  return open->storages;
}

void RCollectionManager::CloseCollectionsOfType(CollectionType type) {
  ROpenType* open = FindType(type);
  // Surplus calls are ignored, so the count cannot become negative.
  if (!open || open->openCount == 0) return;
  if (--open->openCount > 0) return;
  // The plain pointers go before the storages they point to are destroyed. The ROpenType itself
  // stays for the next opening.
  open->storages.Empty();
  open->collections.clear();
}

const RCollectionManager::ROpenCollection* RCollectionManager::FindCollection(const RChunkStorage* storage) const {
  for (const auto& open : fTypes) {
    for (const ROpenCollection& collection : open->collections) {
      if (collection.storage.get() == storage) return &collection;
    }
  }
  return nullptr;
}

// With a collection, notes whether its file still exists; without one, looks for the medium.
// GetImageByReferencePathPrefix only reports what was stored here, so this must run first for a
// disc change to be seen.
void RCollectionManager::UpdateImageByReferencePathPrefix(RChunkStorage* collection) {
  if (collection) {
    auto* found = const_cast<ROpenCollection*>(FindCollection(collection));
    if (found) found->rootPresent = IsFile(found->path);
    return;
  }
  // The product medium: media come last in the search order, so the last root that
  // holds collections is a disc when one is mounted, else the program's own folder.
  fMediumFound = false;
  for (const RMBCString& root : GetCollectionRoots()) {
    if (IsFolder(root + "/Collections")) {
      fMediumPrefix = root;
      fMediumFound = true;
    }
  }
}

// Leaves `prefix` as it was when the answer is false: the collection is not open here, its file
// was gone at the last update, or no medium was found.
bool RCollectionManager::GetImageByReferencePathPrefix(RChunkStorage* collection, RMBCString& prefix) {
  if (collection) {
    const ROpenCollection* found = FindCollection(collection);
    if (!found || !found->rootPresent) return false;
    prefix = found->root;
    return true;
  }
  if (!fMediumFound) return false;
  prefix = fMediumPrefix;
  return true;
}

RCollectionCDLockManager& RCollectionCDLockManager::TheCollectionCDLockManager() {
  static RCollectionCDLockManager manager;
  return manager;
}
