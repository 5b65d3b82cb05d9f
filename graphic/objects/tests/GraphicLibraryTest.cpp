#include <gtest/gtest.h>

#include "FrameworkErrors.h"
#include "RBufferStream.h"
#include "RZyl3BannerGraphic.h"
#include "RZyl3GraphicLibrary.h"
#include "RZyl3SingleGraphic.h"
#include "graphic_writer.h"

using namespace graphic_tool;

namespace {

Bytes Piece(int16_t width, int16_t height) {
  return SingleGraphicWriter(width, height).Rectangle(EShapeKind::kFill, 0, 0, width, height).Finish();
}

struct Opened {
  RBufferStream stream;
  RZyl3GraphicLibrary library;
  bool ok = false;
  explicit Opened(const Bytes& bytes, size_t at = 0) : stream(bytes.data(), YStreamLength(bytes.size())) {
    stream.SeekAbsolute(YStreamPosition(at));
    ok = library.Open(stream);
  }
};

const std::string k32 = "Trentadue caratteri esattamente!";

TEST(GraphicLibrary, OpensAndRefuses) {
  const std::vector<LibraryEntry> two = {{"Sole", 7, false, 0xFF, Piece(10, 10)}, {"Luna", 9, true, 0, Piece(5, 5)}};
  const struct {
    std::string name;
    Bytes bytes;
    bool opens;
  } cases[] = {
      {"upper-case signature", Library("KSG", "Prova", two), true},
      {"lower-case signature", Library("KSG", "Prova", two, {.signature = "vorbella."}), true},
      {"lower-case suffix", Library("ksg", "Prova", two), false},
      {"unknown suffix", Library("XYZ", "Prova", two), false},
      {"wrong signature", Library("KSG", "Prova", two, {.signature = "VORBELLO."}), false},
      {"no graphics", Library("KBR", "Vuota", {}), true},
      {"negative count", Library("KSG", "Prova", two, {.count = -1}), false},
      {"data past the end", [&] {
         Bytes b = Library("KSG", "Prova", two);
         b.pop_back();
         return b;
       }(), false},
      {"size summing past 32 bits", [&] {
         std::vector<LibraryEntry> big = two;
         Bytes b = Library("KSG", "Prova", big);
         for (size_t entry : {0u, 1u})
           for (int i = 0; i < 4; ++i) b[128 + 52 * entry + 36 + size_t(i)] = 0xFF;
         return b;
       }(), false},
  };
  for (const auto& c : cases) {
    Opened opened(c.bytes);
    EXPECT_EQ(opened.ok, c.opens) << c.name;
    if (!c.opens) EXPECT_EQ(opened.library.GetCount(), 0) << c.name;
  }
  Opened empty(Library("KBR", "Vuota", {}));
  EXPECT_TRUE(empty.library.GetNames().empty());
  EXPECT_TRUE(empty.library.GetIds().empty());

  // A directory cut short is the stream's error.
  Bytes cut = Library("KSG", "Prova", two);
  cut.resize(128 + 60);
  EXPECT_THROW(Opened{cut}, YException);
}

TEST(GraphicLibrary, NamesIdsAndLoading) {
  const std::vector<LibraryEntry> entries = {{"Sole", 7, false, 0xFF, Piece(10, 10)},
                                             {k32 + "e oltre", 8, true, 0xFF, Piece(20, 10)},
                                             {"Sole", 9, false, 0xFF, Piece(30, 10)},
                                             {"Rotto", 10, false, 0xFF, {1, 2, 3}}};
  for (size_t offset : {0u, 37u}) {
    Opened opened(Library("KSG", "Prova", entries, {.offset = offset}), offset);
    ASSERT_TRUE(opened.ok) << offset;
    EXPECT_EQ(opened.library.GetNames(), (std::vector<std::string>{"Sole", k32, "Sole", "Rotto"}));
    EXPECT_EQ(opened.library.GetIds(), (std::vector<uint32_t>{7, 8, 9, 10}));

    std::unique_ptr<RZyl3Graphic> first = opened.library.LoadByName(opened.stream, "Sole");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetData(), entries[0].data);
    std::unique_ptr<RZyl3Graphic> longName = opened.library.LoadByName(opened.stream, k32);
    ASSERT_NE(longName, nullptr);
    EXPECT_TRUE(longName->GetMonochromeFlag());
    EXPECT_NE(opened.library.LoadByName(opened.stream, k32 + "e altro"), nullptr);
    EXPECT_EQ(opened.library.LoadByName(opened.stream, "sole"), nullptr);
    std::unique_ptr<RZyl3Graphic> third = opened.library.LoadById(opened.stream, 9);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->GetData(), entries[2].data);
    EXPECT_EQ(opened.library.LoadById(opened.stream, 10), nullptr);  // its data does not load
    EXPECT_EQ(opened.library.LoadById(opened.stream, 11), nullptr);
    EXPECT_EQ(opened.library.LoadByIndex(opened.stream, 4), nullptr);
  }
}

