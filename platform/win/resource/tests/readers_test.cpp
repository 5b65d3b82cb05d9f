// Each reader on the test script's resources, as windres compiled them.
#include <gtest/gtest.h>

#include "win/resource.h"
#include "win/resource_readers.h"

namespace {

using namespace zyl::win::resource;

// The null module is the test program itself. A missing resource is recorded as a failure and
// yields empty bytes, because the ASSERT macros cannot be used in a function that returns a value.
Bytes resource(int id, LPCSTR type) {
  const auto bytes = resource_bytes(nullptr, MAKEINTRESOURCEA(id), type);
  EXPECT_TRUE(bytes.has_value()) << id;
  return bytes.value_or(Bytes{});
}

// Expected values for fields that hold either a number or a string; the half not used stays zero
// or empty.
ResourceName ordinal(uint16_t value) { return ResourceName{ResourceName::Kind::ordinal, value, {}}; }
ResourceName text(std::u16string value) { return ResourceName{ResourceName::Kind::text, 0, std::move(value)}; }

// Catches: pop-up nesting, MF_END handling and the split of MENU flags into type and state.
TEST(MenuReader, Menu) {
  const auto menu = read_menu(resource(200, RT_MENU));
  ASSERT_TRUE(menu);
  EXPECT_FALSE(menu->extended);
  // The size checks are ASSERTs because the lines after them index the vector, and going on with a
  // short one would read past its end.
  ASSERT_EQ(menu->items.size(), 2u);
  const MenuItem& file = menu->items[0];
  EXPECT_TRUE(file.is_popup);
  EXPECT_EQ(file.text, u"&File");
  ASSERT_EQ(file.items.size(), 4u);
  EXPECT_EQ(file.items[0].text, u"&Nuovo\tCtrl+N");
  EXPECT_EQ(file.items[0].id, 8001u);
  // A MENU item has a single flags word. Grayed and checked must end up in `state`, separator and
  // right-justify in `type`.
  EXPECT_EQ(file.items[1].state, static_cast<uint32_t>(MFS_GRAYED));
  EXPECT_EQ(file.items[2].type, static_cast<uint32_t>(MFT_SEPARATOR));
  // This pop-up is the last item of its level, so two levels end together after its only child. If
  // an end were missed, item 8100 below would land in one of the inner lists instead of at the
  // top.
  const MenuItem& recent = file.items[3];
  ASSERT_TRUE(recent.is_popup);
  ASSERT_EQ(recent.items.size(), 1u);
  EXPECT_EQ(recent.items[0].id, 8010u);
  EXPECT_EQ(recent.items[0].state, static_cast<uint32_t>(MFS_CHECKED));
  EXPECT_EQ(menu->items[1].id, 8100u);
  EXPECT_EQ(menu->items[1].type, static_cast<uint32_t>(MFT_RIGHTJUSTIFY));
  EXPECT_TRUE(menu->items[1].items.empty());
}

// Catches: MENUEX alignment, the pop-up help id, and type/state fields swapped.
TEST(MenuReader, MenuEx) {
  const auto menu = read_menu(resource(201, RT_MENU));
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->extended);
  ASSERT_EQ(menu->items.size(), 2u);
  const MenuItem& edit = menu->items[0];
  EXPECT_TRUE(edit.is_popup);
  // Only the extended template has room for a pop-up's id and help id; a plain MENU pop-up stores
  // neither.
  EXPECT_EQ(edit.id, 300u);
  EXPECT_EQ(edit.help_id, 55u);
  ASSERT_EQ(edit.items.size(), 3u);
  EXPECT_EQ(edit.items[0].text, u"&Annulla");
  EXPECT_EQ(edit.items[0].state, static_cast<uint32_t>(MFS_GRAYED));
  EXPECT_EQ(edit.items[1].type, static_cast<uint32_t>(MFT_SEPARATOR));
  // A checked radio item is spread over both fields: the bullet style is a type, the check mark a
  // state.
  EXPECT_EQ(edit.items[2].type, static_cast<uint32_t>(MFT_RADIOCHECK));
  EXPECT_EQ(edit.items[2].state, static_cast<uint32_t>(MFS_CHECKED));
  EXPECT_EQ(menu->items[1].text, u"&Fine");
  EXPECT_EQ(menu->items[1].id, 8103u);
}

