// Pictures with soft effects printed to the PDF printer on projects of four kinds, read
// back with the PDF tools and laid against the same panel drawn on the screen.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ApplicationFixture.h"
#include "InterfaceIds.h"
#include "RBitmapImage.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RImageInterface.h"
#include "ROffscreenDrawingSurface.h"
#include "RPanelView.h"
#include "mfc/FrameIds.h"
#include "win/detail/headless.h"
#include "zyl_testing/netpbm.h"

namespace shell_test {
namespace {

namespace fs = std::filesystem;

// Compared at the printer's resolution: soft effects are worked out per pixel.
constexpr int kDpi = 300;
// The part of the panel drawn for the screen: the photo and its effects.
const RRealRect kShownArea(0, 0, 1800, 1440);
const RSolidColor kPhoto(230, 200, 30);

bool HaveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
    pclose(pipe);
  }
  return text;
}

struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
  bool Empty() const { return right < left; }
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

bool Inked(const uint8_t* pixel) { return pixel[0] < 250 || pixel[1] < 250 || pixel[2] < 250; }

// The box of the ink within `within` (all of the picture when empty).
Box InkBox(const zyl::testing::NetpbmPicture& picture, Box within = Box()) {
  if (within.Empty()) within = Box{0, 0, picture.width - 1, picture.height - 1};
  Box box{picture.width, picture.height, -1, -1};
  for (int y = std::max(0, within.top); y <= std::min(picture.height - 1, within.bottom); ++y)
    for (int x = std::max(0, within.left); x <= std::min(picture.width - 1, within.right); ++x)
      if (Inked(picture.At(x, y)))
        box = Box{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
  return box;
}

// The first inked pixel's neighbourhood: one label of a sheet of them.
Box FirstInkNear(const zyl::testing::NetpbmPicture& page, int width, int height) {
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x)
      if (Inked(page.At(x, y))) return InkBox(page, Box{x - width - 4, y, x + width + 4, y + height + 4});
  return Box();
}

zyl::testing::NetpbmPicture FromImage(const RBitmapImage& image) {
  zyl::testing::NetpbmPicture picture;
  picture.width = image.GetWidthInPixels();
  picture.height = image.GetHeightInPixels();
  picture.channels = 3;
  for (int32_t y = 0; y < picture.height; ++y)
    for (int32_t x = 0; x < picture.width; ++x) {
      const RSolidColor c = image.GetPixelColor(x, y);
      picture.samples.insert(picture.samples.end(), {c.GetRed(), c.GetGreen(), c.GetBlue()});
    }
  return picture;
}

// Where the screen's picture is flat (its neighbours within 2 levels), the printed
// pixel at the same place within the ink; how many of them differ by more than 3
// levels on a channel, and how many were compared.
std::pair<int, int> Differences(const zyl::testing::NetpbmPicture& screen, const Box& shown,
                                const zyl::testing::NetpbmPicture& page, const Box& printed, std::string& first) {
  int differing = 0, compared = 0;
  for (int y = 1; y + 1 < shown.Height(); ++y)
    for (int x = 1; x + 1 < shown.Width(); ++x) {
      const uint8_t* want = screen.At(shown.left + x, shown.top + y);
      bool flat = true;
      for (int dy = -1; dy <= 1 && flat; ++dy)
        for (int dx = -1; dx <= 1 && flat; ++dx)
          for (int c = 0; c < 3; ++c)
            if (std::abs(screen.At(shown.left + x + dx, shown.top + y + dy)[c] - want[c]) > 2) flat = false;
      if (!flat) continue;
      ++compared;
      const uint8_t* got = page.At(printed.left + x, printed.top + y);
      bool same = true;
      for (int c = 0; c < 3; ++c) same = same && std::abs(got[c] - want[c]) <= 3;
      if (same) continue;
      if (differing++ == 0) {
        std::ostringstream text;
        text << "at " << x << ", " << y << " shown " << int(want[0]) << "," << int(want[1]) << "," << int(want[2])
             << " printed " << int(got[0]) << "," << int(got[1]) << "," << int(got[2]);
        first = text.str();
      }
    }
  return {differing, compared};
}

