// Jobs on the built-in "PDF" printer, checked with the PDF tools.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "FrameworkErrors.h"
#include "RBitmapImage.h"
#include "RColor.h"
#include "RGradientFill.h"
#include "PrintingTestSupport.h"
#include "RCancelPrintingSignal.h"
#include "RPrintManager.h"
#include "RPrinter.h"
#include "RPrinterDrawingSurface.h"
#include "RPrinterStatus.h"
#include "RSolidColor.h"
#include "win/image_codecs.h"
#include "zyl_testing/netpbm.h"

namespace {

using printing_test::Quoted;
using printing_test::RunCommand;

class PdfPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    printing_test::UseNoCupsServer(folder);
    documents = folder.File("Documenti");
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    printer.PreferPaper(RPrinter::kLetter, RPrinter::kTall);
  }

  // A page: a frame round the printable area, a filled square and a line of text.
  static void DrawPage(RPrinterDrawingSurface& surface, int number) {
    const RIntSize dpi = surface.GetDPI();
    surface.SetPenColor(RSolidColor(kBlack));
    surface.FrameRectangle(RIntRect(0, 0, dpi.width * 8, dpi.height * 10));
    surface.SetFillColor(RSolidColor(200, 30, 30));
    surface.FillRectangle(RIntRect(dpi.width, dpi.height * number, dpi.width * 2, dpi.height * (number + 1)));
    LOGFONTA font{};
    font.lfHeight = -dpi.height / 3;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Arial");
    surface.SetFont(font);
    surface.DrawString(RIntPoint(dpi.width * 3, dpi.height * number + dpi.height / 2),
                       "Pagina " + std::to_string(number));
  }

  // Prints `pages` pages as a job named `name`; false when the printer refused it.
  // `inverted` pages also invert a band, which only pixels can say.
  bool PrintJob(const char* name, int pages, RCancelPrintingSignal* cancel = nullptr, bool inverted = false) {
    RPrinterDrawingSurface* surface = printer.CreateDrawingSurface(cancel);
    bool ok = true;
    try {
      surface->GetDocumentInfo().fDocumentName = name;
      ok = surface->OpenDocument();
      for (int page = 1; ok && page <= pages; ++page) {
        ok = surface->OpenPage();
        if (ok) DrawPage(*surface, page);
        if (ok && inverted) surface->InvertRectangle(RIntRect(0, 0, 600, 60));
        surface->ClosePage();
      }
      surface->CloseDocument();
    } catch (YException) {
      ok = false;
    }
    printer.DestroyDrawingSurface(surface);
    return ok;
  }

  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(documents, ignored)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  zyl::testing::TemporaryFolder folder;
  std::string documents;
  RPrinter printer;
};

