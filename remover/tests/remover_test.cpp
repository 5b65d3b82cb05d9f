/*
 * Runs the whole remover over INF files written into a test tree and checks what is left of files,
 * keys and program records. Most tests call runRemover in this process through runWith, which
 * scripts the answers and collects the prompts; the last one starts the built program as a process
 * of its own. SetUp provides the app folder, and a test must write its INF file there before the
 * run, or the remover stops at the missing-file prompt.
 */
#include "remover.h"

#include <gtest/gtest.h>

#include "remover_resources.h"
#include "remover_tree.h"
#include "win/resource.h"
#include "win/system/handles.h"
#include "win/system/process.h"
#include "win/system/registry.h"
#include "win/system/sync.h"

namespace sweepor {
namespace {

constexpr const char* kCaption = "Programma di disinstallazione";

class RemoverTest : public testing::RemoverTree {
 protected:
  void SetUp() override {
    RemoverTree::SetUp();
    std::filesystem::create_directories(path("app"));
  }

  // The answers are used up in the order the questions come, the opening one included.
  // run.instance stays null; the resource test below shows that LoadStringA finds the texts that
  // way.
  int runWith(std::vector<PromptAnswer> answers) {
    answers_ = std::move(answers);
    RemoverRun run;
    run.programFolder = path("app");
    run.prompt = [this](PromptKind kind, const std::string& caption, const std::string& text) {
      prompts.push_back({kind, caption, text});
      if (kind == PromptKind::error) return PromptAnswer::ok;
      // With the script used up the answer is no, so an unplanned question declines what it asks
      // about and still shows in prompts.
      if (answers_.empty()) return PromptAnswer::no;
      const PromptAnswer answer = answers_.front();
      answers_.erase(answers_.begin());
      return answer;
    };
    return runRemover(run);
  }

  struct Seen {
    PromptKind kind;
    std::string caption;
    std::string text;
  };
  std::vector<Seen> prompts;

  static void createKey(HKEY root, const char* subKey) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(root, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
    RegCloseKey(key);
  }
  static bool keyExists(HKEY root, const char* subKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, subKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }

 private:
  std::vector<PromptAnswer> answers_;
};

TEST_F(RemoverTest, MissingInfFileIsReportedAndNothingElseHappens) {
  EXPECT_EQ(runWith({}), 0);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].kind, PromptKind::error);
  EXPECT_EQ(prompts[0].caption, kCaption);
  // Searching with rfind from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(prompts[0].text.rfind("The sweepor.inf file could not be found.  ", 0), 0u);
}

TEST_F(RemoverTest, SectionsRunUpToTheFirstWithoutSwitch) {
  writeFile("data1/a.prj");
  writeFile("data2/a.prj");
  // Both section 3 and section 4 name this file, so it survives only when neither is processed.
  writeFile("data4/a.prj");
  writeFile("app/sweepor.inf",  // found in another case
            "[uninst]\n"
            "[UNINST1]\nUNINST=yes\nUNINSTFIL1=" + path("data1") + "\\*.prj\n"
            "[UNINST2]\nUNINST=NO\nUNINSTFIL1=" + path("data2") + "\\*.prj\n"
            "[UNINST3]\nUNINSTFIL1=" + path("data4") + "\\*.prj\n"
            "[UNINST4]\nUNINST=YES\nUNINSTFIL1=" + path("data4") + "\\*.prj\n");
  EXPECT_EQ(runWith({}), 0);
  EXPECT_FALSE(exists("data1"));
  EXPECT_TRUE(exists("data2/a.prj"));
  EXPECT_TRUE(exists("data4/a.prj"));  // section 3 has no switch: section 4 is never read
  EXPECT_TRUE(prompts.empty());
}

