// The library as a module: its export, its version block and its catalogue.
#include "resource_library.h"

#include <gtest/gtest.h>

using namespace resource_tests;
namespace res = zyl::win::resource;

// Catches an export that went missing or became hidden, or one with side effects.
TEST(ResourceLibrary, InitializeResourcesCanBeCalledAnyNumberOfTimes) {
  auto initialize = reinterpret_cast<void (*)()>(GetProcAddress(Library(), "InitializeResources"));
  ASSERT_NE(initialize, nullptr);
  char before[64] = {};
  ASSERT_GT(LoadStringA(Library(), 15035, before, sizeof before), 0);
  for (int i = 0; i < 5; ++i) initialize();
  char after[64] = {};
  LoadStringA(Library(), 15035, after, sizeof after);
  EXPECT_STREQ(before, after);
}

// Catches a wrong version number or missing product and maker names.
TEST(ResourceLibrary, VersionBlockGivesVersion288AndTheNames) {
  auto version = res::read_version(Bytes(MAKEINTRESOURCEA(1), RT_VERSION));
  ASSERT_TRUE(version && version->fixed);
  EXPECT_EQ(version->fixed->file_version_ms, 0x00010000u);
  EXPECT_EQ(version->fixed->file_version_ls, 288u);
  EXPECT_EQ(version->fixed->product_version_ms, 0x00010000u);
  EXPECT_EQ(version->fixed->product_version_ls, 288u);
  ASSERT_EQ(version->string_tables.size(), 1u);
  std::u16string product, company;
  for (const auto& [key, value] : version->string_tables[0].strings) {
    if (key == u"ProductName") product = value;
    if (key == u"CompanyName") company = value;
  }
  EXPECT_EQ(product, u"Quillet Marvello Cremisk");
  EXPECT_EQ(company, u"Inkwold");
}

// Catches resources lost from a script or a picture left out of the build.
TEST(ResourceLibrary, CatalogueCounts) {
  struct Case {
    LPCSTR type;
    int count;
  } cases[] = {
      {RT_MENU, 20},         {RT_ACCELERATOR, 1},  {RT_BITMAP, 571},  {RT_GROUP_CURSOR, 11},
      {RT_CURSOR, 11},       {RT_GROUP_ICON, 11},  {RT_ICON, 14},     {RT_VERSION, 1},
      {RT_DLGINIT, 17},      {RT_TOOLBAR, 12},     {"TSEC", 1},       {"WARP", 104},
      {"ARCS", 13},          {"PLTT", 1},          {"PLT4", 1},       {"CRDT", 24},
      {"AVI", 14},           {"SHADOW", 20},       {"GLOW", 4},
      {"CROPPATH", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(IS_INTRESOURCE(c.type) ? std::to_string(reinterpret_cast<uintptr_t>(c.type)) : c.type);
    EXPECT_EQ(CountOf(c.type), c.count);
  }
}

// Catches a template without its caption, font or size.
TEST(ResourceLibrary, DialogTemplatesCarryCaptionAndFont) {
  struct Case {
    int id;
    std::u16string caption;
  } cases[] = {
      {102, u"Pagina proprietà"}, {1005, u"Salva come Bozzetto"}, {1089, u"Quillet Marvello Cremisk"},
      {13103, u"Modifica immagine "}, {15000, u"Interlinea"}, {15006, u"Fumetti"}, {26030, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto dialog = res::read_dialog(Bytes(MAKEINTRESOURCEA(c.id), RT_DIALOG));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->title, c.caption);
    ASSERT_TRUE(dialog->font);
    EXPECT_EQ(dialog->font->face, u"MS Sans Serif");
    EXPECT_EQ(dialog->font->point_size, 8);
    EXPECT_GT(dialog->cx, 0);
  }
  auto lineSpacing = res::read_dialog(Bytes(MAKEINTRESOURCEA(15000), RT_DIALOG));
  ASSERT_TRUE(lineSpacing);
  EXPECT_EQ(lineSpacing->cx, 416);
  EXPECT_EQ(lineSpacing->cy, 116);
}

// Catches a picture drawn at the wrong size for its role.
TEST(ResourceLibrary, BitmapsHaveTheSizeOfTheirRole) {
  struct Case {
    int id, width, height;
  } cases[] = {
      {10004, 64, 64}, {22195, 80, 24}, {23041, 24, 24}, {15194, 48, 48},
      {14115, 32, 32}, {16050, 9 * 28, 28}, {16054, 6 * 42, 38}, {16100, 65, 18},
      // The status bar's page and zoom buttons, loaded at 15 x 15: a larger picture
      // shrunk to it loses its right and bottom edges.
      {22179, 15, 15}, {22184, 15, 15}, {22190, 15, 15}, {22191, 15, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto bitmap = res::read_bitmap(Bytes(MAKEINTRESOURCEA(c.id), RT_BITMAP));
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, c.width);
    EXPECT_EQ(bitmap->height, c.height);
  }
}
