// The stored form is described in chunk-storage-format.md.
#include "RChunkStorage.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "FrameworkErrors.h"
#include "SafeSave.h"

namespace {

constexpr uint32_t kMagic = 0x0000A679;
// Length of the fixed header in front of each chunk's data; ParseChunk rejects a chunk that states
// any other length.
constexpr uint32_t kHeaderSize = 56;
constexpr YChunkTag kCreator = MakeChunkTag("RDOC");
constexpr YChunkTag kRootTag = MakeChunkTag("ROOT");
// Bounds the recursion of ParseChunk. The root has depth 0, so a chunk 64 levels below it is
// accepted and one level more counts as damage.
constexpr int kMaximumDepth = 64;

// Lengths, counts and the magic number are stored with the low byte first, but chunk tags with the
// high byte first. The bytes 01 02 03 04 give 0x04030201 here and 0x01020304 in GetBig32, so the
// two must not be exchanged.
uint32_t GetLittle32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint32_t GetBig32(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
         static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]);
}

void PutLittle32(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutBig32(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

[[noreturn]] void Damaged() { throw YException(kErrDamagedFile); }

}  // namespace

// One node of the tree. Data read from a stored tree stays in the source until it is
// first changed (`loaded` false: `sourceOffset`, `size` describe it in the source).
class RChunkStorage::RChunk {
 public:
  YChunkTag tag = 0;
  YChunkVersion minimumVersion = kDefaultChunkVersion;
  YChunkVersion currentVersion = kDefaultChunkVersion;
  // Points back without owning; the parent owns its children through the vector below. Whoever
  // moves a chunk into another tree has to set this anew.
  RChunk* parent = nullptr;
  std::vector<std::unique_ptr<RChunk>> children;
  bool loaded = true;
  std::vector<uint8_t> data;
  YStreamPosition sourceOffset = 0;
  // Valid in both states: the length in the source while the data is still there, and the length
  // of `data` once it is loaded.
  YStreamLength size = 0;
  // Each chunk has a position of its own. Start and SelectNextChunk set it back to zero on the
  // chunk they find, while the parent and root selections leave it where it was.
  YStreamPosition position = 0;

  // Counts header, data and the whole subtree: a chunk with 10 data bytes and one empty child
  // takes 56 + 10 + 56 = 122 bytes.
  uint64_t StoredLength() const {
    uint64_t total = kHeaderSize + size;
    for (const auto& child : children) total += child->StoredLength();
    return total;
  }
};

namespace {

struct ParseContext {
  RStorage* source;
};

// Reads and checks the chunk header at `offset`, then its children. `limit` is the end
// of the space the chunk must fit into.
std::unique_ptr<RChunkStorage::RChunk> ParseChunk(const ParseContext& context, uint64_t offset, uint64_t limit,
                                                  int depth) {
  if (depth > kMaximumDepth) Damaged();
  if (offset + kHeaderSize > limit) Damaged();
  uint8_t header[kHeaderSize];
  context.source->SeekAbsolute(static_cast<YStreamPosition>(offset));
  context.source->Read(kHeaderSize, header);
  if (GetLittle32(header) != kMagic || std::memcmp(header + 4, "IIII", 4) != 0) Damaged();
  if (static_cast<uint32_t>(header[8] | header[9] << 8) != kHeaderSize) Damaged();
  const uint32_t dataLength = GetLittle32(header + 24);
  const uint32_t totalLength = GetLittle32(header + 28);
  const uint32_t childCount = GetLittle32(header + 32);
  // The total covers header, data and children, so it cannot be less than the first two. With 10
  // data bytes and a total of 122, the remaining 56 bytes are the space for children.
  if (totalLength < kHeaderSize + static_cast<uint64_t>(dataLength)) Damaged();
  if (offset + totalLength > limit) Damaged();

  auto chunk = std::make_unique<RChunkStorage::RChunk>();
  chunk->tag = GetBig32(header + 20);
  chunk->minimumVersion = header[36];
  chunk->currentVersion = header[37];
  // Only the place of the data is noted here, so opening a large tree reads just its headers.
  chunk->loaded = false;
  chunk->sourceOffset = static_cast<YStreamPosition>(offset + kHeaderSize);
  chunk->size = dataLength;

  const uint64_t childrenEnd = offset + totalLength;
  uint64_t next = offset + kHeaderSize + dataLength;
  while (next < childrenEnd) {
    // Checked before the next child is parsed, so bytes beyond the stated number of children are
    // treated as damage, not as further chunks.
    if (chunk->children.size() >= childCount) Damaged();
    auto child = ParseChunk(context, next, childrenEnd, depth + 1);
    // An accepted child fills its stated total exactly, because its own children must end where it
    // ends. The computed length therefore leads to the next header.
    next += child->StoredLength();
    child->parent = chunk.get();
    chunk->children.push_back(std::move(child));
  }
  if (chunk->children.size() != childCount) Damaged();
  return chunk;
}

bool HeaderFollows(RStorage& source, uint64_t offset, uint64_t end) {
  // Asks for room for a full header although only eight bytes are read. Too little room ends the
  // list quietly, where ParseChunk would throw.
  if (offset + kHeaderSize > end) return false;
  uint8_t magic[8];
  source.SeekAbsolute(static_cast<YStreamPosition>(offset));
  source.Read(sizeof magic, magic);
  return GetLittle32(magic) == kMagic && std::memcmp(magic + 4, "IIII", 4) == 0;
}

}  // namespace

// ---- Searcher ---------------------------------------------------------------------

void RChunkStorage::RChunkSearcher::Clear() {
  fStorage = nullptr;
  fParent = nullptr;
  fCurrent = nullptr;
  fTag = kEmptyChunkMarkerTag;
}

RChunkStorage::RChunkSearcher& RChunkStorage::RChunkSearcher::operator++() {
  if (!fCurrent) return *this;
  // The loop body may have selected other chunks, such as children of this one, so the search
  // first goes back to its own place. When no match is left, the parent is selected again, as it
  // was before Start.
  fStorage->SetSelectedChunk(fCurrent);
  if (fStorage->SelectNextChunk(fTag)) {
    fCurrent = fStorage->GetSelectedChunk();
  } else {
    fCurrent = nullptr;
    fStorage->SetSelectedChunk(fParent);
  }
  return *this;
}

// ---- Construction -----------------------------------------------------------------

RChunkStorage::RChunkStorage(YChunkTag documentType) : fRoot(std::make_unique<RChunk>()), fDocumentType(documentType) {
  fRoot->tag = kRootTag;
  fSelected = fRoot.get();
}

RChunkStorage::RChunkStorage(const void* bytes, YStreamLength length) : fDocumentType(kDefaultDocumentType) {
  // The stream takes its own copy of the bytes, so the caller's block is not needed after
  // construction, even though chunk data is loaded later.
  fOwnedBuffer = std::make_unique<RBufferStream>(bytes, length);
  fOwnedSource = std::make_unique<RStorage>(fOwnedBuffer.get());
  fSource = fOwnedSource.get();
  fRangeLength = length;
  ParseTree(0, length, true);
}

RChunkStorage::RChunkStorage(const RMBCString& path, EOpenMode mode, YChunkTag documentType)
    : fDocumentType(documentType), fPath(path) {
  if (mode == kOpenCreate) {
    fRoot = std::make_unique<RChunk>();
    fRoot->tag = kRootTag;
    fSelected = fRoot.get();
    // Creating does not touch the file; the new tree reaches the disk with Commit, so it counts as
    // changed even while empty.
    fDirty = true;
    return;
  }
  fOwnedSource = std::make_unique<RStorage>(path, mode == kOpenRead ? RFileStream::kRead : RFileStream::kReadWrite);
  fSource = fOwnedSource.get();
  fWritable = mode == kOpenReadWrite;
  // Allows Write to change bytes directly in the file as long as a chunk keeps its size.
  fWritesInPlace = fWritable;
  fRangeLength = fSource->GetSize();
  struct stat info;
  if (::stat(path.ToUtf8().c_str(), &info) == 0) {
    fFileDateSeconds = info.st_mtim.tv_sec;
    fFileDateNanoseconds = info.st_mtim.tv_nsec;
  }
  ParseTree(0, fRangeLength, true);
}

RChunkStorage::RChunkStorage(RStorage* parent) : fDocumentType(kDefaultDocumentType), fSource(parent) {
  fRangeLength = parent->GetSize();
  if (fRangeLength == 0) {
    fRoot = std::make_unique<RChunk>();
    fRoot->tag = kRootTag;
    fSelected = fRoot.get();
    return;
  }
  ParseTree(0, fRangeLength, true);
}

RChunkStorage::RChunkStorage(RStorage* parent, YStreamPosition start, YStreamLength length)
    : fRoot(std::make_unique<RChunk>()),
      fDocumentType(kDefaultDocumentType),
      fSource(parent),
      fRangeStart(start),
      fRangeLength(length),
      fWritable(false) {
  // This constructor parses nothing. The empty root keeps the selection valid until
  // CreateSubtreeFromStorage reads the given range.
  fRoot->tag = kRootTag;
  fSelected = fRoot.get();
}

RChunkStorage::~RChunkStorage() {
  if (fWroteInPlace && fPreserveFileDate && !fPath.IsEmpty()) {
    // The source is released first, so that nothing it still does to the file comes after the date
    // is set. UTIME_OMIT leaves the access time alone, and only the modification time noted at
    // opening is put back.
    fOwnedSource.reset();
    const struct timespec times[2] = {{0, UTIME_OMIT}, {fFileDateSeconds, fFileDateNanoseconds}};
    ::utimensat(AT_FDCWD, fPath.ToUtf8().c_str(), times, 0);
  }
}

void RChunkStorage::ParseTree(YStreamPosition start, YStreamLength length, bool withHeader) {
  const uint64_t streamSize = fSource->GetSize();
  if (start > streamSize) Damaged();
  const uint64_t end = std::min<uint64_t>(static_cast<uint64_t>(start) + length, streamSize);
  const ParseContext context{fSource};
  try {
    if (withHeader) {
      fRoot = ParseChunk(context, start, end, 0);
    } else {
      // A range without a header of its own holds a row of chunks. They become children of a root
      // made here, and the row ends at the first place where no header follows.
      auto root = std::make_unique<RChunk>();
      root->tag = kRootTag;
      uint64_t next = start;
      while (HeaderFollows(*fSource, next, end)) {
        auto child = ParseChunk(context, next, end, 1);
        next += child->StoredLength();
        child->parent = root.get();
        root->children.push_back(std::move(child));
      }
      // The old tree is replaced only after the whole row has been parsed, so a failure leaves it
      // in place.
      fRoot = std::move(root);
    }
  } catch (YException code) {
    // A header that claims more than the stream holds ends in a short read.
    if (code == kErrEndOfData) Damaged();
    throw;
  }
  // The former selection belonged to the old tree, which is gone by now.
  fSelected = fRoot.get();
}

void RChunkStorage::CreateSubtreeFromStorage(bool withHeader) {
  if (!fSource) throw YException(kErrDamagedFile);
  ParseTree(fRangeStart, fRangeLength, withHeader);
}

void RChunkStorage::CreateSubtreeFromStorage(RChunkStorage& source) {
  // The selected chunk of the source is written out with its subtree and parsed again as a tree of
  // its own. Since that image is complete before this tree changes, the source may even be this
  // same storage.
  RBuffer image = source.GetCurrentChunkBuffer();
  RChunkStorage copy(image.GetBuffer(), image.GetBufferSize());
  // Every chunk of the copy is loaded into memory, so it no longer needs its source.
  std::vector<RChunk*> pending{copy.fRoot.get()};
  while (!pending.empty()) {
    RChunk* chunk = pending.back();
    pending.pop_back();
    copy.LoadData(*chunk);
    for (auto& child : chunk->children) pending.push_back(child.get());
  }
  RequireWritable();
  std::unique_ptr<RChunk> subtree = std::move(copy.fRoot);
  // The copied root becomes the last child of the selected chunk and is then selected itself, just
  // as after AddChunk.
  subtree->parent = fSelected;
  subtree->position = 0;
  RChunk* added = subtree.get();
  fSelected->children.push_back(std::move(subtree));
  fSelected = added;
  fDirty = true;
}

YStreamLength RChunkStorage::GetHeaderSizeInStream() { return kHeaderSize; }

// ---- Tree navigation --------------------------------------------------------------

void RChunkStorage::AddChunk(YChunkTag tag) {
  RequireWritable();
  auto chunk = std::make_unique<RChunk>();
  chunk->tag = tag;
  chunk->parent = fSelected;
  // Kept before the move, which leaves `chunk` empty. The new chunk becomes the selection, so
  // adding a sibling next needs SelectParentChunk first.
  RChunk* added = chunk.get();
  fSelected->children.push_back(std::move(chunk));
  fSelected = added;
  fDirty = true;
}

RChunkStorage::RChunk* RChunkStorage::FindChild(RChunk* parent, YChunkTag tag, size_t from) const {
  for (size_t i = from; i < parent->children.size(); ++i) {
    if (parent->children[i]->tag == tag) return parent->children[i].get();
  }
  return nullptr;
}

RChunkStorage::RChunkSearcher RChunkStorage::Start(YChunkTag tag, bool) {
  RChunkSearcher searcher;
  searcher.fStorage = this;
  searcher.fParent = fSelected;
  searcher.fTag = tag;
  // Looks at direct children only. Without a match the selection stays on the parent and the
  // searcher has no current chunk.
  searcher.fCurrent = FindChild(fSelected, tag, 0);
  if (searcher.fCurrent) {
    fSelected = searcher.fCurrent;
    fSelected->position = 0;
  }
  return searcher;
}

bool RChunkStorage::SelectNextChunk(YChunkTag tag) {
  RChunk* parent = fSelected->parent;
  if (!parent) return false;
  size_t index = 0;
  while (index < parent->children.size() && parent->children[index].get() != fSelected) ++index;
  // The search goes on behind the selected chunk. Among children A, B, A with the first A
  // selected, asking for A selects the third; asking again selects the parent and returns false.
  RChunk* next = FindChild(parent, tag, index + 1);
  fSelected = next ? next : parent;
  if (next) next->position = 0;
  return next != nullptr;
}

void RChunkStorage::SelectParentChunk() {
  if (fSelected->parent) fSelected = fSelected->parent;
}

void RChunkStorage::SelectRootChunk() { fSelected = fRoot.get(); }

void RChunkStorage::SetSelectedChunk(RChunk* chunk) {
  if (chunk) fSelected = chunk;
}

YChunkTag RChunkStorage::GetCurrentChunkTag() const { return fSelected->tag; }

YChunkVersion& RChunkStorage::GetCurrentChunkMinimumDataVersion() {
  // The caller gets a reference and may write through it later unnoticed, so the tree is marked as
  // changed even if the version is only read.
  fDirty = true;
  return fSelected->minimumVersion;
}

YChunkVersion& RChunkStorage::GetCurrentChunkCurrentDataVersion() {
  fDirty = true;
  return fSelected->currentVersion;
}

YStreamLength RChunkStorage::GetCurrentChunkSize() const { return fSelected->size; }

uint32_t RChunkStorage::GetCurrentChunkChildCount() const {
  return static_cast<uint32_t>(fSelected->children.size());
}

// ---- Data -------------------------------------------------------------------------

void RChunkStorage::LoadData(RChunk& chunk) {
  if (chunk.loaded) return;
  // Read into a local block first: if the source fails, the chunk stays unloaded and can still be
  // read from its old place.
  std::vector<uint8_t> bytes(chunk.size);
  if (chunk.size > 0) {
    fSource->SeekAbsolute(chunk.sourceOffset);
    fSource->Read(chunk.size, bytes.data());
  }
  chunk.data = std::move(bytes);
  chunk.loaded = true;
}

void RChunkStorage::Read(YStreamLength length, void* bytes) {
  RChunk& chunk = *fSelected;
  const YStreamLength available = chunk.size - chunk.position;
  const YStreamLength count = length < available ? length : available;
  if (count > 0) {
    if (chunk.loaded) {
      std::memcpy(bytes, chunk.data.data() + chunk.position, count);
    } else {
      // All unloaded chunks share one source, and its position may be anywhere after another chunk
      // was read, so each read seeks first.
      fSource->SeekAbsolute(chunk.sourceOffset + chunk.position);
      fSource->Read(count, bytes);
    }
  }
  chunk.position += count;
  if (count < length) throw YException(kErrEndOfData);
}

void RChunkStorage::Write(YStreamLength length, const void* bytes) {
  RequireWritable();
  if (length == 0) return;
  RChunk& chunk = *fSelected;
  const uint64_t end = static_cast<uint64_t>(chunk.position) + length;
  if (end > UINT32_MAX) throw YException(kErrMemory);
  // Data still in the file and not growing is changed there at once, without marking the tree.
  // With 100 bytes and the position at 90, writing 10 bytes goes straight to the file, while 11
  // bytes load the chunk and wait for Commit.
  if (!chunk.loaded && fWritesInPlace && end <= chunk.size) {
    fSource->SeekAbsolute(chunk.sourceOffset + chunk.position);
    fSource->Write(length, bytes);
    chunk.position = static_cast<YStreamPosition>(end);
    fWroteInPlace = true;
    return;
  }
  LoadData(chunk);
  // Only grows the data; writing in the middle leaves the bytes behind it as they are.
  if (end > chunk.data.size()) chunk.data.resize(static_cast<size_t>(end));
  std::memcpy(chunk.data.data() + chunk.position, bytes, length);
  chunk.position = static_cast<YStreamPosition>(end);
  chunk.size = static_cast<YStreamLength>(chunk.data.size());
  fDirty = true;
}

YStreamPosition RChunkStorage::GetPosition() const { return fSelected->position; }

void RChunkStorage::SeekAbsolute(YStreamPosition position) {
  // The position just behind the last byte is allowed, so that a write can append there.
  if (position > fSelected->size) throw YException(kErrEndOfData);
  fSelected->position = position;
}

void RChunkStorage::RequireWritable() const {
  if (!fWritable) throw YException(kErrFileOpen);
}

// ---- Writing the tree -------------------------------------------------------------

namespace {

struct Writer {
  RStorage* source;
  YChunkTag documentType;
  RStream& target;

  void WriteChunk(const RChunkStorage::RChunk& chunk) {
    // Starts as zeros, so header bytes that are not set below have a fixed value in the output.
    uint8_t header[kHeaderSize] = {};
    PutLittle32(header, kMagic);
    std::memcpy(header + 4, "IIII", 4);
    header[8] = kHeaderSize;
    PutLittle32(header + 12, documentType);
    PutLittle32(header + 16, kCreator);
    PutBig32(header + 20, chunk.tag);
    const uint64_t total = chunk.StoredLength();
    // The total is stored in 32 bits; a larger tree is refused before its header is written.
    if (total > UINT32_MAX) throw YException(kErrMemory);
    PutLittle32(header + 24, chunk.size);
    PutLittle32(header + 28, static_cast<uint32_t>(total));
    PutLittle32(header + 32, static_cast<uint32_t>(chunk.children.size()));
    header[36] = chunk.minimumVersion;
    header[37] = chunk.currentVersion;
    target.Write(kHeaderSize, header);
    if (chunk.loaded) {
      if (chunk.size > 0) target.Write(chunk.size, chunk.data.data());
    } else {
      CopyFromSource(chunk.sourceOffset, chunk.size);
    }
    // Children follow directly behind the data and in their order in the vector, which is where
    // ParseChunk looks for them.
    for (const auto& child : chunk.children) WriteChunk(*child);
  }

  void CopyFromSource(YStreamPosition offset, YStreamLength length) {
    uint8_t piece[1 << 16];
    while (length > 0) {
      // Copies through a fixed block, so an unloaded chunk need not fit into memory a second time:
      // 150000 bytes go in pieces of 65536, 65536 and 18928.
      const YStreamLength count = length < sizeof piece ? length : static_cast<YStreamLength>(sizeof piece);
      source->SeekAbsolute(offset);
      source->Read(count, piece);
      target.Write(count, piece);
      offset += count;
      length -= count;
    }
  }
};

// Loads every chunk whose data still lies in the source, before the source changes.
void LoadAll(RChunkStorage::RChunk& chunk, RStorage* source) {
  if (!chunk.loaded) {
    chunk.data.resize(chunk.size);
    if (chunk.size > 0) {
      source->SeekAbsolute(chunk.sourceOffset);
      source->Read(chunk.size, chunk.data.data());
    }
    chunk.loaded = true;
  }
  for (auto& child : chunk.children) LoadAll(*child, source);
}

}  // namespace

void RChunkStorage::WriteTree(RStream& target) {
  Writer writer{fSource, fDocumentType, target};
  writer.WriteChunk(*fRoot);
}

RBuffer RChunkStorage::GetCurrentChunkBuffer() {
  RBufferStream stream;
  Writer writer{fSource, fDocumentType, stream};
  // The image begins with the selected chunk's own header, so it can be parsed again as the root
  // of another storage.
  writer.WriteChunk(*fSelected);
  return RBuffer(stream.GetBuffer(), stream.GetSize());
}

void RChunkStorage::Commit() {
  if (!fPath.IsEmpty()) {
    CommitToFile();
    return;
  }
  // A tree with neither path nor source lives only in memory, so there is nothing to write and
  // only the mark is cleared.
  if (!fSource) {
    fDirty = false;
    return;
  }
  RequireWritable();
  if (fSource->GetStorageStream() == nullptr) throw YException(kErrFileRead);
  // The image is written over the same stream that unloaded chunks are read from. Loading them
  // first keeps their data, whose old offsets mean nothing afterwards.
  LoadAll(*fRoot, fSource);
  RBufferStream image;
  WriteTree(image);
  RStream& target = *fSource->GetStorageStream();
  target.SeekAbsolute(0);
  if (image.GetSize() > 0) target.Write(image.GetSize(), image.GetBuffer());
  target.Flush();
  fDirty = false;
}

void RChunkStorage::CommitToFile() {
  RequireWritable();
  // The whole image is built before the file is touched, because unloaded chunks are still copied
  // from that file.
  RBufferStream image;
  WriteTree(image);
  if (YException error = framework::detail::SaveFile(fPath.ToUtf8(), image.GetBuffer(), image.GetSize()))
    throw YException(error);

  // From now on the tree is read from the new file; chunk data keeps its place in
  // memory or moves to the offsets just written.
  LoadAll(*fRoot, fSource);
  fOwnedSource = std::make_unique<RStorage>(fPath, RFileStream::kReadWrite);
  fSource = fOwnedSource.get();
  fWritesInPlace = true;
  // Cleared so that the destructor does not put the old date back on a file that was saved as a
  // whole.
  fWroteInPlace = false;
  fDirty = false;
}

RChunkStorage* RChunkStorage::GetRootBackstore(int) {
  // Made at the first call and shared by all callers, whatever number they pass. It has no path
  // and no source, so its contents last only as long as the program runs.
  static RChunkStorage backstore;
  return &backstore;
}