// Both later stages are given work, a section and a removal program, so that a run going on after
// the no would leave a trace.
TEST_F(RemoverTest, NoToTheOpeningQuestionEndsAtOnce) {
  writeFile("data/a.prj");
  placeProgram("app/uninst");
  writeFile("app/SWEEPOR.INF", "[UNINST]\nUNINSTMES=Rimuovere tutto?\nISFILENAME=" + path("app/uninst.exe") +
                                   " -fLOG\n[UNINST1]\nUNINST=YES\nUNINSTFIL1=" + path("data") + "\\*.prj\n");
  EXPECT_EQ(runWith({PromptAnswer::no}), 0);
  ASSERT_EQ(prompts.size(), 1u);
  EXPECT_EQ(prompts[0].kind, PromptKind::question);
  EXPECT_EQ(prompts[0].caption, kCaption);
  EXPECT_EQ(prompts[0].text, "Rimuovere tutto?");
  EXPECT_TRUE(exists("data/a.prj"));
  EXPECT_TRUE(startedProgram("uninst", 200).empty());
}

TEST_F(RemoverTest, ConfirmedRunSkipsADeclinedSectionAndStartsEverything) {
  writeFile("keep/a.prj");
  writeFile("data/a.prj");
  placeProgram("tools/Pulizia");
  placeProgram("app/uninst");
  createKey(HKEY_CURRENT_USER, "Software\\Zyl\\Impostazioni");
  writeFile("app/SWEEPOR.INF",
            "[UNINST]\nUNINSTMES=Rimuovere tutto?\nISFILENAME=" + path("app/uninst.exe") + " -a -f" +
                path("app/uninst.isu") + "\n"
            "[UNINST1]\nUNINST=YES\nUNINSTMES=Anche i progetti?\nUNINSTFIL1=" + path("keep") + "\\*.prj\n"
            "[UNINST2]\nUNINST=Yes\nUNINSTMES=Le impostazioni?\nUNINSTFIL1=" + path("data") + "\\*.prj\n"
            "UNINSTREG1=HKEY_CURRENT_USER\\Software\\Zyl\\Impostazioni\nUNINSTEXE1=" + path("tools") +
                "\\Pulizia.exe\n");
  // The answers go to the opening question, section 1 and section 2 in turn. Section 1 therefore
  // keeps its file, while section 2 goes through all three kinds of action.
  EXPECT_EQ(runWith({PromptAnswer::yes, PromptAnswer::no, PromptAnswer::yes}), 0);
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[1].kind, PromptKind::plainQuestion);
  EXPECT_EQ(prompts[1].text, "Anche i progetti?");
  EXPECT_TRUE(exists("keep/a.prj"));
  EXPECT_FALSE(exists("data"));
  EXPECT_FALSE(keyExists(HKEY_CURRENT_USER, "Software\\Zyl\\Impostazioni"));
  EXPECT_EQ(startedProgram("Pulizia"), (std::vector<std::string>{path("tools"), path("tools/Pulizia")}));
  EXPECT_EQ(startedProgram("uninst"),
            (std::vector<std::string>{path("app"), path("app/uninst"), "-f" + path("app/uninst.isu"), "-y"}));
}

// Without UNINSTMES nobody is asked, so confirmation stays notAsked and the record ends with the
// "-f" argument: three entries, no "-y".
TEST_F(RemoverTest, UnconfirmedRunPassesTheMinusFArgumentAlone) {
  placeProgram("app/uninst");
  writeFile("app/SWEEPOR.INF", "[UNINST]\nISFILENAME=" + path("app/uninst.exe") + " -f" + path("app/uninst.isu") + "\n");
  EXPECT_EQ(runWith({}), 0);
  EXPECT_EQ(startedProgram("uninst"),
            (std::vector<std::string>{path("app"), path("app/uninst"), "-f" + path("app/uninst.isu")}));
}

