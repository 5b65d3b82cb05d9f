/*
 * Writes projects with SaveProjectFile and checks what OpenProjectFile, IsNativeProjectFile and
 * ReadProjectThumbnail make of intact, truncated, patched and half-written files. Furnish gives a
 * document values that differ from panel to panel, SavedFurnished turns such a document into a
 * file in the fixture's own folder, and ExpectSameProject or OpenError judges what comes back. The
 * byte-level tests locate chunks with ListChunks and FindChunk and edit the raw file, relying on a
 * header of 56 bytes in front of each chunk's data.
 */
#include "RProjectFile.h"

#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "ChunkTreeBytes.h"
#include "ProjectFixtures.h"
#include "ProjectTestSupport.h"
#include "RBitmapImage.h"
#include "RComponentView.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RProjectTypeList.h"

namespace fs = std::filesystem;
using project_test::RTestProjectDocument;

namespace {

class RProjectFileTest : public testing::Test {
 protected:
  void SetUp() override {
    project_test::UseResourceLibrary();
    // The process id keeps test programs that run at the same time out of each other's folder. Ids
    // are reused, so a folder left by an earlier run is removed before the new one is made.
    m_Folder = fs::temp_directory_path() / ("projectfile-" + std::to_string(::getpid()));
    fs::remove_all(m_Folder);
    fs::create_directories(m_Folder);
  }
  void TearDown() override { fs::remove_all(m_Folder); }
  std::string PathOf(const char* name) const { return (m_Folder / name).string(); }

  // A project with a box on every panel, changed item states, scales and flags.
  static void Furnish(RTestProjectDocument& document) {
    RProject& project = document.GetProject();
    for (int32_t i = 0; i < project.GetPanelCount(); ++i) {
      RPanel& panel = *project.GetPanel(i);
      document.AddBox(panel, RSolidColor(kBlack), RRealRect(100 + 10 * i, 200, 900, 1400));
      // The widths 0.5, 0.625, 0.75 and so on are multiples of an eighth, which a float holds
      // exactly, so the comparison after reading needs no tolerance.
      panel.SetScale(RRealSize(0.5f + 0.125f * static_cast<float>(i), 0.75f));
      panel.SetFlag(i % 2 == 0);
      RIInfoArray& items = panel.GetItemInfoArray();
      for (int32_t k = 0; k < items.Count(); ++k) {
        // The state runs 0, 1, 2 along the items, and the availability also shifts with the panel:
        // item 0 gets 0 on panel 0 and 1 on panel 1. Entries read into the neighbouring item or
        // panel therefore show up.
        items.GetAt(k)->fState = k % 3;
        items.GetAt(k)->fAvailability = (k + i) % 2;
      }
    }
    document.m_MergeListKind = 2;
  }

