// The sample libraries and header resources, drawn on the screen's and the printer's
// surfaces.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "FrameworkErrors.h"
#include "PrintingTestSupport.h"
#include "RBitmapImage.h"
#include "RFileStream.h"
#include "ROffscreenDrawingSurface.h"
#include "RPrinter.h"
#include "RPrinterDrawingSurface.h"
#include "RResourceManager.h"
#include "RZyl3BannerGraphic.h"
#include "RZyl3BorderGraphic.h"
#include "RZyl3GraphicLibrary.h"
#include "RZyl3RuledLineGraphic.h"
#include "RZyl3SingleGraphic.h"
#include "RZyl3TimepieceGraphic.h"
#include "win/image_codecs.h"
#include "win/module.h"
#include "zyl_testing/temporary_folder.h"

namespace {

using printing_test::Quoted;
using printing_test::RunCommand;

constexpr float kCell = 0.85f;  // inches
constexpr int kColumns = 3;
constexpr float kPageWidth = kCell * kColumns, kPageHeight = kCell * 2;

void UseResourceLibrary() {
  static HMODULE module = [] {
    zyl::win::set_program_folder_for_testing(ZYL_TEST_APP_DIR);
    HMODULE resource = LoadLibraryA("Resource.dll");
    RResourceManager::GetResourceManager().AddResourceFile(resource);
    return resource;
  }();
  ASSERT_NE(module, nullptr);
}

// Each graphic in a cell of its own, sized as its kind is placed; `dpi` device units an inch.
void DrawGraphics(RDrawingSurface& surface, float dpi, std::vector<std::unique_ptr<RZyl3Graphic>>& graphics) {
  for (size_t i = 0; i < graphics.size(); ++i) {
    RGraphic* graphic = graphics[i]->GetGraphic();
    const float inner = kCell - 0.1f;
    RRealSize size(inner, inner);
    if (auto* border = dynamic_cast<RZyl3BorderGraphic*>(graphic)) border->SetThickness(0.12f);
    if (auto* clock = dynamic_cast<RZyl3TimepieceGraphic*>(graphic)) clock->SetTime(RTime(10, 10));
    if (dynamic_cast<RZyl3RuledLineGraphic*>(graphic)) size = RRealSize(inner, 0.2f);
    if (dynamic_cast<RZyl3HorizontalBannerGraphic*>(graphic)) size = RRealSize(inner, 0.27f);
    if (dynamic_cast<RZyl3VerticalBannerGraphic*>(graphic)) size = RRealSize(0.27f, inner);
    if (auto* single = dynamic_cast<RZyl3SingleGraphic*>(graphic)) {
      const float ratio = single->GetAspectRatio();
      size = ratio >= 1 ? RRealSize(inner, inner / ratio) : RRealSize(inner * ratio, inner);
    }
    const float x = kCell * float(i % kColumns) + (kCell - size.width) / 2;
    const float y = kCell * float(i / kColumns) + (kCell - size.height) / 2;
    const R2dTransform transform = R2dTransform::Translation(x, y) * R2dTransform::Scaling(dpi, dpi);
    graphic->Render(surface, size, transform, RIntRect(), RColor(RSolidColor(0, 80, 150)));
  }
}

std::vector<std::unique_ptr<RZyl3Graphic>> LoadLibrary(const std::filesystem::path& path) {
  RFileStream stream;
  stream.Open(RMBCString(path.string()), RFileStream::kRead);
  RZyl3GraphicLibrary library;
  EXPECT_TRUE(library.Open(stream)) << path;
  std::vector<std::unique_ptr<RZyl3Graphic>> graphics;
  for (int i = 0; i < library.GetCount(); ++i) {
    graphics.push_back(library.LoadByIndex(stream, uint16_t(i)));
    EXPECT_NE(graphics.back(), nullptr) << path << " " << library.GetNames()[size_t(i)];
    if (!graphics.back()) graphics.pop_back();
  }
  return graphics;
}

win::image::Dib Offscreen(std::vector<std::unique_ptr<RZyl3Graphic>>& graphics, int dpi) {
  RBitmapImage image;
  image.Initialize(int(kPageWidth * float(dpi)), int(kPageHeight * float(dpi)), 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  surface.SetFillColor(RColor(kWhite));
  surface.FillRectangle(RIntRect(0, 0, image.GetWidthInPixels(), image.GetHeightInPixels()));
  DrawGraphics(surface, float(dpi), graphics);
  surface.ReleaseImage();
  return image.ToDib();
}

// The pixel's darkness, 0 for white.
int Ink(const win::image::Dib& dib, int x, int y) {
  const COLORREF c = dib.Pixel(x, y);
  return 765 - GetRValue(c) - GetGValue(c) - GetBValue(c);
}

RIntRect InkBounds(const win::image::Dib& dib) {
  RIntRect bounds(dib.Width(), dib.Height(), 0, 0);
  for (int y = 0; y < dib.Height(); ++y)
    for (int x = 0; x < dib.Width(); ++x)
      if (Ink(dib, x, y) > 60) {
        bounds.left = std::min(bounds.left, x), bounds.top = std::min(bounds.top, y);
        bounds.right = std::max(bounds.right, x + 1), bounds.bottom = std::max(bounds.bottom, y + 1);
      }
  return bounds;
}

TEST(SampleGraphics, HeaderResourcesLoadFromTheResourceLibrary) {
  UseResourceLibrary();
  const struct {
    uint16_t id;
    int32_t type;
    bool monochrome;
  } resources[] = {{13000, kSquareGraphicType, false}, {13001, kColumnGraphicType, false},
                   {13002, kRowGraphicType, false},   {13003, kRuledLineGraphicType, true},
                   {13004, kBorderGraphicType, true}};
  for (const auto& r : resources) {
    std::unique_ptr<RZyl3Graphic> graphic = RZyl3Graphic::Create(r.type);
    ASSERT_TRUE(graphic->LoadFromResource(r.id)) << r.id;
    EXPECT_EQ(graphic->GetGraphic()->IsMonochrome(), r.monochrome) << r.id;
  }
  RZyl3RuledLineGraphic line;
  ASSERT_TRUE(line.LoadFromResource(13003));
  EXPECT_NE(line.GetLeftCap(), nullptr);
  EXPECT_NE(line.GetMiddlePiece(), nullptr);
  EXPECT_EQ(line.GetRightCap(), nullptr);
  EXPECT_TRUE(line.GetMirror());
  try {
    line.LoadFromResource(13005);
    ADD_FAILURE() << "a missing resource loaded";
  } catch (YException error) {
    EXPECT_EQ(error, kErrResourceNotFound);
  }
}

TEST(SampleGraphics, LibrariesDrawAlikeOnScreenAndPrinter) {
  zyl::testing::TemporaryFolder folder;
  printing_test::UseNoCupsServer(folder);
  const std::string documents = folder.File("Documenti");
  ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
  const char* keep = std::getenv("GRAPHIC_TEST_PNG_DIR");

  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(ZYL_TEST_APP_DIR "/Graphics"))
    if (entry.path().extension() != ".stamp") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_EQ(files.size(), 12u);  // one per suffix

  RPrinter printer;
  printer.PreferPaper(RPrinter::kLetter, RPrinter::kTall);
  for (const std::filesystem::path& file : files) {
    std::vector<std::unique_ptr<RZyl3Graphic>> graphics = LoadLibrary(file);
    ASSERT_GE(graphics.size(), 2u) << file;
    const win::image::Dib screen = Offscreen(graphics, 96);

    const std::string name = file.stem().string();
    RPrinterDrawingSurface* surface = printer.CreateDrawingSurface(nullptr);
    surface->GetDocumentInfo().fDocumentName = RMBCString(name);
    ASSERT_TRUE(surface->OpenDocument());
    ASSERT_TRUE(surface->OpenPage());
    EXPECT_EQ(surface->GetDPI(), RIntSize(300, 300));
    DrawGraphics(*surface, float(surface->GetDPI().width), graphics);
    surface->ClosePage();
    surface->CloseDocument();
    printer.DestroyDrawingSurface(surface);

    const std::string raster = folder.File(name);
    int status = -1;
    RunCommand("pdftoppm -r 96 -singlefile -png " + Quoted(documents + "/" + name + ".pdf") + " " + Quoted(raster),
               &status);
    ASSERT_EQ(status, 0) << name;
    win::image::Dib printed;
    ASSERT_EQ(win::image::ReadImageFile((raster + ".png").c_str(), printed), win::image::Status::ok);
    if (keep) {
      win::image::WriteImageFile((std::string(keep) + "/" + name + "-screen.png").c_str(), screen,
                                 win::image::Format::png);
      std::filesystem::copy_file(raster + ".png", std::string(keep) + "/" + name + "-printed.png",
                                 std::filesystem::copy_options::overwrite_existing);
    }

    // The printed page has the printable area's margins: compare from the ink's corner.
    const RIntRect a = InkBounds(screen), b = InkBounds(printed);
    ASSERT_FALSE(a.IsEmpty()) << name;
    EXPECT_NEAR(a.Width(), b.Width(), 3) << name;
    EXPECT_NEAR(a.Height(), b.Height(), 3) << name;
    // Edges fall differently at the two resolutions: compare the ink of small blocks.
    constexpr int kBlock = 4;
    int differing = 0, inked = 0;
    for (int by = 0; by + kBlock <= a.Height(); by += kBlock)
      for (int bx = 0; bx + kBlock <= a.Width(); bx += kBlock) {
        int s = 0, p = 0;
        for (int y = by; y < by + kBlock; ++y)
          for (int x = bx; x < bx + kBlock; ++x) {
            s += Ink(screen, a.left + x, a.top + y);
            p += b.left + x < printed.Width() && b.top + y < printed.Height() ? Ink(printed, b.left + x, b.top + y) : 0;
          }
        s /= kBlock * kBlock, p /= kBlock * kBlock;
        inked += s > 60 || p > 60;
        differing += std::abs(s - p) > 150;
      }
    EXPECT_LT(differing, inked / 20 + 1) << name << ": " << differing << " of " << inked << " blocks";
  }
}

}  // namespace
