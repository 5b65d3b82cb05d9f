#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RZyl3SingleGraphic.h"
#include "graphic_writer.h"

using namespace graphic_tool;

namespace {

// The model's lists in a form a table can state.
struct Model {
  using Points = std::vector<std::pair<float, float>>;
  Model(std::vector<int32_t> operations_ = {}, std::vector<int16_t> kinds_ = {}, std::vector<int32_t> counts_ = {},
        Points points_ = {}, std::vector<uint32_t> colors_ = {}, std::vector<int32_t> selections_ = {},
        std::vector<int32_t> pathOperators_ = {}, std::vector<int32_t> longs_ = {}, std::vector<int16_t> shorts_ = {})
      : operations(operations_), kinds(kinds_), counts(counts_), points(points_), colors(colors_),
        selections(selections_), pathOperators(pathOperators_), longs(longs_), shorts(shorts_) {}
  std::vector<int32_t> operations;
  std::vector<int16_t> kinds;
  std::vector<int32_t> counts;
  Points points;
  std::vector<uint32_t> colors;
  std::vector<int32_t> selections;
  std::vector<int32_t> pathOperators;
  std::vector<int32_t> longs;
  std::vector<int16_t> shorts;
  bool operator==(const Model&) const = default;
};

Model ModelOf(const RZyl3SingleGraphic& g) {
  Model m{g.fOperations, g.fKinds, g.fCounts, {}, {}, g.fGradientSelections, {}, g.fLongValues, g.fShortValues};
  for (const RRealPoint& p : g.fPoints) m.points.emplace_back(p.x, p.y);
  for (const RColor& c : g.fColors) m.colors.push_back(COLORREF(c.GetSolidColor()));
  for (EPathOperator op : g.fPathOperators) m.pathOperators.push_back(op);
  return m;
}

bool LoadInto(RZyl3SingleGraphic& g, const Bytes& data) {
  return g.Load(data.data(), uint32_t(data.size()), 1, false);
}

struct StreamCase {
  std::string name;
  std::function<void(SingleGraphicWriter&)> records;
  Model expected;
};

const std::vector<Point> kTriangle = {{10, 10}, {20, 10}, {15, 30}};
const std::vector<std::pair<float, float>> kTrianglePoints = {{10, 10}, {20, 10}, {15, 30}};

TEST(SingleGraphicLoad, StreamsGiveTheModelsLists) {
  const std::vector<StreamCase> cases = {
      {"rectangle 0x03",
       [](auto& w) { w.Rectangle(EShapeKind::kFillAndOutline, 1, 2, 30, 40); },
       {{5, 7}, {2}, {5}, {{1, 2}, {1, 40}, {30, 40}, {30, 2}, {1, 2}}}},
      {"gradient kinds and the fill state",
       [](auto& w) {
         w.FillColor(1, 2, 3).Gradient(0).Rectangle(EShapeKind::kGradientFill, 0, 0, 1, 1);
         w.Rectangle(EShapeKind::kFill, 0, 0, 1, 1);
       },
       {{2, 8, 5, 2, 5, 7}, {1, 1}, {5, 5}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}},
        {0x030201, 0x030201}, {0}}},
      {"kind 4 starts a gradient no record set: fill 0",
       [](auto& w) { w.Rectangle(EShapeKind::kGradientFillAndOutline, 0, 0, 1, 1); },
       {{8, 5, 7}, {2}, {5}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}, {}, {0}}},
      {"a fill after a gradient before any colour: black",
       [](auto& w) { w.Gradient(3).Polygon(EShapeKind::kFill, EPointFormat::kAbsolute, kTriangle); },
       {{8, 2, 5, 7}, {1}, {3}, kTrianglePoints, {0}, {3}}},
      {"outline kind leaves the fill state",
       [](auto& w) { w.Gradient(1).Polygon(EShapeKind::kOutline, EPointFormat::kAbsolute, kTriangle); },
       {{8, 5, 7}, {0}, {3}, kTrianglePoints, {}, {1}}},
      {"polyline in byte deltas",
       [](auto& w) { w.Polyline(EPointFormat::kByteDelta, {{5, 5}, {-100, 300}, {-90, 290}}); },
       {{4, 7}, {}, {3}, {{5, 5}, {-100, 300}, {-90, 290}}}},
      {"polygon in nibbles",
       [](auto& w) { w.Polygon(EShapeKind::kFill, EPointFormat::kNibbleDelta, {{3, -2}, {2, 0}, {500, 1}, {400, 1}}); },
       {{5, 7}, {1}, {4}, {{3, -2}, {2, 0}, {500, 1}, {400, 1}}}},
      {"path codes",
       [](auto& w) {
         w.Path(EShapeKind::kFill, EPointFormat::kAbsolute, {'M', 'L', 2, 'B', 1, 'C'},
                {{0, 0}, {10, 0}, {10, 10}, {5, 12}, {2, 12}, {0, 0}});
       },
       {{6, 7}, {1}, {6}, {{0, 0}, {10, 0}, {10, 10}, {5, 12}, {2, 12}, {0, 0}}, {}, {}, {0, 2, 2, 3, 1, 1, 4}}},
      {"pen, flags, colours, skipped",
       [](auto& w) { w.PenWidth(200).LineFlags(255).PenColor(9, 8, 7).Skip(42).FillColor(255, 0, 0); },
       {{0, 1, 3, 2, 7}, {}, {}, {}, {0x070809, 0x0000FF}, {}, {}, {200}, {255}}},
      {"record 16 alone", [](auto& w) { w.Skip(0); }, {{7}}},
  };
  for (const StreamCase& c : cases) {
    SingleGraphicWriter writer(100, 50);
    c.records(writer);
    RZyl3SingleGraphic graphic;
    ASSERT_TRUE(LoadInto(graphic, writer.Finish())) << c.name;
    EXPECT_EQ(ModelOf(graphic), c.expected) << c.name;
    EXPECT_EQ(graphic.GetGraphicSize(), RRealSize(100, 50)) << c.name;
  }
}

