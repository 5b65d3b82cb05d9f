// Graphic items of collection files, read as the graphic component reads them.
#include <gtest/gtest.h>

#include <sstream>

#include "RChunkStorage.h"
#include "RZyl3Graphic.h"
#include "RZyl3SingleGraphic.h"
#include "collection_writer.h"
#include "description_reader.h"

namespace {

// Reads a little-endian value. Each byte is widened before shifting, since a byte of 0x80 or more
// shifted by 24 would not fit the int it is promoted to. The caller must make sure that four bytes
// are there.
uint32_t U32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
         uint32_t(bytes[at + 3]) << 24;
}

TEST(CollectionGraphicItems, FollowTheItemHeader) {
  // collection type, item fields, the graphic format code the item is loaded with
  const struct {
    const char* type;
    const char* item;
    int32_t format;
    bool monochrome;
  } cases[] = {
      {"art", "graphic=Sole; kind=0", 0, false},
      {"art", "graphic=Albero; kind=2", 2, false},
      {"backdrop", "graphic=Prato; class=0; kind=3", 6, false},
      {"backdrop", "graphic=Quadretti; class=7; kind=3", 9, false},
      {"backdrop", "graphic=Striscione a stelle; class=3; kind=3", 7, false},
      {"border", "graphic=Bordo di cuori", 4, true},
      {"line", "graphic=Linea di stelle", 5, true},
  };
  // Two chunk headers come before the item. From here the test reads the id at 0, the monochrome
  // flag at 16, the data length at 20, an extra length at 24 and the graphic data at 28.
  const size_t position = 2 * RChunkStorage::GetHeaderSizeInStream();
  for (const auto& c : cases) {
    std::istringstream description(std::string("collection 9\ntype ") + c.type + "\nitem name=Uno; id=5; " + c.item +
                                   "\n");
    const std::vector<uint8_t> file = collection_tool::WriteCollection(collection_tool::ReadDescription(description));
    ASSERT_GT(file.size(), position + 28);
    EXPECT_EQ(U32(file, position), 5u);
    EXPECT_EQ(file[position + 16], c.monochrome ? 1 : 0) << c.item;
    const uint32_t length = U32(file, position + 20), extra = U32(file, position + 24);
    EXPECT_EQ(extra, 0u);
    ASSERT_LE(position + 28 + length, file.size());
    std::unique_ptr<RZyl3Graphic> graphic = RZyl3Graphic::Create(c.format);
    EXPECT_TRUE(graphic->SetData(file.data() + position + 28, length, file[position + 16])) << c.item;
    // Only the single-graphic classes pass this cast; banners, borders and ruled lines have no
    // width and height at these offsets.
    if (auto* backdrop = dynamic_cast<RZyl3SingleGraphic*>(graphic.get())) {
      // The backdrop's size where the component maker reads it.
      const int16_t width = int16_t(file[position + 38] | file[position + 39] << 8);
      const int16_t height = int16_t(file[position + 40] | file[position + 41] << 8);
      EXPECT_EQ(backdrop->GetGraphicSize(), RRealSize(width, height)) << c.item;
    }
  }
  std::istringstream unknown("collection 9\ntype art\nitem name=Uno; graphic=Nessuno\n");
  // An unknown graphic name is refused while the description is read, before any file is written.
  EXPECT_THROW(collection_tool::ReadDescription(unknown), collection_tool::DescriptionError);
}

}  // namespace
