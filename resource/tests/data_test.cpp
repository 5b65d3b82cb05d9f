// Dialog initialisation, toolbars and the custom data resources, read per their
// stored layouts.
#include "resource_library.h"

#include <gtest/gtest.h>

#include <optional>

using namespace resource_tests;
namespace res = zyl::win::resource;

namespace {

uint32_t BigEndian(std::span<const uint8_t> data, size_t offset, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | data[offset + size_t(i)];
  return v;
}

double Fixed(std::span<const uint8_t> data, size_t offset) {
  return int32_t(BigEndian(data, offset, 4)) / 65536.0;
}

struct WarpRecord {
  char op;
  int path;
  double x[3], y[3];
};

struct Warp {
  uint16_t first = 0, second = 0;
  std::vector<WarpRecord> records;
};

// A "WARP" resource parsed per its layout; nullopt when its size disagrees with its count.
std::optional<Warp> ParseWarp(std::span<const uint8_t> data, bool header) {
  Warp warp;
  size_t at = 0;
  if (header) {
    if (data.size() < 8 || BigEndian(data, 4, 4) != 0) return std::nullopt;
    warp.first = uint16_t(BigEndian(data, 0, 2));
    warp.second = uint16_t(BigEndian(data, 2, 2));
    at = 8;
  }
  if (data.size() < at + 2) return std::nullopt;
  size_t count = BigEndian(data, at, 2);
  at += 2;
  if (data.size() != at + count * 28) return std::nullopt;
  for (size_t i = 0; i < count; ++i, at += 28) {
    WarpRecord r{char(data[at]), data[at + 1], {}, {}};
    if (BigEndian(data, at + 2, 2) != 0) return std::nullopt;
    for (int p = 0; p < 3; ++p) r.x[p] = Fixed(data, at + 4 + 8 * size_t(p)), r.y[p] = Fixed(data, at + 8 + 8 * size_t(p));
    warp.records.push_back(r);
  }
  return warp;
}

int PointsOf(char op) { return op == 'B' ? 3 : (op == 'M' || op == 'L') ? 1 : 0; }

// Checks operators, path numbers, the 'E' that ends each path and that every point
// lies in the box 0 to 5; returns the paths present as a bit set.
unsigned CheckRecords(const Warp& warp) {
  unsigned present = 0, ended = 0;
  for (const WarpRecord& r : warp.records) {
    EXPECT_NE(std::string("MLBCE").find(r.op), std::string::npos) << r.op;
    EXPECT_LE(r.path, 2);
    EXPECT_FALSE(ended & (1u << r.path)) << "record after the end of path " << r.path;
    present |= 1u << r.path;
    if (r.op == 'E') ended |= 1u << r.path;
    for (int p = 0; p < 3; ++p) {
      if (p < PointsOf(r.op)) {
        EXPECT_TRUE(r.x[p] >= 0 && r.x[p] <= 5 && r.y[p] >= 0 && r.y[p] <= 5) << r.x[p] << ", " << r.y[p];
      } else {
        EXPECT_EQ(r.x[p], 0);
        EXPECT_EQ(r.y[p], 0);
      }
    }
  }
  EXPECT_EQ(present, ended) << "a path without its 'E'";
  return present;
}

// The first and last point of a path.
std::pair<std::pair<double, double>, std::pair<double, double>> Ends(const Warp& warp, int path) {
  std::pair<double, double> start{-1, -1}, end{-1, -1};
  for (const WarpRecord& r : warp.records) {
    if (r.path != path || PointsOf(r.op) == 0) continue;
    int last = PointsOf(r.op) - 1;
    if (r.op == 'M' && start.first < 0) start = {r.x[0], r.y[0]};
    end = {r.x[last], r.y[last]};
  }
  return {start, end};
}

}  // namespace

