/*
 * Builds a small tree of tagged chunks, stores it in a file, in memory or inside another stream,
 * and checks that it reads back the same. BuildProject and CheckProject are a pair: a change to
 * the tree in one needs the same change in the other, and the byte offsets in the layout and
 * damage tests depend on it too. A storage has one selected chunk, on which reads, writes,
 * searches and additions act, so the order of the Select, Start and AddChunk calls decides where
 * data goes. The later tests damage the stored bytes, interrupt a save and write in place.
 */
#include "RChunkStorage.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "win/detail/safe_save.h"
#include "FrameworkErrors.h"
#include "zyl_testing/temporary_folder.h"

namespace {

constexpr YChunkTag kTmbn = MakeChunkTag("TMBN");
constexpr YChunkTag kZyl5 = MakeChunkTag("ZYL5");
constexpr YChunkTag kPanl = MakeChunkTag("PANL");
constexpr YChunkTag kPrex = MakeChunkTag("PREX");

// The empty braces are the end-of-stream iterator. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Truncates first, so a shorter set of bytes leaves no tail of the file written before it.
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The project-like tree the tests store: TMBN, then ZYL5 with data, three PANL and a PREX.
void BuildProject(RChunkStorage& storage) {
  // AddChunk also selects the new chunk, so the number after it lands in TMBN. Without the step
  // back to the parent, ZYL5 would become a child of TMBN and not its sibling.
  storage.AddChunk(kTmbn);
  storage << uint32_t(0xCAFE);
  storage.SelectParentChunk();
  storage.AddChunk(kZyl5);
  storage.SetCurrentChunkMinimumDataVersion(3);
  // The getter returns a reference, and the version is set through it.
  storage.GetCurrentChunkCurrentDataVersion() = 12;
  storage << int32_t(7);
  for (int32_t panel = 0; panel < 3; ++panel) {
    storage.AddChunk(kPanl);
    storage.GetCurrentChunkCurrentDataVersion() = 6;
    storage << panel << RMBCString("pannello è");
    storage.SelectParentChunk();
  }
  // Written after the children: the parent goes on where it was left.
  storage << int32_t(8);
  // Left without data on purpose, so that CheckProject meets a chunk of size 0.
  storage.AddChunk(kPrex);
  storage.SelectParentChunk();
  storage.SelectParentChunk();
}

// Expects any selection and starts from the root itself. The ASSERTs leave only this function when
// they fail; the calling test goes on.
void CheckProject(RChunkStorage& storage) {
  storage.SelectRootChunk();
  // Start selects the chunk it finds, so the read below comes from TMBN, and the parent must be
  // selected again before the next search.
  ASSERT_FALSE(storage.Start(kTmbn).AtEnd());
  uint32_t thumbnail = 0;
  storage >> thumbnail;
  EXPECT_EQ(thumbnail, 0xCAFEu);
  storage.SelectParentChunk();

  RChunkStorage::RChunkSearcher project = storage.Start(kZyl5);
  ASSERT_FALSE(project.AtEnd());
  EXPECT_EQ(storage.GetCurrentChunkMinimumDataVersion(), 3);
  EXPECT_EQ(storage.GetCurrentChunkCurrentDataVersion(), 12);
  // Three PANL and one PREX; only direct children count.
  EXPECT_EQ(storage.GetCurrentChunkChildCount(), 4u);
  int32_t first = 0, second = 0;
  // The 8 was written after the children, yet it follows the 7 directly: a chunk's data reads as
  // one run, whatever was added in between.
  storage >> first >> second;
  EXPECT_EQ(first, 7);
  EXPECT_EQ(second, 8);

  int32_t expected = 0;
  // The searcher moves the selection itself: ++ goes from one PANL to the next, so the body must
  // not select the parent. At the end the parent is selected again.
  for (RChunkStorage::RChunkSearcher panel = storage.Start(kPanl); !panel.AtEnd(); ++panel) {
    EXPECT_EQ(storage.GetCurrentChunkCurrentDataVersion(), 6);
    int32_t index = -1;
    RMBCString name;
    storage >> index >> name;
    EXPECT_EQ(index, expected++);
    EXPECT_EQ(name, "pannello è");
  }
  EXPECT_EQ(expected, 3);
  EXPECT_EQ(storage.GetCurrentChunkTag(), kZyl5);  // the walk ends on the parent
  EXPECT_FALSE(storage.Start(kPrex).AtEnd());
  // PREX is still selected by the search above, hence the step back to ZYL5 before the next one.
  EXPECT_EQ(storage.GetCurrentChunkSize(), 0u);
  storage.SelectParentChunk();
  EXPECT_TRUE(storage.Start(MakeChunkTag("REDY")).AtEnd());
  EXPECT_EQ(storage.GetCurrentChunkTag(), kZyl5);  // a failed search keeps the selection
}

class RChunkStorageTest : public ::testing::Test {
 protected:
  // The storage is destroyed on return, so the tests open a finished file that nothing else holds.
  std::string WriteProject() {
    const std::string path = folder.File("progetto.zyl");
    RChunkStorage storage(RMBCString::FromUtf8(path), RChunkStorage::kOpenCreate);
    BuildProject(storage);
    storage.Commit();
    return path;
  }