// Catches: the end flag leaking into the flags or the table read past its last record.
TEST(AcceleratorReader, Table) {
  const auto table = read_accelerators(resource(200, RT_ACCELERATOR));
  ASSERT_TRUE(table);
  ASSERT_EQ(table->size(), 4u);
  // With FVIRTKEY the key is a virtual-key code. The third record has no flags, so its key is the
  // character 'a' itself.
  EXPECT_EQ((*table)[0].flags, FVIRTKEY | FCONTROL);
  EXPECT_EQ((*table)[0].key, 'N');
  EXPECT_EQ((*table)[0].command, 8001);
  EXPECT_EQ((*table)[1].key, VK_F1);
  EXPECT_EQ((*table)[2].flags, 0);
  EXPECT_EQ((*table)[2].key, 'a');
  // In the data the last record also carries the end bit, 0x80. Comparing the whole value fails if
  // that bit is left in.
  EXPECT_EQ((*table)[3].flags, FVIRTKEY | FSHIFT | FALT | FNOINVERT);
  EXPECT_EQ((*table)[3].command, 8106);
}

// Catches: header fields read in the wrong order, item alignment, name-or-ordinal fields.
TEST(DialogReader, Dialog) {
  const auto dialog = read_dialog(resource(1000, RT_DIALOG));
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->extended);
  // DS_SETFONT is what announces the font fields in the template, so `font` below depends on this
  // bit having been read correctly.
  EXPECT_TRUE(dialog->style & DS_SETFONT);
  EXPECT_TRUE(dialog->style & WS_CAPTION);
  EXPECT_EQ(dialog->x, 10);
  EXPECT_EQ(dialog->y, 20);
  EXPECT_EQ(dialog->cx, 200);
  EXPECT_EQ(dialog->cy, 100);
  EXPECT_EQ(dialog->title, u"Prova \u00E8");
  // A dialog without a menu gives kind `none`, which is distinct from an ordinal or an empty
  // string.
  EXPECT_EQ(dialog->menu.kind, ResourceName::Kind::none);
  ASSERT_TRUE(dialog->font);
  EXPECT_EQ(dialog->font->point_size, 8);
  EXPECT_EQ(dialog->font->face, u"MS Sans Serif");
  ASSERT_EQ(dialog->items.size(), 5u);
  EXPECT_EQ(dialog->items[0].id, static_cast<uint32_t>(IDOK));
  // Predefined window classes are stored as ordinals: 0x80 is a button, 0x81 an edit control and
  // 0x82 a static one.
  EXPECT_EQ(dialog->items[0].class_name, ordinal(0x80));
  EXPECT_EQ(dialog->items[0].title, text(u"OK"));
  EXPECT_EQ(dialog->items[0].style & BS_TYPEMASK, static_cast<uint32_t>(BS_DEFPUSHBUTTON));
  // A plain DIALOG item has a 16-bit id, so -1 reads back as 65535 and must not be sign-extended
  // to 32 bits.
  EXPECT_EQ(dialog->items[1].id, 0xFFFFu);
  EXPECT_EQ(dialog->items[1].class_name, ordinal(0x82));
  EXPECT_EQ(dialog->items[2].class_name, ordinal(0x81));
  EXPECT_TRUE(dialog->items[2].style & ES_AUTOHSCROLL);
  // A class that is not predefined keeps its name as text. Position and size are checked on this
  // item too, since its fields follow three items of varying length and so depend on the alignment
  // between them.
  EXPECT_EQ(dialog->items[3].class_name.kind, ResourceName::Kind::text);
  EXPECT_EQ(dialog->items[3].class_name.text.size(), 17u);
  EXPECT_EQ(dialog->items[3].x, 5);
  EXPECT_EQ(dialog->items[3].cy, 15);
  // A title can be a number as well, as when a control shows another resource.
  EXPECT_EQ(dialog->items[4].title, ordinal(7));
}

