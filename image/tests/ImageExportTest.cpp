// Exporting the picture to a file: the file is written whole or not at all, even when
// the saving process is killed part-way through the write.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ImageTestFixture.h"
#include "TestPictures.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A vector picture of many squares, so that its stored form takes many writes.
RVectorImage ManySquares() {
  RVectorImage picture(RRealSize(1440, 1440));
  for (int i = 0; i < 2000; ++i) {
    RPath square;
    square.Define(RRealRect(float(i % 40) * 36, float(i / 40) * 28, 30, 20));
    picture.AddShape(square, kFilled, RColor(RSolidColor(uint8_t(i), 40, 90)), RColor(RSolidColor(0, 0, 0)));
  }
  return picture;
}

// Exports in a child process that is killed when the file system refuses the write
// past `limit` bytes: SIGXFSZ ends it there with SIGKILL, as a crash would.
bool KilledMidExport(RImageDocument& document, const fs::path& path, EImageFormat format, rlim_t limit) {
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, [](int) { kill(getpid(), SIGKILL); });
    const rlimit cap{limit, limit};
    setrlimit(RLIMIT_FSIZE, &cap);
    _exit(document.ExportImage(path.c_str(), format) ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

using ImageExportTest = ImageTest;

TEST_F(ImageExportTest, AnExportKilledMidWriteKeepsTheOldFile) {
  const struct {
    const char* name;
    EImageFormat format;
    bool vector;
  } kCases[] = {
      {"a bitmap as BMP", kImageFormatBMP, false},
      {"a vector picture in its own format", kImageFormatVector, true},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.name);
    const fs::path folder = fs::path(testing::TempDir()) / "esportazione";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path path = folder / "immagine";
    std::ofstream(path, std::ios::binary) << "the picture saved before";
    const std::vector<char> oldBytes = ReadBytes(path);

    auto document = MakeDocument();
    if (row.vector)
      document->SetImage(ManySquares(), false, false);
    else
      document->SetImage(testing_pictures::MakeBitmap(300, 200, 24, [](int32_t x, int32_t y) {
                           return RSolidColor(uint8_t(x), uint8_t(y), 70);
                         }),
                         false, false);
    RBuffer expected;
    ASSERT_TRUE(RImageLibrary::ExportImage(*document->GetImage(), expected, row.format));
    ASSERT_GT(expected.GetBufferSize(), 100000u);

    for (const rlim_t limit : {rlim_t(1), rlim_t(4096), rlim_t(expected.GetBufferSize() / 2),
                               rlim_t(expected.GetBufferSize() - 1)}) {
      EXPECT_TRUE(KilledMidExport(*document, path, row.format, limit)) << "limit " << limit;
      EXPECT_EQ(ReadBytes(path), oldBytes) << "torn file after a limit of " << limit;
    }

    // The next export replaces the file and clears the temporaries the killed ones left.
    ASSERT_TRUE(document->ExportImage(path.c_str(), row.format));
    EXPECT_EQ(ReadBytes(path), std::vector<char>(expected.GetBuffer(), expected.GetBuffer() + expected.GetBufferSize()));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  }
}

}  // namespace