struct Effect {
  const char* name;
  std::function<void(RComponentView&)> apply;
  bool needsPicture;
};

RSoftShadowSettings Shadow() {
  RSoftShadowSettings shadow;
  shadow.fOn = true;
  shadow.fColor = RSolidColor(20, 20, 90);
  return shadow;
}

RSoftVignetteSettings SoftEdge() {
  RSoftVignetteSettings edge(true);
  edge.fWidth = 0.5f;
  return edge;
}

class EffectPrintTest : public ApplicationTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    if (!HaveTool("pdftoppm") || !HaveTool("pdfimages")) GTEST_SKIP() << "the PDF tools are not installed";
    MakeProgramFolder();
    AddHeadlinePlugin();
    for (const char* plugin : {"Quorline.so", "Pictorve.so"})
      fs::copy_file(fs::path(TEST_APP_DIR) / "Components" / plugin, fs::path(folder) / "Components" / plugin);
    ASSERT_TRUE(Start(GetParam()));
    Alerts().clear();
    ASSERT_NE(Panel(), nullptr);
  }
  void TearDown() override {
    ::unsetenv("XDG_DOCUMENTS_DIR");
    ApplicationTest::TearDown();
  }
  RPanelView* Panel() { return View()->GetActivePanelView(); }
  RComponentView* AddPhoto() {
    RDocument* owner = Panel()->GetRDocument();
    RComponentDocument* component = app->GetGlobals().m_pComponentManager->CreateNewComponent(
        "Image", owner, Panel(), MakeDefaultComponentAttributes("Image"),
        RRealVectorRect(RRealRect(360, 220, 1224, 864)), false);
    EXPECT_NE(component, nullptr);
    if (component == nullptr) return nullptr;
    auto* view = dynamic_cast<RComponentView*>(component->GetActiveView());
    RBitmapImage picture;
    picture.Initialize(48, 36, 24);
    for (int32_t y = 0; y < 36; ++y)
      for (int32_t x = 0; x < 48; ++x) picture.SetPixelColor(x, y, kPhoto);
    std::unique_ptr<RInterface> found(view->GetInterface(kImageInterfaceId));
    if (auto* image = dynamic_cast<RImageInterface*>(found.get())) image->SetImage(picture, false, false);
    owner->AddComponent(component);
    return view;
  }
  // The panel's components drawn on white as the screen draws them, at kDpi.
  zyl::testing::NetpbmPicture Shown() {
    RBitmapImage image;
    image.Initialize(int32_t(kShownArea.Width() * kDpi / 1440), int32_t(kShownArea.Height() * kDpi / 1440), 24);
    std::memset(image.GetRawData(), 255, image.GetImageDataSize());
    ROffscreenDrawingSurface surface(false);
    surface.SetImage(&image);
    const R2dTransform transform = R2dTransform::Scaling(kDpi / 1440.0f, kDpi / 1440.0f);
    Panel()->RenderComponents(surface, transform, RIntRect(0, 0, image.GetWidthInPixels(), image.GetHeightInPixels()),
                              nullptr);
    surface.ReleaseImage();
    return FromImage(image);
  }
  // Prints the document; the PDF's path.
  std::string Print(const std::string& name) {
    const std::string documents = folder + "/" + name;
    fs::create_directories(documents);
    ::setenv("XDG_DOCUMENTS_DIR", documents.c_str(), 1);
    View()->GetCalimorDocument()->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr, nullptr);
    std::vector<std::string> pdfs;
    for (const auto& entry : fs::directory_iterator(documents)) pdfs.push_back(entry.path().string());
    EXPECT_EQ(pdfs.size(), 1u);
    return pdfs.empty() ? std::string() : pdfs[0];
  }
};