// Catches pages that are lost, misplaced or of the wrong size, and a job that does
// not land under its own name.
TEST_F(PdfPrinterTest, ThreePageJobBecomesAPdfInTheDocumentsFolder) {
  ASSERT_TRUE(PrintJob("Biglietto \xE8 pronto", 3));  // "è" in Windows-1252
  const std::string pdf = documents + "/Biglietto \xC3\xA8 pronto.pdf";
  ASSERT_EQ(Files(), std::vector<std::string>{"Biglietto \xC3\xA8 pronto.pdf"});

  const std::string info = RunCommand("pdfinfo " + Quoted(pdf));
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       612 x 792 pts (letter)"), std::string::npos) << info;
  const std::string text = RunCommand("pdftotext -layout " + Quoted(pdf) + " -");
  for (const char* line : {"Pagina 1", "Pagina 2", "Pagina 3"}) EXPECT_NE(text.find(line), std::string::npos) << text;
  // Drawn in vectors: no picture anywhere in the document.
  EXPECT_EQ(RunCommand("pdfimages -list " + Quoted(pdf) + " | tail -n +3"), "");

  // Page 2 at 36 dpi against the reference picture.
  const std::string raster = folder.File("page2");
  int status = 0;
  RunCommand("pdftoppm -r 36 -f 2 -l 2 -singlefile -png " + Quoted(pdf) + " " + Quoted(raster), &status);
  ASSERT_EQ(status, 0);
  win::image::Dib got, want;
  ASSERT_EQ(win::image::ReadImageFile((raster + ".png").c_str(), got), win::image::Status::ok);
  ASSERT_EQ(win::image::ReadImageFile(FRAMEWORK_TEST_DATA "/printing/letter-page2.png", want), win::image::Status::ok);
  ASSERT_EQ(got.Width(), want.Width());
  ASSERT_EQ(got.Height(), want.Height());
  ASSERT_EQ(got.BitCount(), want.BitCount());
  // Anti-aliasing may differ between tool versions: a few pixels, slightly.
  int different = 0;
  const int bytesPerPixel = got.BitCount() / 8;
  for (int y = 0; y < got.Height(); ++y) {
    const uint8_t* a = got.Bits() + size_t(y) * got.Stride();
    const uint8_t* b = want.Bits() + size_t(y) * want.Stride();
    for (int x = 0; x < got.Width() * bytesPerPixel; ++x) different += std::abs(a[x] - b[x]) > 48;
  }
  EXPECT_LT(different, got.Width() * got.Height() / 100);
}

// Catches a page drawn with a raster operation that loses its pixels or its text.
TEST_F(PdfPrinterTest, PageWithRasterOperationsIsAPictureWithItsText) {
  ASSERT_TRUE(PrintJob("Invertito", 1, nullptr, true));
  const std::string pdf = documents + "/Invertito.pdf";
  const std::string images = RunCommand("pdfimages -list " + Quoted(pdf) + " | tail -n +3");
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 1) << images;
  EXPECT_NE(images.find(" 2400  3150 "), std::string::npos) << images;  // the printable area at 300 dpi
  EXPECT_NE(RunCommand("pdftotext " + Quoted(pdf) + " -").find("Pagina 1"), std::string::npos);
}

// Catches a picture on a vector page that is lost or resampled to the printer's
// resolution.
TEST_F(PdfPrinterTest, PictureKeepsItsOwnResolution) {
  RPrinterDrawingSurface* surface = printer.CreateDrawingSurface(nullptr);
  surface->GetDocumentInfo().fDocumentName = "Foto";
  ASSERT_TRUE(surface->OpenDocument());
  ASSERT_TRUE(surface->OpenPage());
  RBitmapImage picture;
  picture.Initialize(40, 30, 24);
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 40; ++x) picture.SetPixelColor(x, y, RSolidColor(uint8_t(x * 6), uint8_t(y * 8), 90));
  }
  picture.Render(*surface, RRect<int32_t>(300, 300, 700, 600));
  surface->ClosePage();
  surface->CloseDocument();
  printer.DestroyDrawingSurface(surface);
  const std::string images = RunCommand("pdfimages -list " + Quoted(documents + "/Foto.pdf") + " | tail -n +3");
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 1) << images;
  EXPECT_NE(images.find("    40    30 "), std::string::npos) << images;
}