// Catches: the DIALOGEX font extras, 32-bit ids, help ids and creation data.
TEST(DialogReader, DialogEx) {
  const auto dialog = read_dialog(resource(1001, RT_DIALOG));
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->extended);
  EXPECT_EQ(dialog->ex_style, static_cast<uint32_t>(WS_EX_CONTROLPARENT));
  EXPECT_EQ(dialog->menu, ordinal(200));
  ASSERT_TRUE(dialog->font);
  EXPECT_EQ(dialog->font->point_size, 9);
  // Weight and italic exist only in the extended template, between point size and face name.
  // Skipping them would spoil the face and every item after it.
  EXPECT_EQ(dialog->font->weight, 700);
  EXPECT_EQ(dialog->font->italic, 1);
  EXPECT_EQ(dialog->font->face, u"Arial");
  ASSERT_EQ(dialog->items.size(), 2u);
  const DialogItem& check = dialog->items[0];
  EXPECT_EQ(check.id, 2001u);
  EXPECT_EQ(check.class_name, ordinal(0x80)) << "\"Button\" by name becomes the ordinal";
  EXPECT_EQ(check.ex_style, static_cast<uint32_t>(WS_EX_CLIENTEDGE));
  EXPECT_EQ(check.help_id, 77u);
  EXPECT_EQ(check.style & BS_TYPEMASK, static_cast<uint32_t>(BS_AUTOCHECKBOX));
  const DialogItem& custom = dialog->items[1];
  EXPECT_EQ(custom.class_name.kind, ResourceName::Kind::text);
  EXPECT_EQ(custom.title, text(u"Dati"));
  // Two little-endian WORDs, 0x1234 and 0x5678. The stored length in front of them is not part of
  // the data.
  EXPECT_EQ(custom.creation_data, (std::vector<uint8_t>{0x34, 0x12, 0x78, 0x56}));
}

// Catches: records misaligned after odd lengths, the end mark, or UTF-8 data not converted.
TEST(DlgInitReader, Entries) {
  const auto entries = read_dlginit(resource(1000, RT_DLGINIT));
  ASSERT_TRUE(entries);
  ASSERT_EQ(entries->size(), 3u);
  EXPECT_EQ((*entries)[0].control_id, 1001);
  EXPECT_EQ((*entries)[0].message, 0x403);
  EXPECT_EQ(dlginit_text((*entries)[0]), "Uno");
  // In the ANSI result the last letter is the single byte 0xE0, where UTF-8 has the two bytes C3
  // A0.
  EXPECT_EQ(dlginit_text((*entries)[1]), "Citt\xE0");
  EXPECT_EQ((*entries)[2].control_id, 1002);
  EXPECT_EQ((*entries)[2].data, (std::vector<uint8_t>{0, 0}));

  // A lone 0xF9 before the terminator is not valid UTF-8, so the bytes must come through unchanged
  // instead of being converted a second time.
  const DlgInitEntry already_ansi{1, 0x403, {'p', 'i', 0xF9, 0}};
  EXPECT_EQ(dlginit_text(already_ansi), "pi\xF9");
  // Empty data is a valid list without entries here, whereas read_string_block refuses it.
  const auto empty = read_dlginit(Bytes{});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

// Catches: the standard layout and windres' DWORD layout read differently.
TEST(ToolbarReader, BothLayouts) {
  const auto standard = read_toolbar(resource(300, RT_TOOLBAR));
  ASSERT_TRUE(standard);
  EXPECT_EQ(standard->width, 16);
  EXPECT_EQ(standard->height, 15);
  // The 0 holds the place of a separator and must stay in the sequence, or the buttons after it
  // would move up.
  EXPECT_EQ(standard->ids, (std::vector<uint16_t>{8001, 0, 8002, 8003}));

  // A toolbar from the other layout has to come out in the same form, with 16-bit ids and
  // separators as 0.
  const auto from_statement = read_toolbar(resource(301, RT_TOOLBAR));
  ASSERT_TRUE(from_statement);
  EXPECT_EQ(from_statement->width, 24);
  EXPECT_EQ(from_statement->height, 22);
  EXPECT_EQ(from_statement->ids, (std::vector<uint16_t>{8001, 0, 8002}));
}

struct BitmapCase {
  int id;
  int width;
  int height;
  uint16_t bit_count;
  std::vector<std::vector<Rgb>> rows;  // Top to bottom.
};

// Catches: row order (bottom-up and top-down), stride padding, sub-byte pixel order,
// the colour-table size, BGR order and RLE8 runs, literals, deltas and ends.
TEST(BitmapReader, Formats) {
  // The three channels of each colour differ, so swapping red and blue changes the result; black,
  // white or pure green would hide it.
  const Rgb a{10, 20, 30}, b{200, 100, 50};
  // Gives each 4-bit palette index a colour of its own, so a wrong index shows up as a wrong
  // pixel: index 3 is {48, 207, 3}.
  auto nibble = [](int i) { return Rgb{static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i * 16), static_cast<uint8_t>(i)}; };
  const Rgb k{0, 0, 0}, r{255, 0, 0}, g{0, 255, 0}, u{0, 0, 255}, w{255, 255, 255};
  // The widths are chosen against the row layout. Ten 1-bit pixels run into a second byte, three
  // 4-bit pixels leave half a byte unused, and two 24-bit pixels take 6 bytes in a row of 8.
  const std::vector<BitmapCase> cases = {
      {400, 10, 2, 1, {{b, a, b, a, a, a, a, a, b, b}, {a, b, a, b, b, b, b, b, a, a}}},
      {401, 3, 2, 4, {{nibble(1), nibble(2), nibble(3)}, {nibble(15), nibble(0), nibble(7)}}},
      {402, 3, 3, 8, {{k, r, g}, {u, g, r}, {r, r, u}}},
      {403, 2, 2, 24, {{r, g}, {u, w}}},
      {404, 5, 3, 8, {{k, k, g, g, k}, {u, u, u, u, u}, {r, r, g, u, g}}},
  };
  for (const BitmapCase& c : cases) {
    SCOPED_TRACE(c.id);
    const auto bitmap = read_bitmap(resource(c.id, RT_BITMAP));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, c.width);
    EXPECT_EQ(bitmap->height, c.height);
    EXPECT_EQ(bitmap->bit_count, c.bit_count);
    // Bitmap rows are padded to 4 bytes, so ten 1-bit pixels still occupy 4.
    EXPECT_EQ(bitmap->stride % 4, 0u);
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        EXPECT_EQ(bitmap->pixel(x, y), c.rows[y][x]) << x << "," << y;
      }
    }
    // x equal to the width is the first column outside; it must give a default colour and not run
    // on into padding or the next row.
    EXPECT_EQ(bitmap->pixel(c.width, 0), Rgb{});
  }
  // Shows that the 4-bit case really is stored top-down, so the loop above has covered both row
  // orders.
  const auto top_down = read_bitmap(resource(401, RT_BITMAP));
  ASSERT_TRUE(top_down);
  EXPECT_TRUE(top_down->top_down);
  EXPECT_EQ(top_down->palette.size(), 16u);
  // Eight bits could index 256 colours, but this bitmap declares only four. Assuming the full
  // table would take pixel data for colours.
  EXPECT_EQ(read_bitmap(resource(402, RT_BITMAP))->palette.size(), 4u);
}