  // Every item of the first that a file keeps is the same in the second.
  static void ExpectSameProject(RTestProjectDocument& written, RTestProjectDocument& read) {
    RProject& a = written.GetProject();
    RProject& b = read.GetProject();
    EXPECT_EQ(b.GetProjectType(), a.GetProjectType());
    EXPECT_EQ(b.GetOrientation(), a.GetOrientation());
    EXPECT_EQ(b.GetPaperSize(), a.GetPaperSize());
    EXPECT_EQ(read.m_MergeListKind, written.m_MergeListKind);
    EXPECT_EQ(read.GetNumComponents(), written.GetNumComponents());
    // The loop below indexes both projects by the first one's count, so unequal counts must stop
    // here. The assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(b.GetPanelCount(), a.GetPanelCount());
    for (int32_t i = 0; i < a.GetPanelCount(); ++i) {
      RPanel& pa = *a.GetPanel(i);
      RPanel& pb = *b.GetPanel(i);
      SCOPED_TRACE("panel " + std::to_string(i));
      EXPECT_EQ(pb.GetScale().width, pa.GetScale().width);
      EXPECT_EQ(pb.GetScale().height, pa.GetScale().height);
      EXPECT_EQ(pb.GetFlag(), pa.GetFlag());
      // Not compared with the written panel: after a read this flag has to be off.
      EXPECT_FALSE(pb.GetLabelFlag());
      ASSERT_EQ(pb.GetItemInfoArray().Count(), pa.GetItemInfoArray().Count());
      for (int32_t k = 0; k < pa.GetItemInfoArray().Count(); ++k) {
        EXPECT_EQ(pb.GetItemInfoArray().GetAt(k)->fState, pa.GetItemInfoArray().GetAt(k)->fState);
        EXPECT_EQ(pb.GetItemInfoArray().GetAt(k)->fAvailability, pa.GetItemInfoArray().GetAt(k)->fAvailability);
        EXPECT_EQ(pb.GetItemInfoArray().GetAt(k)->fIndex, pa.GetItemInfoArray().GetAt(k)->fIndex);
      }
      RPanelView& va = *pa.GetPanelView();
      RPanelView& vb = *pb.GetPanelView();
      ASSERT_EQ(vb.GetNumComponents(), va.GetNumComponents());
      // The loop tests only the first iterator for its end, which holds because the counts were
      // asserted equal. Components are paired by position, so their order counts too.
      for (auto ia = va.GetViewCollectionStart(), ib = vb.GetViewCollectionStart(); ia != va.GetViewCollectionEnd();
           ++ia, ++ib) {
        EXPECT_EQ((*ib)->GetComponentDocument()->GetComponentType(), (*ia)->GetComponentDocument()->GetComponentType());
        EXPECT_EQ((*ib)->GetBoundingRect().GetBoundingRect(), (*ia)->GetBoundingRect().GetBoundingRect());
      }
    }
  }

  // The code a read of the file into a new document throws, 0 when it reads.
  static uint32_t OpenError(const std::string& path) {
    RTestProjectDocument document;
    try {
      // Only a YException counts as a refusal. Any other exception leaves this function and fails
      // the calling test.
      OpenProjectFile(path.c_str(), document, 0);
    } catch (YException code) {
      return code;
    }
    return 0;
  }

  // Whether a refused file left an open document's project in place.
  static bool KeepsOpenProject(const std::string& path) {
    RTestProjectDocument document;
    RProject& before = document.CreateProject(0, 0, 0);
    try {
      OpenProjectFile(path.c_str(), document, 0);
    } catch (YException) {
    }
    // The check is on identity, not content: the document must still hold the very object created
    // above. The exception's code is dropped here because OpenError reports it.
    return &document.GetProject() == &before;
  }

  // The document is gone when this returns, so callers work from the file alone. The file is saved
  // with its thumbnail, which the thumbnail test depends on.
  std::string SavedFurnished(EProjType type, const char* name) {
    RTestProjectDocument document;
    document.CreateProject(type, 0, 0);
    Furnish(document);
    const std::string path = PathOf(name);
    SaveProjectFile(path.c_str(), document, kWriteDocument);
    return path;
  }

  fs::path m_Folder;
};

// One type of each category of the shipped list.
std::vector<EProjType> OneTypePerCategory() {
  project_test::UseResourceLibrary();
  std::set<int32_t> seen;
  std::vector<EProjType> types;
  const RProjectTypeList& list = GetProjectTypeList();
  // The insertion succeeds only for the first type of a category, so the order of the list decides
  // which type stands for it.
  for (int32_t i = 0; i < list.Count(); ++i)
    if (seen.insert(list.GetAt(i).fCategory).second) types.push_back(list.GetAt(i).fProjectType);
  return types;
}

}  // namespace

TEST_F(RProjectFileTest, AProjectOfEveryCategoryReadsBackAsItWasWritten) {
  for (EProjType type : OneTypePerCategory()) {
    SCOPED_TRACE("type " + std::to_string(type));
    RTestProjectDocument written;
    written.CreateProject(type, 0, 0);
    Furnish(written);
    const std::string path = PathOf("progetto.zyl");
    SaveProjectFile(path.c_str(), written, kWriteDocument);
    EXPECT_TRUE(IsNativeProjectFile(path.c_str()));

    RTestProjectDocument read;
    OpenProjectFile(path.c_str(), read, 0);
    ExpectSameProject(written, read);
    // One open must leave this count at exactly 1; a second pass would show here.
    EXPECT_EQ(read.m_PrinterResolutions, 1);
    EXPECT_TRUE(read.m_fLastResolutionInteractive);
    EXPECT_EQ(read.GetPrinter(), written.GetPrinter() == nullptr ? nullptr : read.GetPrinter());
  }
}