// Catches combo strings out of order, a bad record length or a lost terminator.
TEST(ResourceData, DialogInitialisationOf1005Control1001) {
  auto entries = res::read_dlginit(Bytes(MAKEINTRESOURCEA(1005), RT_DLGINIT));
  ASSERT_TRUE(entries);
  std::vector<std::string> strings, layouts;
  for (const auto& entry : *entries) {
    EXPECT_EQ(entry.message, 0x0403);
    if (entry.control_id == 1001) strings.push_back(res::dlginit_text(entry));
    if (entry.control_id == 1002) layouts.push_back(res::dlginit_text(entry));
  }
  const std::vector<std::string> expected = {"v1", "v2", "v3", "v4", "c1", "c2", "c3", "c4", "s1", "s2",
                                             "s3", "s4", "i1", "i2", "i3", "i4", "no", "fb", "re"};
  EXPECT_EQ(strings, expected);
  ASSERT_EQ(layouts.size(), 20u);
  EXPECT_EQ(layouts.front(), "Layout1");
  EXPECT_EQ(layouts.back(), "Layout20");
}

// Catches a toolbar with the wrong button size or a separator out of place.
TEST(ResourceData, Toolbar16096) {
  auto toolbar = res::read_toolbar(Bytes(MAKEINTRESOURCEA(16096), RT_TOOLBAR));
  ASSERT_TRUE(toolbar);
  EXPECT_EQ(toolbar->width, 28);
  EXPECT_EQ(toolbar->height, 28);
  const std::vector<uint16_t> ids = {16060, 0, 16062, 0, 11052, 11053, 11054, 0, 11056, 11057, 11058, 11059};
  EXPECT_EQ(toolbar->ids, ids);
  auto strip = Bytes(MAKEINTRESOURCEA(16096), RT_TOOLBAR);
  ASSERT_GE(strip.size(), 2u);
  EXPECT_EQ(strip[0] | strip[1] << 8, 1) << "version word";
}

// Catches a custom type that is not found by its name and numeric id, or bytes
// that are not the little-endian count and codes the text component reads.
TEST(ResourceData, SentenceEndsFoundByTypeNameAndId) {
  HRSRC found = FindResourceA(Library(), MAKEINTRESOURCEA(15031), "TSEC");
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(SizeofResource(Library(), found), 8u);
  auto bytes = static_cast<const uint8_t*>(LockResource(LoadResource(Library(), found)));
  ASSERT_NE(bytes, nullptr);
  const uint8_t expected[] = {3, 0, 46, 0, 63, 0, 33, 0};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), bytes));
}