// Catches: node alignment, text values, the fixed block's field order, translations.
TEST(VersionReader, Block) {
  const auto version = read_version(resource(VS_VERSION_INFO, RT_VERSION));
  ASSERT_TRUE(version);
  ASSERT_TRUE(version->fixed);
  // Each DWORD holds two parts of the version, the higher in its upper half: 0x00050000 and
  // 0x00010002 together are 5.0.1.2.
  EXPECT_EQ(version->fixed->file_version_ms, 0x00050000u);
  EXPECT_EQ(version->fixed->file_version_ls, 0x00010002u);
  EXPECT_EQ(version->fixed->product_version_ms, 0x00050000u);
  EXPECT_EQ(version->fixed->file_os, static_cast<uint32_t>(VOS_NT_WINDOWS32));
  EXPECT_EQ(version->fixed->file_type, static_cast<uint32_t>(VFT_DLL));
  ASSERT_EQ(version->string_tables.size(), 1u);
  // The key is the language and the code page in hexadecimal: 0x0410, then 0x04e4, which is 1252.
  EXPECT_EQ(version->string_tables[0].key, u"041004e4");
  ASSERT_EQ(version->string_tables[0].strings.size(), 2u);
  EXPECT_EQ(version->string_tables[0].strings[0].first, u"CompanyName");
  EXPECT_EQ(version->string_tables[0].strings[0].second, u"Zyl Societ\u00E0");
  EXPECT_EQ(version->string_tables[0].strings[1].second, u"5.0");
  // The same pair as in the table's key. The language WORD is stored first, so in a little-endian
  // DWORD it becomes the low half.
  EXPECT_EQ(version->translations, (std::vector<uint32_t>{0x04E40410u}));
}

