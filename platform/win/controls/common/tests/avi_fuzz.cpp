// libFuzzer entry for AVI clips: any input is refused or read, and then its first
// and last frames decode within the sizes the stream format gave. Seeds: clips of
// each pixel format that the reader plays, written chunk by chunk here, and the
// program's own clips as the resource library's build draws them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "avi_reader.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

namespace avi = win::commctrl::avi;

std::string U32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string U16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }
std::string Chunk(const char* id, const std::string& body) {
  std::string out = std::string(id, 4) + U32(uint32_t(body.size())) + body;
  if (body.size() & 1) out += '\0';
  return out;
}
std::string List(const char* type, const std::string& body) { return Chunk("LIST", std::string(type, 4) + body); }

// A 6 x 3 clip of two frames at `bits` per pixel, run-length coded when `rle`.
std::string Clip(int bits, bool rle) {
  const int width = 6, height = 3;
  std::string avih = U32(100000) + std::string(12, '\0') + U32(2) + std::string(12, '\0') + U32(width) + U32(height) +
                     std::string(16, '\0');
  std::string strh = std::string("vids") + std::string(rle ? "RLE " : "DIB ") + std::string(12, '\0') + U32(1) +
                     U32(10) + std::string(28, '\0');
  std::string bih = U32(40) + U32(width) + U32(height) + U16(1) + U16(uint16_t(bits)) + U32(rle ? 1 : 0) + U32(0) +
                    U32(0) + U32(0) + U32(bits == 8 ? 4 : 0) + U32(0);
  std::string palette = bits == 8 ? U32(0x00FFFFFF) + U32(0x00FF0000) + U32(0x000000FF) + U32(0x0000FF00) : "";
  std::string frames;
  if (rle) {
    frames = Chunk("00dc", std::string("\x06\x01\x00\x00\x00\x03\x02\x03\x02\x00\x00\x02\x01\x01\x00\x01", 16)) +
             Chunk("00dc", std::string("\x00\x02\x03\x01\x02\x03\x00\x01", 8));
  } else {
    const size_t stride = (size_t(width) * size_t(bits / 8) + 3) & ~size_t(3);
    std::string pixels;
    for (size_t i = 0; i < stride * height; ++i) pixels += char(i * 37);
    frames = Chunk("00db", pixels) + Chunk("00db", std::string(pixels.rbegin(), pixels.rend()));
  }
  std::string hdrl = List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", bih + palette)));
  std::string body = std::string("AVI ") + hdrl + List("movi", frames) + Chunk("idx1", "");
  return "RIFF" + U32(uint32_t(body.size())) + body;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  zyl::testing::WriteFuzzSeed("rle8", Clip(8, true));
  for (int bits : {8, 16, 24, 32}) zyl::testing::WriteFuzzSeed("dib" + std::to_string(bits), Clip(bits, false));
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(ZYL_CLIP_ART_DIR, ignored)) {
    if (entry.path().extension() != ".avi") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    zyl::testing::WriteFuzzSeed(entry.path().filename().string(),
                                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  avi::Clip clip;
  if (!avi::Read(data, size, clip)) return 0;
  std::vector<uint32_t> pixels;
  avi::Decode(clip, 0, pixels);
  avi::Decode(clip, int(clip.frames.size()) - 1, pixels);
  return 0;
}