// Catches an effect printed as an opaque picture of the page (a blank sheet over what
// was drawn before it), a picture that vanishes or prints paler or elsewhere than the
// screen shows it, and bitmaps for what prints as vectors.
TEST_P(EffectPrintTest, EffectsPrintAsTheyShow) {
  const Effect effects[] = {
      {"plain", [](RComponentView&) {}, false},
      {"shadow", [](RComponentView& v) { v.SetShadowSettings(Shadow()); }, true},
      {"soft edge", [](RComponentView& v) { v.SetVignetteSettings(SoftEdge()); }, true},
      {"soft edge, then shadow",
       [](RComponentView& v) {
         v.SetVignetteSettings(SoftEdge());
         v.SetShadowSettings(Shadow());
       },
       true},
      {"glow",
       [](RComponentView& v) {
         RSoftGlowSettings glow;
         glow.fOn = true;
         glow.fColor = RSolidColor(40, 160, 220);
         glow.fOpacity = 0.6f;
         glow.fThickness = 0.1f;
         v.SetGlowSettings(glow);
       },
       true},
  };
  RComponentView* photo = AddPhoto();
  ASSERT_NE(photo, nullptr);
  int job = 0;
  for (const Effect& effect : effects) {
    SCOPED_TRACE(effect.name);
    photo->SetShadowSettings(RSoftShadowSettings());
    photo->SetGlowSettings(RSoftGlowSettings());
    photo->SetVignetteSettings(RSoftVignetteSettings(false));
    effect.apply(*photo);
    const zyl::testing::NetpbmPicture screen = Shown();
    const Box shown = InkBox(screen);
    ASSERT_FALSE(shown.Empty()) << "nothing on the screen";

    const std::string pdf = Print("stampa-" + std::to_string(++job));
    ASSERT_FALSE(pdf.empty());
    // The sheet the photo prints on.
    const std::string raster = folder + "/pagina-" + std::to_string(job);
    ASSERT_EQ(std::system(("pdftoppm -r " + std::to_string(kDpi) + " '" + pdf + "' '" + raster + "'").c_str()), 0);
    zyl::testing::NetpbmPicture page;
    int sheet = 0;
    for (int n = 1; n <= 9 && InkBox(page).Empty(); ++n) {
      page = zyl::testing::ReadNetpbm(raster + "-" + std::to_string(n) + ".ppm");
      if (page.Empty()) break;
      sheet = n;
    }
    ASSERT_FALSE(page.Empty());
    const Box printed = FirstInkNear(page, shown.Width(), shown.Height());
    ASSERT_FALSE(printed.Empty()) << "nothing printed";
    EXPECT_NEAR(printed.Width(), shown.Width(), 2);
    EXPECT_NEAR(printed.Height(), shown.Height(), 2);
    std::string first;
    const auto [differing, compared] = Differences(screen, shown, page, printed, first);
    EXPECT_GT(compared, shown.Width() * shown.Height() / 8);
    EXPECT_LE(differing, compared / 100) << differing << " of " << compared << " differ, first " << first;

    // Bitmaps only for the pictures: the photo's own and, with an effect, its
    // composed picture and that picture's opacity; none as large as the page.
    std::istringstream images(Output("pdfimages -f " + std::to_string(sheet) + " -l " + std::to_string(sheet) + " -list '" + pdf + "' | tail -n +3"));
    int count = 0, masks = 0;
    for (std::string line; std::getline(images, line);) {
      std::istringstream fields(line);
      int pageNumber = 0, number = 0, width = 0, height = 0;
      std::string type;
      fields >> pageNumber >> number >> type >> width >> height;
      ++count;
      masks += type == "smask" ? 1 : 0;
      EXPECT_LT(double(width) * height, 0.2 * page.width * page.height * 9) << line;
    }
    EXPECT_EQ(masks > 0, effect.needsPicture) << count << " images";
  }
}

INSTANTIATE_TEST_SUITE_P(Projects, EffectPrintTest,
                         ::testing::Values("/Sign", "/SideFoldHalfPageCard", "/Banner", "/Label5160"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param + 1); });

}  // namespace
}  // namespace shell_test
