// Text typed into a block as the keyboard gives it (Windows-1252 characters in
// WM_CHAR), saved, opened again and printed to the "PDF" printer: the PDF's text,
// read by pdftotext, is what was typed, the euro sign and the typographic quotes
// and dashes included.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "CommandIds.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentView.h"
#include "RPanelView.h"
#include "mfc/FrameIds.h"
#include "win/codepage.h"
#include "win/window.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

class TypedTextRoadTest : public ApplicationTest {};

// Catches "Prezzo € 5" printed as "Prezzo ? 5": a character of Windows-1252's upper
// half lost between the keyboard, the file and the printed page.
TEST_F(TypedTextRoadTest, TypedCharactersComeBackFromTheFileAndThePrintedPage) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  const std::string documents = folder + "/Documenti";
  fs::create_directories(documents);
  ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  MakeProgramFolder();
  fs::copy_file(fs::path(TEST_APP_DIR) / "Components" / "Quorline.so",
                fs::path(folder) / "Components" / "Quorline.so");
  ASSERT_TRUE(Start("/Sign"));
  ASSERT_NE(View(), nullptr);

  Command(kCmdInsertTextBlock);
  RPanelView* panel = View()->GetActivePanelView();
  RComponentView* text = panel->GetSelection().GetSelectedView();
  ASSERT_NE(text, nullptr);
  text->SetBoundingRect(RRealVectorRect(panel->GetUseableArea(false)));
  text->OnEditComponent(kKeyboard, RRealPoint(0, 0));
  ASSERT_EQ(panel->GetActiveComponent(), text);
  const std::string typed = win::AnsiFromUtf8("Prezzo € 5 “più” – già Šš Œœ Ÿ ‰ ™ • … perché");
  for (char c : typed) ::SendMessageA(View()->GetSafeHwnd(), WM_CHAR, static_cast<BYTE>(c), 0);
  text->DeactivateComponent();

  RCalimorDocument* document = SavedAndReopened(Documents().front(), folder + "/prezzo.prj");
  ASSERT_NE(document, nullptr);
  for (const auto& entry : fs::directory_iterator(documents)) fs::remove(entry.path());
  document->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(documents)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u) << "the print made no single file";
  const std::string printed = Output("pdftotext -enc UTF-8 '" + files.front().string() + "' -");
  // pdftotext guesses the spaces between the glyphs: only the characters count.
  const auto characters = [](std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\f'; });
    return text;
  };
  EXPECT_EQ(characters(printed), characters(win::Utf8FromAnsi(typed))) << printed;
}

}  // namespace
}  // namespace shell_test