TEST(SingleGraphicLoad, StyleBytesGiveKindsAndGradients) {
  // style, kind in the model, whether a gradient operation comes first
  const struct {
    uint8_t style;
    int16_t kind;
    bool gradient;
  } cases[] = {{0x13, 2, true}, {0x12, 2, true}, {0x11, 1, true}, {0x10, 1, true},
               {0x02, 0, false}, {0x03, 2, false}, {0x01, 1, false}, {0x00, 1, false}};
  for (const auto& c : cases) {
    SingleGraphicWriter writer(10, 10);
    writer.Raw({2, c.style, 0, 0, 0, 0, 5, 0, 5, 0});
    RZyl3SingleGraphic graphic;
    ASSERT_TRUE(LoadInto(graphic, writer.Finish()));
    EXPECT_EQ(graphic.fKinds, std::vector<int16_t>{c.kind}) << int(c.style);
    EXPECT_EQ(graphic.fOperations.front() == RSingleGraphic::kGradientFill, c.gradient) << int(c.style);
    EXPECT_EQ(graphic.UsesGradients(), false);
  }
}

TEST(SingleGraphicLoad, NibblePointBytes) {
  // From (100, 100): 0x77 stays, 0x00 adds (7, 7), 0xFF 1 -2 subtracts 1 from x and
  // adds 2 to y, 0xF0 and an absolute point.
  SingleGraphicWriter writer(10, 10);
  writer.Polyline(EPointFormat::kAbsolute, {{100, 100}});
  writer.Raw({1, 0x08, 5, 0, 0x77, 0x00, 0xFF, 0x01, 0xFE, 0xF0, 0x10, 0x00, 0xF6, 0xFF, 0x37});
  RZyl3SingleGraphic graphic;
  ASSERT_TRUE(LoadInto(graphic, writer.Finish()));
  const std::vector<std::pair<float, float>> expected = {{100, 100}, {100, 100}, {107, 107}, {106, 109},
                                                         {16, -10},  {20, -10}};
  EXPECT_EQ(ModelOf(graphic).points, expected);
}