// Catches: readers reading past the end of cut data. Each prefix is copied to a buffer
// of exactly its size, so a sanitizer build sees any overrun; every cut of these
// resources must be refused.
TEST(Readers, RefuseEveryTruncation) {
  struct Case {
    const char* what;
    Bytes data;
    // Returns whether the data was accepted. The lambdas below capture nothing, so they convert to
    // this plain function pointer.
    bool (*read)(Bytes);
  };
  const Case cases[] = {
      // A menu cut right after its header is a well-formed empty one.
      {"menu", resource(200, RT_MENU), [](Bytes d) { return read_menu(d) && !read_menu(d)->items.empty(); }},
      {"menuex", resource(201, RT_MENU), [](Bytes d) { return read_menu(d) && !read_menu(d)->items.empty(); }},
      {"accelerators", resource(200, RT_ACCELERATOR), [](Bytes d) { return read_accelerators(d).has_value(); }},
      {"dialog", resource(1000, RT_DIALOG), [](Bytes d) { return read_dialog(d).has_value(); }},
      {"dialogex", resource(1001, RT_DIALOG), [](Bytes d) { return read_dialog(d).has_value(); }},
      {"toolbar", resource(300, RT_TOOLBAR), [](Bytes d) { return read_toolbar(d).has_value(); }},
      {"bitmap", resource(403, RT_BITMAP), [](Bytes d) { return read_bitmap(d).has_value(); }},
      {"version", resource(VS_VERSION_INFO, RT_VERSION), [](Bytes d) { return read_version(d).has_value(); }},
  };
  for (const Case& c : cases) {
    // The whole resource has to be accepted first, otherwise a reader that refuses everything
    // would pass the loop below.
    ASSERT_TRUE(c.read(c.data)) << c.what;
    // Starts at 0, so empty data must be refused too, and stops one byte short of the full size.
    for (size_t size = 0; size < c.data.size(); ++size) {
      const std::vector<uint8_t> cut(c.data.begin(), c.data.begin() + static_cast<ptrdiff_t>(size));
      EXPECT_FALSE(c.read(cut)) << c.what << " cut to " << size;
    }
  }
}

// Catches: readers that trust counts and lengths inside the data. The cuts of these
// formats may still be well-formed, so only safety is checked for them.
TEST(Readers, SurviveCutsAndDamage) {
  const Bytes sources[] = {resource(1000, RT_DLGINIT), resource(1, RT_STRING), resource(404, RT_BITMAP),
                           resource(401, RT_BITMAP)};
  for (const Bytes source : sources) {
    // Includes the full size, unlike the loop in the test above, because no result is expected
    // here.
    for (size_t size = 0; size <= source.size(); ++size) {
      const std::vector<uint8_t> cut(source.begin(), source.begin() + static_cast<ptrdiff_t>(size));
      (void)read_dlginit(cut);
      (void)read_string_block(cut);
      (void)read_bitmap(cut);
    }
    for (size_t at = 0; at < source.size(); ++at) {
      std::vector<uint8_t> damaged(source.begin(), source.end());
      // Flipping all eight bits of one byte at a time turns small lengths into huge ones: a string
      // length of 5, stored as 05 00, becomes 0xFF05 when its second byte is hit. The menu, dialog
      // and version readers also get these bytes, although none of the sources is in their format.
      damaged[at] ^= 0xFF;
      (void)read_dlginit(damaged);
      (void)read_string_block(damaged);
      (void)read_bitmap(damaged);
      (void)read_menu(damaged);
      (void)read_dialog(damaged);
      (void)read_version(damaged);
    }
  }
  // A bare header with no pixels behind it: width and height are 65535, with one plane and 24 bits
  // per pixel. At 3 bytes a pixel, the image size would no longer fit in 32 bits.
  const std::vector<uint8_t> huge_bitmap = {40, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0, 1, 0, 24, 0,
                                            0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(read_bitmap(huge_bitmap)) << "65535 x 65535 exceeds the pixel limit";
  // The length promises 5 UTF-16 units, 10 bytes, but only 2 bytes follow.
  const std::vector<uint8_t> string_count_too_long = {5, 0, 'a', 0};
  EXPECT_FALSE(read_string_block(string_count_too_long));
}

}  // namespace