// Catches named shapes that cannot be found by name or that carry a header.
TEST(ResourceData, NamedPathShapesFoundByName) {
  for (const char* name : {"PATH_SHAPE_CONCAVE", "PATH_SHAPE_CONCAVETOCONVEX", "PATH_SHAPE_CONVEX",
                           "PATH_SHAPE_CONVEXTOCONCAVE"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(FindResourceA(Library(), name, "WARP"), nullptr);
    auto warp = ParseWarp(Bytes(name, "WARP"), false);
    ASSERT_TRUE(warp);
    EXPECT_EQ(CheckRecords(*warp), 7u);
  }
}

// Catches warp data the framework's reader would refuse or bend text out of: every
// headline warp has an outline and two paths running along the warp.
TEST(ResourceData, HeadlineWarpsParseAndStayInTheirBox) {
  int found = 0;
  for (int shape = 8; shape <= 99; ++shape) {
    SCOPED_TRACE(shape);
    auto bytes = Bytes(MAKEINTRESOURCEA(14100 + shape), "WARP");
    if (shape >= 22 && shape <= 29) {
      EXPECT_TRUE(bytes.empty()) << "no warp data for shapes 22 to 29";
      continue;
    }
    ++found;
    auto warp = ParseWarp(bytes, true);
    ASSERT_TRUE(warp);
    EXPECT_TRUE(warp->first == 1 || warp->first == 2);
    EXPECT_TRUE(warp->second >= 1 && warp->second <= 5);
    EXPECT_EQ(CheckRecords(*warp), 7u);
    bool vertical = shape >= 81;
    for (int path : {1, 2}) {
      auto [start, end] = Ends(*warp, path);
      if (vertical) EXPECT_GT(end.second, start.second);
      else EXPECT_GT(end.first, start.first);
    }
  }
  EXPECT_EQ(found, 84);
}

// Catches balloons without a text flow area or outline, and an arrow in the wrong path.
TEST(ResourceData, WordBalloonsAndMoreTextArrow) {
  for (int id = 15034; id <= 15048; ++id) {
    SCOPED_TRACE(id);
    auto warp = ParseWarp(Bytes(MAKEINTRESOURCEA(id), "WARP"), true);
    ASSERT_TRUE(warp);
    EXPECT_EQ(CheckRecords(*warp), 6u) << "paths 1 and 2 only";
  }
  EXPECT_TRUE(Bytes(MAKEINTRESOURCEA(15001), "WARP").empty());
  auto arrow = ParseWarp(Bytes(MAKEINTRESOURCEA(15299), "WARP"), true);
  ASSERT_TRUE(arrow);
  EXPECT_EQ(CheckRecords(*arrow), 2u) << "path 1 only";
}

// Catches arc lists whose count disagrees with their size or that leave their range.
TEST(ResourceData, ArcPointLists) {
  std::vector<int> ids;
  for (int id = 14103; id <= 14107; ++id) ids.push_back(id);
  for (int id = 14123; id <= 14130; ++id) ids.push_back(id);
  for (int id : ids) {
    SCOPED_TRACE(id);
    auto data = Bytes(MAKEINTRESOURCEA(id), "ARCS");
    ASSERT_GE(data.size(), 4u);
    uint32_t count = BigEndian(data, 0, 4);
    EXPECT_TRUE(count == 2 || count == 3 || count == 5);
    ASSERT_EQ(data.size(), 4 + 8 * size_t(count));
    EXPECT_EQ(Fixed(data, 4), 0);
    EXPECT_EQ(Fixed(data, 4 + 8 * size_t(count - 1)), 5);
    for (uint32_t i = 0; i < count; ++i) {
      double y = Fixed(data, 8 + 8 * size_t(i));
      EXPECT_TRUE(y >= 0 && y <= 1.7) << y;
    }
  }
}

// Catches palettes in the wrong byte order or without the static colours.
TEST(ResourceData, PalettesKeepTheStaticColoursInTheirByteOrder) {
  const uint8_t statics[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                  {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                  {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                  {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
  auto pltt = Bytes(MAKEINTRESOURCEA(10000), "PLTT");
  auto plt4 = Bytes(MAKEINTRESOURCEA(216), "PLT4");
  ASSERT_EQ(pltt.size(), 1024u);
  ASSERT_EQ(plt4.size(), 1024u);
  for (int i = 0; i < 16; ++i) {
    SCOPED_TRACE(i);
    size_t entry = 4 * size_t(i < 8 ? i : 240 + i);
    const uint8_t* rgb = statics[i];
    EXPECT_EQ(pltt[entry], rgb[2]);
    EXPECT_EQ(pltt[entry + 1], rgb[1]);
    EXPECT_EQ(pltt[entry + 2], rgb[0]);
    EXPECT_EQ(pltt[entry + 3], 0);
    EXPECT_EQ(plt4[entry], rgb[0]);
    EXPECT_EQ(plt4[entry + 1], rgb[1]);
    EXPECT_EQ(plt4[entry + 2], rgb[2]);
    EXPECT_EQ(plt4[entry + 3], 0);
  }
}

// Catches a credit page that is not an RTF document.
TEST(ResourceData, CreditPagesAreRtfDocuments) {
  std::vector<std::string> names = {"CREDT20", "CREDT21"};
  for (int id = 17304; id <= 17325; ++id) names.push_back("#" + std::to_string(id));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto data = Bytes(name.c_str(), "CRDT");
    std::string text(data.begin(), data.end());
    EXPECT_EQ(text.rfind("{\\rtf1", 0), 0u);
    EXPECT_EQ(text.back(), '}');
  }
}