TEST(SingleGraphicLoad, RampsAndFills) {
  SingleGraphicWriter writer(10, 10);
  Ramp linear{0, {{255, 0, 0, 0, 50}, {0, 0, 255, 100, 25}}};
  Ramp radial{1, {{0, 255, 0, 0, 50}}};
  Ramp other{7, {}};
  Fill fill;
  fill.ramp = 1, fill.angle = 90, fill.length = 720, fill.originX = 3, fill.originY = -4;
  fill.hilightAngle = -45, fill.hilightValue = 2, fill.transform = {2, 0, 0, 2, 5, 6};
  writer.Ramps({linear, radial, other}).Fills({fill}).Gradient(0).Rectangle(EShapeKind::kGradientFill, 0, 0, 5, 5);
  RZyl3SingleGraphic graphic;
  ASSERT_TRUE(LoadInto(graphic, writer.Finish()));
  ASSERT_EQ(graphic.fRamps.size(), 3u);
  EXPECT_EQ(graphic.fRamps[0].GetType(), kLinearGradient);
  EXPECT_EQ(graphic.fRamps[1].GetType(), kRadialGradient);
  EXPECT_EQ(graphic.fRamps[2].GetType(), kDefaultGradient);
  ASSERT_EQ(graphic.fRamps[0].GetPointCount(), 2);
  EXPECT_EQ(graphic.fRamps[0].GetPoint(1), RGradientRampPoint(RSolidColor(0, 0, 255), 1.0f, 0.25f));
  ASSERT_EQ(graphic.fFills.size(), 1u);
  const RGradientFill& f = graphic.fFills[0];
  EXPECT_EQ(f.GetRamp(), graphic.fRamps[1]);
  EXPECT_FLOAT_EQ(f.GetGradientAngle(), -3.14159265f / 2);
  EXPECT_FLOAT_EQ(f.GetGradientLength(), 720);
  EXPECT_EQ(f.GetOrigin(), RIntPoint(3, -4));
  EXPECT_FLOAT_EQ(f.GetHilightAngle(), 3.14159265f / 4);
  EXPECT_FLOAT_EQ(f.GetHilightValue(), 2);
  EXPECT_EQ(f.GetTransform(), R2dTransform(2, 0, 0, 2, 5, 6));
  EXPECT_EQ(f.GetBaseTransform(), f.GetTransform());
  EXPECT_TRUE(graphic.UsesGradients());

  const RZyl3SingleGraphic copy(graphic);
  EXPECT_TRUE(copy.UsesGradients());
  EXPECT_EQ(copy.fFills, graphic.fFills);
}

TEST(SingleGraphicLoad, FirstBoxIsTheFirstRectangle) {
  SingleGraphicWriter writer(10, 10);
  writer.Polygon(EShapeKind::kFill, EPointFormat::kAbsolute, kTriangle);
  writer.Rectangle(EShapeKind::kFill, 300, 100, 100, 400).Rectangle(EShapeKind::kFill, 1, 1, 2, 2);
  RZyl3SingleGraphic graphic;
  ASSERT_TRUE(LoadInto(graphic, writer.Finish()));
  RRealRect box;
  ASSERT_TRUE(graphic.GetFirstBox(box));
  EXPECT_EQ(box, RRealRect(300, 100, 100, 400));

  SingleGraphicWriter none(10, 10);
  none.Skip(0);
  ASSERT_TRUE(LoadInto(graphic, none.Finish()));
  EXPECT_FALSE(graphic.GetFirstBox(box));
}

TEST(SingleGraphicLoad, HeadersAndRejectedStreams) {
  const auto rectangle = [] {
    SingleGraphicWriter w(10, 10);
    w.Rectangle(EShapeKind::kFill, 0, 0, 1, 1);
    return w;
  };
  const struct {
    std::string name;
    Bytes data;
    bool loads;
  } cases[] = {
      {"plain with a block table", rectangle().Finish({.blockTableSize = 16, .skippedSize = 3}), true},
      {"packed", rectangle().Finish({.packing = 2, .blockTableSize = 16}), false},
      {"packed without a table", rectangle().Finish({.packing = 2}), false},
      {"no records", rectangle().Finish({.recordCount = 0}), false},
      {"negative record count", rectangle().Finish({.recordCount = 0xFFFF}), false},
      {"no plain size", rectangle().Finish({.plainSize = 0}), false},
      {"record size below the header", rectangle().Finish({.recordSize = 23}), false},
      {"record size past the end", rectangle().Finish({.recordSize = 1000}), false},
      {"more records than written", rectangle().Finish({.recordCount = 2}), false},
      {"width 0", SingleGraphicWriter(0, 10).Skip(0).Finish(), false},
      {"negative sizes", SingleGraphicWriter(-10, -5).Skip(0).Finish(), true},
      {"opcode 3", SingleGraphicWriter(10, 10).Raw({3}).Finish(), false},
      {"opcode 0", SingleGraphicWriter(10, 10).Raw({0}).Finish(), false},
      {"opcode 20", SingleGraphicWriter(10, 10).Raw({20}).Finish(), false},
      {"point format 12", SingleGraphicWriter(10, 10).Raw({1, 0x0C, 1, 0, 0, 0, 0, 0}).Finish(), false},
      {"negative point count", SingleGraphicWriter(10, 10).Raw({8, 0x04, 0xFF, 0xFF}).Finish(), false},
      {"point count past the end", SingleGraphicWriter(10, 10).Raw({8, 0x04, 0x10, 0x00, 1, 2, 3, 4}).Finish(), false},
      {"unknown path code", SingleGraphicWriter(10, 10).Raw({11, 0x04, 0, 0, 0, 0, 'Q', 0}).Finish(), false},
      {"path without its end code", SingleGraphicWriter(10, 10).Raw({11, 0x04, 0, 0, 0, 0, 'M'}).Finish(), false},
      {"fill of a missing ramp", SingleGraphicWriter(10, 10).Fills({Fill{}}).Finish(), false},
      {"fill with a length not a number",
       SingleGraphicWriter(10, 10).Ramps({Ramp{}}).Fills({Fill{.length = std::numeric_limits<float>::quiet_NaN()}}).Finish(),
       false},
  };
  for (const auto& c : cases) {
    RZyl3SingleGraphic graphic;
    EXPECT_EQ(LoadInto(graphic, c.data), c.loads) << c.name;
    if (!c.loads) {
      EXPECT_TRUE(graphic.fOperations.empty()) << c.name;
      EXPECT_EQ(graphic.GetGraphicSize(), RRealSize()) << c.name;
    }
  }
}

