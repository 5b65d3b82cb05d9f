// libFuzzer entry for the splash decoder: any input decodes at 8, 16 and 24 bits
// or fails with a status, within bounds, owning nothing afterwards. Seeds: JPEG
// pictures (colour and grey) written by our JPEG writer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "jpeg_decoder.h"
#include "win/image_codecs.h"
#include "zyl_testing/fuzz_seeds.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  std::vector<RGBQUAD> greys;
  for (int i = 0; i < 256; ++i) greys.push_back(RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0});
  win::image::Dib colour = win::image::Dib::Create(19, 11, 24);
  win::image::Dib grey = win::image::Dib::Create(19, 11, 8, greys);
  for (win::image::Dib* dib : {&colour, &grey})
    for (int y = 0; y < dib->Height(); ++y)
      for (int i = 0; i < dib->Stride(); ++i) dib->Row(y)[i] = uint8_t(i * 23 + y * 41);
  std::vector<uint8_t> bytes;
  if (win::image::WriteJpeg(colour, 80, bytes) == win::image::Status::ok) zyl::testing::WriteFuzzSeed("colour", bytes);
  if (win::image::WriteJpeg(grey, 60, bytes) == win::image::Status::ok) zyl::testing::WriteFuzzSeed("grey", bytes);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (int depth : {8, 16, 24}) {
    dss::DecodedPicture picture;
    if (dss::decode_jpeg(data, size, depth, &picture) == dss::decode_ok) dss::free_picture(&picture);
  }
  return 0;
}