  zyl::testing::TemporaryFolder folder;
};

TEST_F(RChunkStorageTest, TreeWrittenToAFileReadsBackWithDataAndVersions) {
  const std::string path = WriteProject();
  RChunkStorage storage(RMBCString::FromUtf8(path), RChunkStorage::kOpenRead);
  CheckProject(storage);
  EXPECT_TRUE(dynamic_cast<RArchive*>(&storage) != nullptr);
}

// The stored header fields that other writers (the collection tools) rely on.
TEST_F(RChunkStorageTest, StoredHeaderLayout) {
  const std::vector<uint8_t> bytes = ReadFile(WriteProject());
  ASSERT_GE(bytes.size(), 112u);
  // The root header is 56 bytes long, as its byte 8 says. The tag stands at 20, the data length at
  // 24, the total length at 28 and the child count at 32, lowest byte first. Child headers have
  // the same fields at the same places.
  const uint8_t root[] = {0x79, 0xA6, 0, 0, 'I', 'I', 'I', 'I', 56, 0, 0, 0, '5', 'L', 'Y', 'Z', 'C', 'O', 'D', 'R',
                          'R', 'O', 'O', 'T'};
  EXPECT_EQ(std::memcmp(bytes.data(), root, sizeof root), 0);
  // The root's total covers its header and everything below it, so it equals the file size.
  EXPECT_EQ(bytes[28] | bytes[29] << 8 | bytes[30] << 16 | bytes[31] << 24, static_cast<int>(bytes.size()));
  EXPECT_EQ(bytes[32], 2);                                     // two children
  EXPECT_EQ(std::memcmp(bytes.data() + 56 + 20, "TMBN", 4), 0);  // first child right after the root header
  EXPECT_EQ(bytes[56 + 24], 4);                                // its data length
  // TMBN's data begins at 56 + 56 = 112. Only the low two of its four bytes are compared.
  EXPECT_EQ(bytes[112] | bytes[113] << 8, 0xCAFE);             // and its data after its header
}

TEST_F(RChunkStorageTest, MemoryImageRoundTripsAndCopiesSubtrees) {
  RChunkStorage storage;
  BuildProject(storage);
  storage.SelectRootChunk();
  // The buffer holds the selected chunk with its whole subtree, so the root has to be selected to
  // get the full tree.
  RBuffer image = storage.GetCurrentChunkBuffer();
  RChunkStorage copy(image.GetBuffer(), image.GetBufferSize());
  CheckProject(copy);

  RChunkStorage target;
  storage.SelectRootChunk();
  // Selects what is to be copied: CreateSubtreeFromStorage takes ZYL5 with its children and leaves
  // TMBN out.
  storage.Start(kZyl5);
  target.CreateSubtreeFromStorage(storage);
  EXPECT_EQ(target.GetCurrentChunkTag(), kZyl5);
  EXPECT_EQ(target.GetCurrentChunkChildCount(), 4u);
}

TEST_F(RChunkStorageTest, ReadPastTheEndOfAChunkThrowsEndOfData) {
  RChunkStorage storage;
  storage.AddChunk(kTmbn);
  storage << uint16_t(5);
  // Positions are counted within the selected chunk's data, so 0 is the first of the two bytes
  // just written.
  storage.SeekAbsolute(0);
  uint32_t value = 0;
  try {
    storage >> value;
    FAIL();
  } catch (YException code) {
    EXPECT_EQ(code, kErrEndOfData);
  }
  // The chunk holds two bytes; a position of 3 lies beyond its end.
  EXPECT_THROW(storage.SeekAbsolute(3), YException);
}

// A tree embedded in a larger file, read from a range that starts after its root header.
TEST_F(RChunkStorageTest, SubtreeReadFromARangeOfAnotherStorage) {
  RChunkStorage project;
  BuildProject(project);
  project.SelectRootChunk();
  RBuffer image = project.GetCurrentChunkBuffer();

  RBufferStream stream;
  RStorage outer(&stream);
  // Filler on both sides that is not a chunk header, so a reader that starts or stops at the wrong
  // byte does not find another chunk there.
  for (int i = 0; i < 100; ++i) outer << uint8_t(0xEE);
  outer.Write(image.GetBufferSize(), image.GetBuffer());
  for (int i = 0; i < 40; ++i) outer << uint8_t(0xEE);

  // Added to the 100 filler bytes below, so the range begins at TMBN's header. Since the length is
  // not reduced by the same amount, the range reaches into the filler behind the image.
  const YStreamLength header = RChunkStorage::GetHeaderSizeInStream();
  // The length counts the root header too; the reader stops where the chunks end.
  RChunkStorage range(&outer, 100 + header, image.GetBufferSize());
  range.CreateSubtreeFromStorage(false);
  CheckProject(range);
  // The range still refers to the outer storage after the tree is built. The outer storage and its
  // stream are declared before it and so are destroyed after it.
  EXPECT_EQ(range.GetDataParent(), &outer);
}

// Damaged headers, sizes and offsets: every one is refused with the framework's error.
TEST_F(RChunkStorageTest, DamagedFilesAreRefusedWithTheFrameworksError) {
  const std::vector<uint8_t> good = ReadFile(WriteProject());
  // The sum is 116, where ZYL5's header begins. A change to TMBN's data in BuildProject moves it.
  const size_t zyl5 = 56 + 56 + 4;  // root header, TMBN header and data
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  // Overwrites four bytes with the lowest first, the order in which the headers are stored.
  auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  // Each case breaks one thing in a good file. Offsets are header start plus field: 56 + 24 is
  // TMBN's data length, zyl5 + 28 is ZYL5's total. ZYL5 has 8 bytes of data, so zyl5 + 56 + 8 =
  // 180 is the first byte of the first PANL. The root really has two children, so counts of 3 and
  // 1 are both wrong.
  const Case cases[] = {
      {"empty file", [](auto& b) { b.clear(); }},
      {"bad magic", [](auto& b) { b[0] ^= 0xFF; }},
      {"big-endian order mark", [](auto& b) { std::memcpy(b.data() + 4, "MMMM", 4); }},
      {"header length 40", [](auto& b) { b[8] = 40; }},
      {"root total beyond the file", [&](auto& b) { put32(b, 28, static_cast<uint32_t>(b.size() + 1)); }},
      {"root total 0xFFFFFFFF", [&](auto& b) { put32(b, 28, 0xFFFFFFFF); }},
      {"root total below the header", [&](auto& b) { put32(b, 28, 10); }},
      {"root data length beyond the total", [&](auto& b) { put32(b, 24, 0xFFFFFFF0); }},
      {"child count one too many", [&](auto& b) { put32(b, 32, 3); }},
      {"child count one too few", [&](auto& b) { put32(b, 32, 1); }},
      {"child total beyond its parent", [&](auto& b) { put32(b, zyl5 + 28, 0x7FFFFFFF); }},
      {"child data length beyond its total", [&](auto& b) { put32(b, 56 + 24, 5000); }},
      {"grandchild magic", [&](auto& b) { b[zyl5 + 56 + 8] ^= 1; }},
  };
  const std::string path = folder.File("danneggiato.zyl");
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    WriteFile(path, bytes);
    try {
      RChunkStorage storage(RMBCString::FromUtf8(path), RChunkStorage::kOpenRead);
      // ADD_FAILURE does not return, so one accepted case does not hide the others.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (YException code) {
      EXPECT_EQ(code, kErrDamagedFile) << c.what;
    }
  }
  // Every truncation, down to zero bytes.
  for (size_t length = 0; length < good.size(); ++length) {
    // The length stays below the full size, so the undamaged file is never among these.
    WriteFile(path, std::vector<uint8_t>(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
    try {
      RChunkStorage storage(RMBCString::FromUtf8(path), RChunkStorage::kOpenRead);
      ADD_FAILURE() << "truncated to " << length << ": accepted";
    } catch (YException code) {
      EXPECT_EQ(code, kErrDamagedFile) << "truncated to " << length;
    }
  }
}

// Any single damaged byte either is refused or gives a tree that reads without faults.
TEST_F(RChunkStorageTest, EveryDamagedByteFailsCleanly) {
  const std::vector<uint8_t> good = ReadFile(WriteProject());
  for (size_t at = 0; at < good.size(); ++at) {
    // The lowest bit, the highest bit and all eight: small changes, large ones and a complete
    // inversion of each byte.
    for (uint8_t flip : {uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF)}) {
      std::vector<uint8_t> bytes = good;
      bytes[at] ^= flip;
      try {
        RChunkStorage storage(bytes.data(), static_cast<YStreamLength>(bytes.size()));
        std::vector<RChunkStorage::RChunk*> pending{storage.GetSelectedChunk()};
        while (!pending.empty()) {
          storage.SetSelectedChunk(pending.back());
          pending.pop_back();
          std::vector<uint8_t> data(storage.GetCurrentChunkSize());
          if (!data.empty()) storage.Read(static_cast<YStreamLength>(data.size()), data.data());
          const RChunkStorage::RChunk* parent = storage.GetSelectedChunk();
          for (uint32_t i = 0; i < storage.GetCurrentChunkChildCount(); ++i) {
            storage.SetSelectedChunk(const_cast<RChunkStorage::RChunk*>(parent));
            RChunkStorage::RChunkSearcher any = storage.Start(storage.GetCurrentChunkTag());
            (void)any;
          }
        }
      } catch (YException code) {
        // Two codes are allowed, unlike in the test above, because the damage may show on opening
        // or only on reading. No exception is right too: a changed byte of plain chunk data leaves
        // a valid tree.
        EXPECT_TRUE(code == kErrDamagedFile || code == kErrEndOfData) << "byte " << at << ": code " << code;
      }
    }
  }
}

// A save stopped at its first step leaves the old file whole and no temporary behind.
TEST_F(RChunkStorageTest, SaveStoppedBeforeTheRenameKeepsTheOldFile) {
  const std::string path = WriteProject();
  const std::vector<uint8_t> before = ReadFile(path);
  {
    RChunkStorage storage(RMBCString::FromUtf8(path), RChunkStorage::kOpenReadWrite);
    storage.Start(kZyl5);
    storage.AddChunk(MakeChunkTag("EXTR"));
    storage << uint32_t(1);
    // Makes the first step of the next save fail with EIO. The setting outlives this storage, so
    // it is cleared again below; otherwise it could reach the second half of the test.
    win::detail::FailNthSaveStep(1, EIO);
    EXPECT_THROW(storage.Commit(), YException);
    win::detail::FailNthSaveStep(0, 0);
  }
  // Compared after the storage is gone, so this also shows that its destructor does not write the
  // uncommitted chunk.
  EXPECT_EQ(ReadFile(path), before);
  // Counts the entries of the folder: the project file alone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

  // And a save that completes replaces it.
  RChunkStorage storage(RMBCString::FromUtf8(path), RChunkStorage::kOpenReadWrite);
  storage.Start(kZyl5);
  storage.AddChunk(MakeChunkTag("EXTR"));
  storage.SelectRootChunk();
  storage.Commit();
  RChunkStorage reread(RMBCString::FromUtf8(path), RChunkStorage::kOpenRead);
  reread.Start(kZyl5);
  // The four children of BuildProject and one EXTR. A sixth would mean that the failed save had
  // reached the file.
  EXPECT_EQ(reread.GetCurrentChunkChildCount(), 5u);
  EXPECT_FALSE(reread.Start(MakeChunkTag("EXTR")).AtEnd());
}

// The collection date stamp: a write in place, with and without the file date kept.
TEST_F(RChunkStorageTest, WriteInPlaceKeepsOrReleasesTheFileDate) {
  const std::string path = WriteProject();
  // The access time is left as it is, and the modification time goes to a fixed moment long past,
  // so a write that lets the date change is told apart even at whole seconds.
  struct timespec old[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
  auto modified = [&] {
    struct stat info;
    ::stat(path.c_str(), &info);
    return info.st_mtim.tv_sec;
  };
  {
    RChunkStorage storage(RMBCString::FromUtf8(path), RChunkStorage::kOpenReadWrite);
    storage.Start(kTmbn);
    // Four bytes over the four already there, so the chunk keeps its size. There is no Commit: the
    // value goes straight into the file, as the next block reads it back.
    storage << uint32_t(0xBEEF);
  }
  // Keeping the date is the default; the block above did not ask for it.
  EXPECT_EQ(modified(), 1000000000);
  {
    RChunkStorage storage(RMBCString::FromUtf8(path), RChunkStorage::kOpenReadWrite);
    storage.Start(kTmbn);
    uint32_t value = 0;
    storage >> value;
    EXPECT_EQ(value, 0xBEEFu);
    // The read has moved the position past the value, so without this the write would not land on
    // it.
    storage.SeekAbsolute(0);
    storage.PreserveFileDate(false);
    // Puts back the value that CheckProject expects at the end of the test.
    storage << uint32_t(0xCAFE);
  }
  EXPECT_NE(modified(), 1000000000);
  RChunkStorage storage(RMBCString::FromUtf8(path), RChunkStorage::kOpenRead);
  CheckProject(storage);
  storage.SelectRootChunk();
  EXPECT_THROW(storage.AddChunk(kTmbn), YException);  // read only
}

}  // namespace