TEST_F(RProjectFileTest, EveryTypeInBothOrientationsOpensAgainAsItWasSaved) {
  const RProjectTypeList& list = GetProjectTypeList();
  const std::string path = PathOf("tipo.zyl");
  for (int32_t i = 0; i < list.Count(); ++i)
    for (int32_t orientation : {0, 1}) {
      const EProjType type = list.GetAt(i).fProjectType;
      SCOPED_TRACE("type " + std::to_string(type) + " orientation " + std::to_string(orientation));
      RTestProjectDocument written;
      // Set before the project is created, and on the reading document before the open, so that
      // both make their projects under the same setting.
      written.m_fByKind = true;
      written.CreateProject(type, orientation, 0);
      Furnish(written);
      SaveProjectFile(path.c_str(), written, kWriteNoThumbnail);

      RTestProjectDocument read;
      read.m_fByKind = true;
      // A failed open leaves nothing to compare, so the whole test stops here and the trace names
      // the type and orientation.
      ASSERT_NO_THROW(OpenProjectFile(path.c_str(), read, 0));
      ExpectSameProject(written, read);
    }
}

TEST_F(RProjectFileTest, TheThumbnailIsAPngOfTheStoredSizeAndIsLeftOutOnRequest) {
  const std::string path = SavedFurnished(0, "miniatura.zyl");
  const std::vector<uint8_t> bytes = project_test::ReadBytes(path);
  const std::vector<project_test::StoredChunk> chunks = project_test::ListChunks(bytes);
  const project_test::StoredChunk* thumbnail = project_test::FindChunk(chunks, "TMBN");
  ASSERT_NE(thumbnail, nullptr);
  // The buffer's length, then the encoded picture.
  const size_t data = thumbnail->offset + 56;
  // The chunk holds a four-byte length and then the PNG with nothing after it, so the length plus
  // 4 must equal the chunk's data length.
  const uint32_t length = project_test::GetUint32(bytes, data);
  ASSERT_EQ(length + 4, thumbnail->dataLength);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // This call reads the header only, which is enough to fill in width and height without decoding
  // the pixels. Freeing the image later releases the library's state but leaves the width usable
  // for the comparison below.
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, &bytes[data + 4], length)) << image.message;
  EXPECT_LE(image.width, 202u);
  EXPECT_LE(image.height, 213u);
  // The picture must fill its box in at least one direction, give or take a pixel: 165 x 213
  // passes by its height, while 150 x 150 fits inside the limits but fails here.
  EXPECT_TRUE(image.width >= 201 || image.height >= 212) << image.width << "x" << image.height;
  png_image_free(&image);

  std::unique_ptr<RBitmapImage> read = ReadProjectThumbnail(path.c_str());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(static_cast<uint32_t>(read->GetWidthInPixels()), image.width);

  RTestProjectDocument document;
  document.CreateProject(0, 0, 0);
  const std::string bare = PathOf("senza.zyl");
  SaveProjectFile(bare.c_str(), document, kWriteNoThumbnail);
  // A file without a thumbnail gives null rather than an exception, and it still opens as a
  // project.
  EXPECT_EQ(ReadProjectThumbnail(bare.c_str()), nullptr);
  EXPECT_EQ(OpenError(bare), 0u);
}

