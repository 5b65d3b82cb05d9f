// The PDF spool: a file that fails on the way is never left behind.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "printer_internal.h"

namespace {

using win::printers::detail::FailPdfWritesAfter;
using win::printers::detail::PdfSpool;

class PdfSpoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "win-spool-test-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    page.dpi = 72;
    page.sheet = {612, 792};
    page.printable = {18, 18, 594, 774};
    pixels.assign(size_t(576) * 756, 0x00FF8040);
  }
  void TearDown() override {
    FailPdfWritesAfter(-1);
    std::filesystem::remove_all(folder);
  }
  bool Spool(int pages, const std::string& name) {
    PdfSpool spool;
    if (!spool.Open(folder, page)) return false;
    for (int i = 0; i < pages; ++i) {
      if (!spool.AddPage(Page())) return false;
    }
    std::string path;
    return spool.Finish() && spool.Commit(name, path);
  }
  win::detail::PageContent Page() const {
    win::detail::PageContent content;
    content.pixels = pixels.data();
    content.width = 576;
    content.height = 756;
    content.stride = 576 * 4;
    return content;
  }
  std::string folder;
  win::detail::PageGeometry page;
  std::vector<uint32_t> pixels;
};

// Catches a write failure at any point (first bytes, a page, the end) that is
// reported as success or leaves a partial file.
TEST_F(PdfSpoolTest, WriteFailureAnywhereLeavesNoFile) {
  ASSERT_TRUE(Spool(3, "Intero"));
  const std::string whole = folder + "/Intero.pdf";
  const long long size = (long long)std::filesystem::file_size(whole);
  std::filesystem::remove(whole);
  for (long long limit : {0LL, size / 2, size - 1}) {
    SCOPED_TRACE(limit);
    FailPdfWritesAfter(limit);
    EXPECT_FALSE(Spool(3, "Rotto"));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
  }
}

// Catches a spool given back without a commit that leaves its temporary file.
TEST_F(PdfSpoolTest, UncommittedSpoolIsRemoved) {
  {
    PdfSpool spool;
    ASSERT_TRUE(spool.Open(folder, page));
    ASSERT_TRUE(spool.AddPage(Page()));
    EXPECT_FALSE(std::filesystem::is_empty(folder));
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

}  // namespace
