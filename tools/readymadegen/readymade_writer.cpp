/*
 * Turns a design into stored bytes and a picture by running it through a real headline document
 * instead of working on the record alone. KeptRecord and DrawReadyMade each build a Stage of their
 * own, which applies the design to a headline on a page; the first reads the record back, the
 * second renders the view. The byte functions write through an RStorage into a memory buffer, and
 * KeptRecord uses RecordBytes to tell whether two records are the same.
 */
#include "readymade_writer.h"

#include <memory>
#include <stdexcept>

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
  // 8 by 10 inches, at 1440 units to the inch.
  RRealSize GetSize() const override { return RRealSize(8 * 1440, 10 * 1440); }
};

// Local units per picture pixel.
constexpr float kUnitsPerPixel = 90.0f;
// How many times KeptRecord applies a record again before it gives up and throws.
constexpr int kSettlingRounds = 4;

// A headline of the design placed on a page, with the design's soft shadow and glow.
class Stage {
 public:
  // The page is built on the address of m_Sheet, so m_Sheet has to stay declared before m_Page.
  // The headline is handed to the sheet by AddComponent, and Stage itself never deletes it.
  Stage(const Design& design, const RRealSize& size) : m_Page(std::make_unique<RDrawingPage>(&m_Sheet)) {
    m_pHeadline = new RHeadlineDocument(nullptr, RComponentAttributes(),
                                        design.IsVertical() ? "VerticalHeadline" : "Headline", 0);
    m_pHeadline->SetParentDocument(&m_Sheet);
    m_pHeadline->AddRView(m_pHeadline->CreateView(RRealVectorRect(RRealRect(0, 0, size.width, size.height)),
                                                  m_Page.get()));
    m_Sheet.AddComponent(m_pHeadline);
    m_pHeadline->SetHeadlineData(design.data);
    m_pView = static_cast<RComponentView*>(m_pHeadline->GetActiveView());
    // Shadow and glow are set on the view, as they are kept apart from the YHeadlineData record.
    m_pView->SetShadowSettings(design.shadow);
    m_pView->SetGlowSettings(design.glow);
  }
  // The page goes before the sheet it points to.
  ~Stage() { m_Page.reset(); }
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  RHeadlineDocument& Headline() { return *m_pHeadline; }
  RComponentView& View() { return *m_pView; }

 private:
  RDocument m_Sheet;
  std::unique_ptr<RDrawingPage> m_Page;
  RHeadlineDocument* m_pHeadline = nullptr;
  RComponentView* m_pView = nullptr;
};

}  // namespace

std::vector<uint8_t> RecordBytes(const YHeadlineData& data) {
  RBufferStream stream;
  {
    // The inner scope ends the storage before the buffer is read, so anything it writes on closing
    // is included.
    RStorage storage(&stream);
    WriteHeadlineRecord(storage, data);
  }
  const uint8_t* bytes = stream.GetBuffer();
  return std::vector<uint8_t>(bytes, bytes + stream.GetSize());
}

std::vector<uint8_t> ReadyMadeBytes(const Design& design) {
  RBufferStream stream;
  {
    RStorage storage(&stream);
    // The added 1 stores the terminating zero: a name of 4 characters takes 5 bytes.
    storage.Write(static_cast<YStreamLength>(design.name.size() + 1), design.name.c_str());
    RHeadlineHolderImp holder(design.data);
    holder.Write(storage);
    design.shadow.Write(storage);
    design.glow.Write(storage);
  }
  const uint8_t* bytes = stream.GetBuffer();
  return std::vector<uint8_t>(bytes, bytes + stream.GetSize());
}

YHeadlineData KeptRecord(const Design& design) {
  Stage stage(design, RRealSize(7200, 2880));
  YHeadlineData kept;
  stage.Headline().GetHeadlineData(kept);
  // Applying can change what it applies (a framed emboss behind sets an emboss
  // outline, which is drawn as a hairline): apply again until the record stays.
  for (int round = 0; round < kSettlingRounds; ++round) {
    // If the stage turned record A into B, this applies B. Should C come back, C is applied in the
    // next round, and if C comes back again, C is returned.
    stage.Headline().SetHeadlineData(kept);
    YHeadlineData again;
    stage.Headline().GetHeadlineData(again);
    // Compares the stored bytes, so only what would be written counts as a difference.
    if (RecordBytes(again) == RecordBytes(kept)) return kept;
    kept = again;
  }
  throw std::runtime_error("the record of " + design.name + " does not settle");
}

RBitmapImage DrawReadyMade(const Design& design, int32_t width, int32_t height) {
  // The headline fills the picture: 64 pixels make 5760 units here, and the scaling by 1/90 in
  // Render brings them back to 64.
  Stage stage(design, RRealSize(width * kUnitsPerPixel, height * kUnitsPerPixel));
  RBitmapImage picture;
  picture.Initialize(width, height, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&picture);
  const RIntRect all(0, 0, width, height);
  surface.SetFillColor(RColor(kWhite));
  surface.FillRectangle(all);
  stage.View().Render(surface, R2dTransform::Scaling(1.0f / kUnitsPerPixel, 1.0f / kUnitsPerPixel), all);
  // The surface holds a pointer to the local picture, so it lets go before the picture is
  // returned.
  surface.ReleaseImage();
  return picture;
}

}  // namespace readymade