TEST_F(RProjectFileTest, AFileThatHoldsAReadyMadeChunkIsNotNative) {
  RTestProjectDocument document;
  document.CreateProject(0, 0, 0);
  RChunkStorage storage(RMBCString(PathOf("pronto.zyl").c_str()), RChunkStorage::kOpenCreate);
  // After adding the chunk the storage goes back to the parent, so the project is written beside
  // 'REDY' and not inside it.
  storage.AddChunk(MakeChunkTag("REDY"));
  storage.SelectParentChunk();
  WriteProjectFile(storage, document, kWriteDocument);
  storage.Commit();
  EXPECT_FALSE(IsNativeProjectFile(PathOf("pronto.zyl").c_str()));
  EXPECT_FALSE(IsNativeProjectFile(PathOf("assente.zyl").c_str()));
}

TEST_F(RProjectFileTest, AFileCutAtAnyChunkBoundaryIsRefusedAsDamaged) {
  const std::string path = SavedFurnished(7, "intero.zyl");
  const std::vector<uint8_t> whole = project_test::ReadBytes(path);
  std::set<size_t> cuts;
  // Each chunk gives three cuts: before its header, between header and data, and after its data. A
  // chunk at 100 with 20 data bytes gives 100, 156 and 176; the set merges a cut that ends one
  // chunk and starts the next.
  for (const project_test::StoredChunk& chunk : project_test::ListChunks(whole)) {
    cuts.insert(chunk.offset);
    cuts.insert(chunk.offset + 56);
    cuts.insert(chunk.offset + 56 + chunk.dataLength);
  }
  // A cut at the full size would leave the file whole, and it would open.
  cuts.erase(whole.size());
  const std::string cut = PathOf("tagliato.zyl");
  for (size_t at : cuts) {
    SCOPED_TRACE("cut at " + std::to_string(at));
    project_test::WriteBytes(cut, std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<long>(at)));
    EXPECT_EQ(OpenError(cut), kErrDamagedFile);
    EXPECT_TRUE(KeepsOpenProject(cut));
  }
}

// Damage inside well-formed chunks: each case patches a saved file.
TEST_F(RProjectFileTest, DamagedContentIsRefusedWithItsOwnCode) {
  struct Case {
    const char* what;
    void (*patch)(std::vector<uint8_t>&);
    uint32_t expected;
    bool checkedFirst;  // refused before the document changes
  };
  using project_test::FindChunk;
  using project_test::ListChunks;
  // The patches count on the header's layout: version in bytes 36 and 37, data length at 24, data
  // from 56 on. They use the result of FindChunk unchecked, so the saved project must contain the
  // chunks they name.
  const Case cases[] = {
      {"a newer project version", [](std::vector<uint8_t>& b) { b[FindChunk(ListChunks(b), "ZYL5")->offset + 36] = 13; },
       kErrUnsupportedFormat, true},
      {"an older project version", [](std::vector<uint8_t>& b) { b[FindChunk(ListChunks(b), "ZYL5")->offset + 37] = 2; },
       kErrDataVersionTooOld, true},
      {"a panel of version 5", [](std::vector<uint8_t>& b) { b[FindChunk(ListChunks(b), "PANL", 1)->offset + 37] = 5; },
       kErrDataVersionTooOld, true},
      {"a huge item count",
       [](std::vector<uint8_t>& b) { project_test::PutUint32(b, FindChunk(ListChunks(b), "PANL")->offset + 56, 0xFFFFFFF0u); },
       kErrDamagedFile, false},
      {"a panel chunk too few",
       [](std::vector<uint8_t>& b) { project_test::RemoveChunk(b, *FindChunk(ListChunks(b), "PANL", 3)); },
       kErrDamagedFile, true},
      {"an invalid project type", [](std::vector<uint8_t>& b) {
         // The project chunk's data begins with the type, and 999 is refused as no valid one.
         project_test::PutUint32(b, FindChunk(ListChunks(b), "ZYL5")->offset + 56, 999);
       }, kErrDamagedFile, true},
      {"a wrong data length",
       [](std::vector<uint8_t>& b) {
         // Only the stored length grows; the bytes stay as they are, so the chunk claims 1000
         // bytes that are not its own.
         const size_t at = FindChunk(ListChunks(b), "PANL")->offset + 24;
         project_test::PutUint32(b, at, project_test::GetUint32(b, at) + 1000);
       },
       kErrDamagedFile, true},
      {"a merge list of no kind",
       [](std::vector<uint8_t>& b) {
         // The merge kind is the last two bytes of the project chunk's own data.
         const project_test::StoredChunk project = *FindChunk(ListChunks(b), "ZYL5");
         // With 100 bytes of data the kind lies at 98 and 99. The low byte comes first, so the 2
         // set by Furnish becomes 7.
         b[project.offset + 56 + project.dataLength - 2] = 7;
       },
       kErrDamagedFile, true},
  };
  const std::vector<uint8_t> whole = project_test::ReadBytes(SavedFurnished(7, "originale.zyl"));
  const std::string damaged = PathOf("guasto.zyl");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case patches a fresh copy, so damage does not add up from one case to the next.
    std::vector<uint8_t> bytes = whole;
    c.patch(bytes);
    project_test::WriteBytes(damaged, bytes);
    EXPECT_EQ(OpenError(damaged), c.expected);
    // The item count is found wrong only once the panel itself is being read, so that case checks
    // the code alone.
    if (c.checkedFirst) {
      EXPECT_TRUE(KeepsOpenProject(damaged));
    }
  }
}

