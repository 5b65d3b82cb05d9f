// The picture export headless: the types offered, the save dialog's locked size and
// remembered type, the files written (read back by ImageMagick) and a failed write.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EditTestFixture.h"
#include "ExportGraphic.h"
#include "RAlert.h"
#include "CommandIds.h"
#include "RExportGraphicDlg.h"
#include "mfc/CWinApp.h"
#include "win/detail/headless.h"
#include "win/detail/safe_save.h"
#include "zyl_testing/shell_command.h"

namespace edit_test {
namespace {

std::vector<std::string> gAlerts;

int RecordAlert(const char* text, const char*, UINT) {
  gAlerts.emplace_back(text);
  return IDOK;
}

// The dialog's child holding the size fields (the template below the standard controls).
HWND SizeChild(HWND fileDialog) {
  for (HWND child = GetWindow(fileDialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgItem(child, RExportGraphicDlg::kWidthEdit)) return child;
  return nullptr;
}

std::string Text(HWND window, int id) {
  char text[256] = {};
  GetDlgItemTextA(window, id, text, sizeof text);
  return text;
}

std::vector<std::string> TypeRows(HWND fileDialog) {
  std::vector<std::string> rows;
  const LRESULT count = SendDlgItemMessageA(fileDialog, cmb1, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char row[256] = {};
    SendDlgItemMessageA(fileDialog, cmb1, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
    rows.emplace_back(row);
  }
  return rows;
}

std::string Contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class ExportGraphicTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    UseResourceLibrary();
    gAlerts.clear();
    RAlert::SetPresenter(&RecordAlert);
  }
  void TearDown() override {
    win::headless::SetModalHandler(nullptr);
    win::headless::ClearModalAnswers();
    win::detail::FailNthSaveStep(0, 0);
    EditTest::TearDown();
  }

  // Runs the export: the dialog opens (its type index, 1-based, is kept), the type at
  // `typeIndex` (1-based) is chosen, `name` typed and OK pressed; an overwrite prompt
  // is answered yes.
  void Export(RImage& picture, int typeIndex, const std::string& name) {
    m_OpenedOn = 0;
    win::headless::SetModalHandler([&, typeIndex, name](const win::detail::ModalRequest& request) -> INT_PTR {
      if (request.kind == win::detail::ModalKind::MessageBox) return IDYES;
      HWND dialog = request.window;
      m_OpenedOn = static_cast<int>(SendDlgItemMessageA(dialog, cmb1, CB_GETCURSEL, 0, 0)) + 1;
      m_Types = TypeRows(dialog);
      SendDlgItemMessageA(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(typeIndex - 1), 0);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(cmb1, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, cmb1)));
      SetDlgItemTextA(dialog, edt1, (m_Folder.Path() + "/" + name).c_str());
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return 0;
    });
    ExportGraphic(picture);
    win::headless::SetModalHandler(nullptr);
  }

  // Index (1-based) of the type whose row starts with `name`.
  int TypeIndex(const std::string& name) const {
    for (size_t i = 0; i < m_Types.size(); ++i)
      if (m_Types[i].rfind(name, 0) == 0) return static_cast<int>(i) + 1;
    return 0;
  }

  // A 2 × 1 inch picture at 300 pixels per inch: red left half, blue right half, a
  // white square in the middle.
  static RBitmapImage Picture() {
    RBitmapImage picture = MakeBitmap(600, 300, [](int32_t x, int32_t y) {
      if (x >= 250 && x < 350 && y >= 100 && y < 200) return RSolidColor(255, 255, 255);
      return x < 300 ? RSolidColor(220, 20, 20) : RSolidColor(20, 20, 220);
    });
    picture.SetResolution(RRealSize(300, 300));
    return picture;
  }

  int m_OpenedOn = 0;
  std::vector<std::string> m_Types;
};