// Pages of gradients of each kind, mirrored ones too, over the page's halves. Catches
// gradients drawn pixel by pixel, as rings of shapes or as a picture (a document of
// more than a few kilobytes, or with an image), and printed colours that are not the
// gradient's across the page.
TEST_F(PdfPrinterTest, GradientsPrintAsTheDocumentsOwnShadings) {
  const RSolidColor white(255, 255, 255), red(230, 30, 30), navy(20, 20, 120), yellow(250, 230, 0), green(0, 140, 60);
  struct Case {
    const char* what;
    EGradientType kind;
    std::vector<RSolidColor> colours;
  };
  const Case cases[] = {{"linear", kLinearGradient, {yellow, green}},
                        {"radial", kRadialGradient, {white, red, navy}},
                        {"square", kSquareGradient, {yellow, green}},
                        {"mirrored linear", kLinearGradient, {navy, yellow, navy}},
                        {"mirrored square", kSquareGradient, {red, white, red}}};
  RPrinterDrawingSurface* surface = printer.CreateDrawingSurface(nullptr);
  surface->GetDocumentInfo().fDocumentName = "Sfumature";
  ASSERT_TRUE(surface->OpenDocument());
  const RIntSize dpi = surface->GetDPI();
  const RIntRect halves[] = {RIntRect(0, 0, dpi.width * 8, dpi.height * 5),
                             RIntRect(0, dpi.height * 5, dpi.width * 8, dpi.height * 10)};
  std::vector<RColor> colours;
  for (const Case& c : cases) {
    RGradientRamp ramp(c.colours.data(), int(c.colours.size()));
    ramp.SetType(c.kind);
    ASSERT_TRUE(surface->OpenPage());
    for (int i = 0; i < 2; ++i) {
      // The lower half's gradient turned and with a length of its own.
      RColor colour = i == 0 ? RColor(RGradientFill(ramp, 0.0f)).FittedTo(RRealRect(halves[0]))
                             : RColor(RGradientFill(ramp, 0.6f, float(dpi.width) * 3));
      surface->SetFillColor(colour);
      surface->FillRectangle(halves[i]);
      colours.push_back(colour);
    }
    surface->ClosePage();
  }
  surface->CloseDocument();
  printer.DestroyDrawingSurface(surface);

  const std::string pdf = documents + "/Sfumature.pdf";
  EXPECT_EQ(RunCommand("pdfimages -list " + Quoted(pdf) + " | tail -n +3"), "");
  struct stat info{};
  ASSERT_EQ(::stat(pdf.c_str(), &info), 0);
  EXPECT_LT(info.st_size, 48 * 1024);

  constexpr int kRaster = 30;
  const std::string raster = folder.File("sfumature");
  int status = 0;
  RunCommand("pdftoppm -r " + std::to_string(kRaster) + " " + Quoted(pdf) + " " + Quoted(raster), &status);
  ASSERT_EQ(status, 0);
  const RRect<long> printable = printer.GetPrintableArea();
  for (size_t page = 0; page < std::size(cases); ++page) {
    const zyl::testing::NetpbmPicture picture = zyl::testing::ReadNetpbm(raster + "-" + std::to_string(page + 1) + ".ppm");
    ASSERT_FALSE(picture.Empty());
    for (int i = 0; i < 2; ++i) {
      const RIntRect& half = halves[i];
      // Raster pixel centres two pixels in from the half's edges, every fourth one.
      for (int y = int(half.top * kRaster / dpi.height) + 2; y < int(half.bottom * kRaster / dpi.height) - 2; y += 4)
        for (int x = 2; x < int(half.right * kRaster / dpi.width) - 2; x += 4) {
          const RRealPoint at(float((x + 0.5) * dpi.width / kRaster - printable.left / 1440.0 * dpi.width),
                              float((y + 0.5) * dpi.height / kRaster - printable.top / 1440.0 * dpi.height));
          if (!half.PointInRect(RIntPoint(at))) continue;
          const RSolidColor want = colours[page * 2 + size_t(i)].GetColorAt(at);
          const uint8_t* got = picture.At(x, y);
          const int worst = std::max({std::abs(got[0] - want.GetRed()), std::abs(got[1] - want.GetGreen()),
                                      std::abs(got[2] - want.GetBlue())});
          // Three levels, and one for where in the raster pixel the colour is taken.
          ASSERT_LE(worst, 4) << cases[page].what << ", half " << i << " at " << at.x << ", " << at.y;
        }
    }
  }
}

