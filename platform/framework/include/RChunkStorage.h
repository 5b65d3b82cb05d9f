// A tree of chunks: each chunk has a four-character id, a minimum and a current data
// version, its data and its child chunks. The stored form is in chunk-storage-format.md.
//
// One chunk is selected at a time; Read and Write work on its data at the position,
// which each chunk keeps for itself (so writing a child and selecting the parent again
// goes on where the parent was left).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "RBuffer.h"
#include "RBufferStream.h"
#include "RStorage.h"

typedef uint32_t YChunkTag;
typedef uint8_t YChunkVersion;

// 'TMBN' as the value the storage keeps: the first character in the most significant byte.
constexpr YChunkTag MakeChunkTag(const char (&text)[5]) {
  return (static_cast<YChunkTag>(static_cast<uint8_t>(text[0])) << 24) |
         (static_cast<YChunkTag>(static_cast<uint8_t>(text[1])) << 16) |
         (static_cast<YChunkTag>(static_cast<uint8_t>(text[2])) << 8) |
         static_cast<YChunkTag>(static_cast<uint8_t>(text[3]));
}

inline constexpr YChunkTag kDefaultDocumentType = MakeChunkTag("ZYL5");
inline constexpr YChunkVersion kDefaultChunkVersion = 1;
// The id of a searcher that has searched nothing yet; never written to a file.
inline constexpr YChunkTag kEmptyChunkMarkerTag = MakeChunkTag("EMTY");

class RChunkStorage : public RStorage {
 public:
  class RChunk;

  // Finds the children of one chunk that carry one id, in stored order.
  class RChunkSearcher {
   public:
    RChunkSearcher() = default;
    // True when no (further) chunk with the id was found.
    bool AtEnd() const { return fCurrent == nullptr; }
    // Selects the next sibling with the same id; at the end, the parent is selected again.
    RChunkSearcher& operator++();
    RChunk* GetChunk() const { return fCurrent; }
    // The id looked for.
    YChunkTag GetTag() const { return fTag; }
    // Back to a searcher of nothing: no storage, no chunk, the id 'EMTY', which no
    // stored chunk carries.
    void Clear();

   private:
    friend class RChunkStorage;
    RChunkStorage* fStorage = nullptr;
    RChunk* fParent = nullptr;
    RChunk* fCurrent = nullptr;
    YChunkTag fTag = 0;
  };

  enum EOpenMode {
    kOpenRead,       // an existing file, read only
    kOpenReadWrite,  // an existing file; changes are written by Commit
    kOpenCreate      // a new tree; Commit writes the file, replacing any old one
  };

  // An empty tree in memory.
  explicit RChunkStorage(YChunkTag documentType = kDefaultDocumentType);
  // A copy of a stored image (as GetCurrentChunkBuffer gives it). Throws kErrDamagedFile.
  RChunkStorage(const void* bytes, YStreamLength length);
  // The tree stored in a file.
  RChunkStorage(const RMBCString& path, EOpenMode mode, YChunkTag documentType = kDefaultDocumentType);
  // The tree stored in `parent` from its start; an empty parent gives an empty tree that
  // Commit writes into it. The parent stays the caller's.
  explicit RChunkStorage(RStorage* parent);
  // A range of `parent` (start, length); CreateSubtreeFromStorage reads the tree from it.
  RChunkStorage(RStorage* parent, YStreamPosition start, YStreamLength length);
  ~RChunkStorage() override;
  RChunkStorage(const RChunkStorage&) = delete;
  RChunkStorage& operator=(const RChunkStorage&) = delete;

  // Reads the chunk tree of the range given at construction. With `withHeader` the range
  // starts with the root chunk's header; without, it holds the root's children only (the
  // range begins GetHeaderSizeInStream bytes into a stored tree). Throws kErrDamagedFile.
  void CreateSubtreeFromStorage(bool withHeader);
  // Copies the selected chunk of `source` with its subtree as a new child of the
  // selected chunk here, and selects the copy.
  void CreateSubtreeFromStorage(RChunkStorage& source);

