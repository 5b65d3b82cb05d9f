/*
 * Checks the details stored with ready-made projects: category lookups, the chunk they are saved
 * in, the tab-separated lines exported from them, the path of that export, and the name maps read
 * from numbered text files. Tests that touch the disk work in a folder named after the process,
 * which the fixture empties before and removes after a test. Text files also go through
 * CheckTabRecords, so that a reader separate from the C++ code has to agree on the rows.
 */
#include "RReadyMadeInfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FrameworkErrors.h"
#include "ProjectTestSupport.h"
#include "RReadyMadeNameMap.h"
#include "RVersionInfo.h"
#include "TabRecordsCheck.h"

namespace fs = std::filesystem;

namespace {

class RReadyMadeInfoTest : public testing::Test {
 protected:
  void SetUp() override {
    project_test::UseResourceLibrary();
    m_Folder = fs::temp_directory_path() / ("readymade-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would add old lines to the appended
    // files.
    fs::remove_all(m_Folder);
    fs::create_directories(m_Folder);
  }
  void TearDown() override { fs::remove_all(m_Folder); }
  std::string PathOf(const char* name) const { return (m_Folder / name).string(); }
  // The last column of a record line is the running version, so expected rows ask for it instead
  // of holding a fixed number.
  static std::string Version() {
    RVersionInfo version;
    version.GetVersionInfo();
    return std::to_string(version.GetVersionNumber());
  }
  fs::path m_Folder;
};

// Category, type and orientation are all plain integers, so swapped arguments compile unnoticed.
RReadyMadeInfo MakeInfo(const char* name, int32_t category, int32_t type, int32_t orientation) {
  RReadyMadeInfo info;
  info.fName = name;
  info.fCategory = category;
  info.fProjectType = type;
  info.fOrientation = orientation;
  return info;
}

}  // namespace

// Position 8 holds id 31, and id 42 finds nothing although there are 42 rows, so ids and positions
// can't be interchanged. Name lookup is case-sensitive.
TEST(RReadyMadeCategoriesTest, LookupsGiveTableIdsNotPositions) {
  ASSERT_EQ(GetReadyMadeCategoryCount(), 42);
  EXPECT_EQ(GetReadyMadeCategoryAt(8).fId, 31);
  EXPECT_EQ(FindReadyMadeCategory("Character")->fId, 31);
  EXPECT_EQ(FindReadyMadeCategory(36)->fName, "Wishes");
  EXPECT_EQ(FindReadyMadeCategory(42), nullptr);
  EXPECT_EQ(FindReadyMadeCategory("character"), nullptr);
}

TEST_F(RReadyMadeInfoTest, TheChunkReadsBackAndItsAbsenceIsRefused) {
  RChunkStorage storage;
  RReadyMadeInfo written = MakeInfo("Caff\xE8 \x80", 31, 7, 1);
  // A value other than zero shows that the reserved field is really stored and read.
  written.fReserved = 77;
  written.Write(storage);
  RChunkStorage::RChunk* root = storage.GetSelectedChunk();
  RReadyMadeInfo read;
  read.Read(storage);
  // Read has to leave the selection where it found it, so that a caller can go on reading from the
  // same chunk.
  EXPECT_EQ(storage.GetSelectedChunk(), root);
  EXPECT_EQ(read.fName, written.fName);
  EXPECT_EQ(read.fCategory, 31);
  EXPECT_EQ(read.fProjectType, 7);
  EXPECT_EQ(read.fOrientation, 1);
  EXPECT_EQ(read.fReserved, 77u);

  // A storage with no chunk written must throw the format error; FAIL catches a Read that returns
  // normally.
  RChunkStorage bare;
  try {
    read.Read(bare);
    FAIL() << "read without a chunk";
  } catch (YException code) {
    EXPECT_EQ(code, kErrUnsupportedFormat);
  }
}

// Category ids are written as names: 7 becomes Birthday, 31 Character and 0 None. The second name
// holds a tab and quotes, which must come back inside one field.
TEST_F(RReadyMadeInfoTest, RecordLinesAppendAndReadBackAsTabSeparatedRows) {
  const std::string path = PathOf("gufo.csv");
  MakeInfo("Torta", 7, 7, 0).AppendRecordLine(path.c_str());
  MakeInfo("Festa\tgrande \"vera\"", 31, 12, 1).AppendRecordLine(path.c_str());
  MakeInfo("Citt\xE0 \x80", 0, 3, 0).AppendRecordLine(path.c_str());
  EXPECT_EQ(project_test::CheckTabRecords(path, {{"Torta", "Birthday", "7", "0", Version()},
                                                 {"Festa\tgrande \"vera\"", "Character", "12", "1", Version()},
                                                 {"Citt\xE0 \x80", "None", "3", "0", Version()}}),
            "");
  // The raw bytes are compared as well. getline removes only the line feed, so a carriage return
  // or quotes around plain fields would fail here.
  std::ifstream in(path, std::ios::binary);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "Torta\tBirthday\t7\t0\t" + Version());
}