// Catches a type offered that the library cannot write, the metafile left out or not
// last, and a filter that is not ended.
TEST_F(ExportGraphicTest, OffersTheSupportedRasterTypesThenTheMetafile) {
  struct Case {
    std::function<bool(EImageFormat)> supported;
    const char* filter;
    std::vector<EImageFormat> formats;
  };
  const Case cases[] = {
      {[](EImageFormat) { return false; }, "Windows Meta File (.wmf)|*.wmf||", {kImageFormatMetafile}},
      {[](EImageFormat f) { return f == kImageFormatJPEG || f == kImageFormatGIF; },
       "Joint Photo Experts Group (.jpg)|*.jpg|Graphics Information File (.gif)|*.gif|"
       "Windows Meta File (.wmf)|*.wmf||",
       {kImageFormatJPEG, kImageFormatGIF, kImageFormatMetafile}},
      {[](EImageFormat) { return true; },
       "Bitmap (.bmp)|*.bmp|Joint Photo Experts Group (.jpg)|*.jpg|Tagged Image File Format (.tif)|*.tif|"
       "FlashPix (.fpx)|*.fpx|Graphics Information File (.gif)|*.gif|Windows Meta File (.wmf)|*.wmf||",
       {kImageFormatBMP, kImageFormatJPEG, kImageFormatTIFF, kImageFormatFlashPix, kImageFormatGIF,
        kImageFormatMetafile}},
  };
  for (const Case& c : cases) {
    const RExportFileTypes types = GetExportFileTypes(c.supported);
    EXPECT_EQ(types.filter.Bytes(), c.filter);
    EXPECT_EQ(types.formats, c.formats);
  }
}

// Catches the size taken at 96 to the inch instead of the file's resolution, fields
// left editable, a dialog without its title or template, and help that asks the
// application for another page.
TEST_F(ExportGraphicTest, ShowsTheSizeInScreenPixelsLocked) {
  class HelpApplication : public CWinApp {
   public:
    void WinHelp(DWORD_PTR data, UINT command) override { asked.emplace_back(data, command); }
    std::vector<std::pair<DWORD_PTR, UINT>> asked;
  } application;
  RBitmapImage picture = Picture();
  std::string title, width, height;
  bool widthEnabled = true, heightEnabled = true, boxEnabled = true;
  win::headless::SetModalHandler([&](const win::detail::ModalRequest& request) -> INT_PTR {
    char caption[128] = {};
    GetWindowTextA(request.window, caption, sizeof caption);
    title = caption;
    HWND child = SizeChild(request.window);
    EXPECT_NE(child, nullptr);
    if (child == nullptr) return IDCANCEL;
    width = Text(child, RExportGraphicDlg::kWidthEdit);
    height = Text(child, RExportGraphicDlg::kHeightEdit);
    widthEnabled = IsWindowEnabled(GetDlgItem(child, RExportGraphicDlg::kWidthEdit));
    heightEnabled = IsWindowEnabled(GetDlgItem(child, RExportGraphicDlg::kHeightEdit));
    boxEnabled = IsWindowEnabled(GetDlgItem(child, RExportGraphicDlg::kKeepProportions));
    SendMessageA(GetDlgItem(child, kCmdHelp), BM_CLICK, 0, 0);
    KeepPicture(request.window, "export_graphic");
    PostMessageA(request.window, WM_COMMAND, IDCANCEL, 0);
    return 0;
  });
  ExportGraphic(picture);
  EXPECT_EQ(title, "Esporta come");
  EXPECT_EQ(width, "192");
  EXPECT_EQ(height, "96");
  EXPECT_FALSE(widthEnabled);
  EXPECT_FALSE(heightEnabled);
  EXPECT_FALSE(boxEnabled);
  EXPECT_EQ(application.asked, (std::vector<std::pair<DWORD_PTR, UINT>>{{0x2332E, 1}}));
}

// Red, white and blue sampled across the middle row of a picture file (`width` ×
// `height` pixels), as ImageMagick decodes it.
void ExpectPictureColours(const std::string& path, int width, int height) {
  const std::string pixels = zyl_testing::RunCommand("/usr/bin/convert " + zyl_testing::Quoted(path) + " -crop " +
                                                     std::to_string(width) + "x1+0+" + std::to_string(height / 2) +
                                                     " -depth 8 rgb:-");
  ASSERT_EQ(pixels.size(), size_t(width) * 3u) << path;
  const auto near = [&](int x, int r, int g, int b) {
    const auto* p = reinterpret_cast<const unsigned char*>(pixels.data()) + 3 * x;
    return std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12;
  };
  EXPECT_TRUE(near(width / 6, 220, 20, 20)) << path;
  EXPECT_TRUE(near(width / 2, 255, 255, 255)) << path;
  EXPECT_TRUE(near(width * 5 / 6, 20, 20, 220)) << path;
}

