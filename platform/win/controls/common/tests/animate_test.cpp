// Animation control: an 8-bit run-length AVI clip decoded frame by frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "commctrl_test_support.h"
#include "win/detail/headless.h"

using commctrl_test::Parent;
using commctrl_test::Pixel;
namespace hl = win::headless;

namespace {

std::string U32(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string U16(uint16_t v) { return std::string{char(v), char(v >> 8)}; }
std::string Chunk(const char* id, const std::string& body) {
  std::string out = std::string(id, 4) + U32(static_cast<uint32_t>(body.size())) + body;
  if (body.size() & 1) out += '\0';
  return out;
}
std::string List(const char* type, const std::string& body) { return Chunk("LIST", std::string(type, 4) + body); }

// A 4 x 2 clip of two frames: frame 0 all red; frame 1 skips to the third pixel of
// the bottom row and paints it blue, leaving the rest as it was.
// `trailer` goes into the header list after the stream's list.
std::string Clip(const std::string& trailer = "") {
  std::string avih = U32(100000) + std::string(12, '\0') + U32(2) + std::string(12, '\0') + U32(4) + U32(2) +
                     std::string(16, '\0');
  std::string strh = std::string("vids") + std::string("RLE ") + std::string(12, '\0') + U32(1) + U32(10) +
                     std::string(28, '\0');
  std::string bih = U32(40) + U32(4) + U32(2) + U16(1) + U16(8) + U32(1) + U32(0) + U32(0) + U32(0) + U32(3) + U32(0);
  std::string palette = U32(0x00FFFFFF) + U32(0x00FF0000) + U32(0x000000FF);
  std::string frame0 = std::string("\x04\x01\x00\x00\x04\x01\x00\x01", 8);
  std::string frame1 = std::string("\x00\x02\x02\x00\x01\x02\x00\x01", 8);
  std::string hdrl = List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", bih + palette)) + trailer);
  std::string movi = List("movi", Chunk("00dc", frame0) + Chunk("00dc", frame1));
  std::string body = std::string("AVI ") + hdrl + movi;
  return "RIFF" + U32(static_cast<uint32_t>(body.size())) + body;
}

std::string WriteTemp(const std::string& bytes) {
  char path[] = "/tmp/commctrl_clip_XXXXXX";
  int fd = mkstemp(path);
  EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
  return path;
}

}  // namespace

// Catches frames decoded from scratch instead of over the previous one, rows
// upside down, a control that keeps its size, and damaged clips accepted.
TEST(Animate, RunLengthFramesBuildOnEachOther) {
  Parent parent;
  HWND anim = parent.Make(ANIMATE_CLASSA, 0, 10, 10, 50, 50);
  std::string path = WriteTemp(Clip());
  ASSERT_TRUE(SendMessageA(anim, ACM_OPENA, 0, reinterpret_cast<LPARAM>(path.c_str())));
  RECT r;
  GetClientRect(anim, &r);
  EXPECT_EQ(r.right, 4);
  EXPECT_EQ(r.bottom, 2);
  hl::PumpMessages();
  EXPECT_EQ(hl::GetPixel(anim, 2, 1), Pixel(RGB(255, 0, 0)));
  ASSERT_TRUE(SendMessageA(anim, ACM_PLAY, 1, MAKELONG(1, 1)));  // seek to frame 1
  hl::PumpMessages();
  EXPECT_EQ(hl::GetPixel(anim, 2, 1), Pixel(RGB(0, 0, 255)));  // bottom row, third pixel
  EXPECT_EQ(hl::GetPixel(anim, 0, 1), Pixel(RGB(255, 0, 0)));  // kept from frame 0
  EXPECT_EQ(hl::GetPixel(anim, 2, 0), Pixel(RGB(255, 0, 0)));
  EXPECT_FALSE(SendMessageA(anim, ACM_PLAY, 1, MAKELONG(0, 5)));
  parent.commands.clear();
  ASSERT_TRUE(SendMessageA(anim, ACM_PLAY, static_cast<WPARAM>(-1), MAKELONG(0, 0xFFFF)));
  EXPECT_TRUE(SendMessageA(anim, ACM_STOP, 0, 0));
  EXPECT_EQ(parent.commands, (std::vector<WPARAM>{MAKEWPARAM(100, ACN_START), MAKEWPARAM(100, ACN_STOP)}));
  unlink(path.c_str());

  std::string damaged = Clip();
  damaged.resize(damaged.size() - 30);  // the frames' list now claims more than there is
  std::string bad = WriteTemp(damaged);
  EXPECT_FALSE(SendMessageA(anim, ACM_OPENA, 0, reinterpret_cast<LPARAM>(bad.c_str())));
  unlink(bad.c_str());
  EXPECT_FALSE(SendMessageA(anim, ACM_OPENA, 0, reinterpret_cast<LPARAM>(MAKEINTRESOURCEA(1066))));
}

// Catches a main header read after the stream format overwriting the frame size
// that the format checked (found by fuzzing: a 300-byte clip asked for gigabytes).
TEST(Animate, MainHeaderCannotResizeTheFrames) {
  Parent parent;
  HWND anim = parent.Make(ANIMATE_CLASSA, 0, 10, 10, 50, 50);
  std::string huge = U32(100000) + std::string(28, '\0') + U32(0x7FFFFFFF) + U32(0x7FFFFFFF) + std::string(16, '\0');
  std::string path = WriteTemp(Clip(Chunk("avih", huge)));
  ASSERT_TRUE(SendMessageA(anim, ACM_OPENA, 0, reinterpret_cast<LPARAM>(path.c_str())));
  RECT r;
  GetClientRect(anim, &r);
  EXPECT_EQ(r.right, 4);
  EXPECT_EQ(r.bottom, 2);
  hl::PumpMessages();
  EXPECT_EQ(hl::GetPixel(anim, 2, 1), Pixel(RGB(255, 0, 0)));
  unlink(path.c_str());
}
