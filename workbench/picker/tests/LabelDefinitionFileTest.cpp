// Label definition files as the picker's list reads them: damaged ones are left out,
// whatever part of the record the damage is in, and a write replaces a file whole.
#include "LabelDefinitionFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FrameworkErrors.h"
#include "PickerTestSupport.h"
#include "RProjectListInfo.h"
#include "RProjectParams.h"
#include "RProjectTypeList.h"
#include "win/detail/headless.h"
#include "win/detail/safe_save.h"

namespace {

// Offsets of the stored record (project-params-format.md).
constexpr size_t kType = 0, kOrientation = 8, kPaperSize = 12, kFlags = 24, kColumns = 128, kItemWidth = 120,
                 kDisplayName = 228;

RProjectParams GoodLabel() {
  RProjectParams params(43, 0, 0, GetProjectTypeList().FindByType(43));
  params.fProjInfo.fDisplayName = "Buona";
  return params;
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(std::string& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutFloat(std::string& bytes, size_t offset, float value) {
  uint32_t raw;
  std::memcpy(&raw, &value, sizeof raw);
  Put(bytes, offset, raw);
}

class LabelFileTest : public testing::Test {
 protected:
  void SetUp() override { picker_test::UseApplicationFolder(); }
};

// Catches a damaged file offered as a project type, or one damaged file that stops
// the files after it from being read.
TEST_F(LabelFileTest, DamagedFilesAreLeftOut) {
  const std::string folder = picker_test::FreshFolder("Damaged");
  WriteLabelDefinitionFile(GoodLabel(), folder + "/0 good.LBL");
  const std::string good = Bytes(folder + "/0 good.LBL");
  ASSERT_GT(good.size(), kDisplayName + 4);

  struct Case {
    const char* name;
    void (*damage)(std::string&);
  };
  const Case cases[] = {
      {"empty", [](std::string& b) { b.clear(); }},
      {"cut in the sheet layout", [](std::string& b) { b.resize(kColumns); }},
      {"cut in the name", [](std::string& b) { b.resize(kDisplayName + 6); }},
      {"cut before the last field", [](std::string& b) { b.resize(b.size() - 1); }},
      {"name longer than the file", [](std::string& b) { Put(b, kDisplayName, 0xFFFFFFF0u); }},
      {"type outside the list", [](std::string& b) { Put(b, kType, 300); }},
      {"orientation 2", [](std::string& b) { Put(b, kOrientation, 2); }},
      {"paper size 7", [](std::string& b) { Put(b, kPaperSize, 7); }},
      {"unknown flag", [](std::string& b) { Put(b, kFlags, 0x400); }},
      {"no columns", [](std::string& b) { Put(b, kColumns, 0); }},
      {"a label wider than any sheet", [](std::string& b) { PutFloat(b, kItemWidth, 25.0f); }},
      {"no name", [](std::string& b) {
         // The name's length 0, its five characters gone.
         Put(b, kDisplayName, 0);
         b.erase(kDisplayName + 4, 5);
       }},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    c.damage(bytes);
    std::ofstream(folder + "/" + c.name + ".LBL", std::ios::binary) << bytes;
  }
  std::filesystem::create_directory(folder + "/a folder.LBL");
  WriteLabelDefinitionFile(GoodLabel(), folder + "/zz good.lbl");

  RProjectList list;
  list.AddLabelFiles(folder);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_STREQ(list.GetAt(0).fDisplayName.GetBuffer(), "Buona");
  EXPECT_STREQ(list.GetAt(1).fDisplayName.GetBuffer(), "Buona");
}

// Catches a file that gives a sheet more labels than it has places (each place a panel
// and its item records when the project is made), and a refusal the user is not told.
TEST_F(LabelFileTest, LabelCountsBeyondTheSheetAreRefusedWithTheDialogsMessage) {
  const std::string folder = picker_test::FreshFolder("Counts");
  struct Case {
    const char* name;
    int32_t across, down;
    uint16_t labels;
    bool offered;
  } const cases[] = {
      {"a full sheet", 3, 10, 30, true},
      {"the largest sheet", 99, 99, 9801, true},
      {"one label more", 3, 10, 31, false},
      {"the most a file holds", 1, 1, 65535, false},
      {"no label", 3, 10, 0, false},
  };
  for (const Case& c : cases) {
    RProjectParams params = GoodLabel();
    params.fProjInfo.fSheetLayout.fColumns = c.across;
    params.fProjInfo.fSheetLayout.fRows = c.down;
    params.fProjInfo.fMaxItemCount = c.labels;
    params.fProjInfo.fDisplayName = c.name;
    ASSERT_TRUE(params.IsValid()) << c.name;
    WriteLabelDefinitionFile(params, folder + "/" + c.name + ".LBL");
  }
  // In name order: "a full sheet", "no label", "one label more", "the largest sheet",
  // "the most a file holds".
  win::headless::ClearModalAnswers();
  RProjectList list;
  list.AddLabelFiles(folder);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_STREQ(list.GetAt(0).fDisplayName.GetBuffer(), "a full sheet");
  EXPECT_STREQ(list.GetAt(1).fDisplayName.GetBuffer(), "the largest sheet");
  std::vector<std::string> messages;
  for (const win::headless::SeenModal& seen : win::headless::ModalRequests())
    if (seen.kind == win::detail::ModalKind::MessageBox) messages.push_back(seen.text);
  EXPECT_EQ(messages, (std::vector<std::string>{"Immettere un numero intero compreso tra 1 e 30.",
                                                "Immettere un numero intero compreso tra 1 e 30.",
                                                "Immettere un numero intero compreso tra 1 e 1."}));
}

// Catches a failed write that truncates the file the user chose to replace, or a
// failure that passes for success.
TEST_F(LabelFileTest, AFailedWriteLeavesTheOldFile) {
  const std::string path = picker_test::FreshFolder("Replace") + "/old.LBL";
  WriteLabelDefinitionFile(GoodLabel(), path);
  const std::string before = Bytes(path);
  RProjectParams other = GoodLabel();
  other.fProjInfo.fDisplayName = "Nuova";
  win::detail::FailNthSaveStep(1, ENOSPC);
  try {
    WriteLabelDefinitionFile(other, path);
    ADD_FAILURE() << "the write reported success";
  } catch (YException code) {
    EXPECT_EQ(code, kErrDiskFull);
  }
  win::detail::FailNthSaveStep(0, 0);
  EXPECT_EQ(Bytes(path), before);
}

}  // namespace
