// Printer contexts of the "PDF" printer: geometry and the spool's states.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "printer_internal.h"
#include "win/gdi.h"
#include "win/gdi/alpha_blend.h"
#include "win/gdi/shading.h"
#include "win/printers.h"
#include "win/printing.h"

namespace {

// Gives each test its own temporary folder as the documents folder, so a test can check for
// leftover spool files just by asking whether the folder is empty. CUPS_SERVER points at a socket
// name in the new folder that nothing creates, which keeps the machine's own printers out of the
// results.
class PrinterDcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "win-printer-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs the string's writable buffer.
    folder = ::mkdtemp(pattern.data());
    ::setenv("XDG_DOCUMENTS_DIR", folder.c_str(), 1);
    ::setenv("CUPS_SERVER", (folder + "/no-cups.sock").c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The dmFields bits mark which members of the mode hold a choice; the rest stay zero. The caller
  // owns the returned context and must end it with DeleteDC.
  HDC Open(int16_t paper, int16_t orientation) {
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    mode.dmPaperSize = paper;
    mode.dmOrientation = orientation;
    return CreateDCA("WINSPOOL", win::printers::kPdfPrinterName, nullptr, &mode);
  }
  std::string folder;
};

// Catches a sheet or printable area that is not turned, or a resolution that is not
// the printer's.
TEST_F(PrinterDcTest, DeviceCapsGiveTheSheetAndPrintableArea) {
  // Sizes are pixels at 300 dpi: Letter is 8.5 x 11 inches, so 2550 x 3300. A margin of 75 (a
  // quarter inch) on each side leaves 2550 - 150 = 2400 printable. A4's 297 mm come to 3507.87,
  // expected rounded down to 3507.
  struct Case {
    int16_t paper, orientation;
    int width, height, offsetX, offsetY, printableWidth, printableHeight;
  } cases[] = {
      {DMPAPER_LETTER, DMORIENT_PORTRAIT, 2550, 3300, 75, 75, 2400, 3150},
      {DMPAPER_LETTER, DMORIENT_LANDSCAPE, 3300, 2550, 75, 75, 3150, 2400},
      {DMPAPER_A4, DMORIENT_PORTRAIT, 2480, 3507, 75, 75, 2330, 3357},
      {77, DMORIENT_PORTRAIT, 2480, 3507, 75, 75, 2330, 3357},  // unknown paper: the default, A4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.paper << " " << c.orientation);
    HDC dc = Open(c.paper, c.orientation);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), c.width);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), c.height);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETX), c.offsetX);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALOFFSETY), c.offsetY);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.printableWidth);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.printableHeight);
    DeleteDC(dc);
  }
  EXPECT_EQ(CreateDCA("WINSPOOL", "Nessuna", nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PRINTER_NAME));
}