TEST_F(RemoverTest, KeysUnderEveryRootGoAndANearMissDeletesNothing) {
  const std::pair<const char*, HKEY> roots[] = {{"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
                                                {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
                                                {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
                                                {"HKEY_USERS", HKEY_USERS},
                                                {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG}};
  std::string inf = "[UNINST]\n[UNINST1]\nUNINST=YES\n";
  // Numbers the entries without a gap, 1 to 5 for the roots and 6 and 7 for the near misses,
  // because reading stops at the first missing number.
  int n = 1;
  for (const auto& [name, root] : roots) {
    createKey(root, "Software\\Zyl");
    inf += "UNINSTREG" + std::to_string(n++) + "=" + name + "\\Software\\Zyl\n";
  }
  // The key a looser match would hit: entry 6 has one letter too many in the root name, and entry
  // 7 has the root name only after the first backslash.
  createKey(HKEY_CURRENT_USER, "Software\\Near");
  inf += "UNINSTREG" + std::to_string(n++) + "=HKEY_CURRENT_USERX\\Software\\Near\n";
  inf += "UNINSTREG" + std::to_string(n++) + "=Software\\HKEY_CURRENT_USER\\Software\\Near\n";
  writeFile("app/SWEEPOR.INF", inf);
  EXPECT_EQ(runWith({}), 0);
  for (const auto& [name, root] : roots) EXPECT_FALSE(keyExists(root, "Software\\Zyl")) << name;
  EXPECT_TRUE(keyExists(HKEY_CURRENT_USER, "Software\\Near"));
}

TEST_F(RemoverTest, LinkInACleanedFolderSurvivesWithItsTarget) {
  writeFile("target/important.prj", "keep me");
  writeFile("projects/old.prj");
  std::filesystem::create_directory_symlink(path("target"), path("projects/Collegamento"));
  // There is no [UNINST] section, so no opening question is asked and no removal program is found.
  writeFile("app/SWEEPOR.INF", "[UNINST1]\nUNINST=YES\nUNINSTFIL1=" + path("projects") + "\\*.prj\n");
  EXPECT_EQ(runWith({}), 0);
  EXPECT_FALSE(exists("projects/old.prj"));
  EXPECT_TRUE(exists("projects/Collegamento"));
  EXPECT_EQ(readFile("target/important.prj"), "keep me");
}

TEST(RemoverResourcesTest, CaptionAndMissingFileTexts) {
  char text[512] = {};
  ASSERT_GT(LoadStringA(nullptr, IDS_REMOVER_CAPTION, text, sizeof text), 0);
  EXPECT_STREQ(text, kCaption);
  ASSERT_GT(LoadStringA(nullptr, IDS_INF_MISSING, text, sizeof text), 0);
  EXPECT_EQ(std::string(text).rfind("The sweepor.inf file could not be found.  ", 0), 0u);
}

// The program itself, copied beside its INF file.
TEST_F(RemoverTest, ProgramRemovesWhatItsInfFileLists) {
  // The remover looks for the INF file in its own folder, hence the copy into app.
  std::filesystem::copy_file(ZYL_SWEEPOR, path("app/Sweepor"));
  writeFile("data/a.prj");
  writeFile("data/b.txt");
  writeFile("app/SWEEPOR.INF", "[UNINST1]\nUNINST=YES\nUNINSTFIL1=" + path("data") + "\\*.prj\n");
  // Set before the start because the child inherits this environment; it lets the copy look for
  // shared libraries in the folder of the built program.
  setenv("LD_LIBRARY_PATH", std::filesystem::path(ZYL_SWEEPOR).parent_path().c_str(), 1);
  // Quoted so that a blank in the path does not split it.
  std::string line = "\"" + path("app/Sweepor") + "\"";
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &info));
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 10000), WAIT_OBJECT_0);
  // Starts at a value other than 0 so that a failed query cannot pass for a good exit.
  DWORD code = 99;
  GetExitCodeProcess(info.hProcess, &code);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  unsetenv("LD_LIBRARY_PATH");
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(exists("data/a.prj"));
  EXPECT_TRUE(exists("data/b.txt"));
}

}  // namespace
}  // namespace sweepor
