/*
 * Loads project type lists from binary files and checks what lookups by type then answer: the
 * shipped list against its source table, and small lists written here for the name, duplicate and
 * damage cases. A list file is a 32-bit count followed by its records. The fixture selects the
 * resource library before a test runs, because display and kind names come from there, and deletes
 * the written files afterwards. Alert counters are created before LoadFile so that they see what
 * loading raises.
 */
#include "RProjectTypeList.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "ProjectTestSupport.h"
#include "RProjectParams.h"
#include "RStorage.h"
#include "project_type_table.h"

namespace {

class RProjectTypeListTest : public ::testing::Test {
 protected:
  void SetUp() override { project_test::UseResourceLibrary(); }
  void TearDown() override {
    for (const std::string& path : m_Files) std::remove(path.c_str());
  }
  // A list file of the given records, in a temporary place of this process (the tests
  // run in parallel).
  std::string WriteList(std::vector<RProjectParams> records, uint32_t count) {
    // The number in the name is taken before the path joins m_Files, so a test's first file ends
    // in "-0.dat" and its second in "-1.dat".
    std::string path = ::testing::TempDir() + "types-" + std::to_string(getpid()) + "-" +
                       std::to_string(m_Files.size()) + ".dat";
    m_Files.push_back(path);
    RStorage storage(RMBCString(path.c_str()), RFileStream::kWrite);
    // The count is written as given and not taken from records.size(), so a test can promise two
    // records and supply one.
    storage << count;
    for (RProjectParams& record : records) record.Write(storage);
    return path;
  }
  static RProjectParams Record(EProjType type, int32_t category) {
    // The type goes in twice, to the params and to the nested record, which starts from the sign
    // record.
    RProjectParams params(type, 0, 0, RProjInfo::GetSignDefault());
    params.fProjInfo.fProjectType = type;
    params.fProjInfo.fCategory = category;
    return params;
  }
  std::vector<std::string> m_Files;
};

}  // namespace

// The shipped file holds every row of the table in order, names from the resources.
TEST_F(RProjectTypeListTest, ShippedFileMatchesTheTable) {
  std::vector<RProjectParams> table = zyl::tools::ReadProjectTypeTable(PROJECT_TYPE_TABLE);
  // A wrong size must stop the test here, as the loop below indexes the table up to 162.
  ASSERT_EQ(table.size(), 163u);
  project_test::AlertCounter alerts;
  RProjectTypeList list;
  list.LoadFile(PROJECT_TYPE_LIST);
  EXPECT_EQ(alerts.Count(), 0);
  ASSERT_EQ(list.Count(), 163);
  // The type serves as lookup key and as row index, so row n of the table has to describe type n.
  for (int32_t type = 0; type < 163; ++type) {
    const RProjInfo& loaded = list.FindByType(type);
    const RProjInfo& row = table[type].fProjInfo;
    EXPECT_EQ(loaded.fProjectType, type);
    EXPECT_EQ(loaded.fCategory, row.fCategory) << type;
    EXPECT_EQ(loaded.fFlags, row.fFlags) << type;
    EXPECT_EQ(loaded.fPanelCount, row.fPanelCount) << type;
    EXPECT_EQ(loaded.fFirstPassPanelCount, row.fFirstPassPanelCount) << type;
    EXPECT_EQ(loaded.fMaxItemCount, row.fMaxItemCount) << type;
    EXPECT_EQ(loaded.fLayoutKind, row.fLayoutKind) << type;
    EXPECT_EQ(loaded.fScaleKind, row.fScaleKind) << type;
    EXPECT_TRUE(loaded.fSheetLayout == row.fSheetLayout) << type;
    // The paired value is compared with the paper size in the params, which lies outside the row's
    // own record.
    EXPECT_EQ(loaded.fPairedValue, table[type].fPaperSize) << type;
    EXPECT_EQ(loaded.fFirstCode, row.fFirstCode) << type;
    EXPECT_FALSE(loaded.fDisplayName.IsEmpty()) << type;
    EXPECT_FALSE(loaded.fKindName.IsEmpty()) << type;
  }
  EXPECT_EQ(list.FindByType(2).fDisplayName, "Carta da lettere");
  EXPECT_EQ(list.FindByType(8).fDisplayName, "Biglietto di auguri 1/2 pagina verticale ");
  EXPECT_EQ(list.FindByType(29).fKindName, "Opuscolo ");
}

// Types the list lacks answer the sign record.
TEST_F(RProjectTypeListTest, UnknownTypesGiveTheSignRecord) {
  RProjectTypeList list;
  list.LoadFile(PROJECT_TYPE_LIST);
  // Addresses are compared, so the answer must be the shared sign record itself and not an equal
  // copy; 163 is one past the last shipped type.
  EXPECT_EQ(&list.FindByType(163), &RProjInfo::GetSignDefault());
  EXPECT_EQ(&list.FindByType(-1), &RProjInfo::GetSignDefault());
}

// Names come from the resources by position, whatever the file stores.
TEST_F(RProjectTypeListTest, NamesComeFromTheResourcesByPosition) {
  // Types 10 to 12 sit at positions 0 to 2. Type 12 therefore gets the name at position 2, the
  // same one type 2 has in the shipped list, and "Stored" is ignored.
  std::vector<RProjectParams> records = {Record(10, 4), Record(11, 4), Record(12, 4)};
  records[2].fProjInfo.fDisplayName = "Stored";
  RProjectTypeList list;
  list.LoadFile(WriteList(records, 3).c_str());
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.FindByType(12).fDisplayName, "Carta da lettere");
  EXPECT_EQ(list.FindByType(12).fKindName, "Carta da lettere");
  EXPECT_EQ(list.FindByType(10).fKindName, "Cartelli");
}

// The categories 3 and 7 tell the two records of type 5 apart; the lookup must give 3.
TEST_F(RProjectTypeListTest, FirstOfTwoRecordsOfOneTypeWins) {
  std::vector<RProjectParams> records = {Record(5, 3), Record(5, 7)};
  RProjectTypeList list;
  list.LoadFile(WriteList(records, 2).c_str());
  EXPECT_EQ(list.FindByType(5).fCategory, 3);
}

// A count of zero with no records is a valid list, unlike the damaged files below.
TEST_F(RProjectTypeListTest, EmptyFileLoadsWithoutAlert) {
  project_test::AlertCounter alerts;
  RProjectTypeList list;
  list.LoadFile(WriteList({}, 0).c_str());
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(alerts.Count(), 0);
}

// A missing, short or lying file alerts once and leaves nothing half loaded.
TEST_F(RProjectTypeListTest, DamagedFilesAlertAndEmptyTheList) {
  // The 40 panels make this record unacceptable; it follows a good one to show that the good one
  // is dropped too.
  RProjectParams invalid = Record(3, 3);
  invalid.fProjInfo.fPanelCount = 40;
  // In order: no file, one record where two are promised, a huge count, and a bad second record.
  const std::string files[] = {
      ::testing::TempDir() + "no-such-types.dat",
      WriteList({Record(1, 1)}, 2),
      WriteList({Record(1, 1)}, 0xFFFFFFFFu),
      WriteList({Record(1, 1), invalid}, 2),
  };
  for (const std::string& path : files) {
    project_test::AlertCounter alerts;
    RProjectTypeList list;
    list.LoadFile(path.c_str());
    EXPECT_EQ(list.Count(), 0) << path;
    EXPECT_EQ(alerts.Count(), 1) << path;
    // Type 1 was readable in three of these files, so getting the sign record shows that it was
    // not kept.
    EXPECT_EQ(&list.FindByType(1), &RProjInfo::GetSignDefault());
  }
}
