// The calibration wizard's clips as the animation control reads them.
#include <gtest/gtest.h>

#include <vector>

#include "avi_reader.h"
#include "resource_library.h"

namespace {

namespace avi = win::commctrl::avi;

// Catches a clip missing, of the wrong size, or that the reader refuses or cannot
// decode to its last frame; and a clip whose marker does not move.
TEST(ResourceClips, EveryClipReadsBackAtItsOrientationsSize) {
  const struct {
    int first, last, width, height;
  } orientations[] = {{1066, 1073, 91, 139}, {1074, 1081, 139, 106}};
  for (const auto& o : orientations) {
    for (int id = o.first; id <= o.last; ++id) {
      if (id == 1071 || id == 1079) continue;  // no clip of these numbers
      SCOPED_TRACE(id);
      const auto bytes = resource_tests::Bytes(MAKEINTRESOURCEA(id), "AVI");
      ASSERT_FALSE(bytes.empty());
      avi::Clip clip;
      ASSERT_TRUE(avi::Read(bytes.data(), bytes.size(), clip));
      EXPECT_EQ(clip.width, o.width);
      EXPECT_EQ(clip.height, o.height);
      EXPECT_TRUE(clip.rle);
      ASSERT_GE(clip.frames.size(), 2u);
      std::vector<uint32_t> first, last;
      ASSERT_TRUE(avi::Decode(clip, 0, first));
      ASSERT_TRUE(avi::Decode(clip, int(clip.frames.size()) - 1, last));
      ASSERT_EQ(first.size(), size_t(o.width) * size_t(o.height));
      EXPECT_NE(first, last);
    }
  }
}

}  // namespace
