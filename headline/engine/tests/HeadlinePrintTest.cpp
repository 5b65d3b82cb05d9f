// Headlines on the built-in "PDF" printer: the styles that draw pictures on screen go
// to paper as vectors, and nothing is drawn outside the headline's box.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FrameworkErrors.h"
#include "HeadlineFixture.h"
#include "RBitmapImage.h"
#include "RImageLibrary.h"
#include "RPrinter.h"
#include "RPrinterDrawingSurface.h"

namespace {

using headline_test::HeadlineTest;

// Two headlines are printed to a PDF in a temporary folder, and the result is examined with
// command-line tools. The fixture makes the folder and sets the environment before a printer
// exists, so that the document lands there. The test draws each headline into its own box, closes
// and destroys the surface, and only then opens the file. One tool lists embedded pictures, of
// which there must be none; another turns the page into a small bitmap, whose ink is sorted into
// the boxes or outside them.
std::string RunCommand(const std::string& command, int* status = nullptr) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int rc = ::pclose(pipe);
    if (status) *status = rc;
  }
  return output;
}

class HeadlinePrintTest : public HeadlineTest {
 protected:
  void SetUp() override {
    // The base class loads the resources and makes the font that both headlines use.
    HeadlineTest::SetUp();
    // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
    char pattern[] = "/tmp/headline-print-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
    // Only the built-in printer: CUPS is pointed at a socket that is not there.
    ::setenv("CUPS_SERVER", (folder + "/no-cups.sock").c_str(), 1);
    ::setenv("XDG_DOCUMENTS_DIR", folder.c_str(), 1);
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a failed removal cannot upset the end of
    // the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
};

TEST_F(HeadlinePrintTest, EmbossAndExtrusionPrintAsVectorsInsideTheirBoxes) {
  RHeadlineGraphic deboss, extruded;
  for (RHeadlineGraphic* g : {&deboss, &extruded}) {
    g->SetFont(font.get());
    g->SetText("Auguri");
    g->SetFillColor(RColor(RSolidColor(40, 80, 200)));
  }
  deboss.SetOutlineStyle(kDebossOutline);
  extruded.SetOutlineStyle(kDoubleOutline);
  extruded.SetLineWeight(2);
  extruded.SetEffect(kSolidExtrusion, 1, 0.5f, RPoint<int32_t>(500, -500));
  extruded.SetEffectColor(RColor(RSolidColor(120, 120, 120)));

  RPrinter printer;
  // The surface's origin is the printable area's corner.
  const RRect<long> printable = printer.GetPrintableArea();
  RPrinterDrawingSurface* surface = printer.CreateDrawingSurface(nullptr);
  ASSERT_NE(surface, nullptr);
  // The boxes are set out in multiples of the resolution, which keeps them in inches whatever the
  // printer reports.
  const RIntSize dpi = surface->GetDPI();
  // Two boxes of 5 x 2 inches, an inch from the page's corner and 3 inches apart.
  const RIntRect boxes[2] = {RIntRect(dpi.width, dpi.height, dpi.width * 6, dpi.height * 3),
                             RIntRect(dpi.width, dpi.height * 4, dpi.width * 6, dpi.height * 6)};
  bool ok = false;
  try {
    // Set before the document is opened, because the PDF takes its file name from it: "Titolo"
    // becomes Titolo.pdf.
    surface->GetDocumentInfo().fDocumentName = "Titolo";
    ok = surface->OpenDocument() && surface->OpenPage();
    if (ok) {
      RHeadlineGraphic* graphics[2] = {&deboss, &extruded};
      for (int i = 0; i < 2; ++i) {
        // At 1440 units per inch this is 5 x 2 inches, the same size as the box, so nothing is
        // stretched.
        graphics[i]->Layout(RRealSize(7200, 2880));
        ASSERT_TRUE(graphics[i]->IsLaidOut());
        const RIntRect& box = boxes[i];
        graphics[i]->Render(*surface, RRealSize(float(box.Width()), float(box.Height())),
                            R2dTransform::Translation(float(box.left), float(box.top)), RIntRect(), RColor(kBlack));
      }
      surface->ClosePage();
    }
    surface->CloseDocument();
  } catch (YException) {
    ok = false;
  }
  printer.DestroyDrawingSurface(surface);
  ASSERT_TRUE(ok);
  const std::string pdf = folder + "/Titolo.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // The list starts with two heading lines, which tail skips; what remains would be pictures. An
  // empty result means that the emboss and the extrusion went out as drawing commands.
  EXPECT_EQ(RunCommand("pdfimages -list '" + pdf + "' | tail -n +3"), "");

  // At 36 dpi, ink only inside the boxes (a pixel of slack for anti-aliasing), and in both.
  int status = 0;
  // With -singlefile the tool adds no page number, so the output is page.png.
  RunCommand("pdftoppm -r 36 -singlefile -png '" + pdf + "' '" + folder + "/page'", &status);
  ASSERT_EQ(status, 0);
  const std::unique_ptr<RBitmapImage> page = RImageLibrary::ImportImage((folder + "/page.png").c_str(), 0);
  ASSERT_TRUE(page);
  // Turns surface units into pixels of the 36 dpi page: an inch is dpi.width units and becomes 36
  // pixels.
  const float scale = 36.0f / float(dpi.width);
  // The printable area is in 1440ths of an inch. A left edge of 360 moves the boxes 9 pixels to
  // the right, since the bitmap shows the whole sheet and the surface starts at the printable
  // corner.
  const float dx = float(printable.left) * 36 / 1440, dy = float(printable.top) * 36 / 1440;
  int outside = 0, inside[2] = {0, 0};
  for (int y = 0; y < page->GetHeightInPixels(); ++y)
    for (int x = 0; x < page->GetWidthInPixels(); ++x) {
      const RSolidColor c = page->GetPixelColor(x, y);
      // Nearly white counts as paper, so faint anti-aliasing is not taken for ink.
      if (c.GetRed() > 240 && c.GetGreen() > 240 && c.GetBlue() > 240) continue;
      bool in = false;
      for (int i = 0; i < 2; ++i) {
        const RIntRect& b = boxes[i];
        // With an offset of 9, a box from 1 to 6 inches covers x from 45 to 225, and with the
        // slack from 44 to 226.
        if (x >= b.left * scale + dx - 1 && x <= b.right * scale + dx + 1 && y >= b.top * scale + dy - 1 &&
            y <= b.bottom * scale + dy + 1) {
          in = true;
          ++inside[i];
        }
      }
      outside += !in;
    }
  EXPECT_EQ(outside, 0);
  // The temporary folder is deleted in TearDown, so a page that fails is copied to the output
  // folder first.
  if (outside != 0) {
    std::filesystem::create_directories(HEADLINE_TEST_OUTPUT);
    std::filesystem::copy_file(folder + "/page.png", std::string(HEADLINE_TEST_OUTPUT) + "/printed-page.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
  // Guards against a blank page, which would pass the test for ink outside.
  EXPECT_GT(inside[0], 100);
  EXPECT_GT(inside[1], 100);
}

}  // namespace