// Catches files of the wrong type or size, pixels that do not survive, a name left
// without the type's extension or not named as typed, and a remembered type that
// does not follow a raster export or follows a metafile export.
TEST_F(ExportGraphicTest, WritesTheChosenTypeAndRemembersIt) {
  RBitmapImage picture = Picture();
  Export(picture, 1, "tipo1");
  ASSERT_FALSE(m_Types.empty());
  const std::vector<std::string> types = m_Types;
  const int jpeg = TypeIndex("Joint Photo"), metafile = static_cast<int>(types.size());
  ASSERT_GT(jpeg, 0);
  EXPECT_EQ(types.back(), "Windows Meta File (.wmf)");

  // Each raster type offered, by the extension its row names.
  const std::map<std::string, std::string> magickNames = {
      {"bmp", "BMP3"}, {"jpg", "JPEG"}, {"tif", "TIFF"}, {"gif", "GIF"}};
  for (int index = 1; index < metafile; ++index) {
    if (index > 1) {
      Export(picture, index, "tipo" + std::to_string(index));
      EXPECT_EQ(m_OpenedOn, index - 1);  // the type of the export before
    }
    const std::string& row = types[size_t(index - 1)];
    const std::string extension = row.substr(row.find("(.") + 2, 3);
    ASSERT_EQ(magickNames.count(extension), 1u) << row;
    const std::string path = m_Folder.Path() + "/tipo" + std::to_string(index) + "." + extension;
    EXPECT_EQ(zyl_testing::RunCommand("identify -format '%m %w %h' " + zyl_testing::Quoted(path)),
              magickNames.at(extension) + " 600 300");
    ExpectPictureColours(path, 600, 300);
  }

  Export(picture, jpeg, "citt\xE0");  // typed in system text, named in UTF-8 on the disk
  EXPECT_TRUE(std::filesystem::exists(m_Folder.Path() + "/città.jpg"));
  Export(picture, metafile, "disegno");
  EXPECT_EQ(m_OpenedOn, jpeg);
  Export(picture, 1, "ancora");
  EXPECT_EQ(m_OpenedOn, jpeg);  // the metafile export left it
  EXPECT_TRUE(gAlerts.empty()) << gAlerts.front();

  // The metafile holds the picture at the dialog's size (192 × 96 pixels), as real
  // players read and draw it.
  const std::string wmf = zyl_testing::Quoted(m_Folder.Path() + "/disegno.wmf");
  const std::string png = m_Folder.Path() + "/disegno.png";
  int status = -1;
  zyl_testing::RunCommand("wmf2svg -o " + zyl_testing::Quoted(m_Folder.Path() + "/disegno.svg") + " " + wmf + " 2>&1",
                          &status);
  EXPECT_EQ(status, 0);
  zyl_testing::RunCommand("wmf2gd --maxwidth=192 --maxheight=96 --maxsize -t png -o " + zyl_testing::Quoted(png) +
                              " " + wmf + " 2>&1",
                          &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(zyl_testing::RunCommand("identify -format '%w %h' " + zyl_testing::Quoted(png)), "192 96");
  ExpectPictureColours(png, 192, 96);
}

// Catches a write that fails half way and leaves the old file damaged or removed, or
// a failure that is not reported.
TEST_F(ExportGraphicTest, FailedWriteKeepsTheOldFile) {
  RBitmapImage picture = Picture();
  const std::string path = m_Folder.Path() + "/vecchia.bmp";
  std::ofstream(path, std::ios::binary) << "il file di prima";
  win::detail::FailNthSaveStep(1, ENOSPC);
  Export(picture, 1, "vecchia.bmp");
  EXPECT_EQ(Contents(path), "il file di prima");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_Folder.Path()), std::filesystem::directory_iterator()),
            2);  // the file and the plug-in folder: no temporary left
  EXPECT_EQ(gAlerts.size(), 1u);
}

}  // namespace
}  // namespace edit_test