// The last three characters give way to "csv", dot or no dot: "abc" becomes "csv". Where that
// would return the input path, or the name is as short as "ab", ".csv" is appended instead.
TEST(RReadyMadeRecordPathTest, NeverNamesTheSavedFileItself) {
  EXPECT_EQ(GetReadyMadeRecordPath("/p/gufo.rdy"), "/p/gufo.csv");
  EXPECT_EQ(GetReadyMadeRecordPath("/p/gufo.csv"), "/p/gufo.csv.csv");
  EXPECT_EQ(GetReadyMadeRecordPath("/p/ab"), "/p/ab.csv");
  EXPECT_EQ(GetReadyMadeRecordPath("/p/abc"), "/p/csv");
}

// Keys are file names without folder and extension, for both slash styles, and are case-sensitive.
// Leading spaces of title and theme are dropped, while the trailing one in the second title stays.
TEST_F(RReadyMadeInfoTest, NameMapsLoadEveryNumberedFileAndAgreeWithATabReader) {
  {
    std::ofstream map0(PathOf("fmap0.txt"), std::ios::binary);
    map0 << "x\t  Torta di compleanno\tC:\\Progetti\\torta.zyl\t Birthday\ta\tb\r\n"
         << "y\tCitt\xE0 \t/srv/citta.zyl\tHome\t\t\r\n";
    // The line without tabs ends the reading of this file, so "ultimo" is found and "perso" after
    // it is not.
    std::ofstream map1(PathOf("fmap1.txt"), std::ios::binary);
    map1 << "z\tUltimo\tultimo.zyl\tWishes\t\t"
         << "\r\nsenza tabulazione\r\nw\tperso\tperso.zyl\tHome\t\t\r\n";
    // There is no fmap2.txt, and loading stops at the gap, which leaves three entries in all.
    std::ofstream map3(PathOf("fmap3.txt"), std::ios::binary);
    map3 << "z\tNon letto\tsaltato.zyl\tHome\t\t\r\n";
  }
  RReadyMadeNameMap map;
  // The empty name makes PathOf return the folder with a closing separator.
  map.Load(PathOf("").c_str());
  ASSERT_EQ(map.GetEntries().size(), 3u);
  const RNameMapEntry* torta = map.Find("torta");
  ASSERT_NE(torta, nullptr);
  EXPECT_EQ(torta->fTitle, "Torta di compleanno");
  EXPECT_EQ(torta->fTheme, "Birthday");
  EXPECT_EQ(map.Find("citta")->fTitle, "Citt\xE0 ");
  EXPECT_EQ(map.Find("ultimo")->fTheme, "Wishes");
  EXPECT_EQ(map.Find("Torta"), nullptr);
  EXPECT_EQ(map.Find("perso"), nullptr);
  // The Python reader keeps the leading spaces, so the trimming belongs to the map and not to the
  // file format.
  EXPECT_EQ(project_test::CheckTabRecords(PathOf("fmap0.txt"),
                                          {{"x", "  Torta di compleanno", "C:\\Progetti\\torta.zyl", " Birthday", "a", "b"},
                                           {"y", "Citt\xE0 ", "/srv/citta.zyl", "Home", "", ""}}),
            "");
}