  // Bytes of the header in front of every stored chunk.
  static YStreamLength GetHeaderSizeInStream();

  // Adds a child chunk at the end of the selected chunk's children and selects it.
  void AddChunk(YChunkTag tag);
  // Looks for the selected chunk's first child with `tag` and selects it. When there is
  // none the searcher is AtEnd and the selection stays as it was (`restoreSelection` is
  // accepted for callers that ask for that explicitly; every search behaves so).
  RChunkSearcher Start(YChunkTag tag, bool restoreSelection = true);
  // From the selected chunk, selects its next sibling with `tag`. When there is none,
  // selects the parent and answers false.
  bool SelectNextChunk(YChunkTag tag);
  // The root's parent is the root itself.
  void SelectParentChunk();
  void SelectRootChunk();
  RChunk* GetSelectedChunk() const { return fSelected; }
  // `chunk` must come from this storage's GetSelectedChunk or a searcher.
  void SetSelectedChunk(RChunk* chunk);

  YChunkTag GetCurrentChunkTag() const;
  YChunkVersion& GetCurrentChunkMinimumDataVersion();
  YChunkVersion& GetCurrentChunkCurrentDataVersion();
  void SetCurrentChunkMinimumDataVersion(YChunkVersion version) { GetCurrentChunkMinimumDataVersion() = version; }
  void SetCurrentChunkCurrentDataVersion(YChunkVersion version) { GetCurrentChunkCurrentDataVersion() = version; }
  // Bytes of the selected chunk's own data, and the number of its children.
  YStreamLength GetCurrentChunkSize() const;
  uint32_t GetCurrentChunkChildCount() const;
  // The stored image of the selected chunk and its subtree, readable as a storage.
  RBuffer GetCurrentChunkBuffer();

  // Position within the selected chunk's data.
  void Read(YStreamLength length, void* bytes) override;
  void Write(YStreamLength length, const void* bytes) override;
  YStreamPosition GetPosition() const override;
  void SeekAbsolute(YStreamPosition position) override;
  YStreamLength GetSize() const override { return GetCurrentChunkSize(); }

  // The storage the tree is read from (the file or the caller's parent), for reading
  // at absolute positions; null for a tree that lives in memory only.
  RStorage* GetDataParent() const { return fSource; }

  // Writes the tree: a file storage to a temporary file in the same folder, flushed and
  // renamed over the old file (a failure keeps the old file whole and throws); a storage
  // over a parent into the parent from its start. Data written in place into a chunk
  // that was read from an open read-write file (within its stored size) is in the file
  // at once.
  void Commit();
  bool IsDirty() const { return fDirty; }

  // With false, the file's modification date follows in-place writes; by default it is
  // put back when the storage closes.
  void PreserveFileDate(bool preserve) { fPreserveFileDate = preserve; }

  // One storage in memory that persistent objects keep their data in.
  static RChunkStorage* GetRootBackstore(int which = 1);

 private:
  void ParseTree(YStreamPosition start, YStreamLength length, bool withHeader);
  void WriteTree(RStream& target);
  void CommitToFile();
  void LoadData(RChunk& chunk);
  void RequireWritable() const;
  RChunk* FindChild(RChunk* parent, YChunkTag tag, size_t from) const;

  std::unique_ptr<RChunk> fRoot;
  RChunk* fSelected = nullptr;
  YChunkTag fDocumentType;
  std::unique_ptr<RStorage> fOwnedSource;
  std::unique_ptr<RBufferStream> fOwnedBuffer;
  RStorage* fSource = nullptr;
  YStreamPosition fRangeStart = 0;
  YStreamLength fRangeLength = 0;
  RMBCString fPath;
  bool fWritable = true;
  bool fWritesInPlace = false;
  bool fDirty = false;
  bool fPreserveFileDate = true;
  bool fWroteInPlace = false;
  int64_t fFileDateSeconds = 0;
  int64_t fFileDateNanoseconds = 0;
};

// Prepares a searcher before an optional chunk is looked for: the empty state.
inline void InitEmptyChunkMarker(RChunkStorage::RChunkSearcher& searcher) { searcher.Clear(); }