// A save killed at any byte of its writing leaves the old file or the new one.
TEST_F(RProjectFileTest, ASaveKilledPartWayLeavesTheOldOrTheNewFile) {
  const std::string path = SavedFurnished(0, "salvato.zyl");
  const std::vector<uint8_t> oldBytes = project_test::ReadBytes(path);
  RTestProjectDocument changed;
  // A type other than the saved file's makes old and new bytes differ, so the outcome of a trial
  // can be told.
  changed.CreateProject(7, 0, 0);
  Furnish(changed);
  const std::string newPath = PathOf("nuovo.zyl");
  // Saved once elsewhere to learn what a finished save looks like. The comparison below relies on
  // two saves of the same document giving the same bytes.
  SaveProjectFile(newPath.c_str(), changed, kWriteDocument);
  const std::vector<uint8_t> newBytes = project_test::ReadBytes(newPath);
  fs::remove(newPath);

  std::mt19937 random(20261217);
  // The range runs 64 bytes past the new file's size so that a save can also get enough room to
  // finish. The fixed seed repeats the same limits on each run with the same library.
  std::uniform_int_distribution<size_t> limit(0, newBytes.size() + 64);
  int killed = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const rlim_t bytes = limit(random);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Writing past the limit raises SIGXFSZ; the handler ends the save there.
      signal(SIGXFSZ, [](int) { kill(getpid(), SIGKILL); });
      // The cap applies to the size of each file, not to the sum written. Without the handler the
      // child would die of SIGXFSZ itself, which the parent's count of SIGKILL would miss.
      const rlimit cap{bytes, bytes};
      setrlimit(RLIMIT_FSIZE, &cap);
      try {
        SaveProjectFile(path.c_str(), changed, kWriteDocument);
      } catch (...) {
        // The child's exit status tells the parent the save failed.
        _exit(1);
      }
      // Leaving by _exit runs no destructors or exit handlers, so the child never gets to
      // TearDown, which would delete the folder the parent is still using.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++killed;
    const std::vector<uint8_t> now = project_test::ReadBytes(path);
    ASSERT_TRUE(now == oldBytes || now == newBytes) << "torn file after a limit of " << bytes;
    // Putting the old bytes back makes each trial start from the old file, so a new file can only
    // come from that trial's own save.
    if (now == newBytes) project_test::WriteBytes(path, oldBytes);
  }
  // If no child had been killed, the loop would have shown nothing about interrupted saves.
  EXPECT_GT(killed, 0);
  // The next save clears what the killed ones left.
  SaveProjectFile(path.c_str(), changed, kWriteDocument);
  // With start position 0, rfind finds the text only at the very beginning of the name, so npos
  // means that no file begins with this prefix.
  for (const fs::directory_entry& entry : fs::directory_iterator(m_Folder))
    EXPECT_EQ(entry.path().filename().string().rfind(".salvato.zyl", 0), std::string::npos) << entry.path();
}