TEST(SingleGraphicLoad, EveryCutOfAValidRecordIsRefused) {
  SingleGraphicWriter writer(64, 48);
  Fill fill;
  writer.PenWidth(2).LineFlags(1).FillColor(1, 2, 3).PenColor(4, 5, 6).Skip(0);
  writer.Ramps({Ramp{0, {{1, 2, 3, 0, 50}}}}).Fills({fill}).Gradient(0);
  writer.Rectangle(EShapeKind::kGradientFill, 0, 0, 10, 10);
  writer.Polyline(EPointFormat::kByteDelta, {{1, 1}, {300, 1}});
  writer.Polygon(EShapeKind::kFill, EPointFormat::kNibbleDelta, {{1, 1}, {2, 2}, {200, 2}, {190, 3}});
  writer.Path(EShapeKind::kOutline, EPointFormat::kAbsolute, {'M', 'L', 1, 'C'}, {{0, 0}, {5, 5}});
  const Bytes whole = writer.Finish();
  RZyl3SingleGraphic graphic;
  ASSERT_TRUE(LoadInto(graphic, whole));
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    // The record size announces the whole record: a shorter block is refused by it,
    // and a record that says it is shorter ends inside its own stream.
    Bytes shorter(whole.begin(), whole.begin() + long(cut));
    EXPECT_FALSE(LoadInto(graphic, shorter)) << cut;
    if (cut >= 24) {
      Bytes announced = shorter;
      const uint32_t size = uint32_t(cut);
      for (int i = 0; i < 4; ++i) announced[size_t(i)] = uint8_t(size >> (8 * i));
      EXPECT_FALSE(LoadInto(graphic, announced)) << cut;
    }
  }
}

TEST(SingleGraphicLoad, ALoadStartsAClearModel) {
  SingleGraphicWriter first(10, 10);
  first.Rectangle(EShapeKind::kFill, 0, 0, 1, 1);
  SingleGraphicWriter second(20, 20);
  second.Polygon(EShapeKind::kOutline, EPointFormat::kAbsolute, kTriangle);
  RZyl3SingleGraphic graphic;
  const Bytes a = first.Finish(), b = second.Finish();
  ASSERT_TRUE(graphic.SetData(a.data(), uint32_t(a.size()), false));
  ASSERT_TRUE(graphic.SetData(b.data(), uint32_t(b.size()), true));
  EXPECT_EQ(graphic.fOperations, (std::vector<int32_t>{5, 7}));
  EXPECT_EQ(graphic.fPoints.size(), 3u);
  RRealRect box;
  EXPECT_FALSE(graphic.GetFirstBox(box));
  EXPECT_TRUE(graphic.IsMonochrome());
  EXPECT_FLOAT_EQ(graphic.GetAspectRatio(), 1.0f);

  const Bytes bad = {1, 2, 3};
  EXPECT_FALSE(graphic.SetData(bad.data(), 3, false));
  EXPECT_TRUE(graphic.fOperations.empty());
  EXPECT_EQ(graphic.GetData(), bad);
}

}  // namespace