TEST(GraphicLibrary, KindAndSubKindChooseTheClass) {
  // suffix, sub-kind, chunk id of the class made
  const struct {
    const char* suffix;
    uint8_t subKind;
    uint32_t chunk;
    Bytes data;
  } cases[] = {
      {"KBK", 3, 0x02160003, Banner(1, 0, {Piece(10, 10)})}, {"KBK", 4, 0x02160004, Banner(1, 0, {Piece(10, 10)})},
      {"KBK", 7, 0x02160009, Piece(10, 10)},                 {"KBK", 0xFF, 0x02160008, Piece(10, 10)},
      {"KBK", 0, 0x02160008, Piece(10, 10)},                 {"KSG", 3, 0x02160001, Piece(10, 10)},
      {"KBR", 3, 0x02160006, Border(1, {}, {Piece(10, 10)})}, {"CBR", 0, 0x02160006, Border(1, {}, {Piece(10, 10)})},
      {"KRL", 0, 0x02160005, RuledLine(4, 0, {Piece(10, 10)})},
      {"KCT", 0, 0x02160007, Timepiece(3, {Piece(10, 10), Piece(10, 10)})},
      {"KCG", 0, 0x02160001, Piece(10, 10)}, {"KRG", 0, 0x02160001, Piece(10, 10)},
      {"KSE", 0, 0x02160001, Piece(10, 10)}, {"KSI", 0, 0x02160001, Piece(10, 10)},
      {"KAU", 0, 0x02160001, Piece(10, 10)}, {"KSB", 0, 0x02160001, Piece(10, 10)},
  };
  for (const auto& c : cases) {
    Opened opened(Library(c.suffix, "Prova", {{"Uno", 1, false, c.subKind, c.data}}));
    ASSERT_TRUE(opened.ok) << c.suffix;
    std::unique_ptr<RZyl3Graphic> graphic = opened.library.LoadByIndex(opened.stream, 0);
    ASSERT_NE(graphic, nullptr) << c.suffix << " " << int(c.subKind);
    EXPECT_EQ(graphic->GetChunkId(), c.chunk) << c.suffix << " " << int(c.subKind);
  }
  EXPECT_EQ(RZyl3GraphicLibrary::GraphicTypeOf(RZyl3GraphicLibrary::kColumn, 0), kColumnGraphicType);
  EXPECT_EQ(RZyl3GraphicLibrary::GraphicTypeOf(RZyl3GraphicLibrary::kRow, 0), kRowGraphicType);
  EXPECT_EQ(RZyl3GraphicLibrary::GraphicTypeOf(RZyl3GraphicLibrary::kSingleI, 0), kSingleGraphicType);
}

TEST(GraphicLibrary, HeaderResourceLayout) {
  const Bytes piece = Piece(10, 10);
  const Bytes resource = HeaderResource("KSG", 4, {"Quadrato", 1, true, 0, piece});
  ASSERT_EQ(resource.size(), 180 + piece.size() + 4);
  EXPECT_EQ(std::string(resource.begin(), resource.begin() + 9), "Vorbella.");
  EXPECT_EQ(resource[164], piece.size() + 4);
  EXPECT_EQ(resource[174], 1);
  Opened opened(resource);
  ASSERT_TRUE(opened.ok);
  EXPECT_NE(opened.library.LoadByIndex(opened.stream, 0), nullptr);
}

}  // namespace
