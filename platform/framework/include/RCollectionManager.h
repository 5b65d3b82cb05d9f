// The art collections: chunk files of one collection type, found in the "Collections"
// folders of the collection roots (the program's folder, the user's installed
// libraries, the root of every mounted medium), each type in a sub-folder of its own.
// The stored form the manager reads is in collection-file-format.md.
//
// Every file is opened read-only once per type however often its type is opened; two
// files that carry the same collection id are one collection (the first root wins).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RArray.h"
#include "RChunkStorage.h"
#include "RMBCString.h"

enum CollectionType : uint32_t {
  kArtCollection = 0,
  kBackdropCollection = 1,
  kReadymadeCollection = 3,
  kLineCollection = 4,
  kBorderCollection = 5,
  kEdgeMaskCollection = 9,
  kFullMaskCollection = 10,
  kPhotoFrameCollection = 11
};

// Answers of OpenCollectionsOfType's status.
enum ECollectionStatus { kCollectionsOpen = 0, kCollectionsGivenUp = 1, kNoCollections = 2 };

class RCollectionManager {
 public:
  static RCollectionManager& TheCollectionManager();

  // The open storages of `type`, in root order and file-name order within a folder; the
  // array and the storages stay the manager's until the last matching Close. A file that
  // is not a chunk tree is left out and reported once with string 6511. `status`, when
  // given, receives kCollectionsOpen or kNoCollections. An unknown type gives no files.
  RArray<RChunkStorage*>& OpenCollectionsOfType(CollectionType type, int* status = nullptr);
  // Undoes one Open; the last one closes the files. Closing a type that is not open does
  // nothing.
  void CloseCollectionsOfType(CollectionType type);

  // Looks again where the pictures of `collection` (or, with none, of the product
  // medium: the last root in search order that holds a "Collections" folder) are: the
  // root holding its "Collections" folder.
  void UpdateImageByReferencePathPrefix(RChunkStorage* collection);
  // The prefix found by the last Update, without a trailing '/'; false when the
  // collection's root is gone (a medium removed) or nothing was found yet.
  bool GetImageByReferencePathPrefix(RChunkStorage* collection, RMBCString& prefix);

  // The roots searched, in order: the program's folder, the installed libraries, then
  // the mounted media. A non-empty list replaces them (tests, other installations);
  // an empty one puts the defaults back. Open types keep the files they have.
  void SetCollectionRoots(const std::vector<RMBCString>& roots);
  std::vector<RMBCString> GetCollectionRoots() const;

  // The sub-folder of "Collections" that holds the files of `type`; empty when unknown.
  static RMBCString GetTypeFolderName(CollectionType type);

  RCollectionManager();
  ~RCollectionManager();
  RCollectionManager(const RCollectionManager&) = delete;
  RCollectionManager& operator=(const RCollectionManager&) = delete;

 private:
  struct ROpenCollection;
  struct ROpenType;

  ROpenType* FindType(CollectionType type);
  const ROpenCollection* FindCollection(const RChunkStorage* storage) const;

  std::vector<RMBCString> fRoots;
  std::vector<std::unique_ptr<ROpenType>> fTypes;
  RMBCString fMediumPrefix;
  bool fMediumFound = false;
};

// The product discs' drive lock: the original locked the art disc in its drive while
// collections were open. Linux media have no such lock the program keeps, so unlocking
// does nothing.
class RCollectionCDLockManager {
 public:
  static RCollectionCDLockManager& TheCollectionCDLockManager();
  void UnlockAllDrives() {}
};
