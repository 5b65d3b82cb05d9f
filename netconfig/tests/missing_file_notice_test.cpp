// The missing-file notice on the headless display, answered by script.
#include "missing_file_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "win/controls.h"
#include "win/detail/headless.h"
#include "win/module.h"
#include "win/window.h"

namespace netweave {
namespace {

class MissingFileNoticeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win::headless::ClearModalAnswers();
    win::headless::SetModalHandler(nullptr);
  }
  void TearDown() override { win::headless::ClearModalAnswers(); }
};

// Catches a dialog without the path in its text (or one that reads the path as a
// format), the wrong caption, or an OK that does not close it.
TEST_F(MissingFileNoticeTest, DialogShowsThePathAndOkClosesIt) {
  const char* path = "/opt/zyl/100%s sicuro/proident.pi";
  std::string caption, text;
  win::headless::QueueModalAnswer([&](const win::detail::ModalRequest& request) -> INT_PTR {
    char buffer[512] = {};
    GetWindowTextA(request.window, buffer, sizeof buffer);
    caption = buffer;
    GetDlgItemTextA(request.window, 212, buffer, sizeof buffer);
    text = buffer;
    win::headless::Click(GetDlgItem(request.window, IDOK), 5, 5);
    return 0;
  });
  reportMissingFile(GetModuleHandleA(nullptr), path);
  EXPECT_EQ(caption, "Cannot Find Required File");
  EXPECT_EQ(text, std::string("A required file:\n") + path + "\ncannot be found.");
  const std::vector<win::headless::SeenModal> seen = win::headless::ModalRequests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, win::detail::ModalKind::Dialog);
}

// Catches a missing template ending the notice unseen: the message box stands in,
// with the same text and its line breaks.
TEST_F(MissingFileNoticeTest, MessageBoxStandsInWhenTheDialogIsMissing) {
  static const char noResources = 0;  // a module handle that holds no dialog 110
  win::headless::QueueModalAnswer([](const win::detail::ModalRequest&) -> INT_PTR { return IDOK; });
  reportMissingFile(reinterpret_cast<HINSTANCE>(const_cast<char*>(&noResources)), "/opt/zyl/proident.pi");
  const std::vector<win::headless::SeenModal> seen = win::headless::ModalRequests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, win::detail::ModalKind::MessageBox);
  EXPECT_EQ(seen[0].caption, "Cannot Find Required File");
  EXPECT_EQ(seen[0].text, "A required file:\n/opt/zyl/proident.pi\ncannot be found.");
  EXPECT_EQ(seen[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
}

}  // namespace
}  // namespace netweave
