// libFuzzer entry for the headline record reader: any bytes are read into a headline
// or refused with the system's error; what reads is laid out and drawn on a small
// surface. Seeds: records written from five varied headlines.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <algorithm>

#include "FrameworkErrors.h"
#include "RBitmapImage.h"
#include "HeadlineColors.h"
#include "ROffscreenDrawingSurface.h"
#include "RHeadlineDocument.h"
#include "RPaneView.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

// Reads come from the caller's bytes, which are borrowed and must outlive the archive; writes
// gather in a separate string, so what is written is not read back.
class RArchiveOverBytes : public RArchive {
 public:
  RArchiveOverBytes(const uint8_t* data, size_t size) : fData(data), fSize(size) {}
  void Read(YStreamLength length, void* bytes) override {
    // Comparing with what is left avoids adding to the position, which could overflow on a huge
    // length. With 10 bytes and the position at 8, a length of 4 exceeds the 2 left: the position
    // moves to 10 and the read throws, copying nothing.
    if (length > fSize - fPosition) {
      fPosition = fSize;
      throw YException(kErrEndOfData);
    }
    std::copy(fData + fPosition, fData + fPosition + length, static_cast<uint8_t*>(bytes));
    fPosition += length;
  }
  void Write(YStreamLength length, const void* bytes) override {
    fWritten.append(static_cast<const char*>(bytes), length);
  }
  const std::string& Written() const { return fWritten; }

 private:
  const uint8_t* fData;
  size_t fSize;
  size_t fPosition = 0;
  std::string fWritten;
};

// Sends the data through a real headline and its own WriteData, so a seed has the layout the
// reader expects. The archive has no input because it is only written to.
void Seed(const std::string& name, const YHeadlineData& data) {
  RHeadlineDocument headline(nullptr, RComponentAttributes(), "Headline", 0);
  headline.SetHeadlineData(data);
  RArchiveOverBytes archive(nullptr, 0);
  headline.GetPersistantObject().WriteData(archive);
  zyl::testing::WriteFuzzSeed(name, archive.Written());
}

// Each variant starts from a copy of the default headline's data and changes a few fields, so the
// seeds differ from "plain" only where they are meant to lead the fuzzer.
void SeedHeadlines() {
  RHeadlineDocument base(nullptr, RComponentAttributes(), "Headline", 0);
  YHeadlineData data;
  base.GetHeadlineData(data);
  Seed("plain", data);
  YHeadlineData arc = data;
  arc.shape.shapeType = 1;
  arc.shape.shapeId = 4;
  arc.text = "Arco";
  Seed("follow-path", arc);
  YHeadlineData warp = data;
  warp.shape.shapeType = 2;
  warp.shape.shapeId = 12;
  warp.outline.outlineStyle = 4;
  Seed("warp", warp);
  YHeadlineData extruded = data;
  extruded.effects.effect = 4;
  extruded.effects.effectColor = MakeTwoColorGradient(RSolidColor(kRed), RSolidColor(kBlue), 2);
  extruded.effects.shadowType = 1;
  Seed("extrusion", extruded);
  YHeadlineData vertical = data;
  vertical.face.orientation = 4;
  vertical.behind.behindEffect = 2;
  vertical.behind.behindColor = RColor(RSolidColor(kYellow));
  // Two lines, the second ending in a byte above 0x7F, so the seed holds both a line break and a
  // non-ASCII character.
  vertical.text = "Su\nGi\xF9";
  Seed("vertical", vertical);
}

}  // namespace

// libFuzzer calls this once before the first input, so the seeds are written at most once per run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (zyl::testing::FuzzSeedsWanted()) SeedHeadlines();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RHeadlineDocument headline(nullptr, RComponentAttributes(), "Headline", 1);
  RArchiveOverBytes archive(data, size);
  try {
    headline.GetPersistantObject().ReadData(archive);
  } catch (YException) {
    // A refused record is a normal outcome. Only YException is caught; anything else thrown ends
    // the run as a finding.
    return 0;
  }
  RBitmapImage image;
  image.Initialize(64, 32, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  RHeadlineGraphic* graphic = headline.GetPersistantObject().GetGraphic(false);
  graphic->Layout(RRealSize(1440, 720));
  R2dTransform transform;
  // Both factors are about 0.0444, so the 1440 by 720 layout fills the 64 by 32 image exactly and
  // without distortion.
  transform.PreScale(64.0f / 1440.0f, 32.0f / 720.0f);
  headline.Render(surface, transform, RIntRect(0, 0, 1440, 720), RRealSize(1440, 720));
  // The surface was given the address of a local image, so it lets go of it before either is
  // destroyed.
  surface.ReleaseImage();
  return 0;
}