// Catches spaced-out text whose characters do not keep the places they were given.
TEST_F(PdfPrinterTest, TextKeepsTheAdvancesItWasDrawnWith) {
  RPrinterDrawingSurface* surface = printer.CreateDrawingSurface(nullptr);
  surface->GetDocumentInfo().fDocumentName = "Spaziato";
  ASSERT_TRUE(surface->OpenDocument());
  ASSERT_TRUE(surface->OpenPage());
  LOGFONTA font{};
  font.lfHeight = -100;
  std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Arial");
  surface->SetFont(font);
  const int inch[] = {300, 300, 300};  // one inch apart
  surface->DrawString(RIntPoint(0, 300), "xyz", inch);
  surface->ClosePage();
  surface->CloseDocument();
  printer.DestroyDrawingSurface(surface);
  // pdftotext's word boxes, in points: the page's quarter-inch margin plus one inch a letter.
  const std::string boxes = RunCommand("pdftotext -bbox " + Quoted(documents + "/Spaziato.pdf") + " -");
  for (const auto& [letter, left] : {std::pair{"z", 162.0}, std::pair{"y", 90.0}, std::pair{"x", 18.0}}) {
    const size_t word = boxes.find(std::string(">") + letter + "</word>");
    ASSERT_NE(word, std::string::npos) << boxes;
    const size_t at = boxes.rfind("xMin=\"", word);
    EXPECT_NEAR(std::stod(boxes.substr(at + 6)), left, 3.0) << boxes;
  }
}

// Catches turned text printed along the page whatever its angle (a turned panel's
// lines then run out of their place): the word's box lies on the side of its start
// that its escapement names.
TEST_F(PdfPrinterTest, TurnedTextRunsInItsDirection) {
  struct Case {
    int escapement;
    bool tall;           // the box taller than wide
    int towardsX, towardsY;  // where the box lies from the start: -1 before, +1 after, 0 across it
  };
  const Case cases[] = {{0, false, 1, 0}, {900, true, 0, -1}, {1800, false, -1, 0}, {2700, true, 0, 1}};
  RPrinterDrawingSurface* surface = printer.CreateDrawingSurface(nullptr);
  surface->GetDocumentInfo().fDocumentName = "Ruotato";
  ASSERT_TRUE(surface->OpenDocument());
  const RIntSize dpi = surface->GetDPI();
  const RIntPoint start(dpi.width * 4, dpi.height * 5);
  for (const Case& c : cases) {
    ASSERT_TRUE(surface->OpenPage());
    LOGFONTA font{};
    font.lfHeight = -dpi.height / 3;
    font.lfEscapement = font.lfOrientation = c.escapement;
    std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Arial");
    surface->SetFont(font);
    const int advances[] = {dpi.width / 4, dpi.width / 4, dpi.width / 4, dpi.width / 4, dpi.width / 4};
    surface->DrawString(start, "Lungo", advances);
    surface->ClosePage();
  }
  surface->CloseDocument();
  printer.DestroyDrawingSurface(surface);
  const std::string boxes = RunCommand("pdftotext -bbox " + Quoted(documents + "/Ruotato.pdf") + " -");
  // The start in points: the quarter-inch margin plus the drawn place.
  const double startX = 18 + 72.0 * 4, startY = 18 + 72.0 * 5;
  size_t at = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escapement);
    at = boxes.find("<word ", at);
    ASSERT_NE(at, std::string::npos) << boxes;
    double left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_EQ(std::sscanf(boxes.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &left,
                          &top, &right, &bottom),
              4);
    ++at;
    EXPECT_EQ(bottom - top > right - left, c.tall);
    auto side = [](double low, double high, double start) { return high <= start + 2 ? -1 : low >= start - 2 ? 1 : 0; };
    if (c.towardsX != 0) EXPECT_EQ(side(left, right, startX), c.towardsX);
    if (c.towardsY != 0) EXPECT_EQ(side(top, bottom, startY), c.towardsY);
  }
}