// Catches spool calls out of order that are accepted, and a context deleted mid-job
// that leaves its file.
TEST_F(PrinterDcTest, SpoolCallsCheckTheirState) {
  // A memory context is no printer, so it must refuse a job.
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_EQ(StartDocA(memory, nullptr), SP_ERROR);
  DeleteDC(memory);

  HDC dc = Open(DMPAPER_LETTER, DMORIENT_PORTRAIT);
  ASSERT_NE(dc, nullptr);
  // No job is open yet, so neither a page nor the end of a job is accepted.
  EXPECT_EQ(StartPage(dc), SP_ERROR);
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  DOCINFOA info{sizeof(DOCINFOA), "Lasciato", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  // With the job open but no page started, a second job and an EndPage must both fail without
  // harming the first job: the StartPage after them still succeeds.
  EXPECT_EQ(StartDocA(dc, &info), SP_ERROR);
  EXPECT_EQ(EndPage(dc), SP_ERROR);
  ASSERT_GT(StartPage(dc), 0);
  EXPECT_EQ(StartPage(dc), SP_ERROR);
  EXPECT_TRUE(Rectangle(dc, 10, 10, 100, 100));
  // Deleted with both the page and the job still open; neither EndPage nor EndDoc has run. The
  // empty folder then rules out a temporary file as well as a finished PDF.
  DeleteDC(dc);
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// Catches text on a printer page whose pixels are missing when something reads them,
// or painted after what was drawn over it later.
TEST_F(PrinterDcTest, TextPixelsComeBeforeWhatIsDrawnOverThem) {
  HDC dc = Open(DMPAPER_LETTER, DMORIENT_PORTRAIT);
  ASSERT_NE(dc, nullptr);
  DOCINFOA info{sizeof(DOCINFOA), "Testo", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  // A negative height asks for the character height rather than the cell height: 120 pixels, or
  // 28.8 points at 300 dpi.
  HFONT font = CreateFontA(-120, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
  const RECT box{100, 100, 400, 260};
  // Samples every second pixel both ways, 150 x 80 = 12000 reads. The match is exact, so blended
  // pixels at the edges of letters count neither as ink nor as paper.
  auto count = [&](COLORREF colour) {
    int n = 0;
    for (int y = box.top; y < box.bottom; y += 2)
      for (int x = box.left; x < box.right; x += 2) n += GetPixel(dc, x, y) == colour ? 1 : 0;
    return n;
  };
  struct Case {
    const char* what;
    bool inverted;
  };
  for (const Case& c : {Case{"read at once", false}, Case{"inverted, then read", true}}) {
    SCOPED_TRACE(c.what);
    // Each case starts a fresh page in the same job, so the second one doesn't see the first one's
    // inverted box.
    ASSERT_GT(StartPage(dc), 0);
    HGDIOBJ previous = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    ASSERT_TRUE(TextOutA(dc, box.left, box.top, "HHH", 3));
    // DSTINVERT works on what the page already holds, so the text must be there first. Text
    // painted afterwards would be black on the now black box, and the count of white ink would be
    // 0.
    if (c.inverted) ASSERT_TRUE(PatBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, DSTINVERT));
    const int ink = count(c.inverted ? RGB(255, 255, 255) : RGB(0, 0, 0));
    const int paper = count(c.inverted ? RGB(0, 0, 0) : RGB(255, 255, 255));
    EXPECT_GT(ink, 0);
    // The letters cover less than half of the box, so this also fails if the two colours are
    // swapped.
    EXPECT_GT(paper, ink);
    SelectObject(dc, previous);
    ASSERT_GT(EndPage(dc), 0);
  }
  ASSERT_GT(EndDoc(dc), 0);
  DeleteObject(font);
  DeleteDC(dc);
}

// Calls that a vector says paint no pixels while the page has none. Catches a kept
// call whose pixels are missing, misplaced or out of order once something reads them.
TEST_F(PrinterDcTest, KeptCallsPaintTheirPixelsInOrderWhenThePageIsRead) {
  HDC dc = Open(DMPAPER_LETTER, DMORIENT_PORTRAIT);
  ASSERT_NE(dc, nullptr);
  DOCINFOA info{sizeof(DOCINFOA), "Tenuti", nullptr, nullptr, 0};
  ASSERT_GT(StartDocA(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0)), blue = CreateSolidBrush(RGB(0, 0, 255));
  HPEN green = CreatePen(PS_SOLID, 20, RGB(0, 160, 0));
  HGDIOBJ oldBrush = SelectObject(dc, red);
  // Without a pen the filled shapes get no outline that could spill into the sampled points.
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  ASSERT_TRUE(PatBlt(dc, 100, 100, 200, 100, PATCOPY));
  // A wide line across the red box, then a blue polygon over its right half.
  SelectObject(dc, green);
  // The pen is 20 wide, so the line covers about y 140 to 160: the sample at (120, 150) hits it,
  // while (120, 120) still shows the red box.
  MoveToEx(dc, 50, 150, nullptr);
  LineTo(dc, 350, 150);
  SelectObject(dc, GetStockObject(NULL_PEN));
  SelectObject(dc, blue);
  const POINT square[] = {{200, 100}, {300, 100}, {300, 200}, {200, 200}};
  ASSERT_TRUE(Polygon(dc, square, 4));
  // A picture, a half-transparent black and a shading from red to blue.
  HDC memory = CreateCompatibleDC(dc);
  BITMAPINFO bits{};
  // The negative height makes the rows top-down, and 32 bits per pixel let the loops below fill
  // the bitmap as four whole uint32_t values.
  bits.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* pixels = nullptr;
  HBITMAP picture = CreateDIBSection(memory, &bits, DIB_RGB_COLORS, &pixels, nullptr, 0);
  ASSERT_NE(picture, nullptr);
  HGDIOBJ oldBitmap = SelectObject(memory, picture);
  for (int i = 0; i < 4; ++i) static_cast<uint32_t*>(pixels)[i] = 0x00FFFF00;
  ASSERT_TRUE(StretchBlt(dc, 400, 100, 100, 100, memory, 0, 0, 2, 2, SRCCOPY));
  // The same bitmap is overwritten after the StretchBlt. A kept call that only pointed at its
  // source would now paint black where yellow is expected.
  for (int i = 0; i < 4; ++i) static_cast<uint32_t*>(pixels)[i] = 0x80000000;
  // The constant alpha of 255 leaves the pixels' own alpha in charge. Black at 128 over white
  // leaves 255 - 128 = 127 in each channel.
  ASSERT_TRUE(AlphaBlend(dc, 550, 100, 100, 100, memory, 0, 0, 2, 2, BLENDFUNCTION{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA}));
  win::Shading shading;
  // These entries stretch the shading over 200 units from x = 100, so the position is (x - 100) /
  // 200: 0.005 at x = 101, nearly pure red, and 0.5 at x = 200, the even mix.
  shading.frame[0] = 200, shading.frame[3] = 200, shading.frame[4] = 100, shading.frame[5] = 300;
  shading.stops = {{0, RGB(255, 0, 0)}, {1, RGB(0, 0, 255)}};
  const POINT band[] = {{100, 300}, {300, 300}, {300, 350}, {100, 350}};
  const INT count = 4;
  ASSERT_TRUE(win::FillShading(dc, band, &count, 1, false, shading));

  struct Case {
    const char* what;
    POINT at;
    COLORREF want;
  };
  const Case cases[] = {{"the red box", {120, 120}, RGB(255, 0, 0)},
                        {"the line over it", {120, 150}, RGB(0, 160, 0)},
                        {"the polygon over the line", {250, 150}, RGB(0, 0, 255)},
                        {"the picture", {450, 150}, RGB(255, 255, 0)},
                        {"the half-transparent black", {600, 150}, RGB(127, 127, 127)},
                        {"the shading's start", {101, 320}, RGB(254, 0, 1)},
                        {"the shading's middle", {200, 320}, RGB(127, 0, 128)},
                        {"the paper", {700, 150}, RGB(255, 255, 255)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first read is what demands the pixels of all the calls above. The tolerance of 3 allows
    // for rounding in blending and shading.
    const COLORREF got = GetPixel(dc, c.at.x, c.at.y);
    EXPECT_NEAR(GetRValue(got), GetRValue(c.want), 3);
    EXPECT_NEAR(GetGValue(got), GetGValue(c.want), 3);
    EXPECT_NEAR(GetBValue(got), GetBValue(c.want), 3);
  }
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  // A bitmap still selected into a context can't be deleted, so the old one goes back first. The
  // brushes and the pen follow the same order below.
  SelectObject(memory, oldBitmap);
  DeleteObject(picture);
  DeleteDC(memory);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(red);
  DeleteObject(blue);
  DeleteObject(green);
  DeleteDC(dc);
}

// Catches names that would leave the folder or hide the file.
TEST(JobFileNameTest, NamesStayInTheFolder) {
  using win::printers::detail::FileNameForJob;
  EXPECT_EQ(FileNameForJob("a/b"), "a_b");
  // A leading dot would hide the file, and the slash would lead out of the folder.
  EXPECT_EQ(FileNameForJob("../su"), "_su");
  // A name of blanks alone falls back to the default name.
  EXPECT_EQ(FileNameForJob("  "), "Documento");
  // The job name is in the ANSI code page and the file name in UTF-8: 0xE8 becomes the two bytes
  // C3 A8. The control character turns into an underscore even at the end.
  EXPECT_EQ(FileNameForJob("Caff\xE8\t"), "Caff\xC3\xA8_");
}

}  // namespace
