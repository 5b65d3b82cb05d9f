#include "readymade_writer.h"

#include <memory>

#include "RBufferStream.h"
#include "RComponentAttributes.h"
#include "RComponentView.h"
#include "RDocument.h"
#include "RHeadlineDocument.h"
#include "RHeadlineInterfaceImp.h"
#include "ROffscreenDrawingSurface.h"
#include "RPaneView.h"
#include "RStorage.h"

namespace readymade {

namespace {

// The page the headline is placed on for drawing.
class RDrawingPage : public RPaneView {
 public:
  explicit RDrawingPage(RDocument* document) : RPaneView(document, nullptr) {}
  RRealSize GetSize() const override { return RRealSize(8 * 1440, 10 * 1440); }
};

// Local units per picture pixel.
constexpr float kUnitsPerPixel = 90.0f;

}  // namespace

std::vector<uint8_t> ReadyMadeBytes(const Design& design) {
  RBufferStream stream;
  {
    RStorage storage(&stream);
    storage.Write(static_cast<YStreamLength>(design.name.size() + 1), design.name.c_str());
    RHeadlineHolderImp holder(design.data);
    holder.Write(storage);
    design.shadow.Write(storage);
    design.glow.Write(storage);
  }
  const uint8_t* bytes = stream.GetBuffer();
  return std::vector<uint8_t>(bytes, bytes + stream.GetSize());
}

RBitmapImage DrawReadyMade(const Design& design, int32_t width, int32_t height) {
  RDocument sheet;
  auto page = std::make_unique<RDrawingPage>(&sheet);
  const RRealSize size(width * kUnitsPerPixel, height * kUnitsPerPixel);
  auto* headline = new RHeadlineDocument(nullptr, RComponentAttributes(),
                                         design.IsVertical() ? "VerticalHeadline" : "Headline", 0);
  headline->SetParentDocument(&sheet);
  headline->AddRView(headline->CreateView(RRealVectorRect(RRealRect(0, 0, size.width, size.height)), page.get()));
  sheet.AddComponent(headline);
  headline->SetHeadlineData(design.data);
  auto* view = static_cast<RComponentView*>(headline->GetActiveView());
  view->SetShadowSettings(design.shadow);
  view->SetGlowSettings(design.glow);

  RBitmapImage picture;
  picture.Initialize(width, height, 24);
  {
    ROffscreenDrawingSurface surface;
    surface.SetImage(&picture);
    const RIntRect all(0, 0, width, height);
    surface.SetFillColor(RColor(kWhite));
    surface.FillRectangle(all);
    view->Render(surface, R2dTransform::Scaling(1.0f / kUnitsPerPixel, 1.0f / kUnitsPerPixel), all);
    surface.ReleaseImage();
  }
  page.reset();
  return picture;
}

}  // namespace readymade