// Catches symbol-font text sent as letters, which would print other glyphs.
TEST_F(PdfPrinterTest, SymbolTextPrintsAsDrawn) {
  RPrinterDrawingSurface* surface = printer.CreateDrawingSurface(nullptr);
  surface->GetDocumentInfo().fDocumentName = "Simboli";
  ASSERT_TRUE(surface->OpenDocument());
  ASSERT_TRUE(surface->OpenPage());
  LOGFONTA font{};
  font.lfHeight = -100;
  font.lfCharSet = SYMBOL_CHARSET;
  std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "Symbol");
  surface->SetFont(font);
  surface->DrawString(RIntPoint(0, 300), "abg");
  surface->ClosePage();
  surface->CloseDocument();
  printer.DestroyDrawingSurface(surface);
  const std::string images = RunCommand("pdfimages -list " + Quoted(documents + "/Simboli.pdf") + " | tail -n +3");
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 1) << images;
}

// Catches a job that replaces a file of the same name.
TEST_F(PdfPrinterTest, ExistingFilesAreNeverReplaced) {
  ASSERT_TRUE(PrintJob("Invito", 1));
  ASSERT_TRUE(PrintJob("Invito", 1));
  ASSERT_TRUE(PrintJob("Invito", 2));
  EXPECT_EQ(Files(), (std::vector<std::string>{"Invito (2).pdf", "Invito (3).pdf", "Invito.pdf"}));
  EXPECT_NE(RunCommand("pdfinfo " + Quoted(documents + "/Invito (3).pdf")).find("Pages:           2"), std::string::npos);
}

// Catches a failed job that is reported as printed or leaves a file behind.
TEST_F(PdfPrinterTest, AJobThatCannotBeWrittenLeavesNothing) {
  // The documents folder cannot be made: a file holds its name.
  std::FILE* blocker = std::fopen(documents.c_str(), "w");
  ASSERT_NE(blocker, nullptr);
  std::fclose(blocker);
  EXPECT_FALSE(PrintJob("Perso", 1));
  std::error_code ignored;
  EXPECT_TRUE(std::filesystem::is_regular_file(documents, ignored));
  EXPECT_EQ(std::filesystem::file_size(documents, ignored), 0u);
}

// Catches a cancel that still prints the page drawn after it, or the pages before it
// in the same job.
TEST_F(PdfPrinterTest, CancelInTheStatusWindowDropsTheJob) {
  RCancelPrintingSignal cancel;
  RPrinterStatus& status = *RPrintManager::GetPrintManager().GetStatus();
  RPrinterDrawingSurface* surface = printer.CreateDrawingSurface(&cancel);
  surface->GetDocumentInfo().fDocumentName = "Annullato";
  status.StartStatus(surface, printer.GetPrinterName(), "Annullato", &cancel, 3, 3);
  ASSERT_NE(status.GetWindow(), nullptr);
  ASSERT_TRUE(surface->OpenDocument());
  ASSERT_TRUE(surface->OpenPage());
  DrawPage(*surface, 1);
  surface->ClosePage();
  status.PrintPage();
  EXPECT_FALSE(surface->IsPrintingCanceled());

  // The user presses Cancel while page 2 prints.
  ASSERT_TRUE(surface->OpenPage());
  ::PostMessageA(status.GetWindow(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 LPARAM(::GetDlgItem(status.GetWindow(), IDCANCEL)));
  status.PrintElement();
  EXPECT_TRUE(cancel.IsCanceled());
  EXPECT_TRUE(surface->IsPrintingCanceled());
  surface->ClosePage();
  surface->CloseDocument();
  EXPECT_FALSE(surface->OpenDocument());
  const HWND window = status.GetWindow();
  status.EndStatus();
  EXPECT_FALSE(::IsWindow(window));
  printer.DestroyDrawingSurface(surface);
  EXPECT_EQ(status.GetPagesPrinted(), 1);
  EXPECT_TRUE(Files().empty());
}

}  // namespace
