// The remover's message boxes on the headless display, answered by script.
#include "remover_prompts.h"

#include <gtest/gtest.h>

#include "remover.h"
#include "remover_tree.h"
#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/module.h"

namespace sweepor {
namespace {

class RemoverPromptsTest : public testing::RemoverTree {
 protected:
  void SetUp() override {
    RemoverTree::SetUp();
    std::filesystem::create_directories(path("app"));
    win::headless::ClearModalAnswers();
    win::headless::SetModalHandler(nullptr);
  }
  void TearDown() override {
    win::headless::ClearModalAnswers();
    RemoverTree::TearDown();
  }

  static void answerNext(INT_PTR button) {
    win::headless::QueueModalAnswer([button](const win::detail::ModalRequest&) { return button; });
  }

  int run() {
    RemoverRun removal;
    removal.instance = GetModuleHandleA(nullptr);
    removal.programFolder = path("app");
    removal.prompt = showPrompt;
    return runRemover(removal);
  }
};

// Catches a box with the wrong buttons or icon, or answers that do not reach the
// remover's course: the opening Yes goes on, a section's No skips only that section.
TEST_F(RemoverPromptsTest, QuestionsAreYesNoBoxesAndTheirAnswersDecide) {
  writeFile("one/a.prj");
  writeFile("two/a.prj");
  writeFile("app/SWEEPOR.INF",
            "[UNINST]\nUNINSTMES=Rimuovere Zyl e i suoi file?\n"
            "[UNINST1]\nUNINST=YES\nUNINSTMES=Anche i progetti gi\xE0 salvati?\nUNINSTFIL1=" + path("one") +
                "\\*.prj\n"
            "[UNINST2]\nUNINST=YES\nUNINSTMES=Le impostazioni?\nUNINSTFIL1=" + path("two") + "\\*.prj\n");
  answerNext(IDYES);
  answerNext(IDNO);
  answerNext(IDYES);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(exists("one/a.prj"));
  EXPECT_FALSE(exists("two"));

  const std::vector<win::headless::SeenModal> seen = win::headless::ModalRequests();
  ASSERT_EQ(seen.size(), 3u);
  const struct {
    const char* text;
    UINT type;
  } expected[] = {{"Rimuovere Zyl e i suoi file?", MB_YESNO | MB_ICONQUESTION},
                  {"Anche i progetti gi\xE0 salvati?", MB_YESNO},
                  {"Le impostazioni?", MB_YESNO}};
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].kind, win::detail::ModalKind::MessageBox);
    EXPECT_EQ(seen[i].caption, "Programma di disinstallazione");
    EXPECT_EQ(seen[i].text, expected[i].text);
    EXPECT_EQ(seen[i].type & (MB_TYPEMASK | MB_ICONMASK), expected[i].type) << i;
  }
}

// Catches the opening No being taken as Yes: nothing is removed.
TEST_F(RemoverPromptsTest, NoToTheOpeningBoxRemovesNothing) {
  writeFile("one/a.prj");
  writeFile("app/SWEEPOR.INF", "[UNINST]\nUNINSTMES=Rimuovere?\n[UNINST1]\nUNINST=YES\nUNINSTFIL1=" +
                                   path("one") + "\\*.prj\n");
  answerNext(IDNO);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(exists("one/a.prj"));
  EXPECT_EQ(win::headless::ModalRequests().size(), 1u);
}

// Catches the missing INF file going unreported or with the wrong box.
TEST_F(RemoverPromptsTest, MissingInfFileIsAnErrorBox) {
  answerNext(IDOK);
  EXPECT_EQ(run(), 0);
  const std::vector<win::headless::SeenModal> seen = win::headless::ModalRequests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].type & (MB_TYPEMASK | MB_ICONMASK), static_cast<UINT>(MB_OK | MB_ICONERROR));
  EXPECT_EQ(seen[0].caption, "Programma di disinstallazione");
  EXPECT_EQ(seen[0].text.rfind("The sweepor.inf file could not be found.  ", 0), 0u);
}

}  // namespace
}  // namespace sweepor
