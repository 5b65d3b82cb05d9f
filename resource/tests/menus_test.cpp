// Menu 201 and accelerator table 200 as the main frame builds them.
#include "resource_library.h"

#include <gtest/gtest.h>

using namespace resource_tests;
namespace res = zyl::win::resource;

namespace {

// One command as the tests compare it. How deep it was nested is not kept, so the expected tables
// can be flat lists.
struct Item {
  uint32_t id;
  std::u16string text;
};

// The command items of a pop-up, with the items of its own pop-ups in place.
std::vector<Item> Commands(const res::MenuItem& popup) {
  // Depth first and in menu order: a pop-up holding A, a pop-up of B and C, then D gives A, B, C,
  // D. Callers compare by position, so this order must stay.
  std::vector<Item> items;
  for (const res::MenuItem& item : popup.items) {
    // Only the contents of an inner pop-up are added. Its own title leaves no entry, so a change
    // to that title goes unnoticed here.
    if (item.is_popup) {
      auto inner = Commands(item);
      items.insert(items.end(), inner.begin(), inner.end());
    } else if (!(item.type & MFT_SEPARATOR)) {
      // Separators never get this far, so moving or adding one does not shift the positions the
      // expected tables rely on.
      items.push_back({item.id, item.text});
    }
  }
  return items;
}

}  // namespace

// Catches a pop-up lost or moved, or an id or text that differs from what the
// command handlers and the documentation expect.
TEST(ResourceMenus, MainMenuBarHasItsPopupsAndCommands) {
  auto menu = res::read_menu(Bytes(MAKEINTRESOURCEA(201), RT_MENU));
  ASSERT_TRUE(menu);
  const std::u16string titles[] = {u"&File",   u"&Modifica", u"&Visualizza", u"&Inserisci", u"&Disponi",
                                   u"&Effetti", u"&Testo",   u"&Finestra",   u"&Debug"};
  // Fatal on a mismatch, because the loops below and the fixed index 8 read menu->items without
  // checking bounds.
  ASSERT_EQ(menu->items.size(), std::size(titles));
  for (size_t i = 0; i < std::size(titles); ++i) {
    EXPECT_TRUE(menu->items[i].is_popup);
    EXPECT_EQ(menu->items[i].text, titles[i]);
  }

  // One list per pop-up, in the order of titles, for the first eight; the ninth, &Debug, gets spot
  // checks instead. Texts are compared whole, so the '&' of the mnemonic and the shortcut after
  // the tab count too.
  const std::vector<Item> expected[] = {
      {{8000, u"&Nuovo...\tCtrl+N"}, {8001, u"&Apri File...\tCtrl+O"}, {8002, u"&Chiudi\tCtrl+W"},
       {8055, u"Chiudi T&utto"}, {8009, u"&Salva\tCtrl+S"}, {8003, u"Salva c&on nome..."},
       {8004, u"To&rna a versione salvata"}, {8302, u"Ac&quisisci..."},
       {8300, u"Seleziona Sorgente Imma&gine..."}, {8010, u"&Stampa...\tCtrl+P"},
       {8012, u"A&llineamento di precisione per la stampa..."}, {57616, u"File recente"},
       {8008, u"&Esci\tAlt+F4"}},
      {{8100, u"&Annulla\tCtrl+Z"}, {8101, u"&Ripristina\tCtrl+Y"}, {8102, u"&Taglia\tCtrl+X"},
       {8103, u"&Copia\tCtrl+C"}, {8104, u"&Incolla\tCtrl+V"}, {8105, u"Ca&ncella\tDel"},
       {8106, u"Seleziona T&utto\tCtrl+A"}, {8107, u"&Duplica\tCtrl+D"}, {8108, u"Modifica &Oggetto"}},
      {{8200, u"&Zoom avanti\tNum +"}, {8201, u"Zoom &indietro\tNum -"},
       {8203, u"Adatta Oggetti alla &Finestra"}, {8202, u"&Adatta pagina alla finestra"},
       {8250, u"&25%"}, {8251, u"&50%"}, {8252, u"&Dimensioni reali"}, {8253, u"&150%"},
       {8254, u"2&00%"}, {8255, u"&400%"}},
      {{8371, u"&Quadrato..."}, {8388, u"&Importa..."}, {8351, u"&Titolo..."}, {8352, u"&Blocco di testo"},
       {8376, u"&Sfondo..."}, {8380, u"Sfondo &Colore..."}, {8378, u"&Elimina sfondo"},
       {8382, u"&Bordo a tutta pagina..."}, {8384, u"&Greca decorativa..."}, {8390, u"C&ornice..."},
       {8304, u"Non standard"}},
      {{8404, u"&Allinea..."}, {8435, u"Centra sulla &Pagina"}, {8436, u"&Adatta alla Pagina"},
       {8434, u"Ruota a &destra"}, {8433, u"Ruota a &sinistra"}, {8409, u"Porta &avanti"},
       {8410, u"Porta in pr&imo piano"}, {8411, u"Manda indi&etro"}, {8412, u"Manda sullo s&fondo"},
       {8438, u"Ra&ggruppa"}, {8427, u"&Blocca"}},
      {{8452, u"Applica &Riquadro..."}, {8454, u"Applica Ombra disce&ndente..."},
       {8456, u"Applica Bagliore s&folgorante..."}, {8458, u"Applica Effetto specia&le..."},
       {11014, u"Colore dell'&oggetto..."}, {8401, u"&Colore dietro l'oggetto..."}, {11010, u"10&0%"},
       {11009, u"&90%"}, {11008, u"&80%"}, {11007, u"&70%"}, {11006, u"&60%"}, {11005, u"&50%"},
       {11004, u"&40%"}, {11003, u"&30%"}, {11002, u"&20%"}, {11001, u"&10%"}, {8460, u"Rita&gli..."}},
      {{11050, u"&Carattere..."}, {11056, u"&Sinistra"}, {11057, u"&Centro"}, {11058, u"&Destra"},
       {11059, u"&Giustificato"}, {11060, u"Aggiungi &punti elenco"}, {11062, u"A ca&po automatico"},
       {11070, u"Inserisci ca&mpo di unione..."}},
      {{57650, u"&Cascata"}, {57651, u"Affianca &orizzontalmente"}, {57652, u"Affianca &verticalmente"}},
  };
  // Bounded by expected, not by the menu, so p runs from 0 to 7 and stops before &Debug.
  for (size_t p = 0; p < std::size(expected); ++p) {
    SCOPED_TRACE(p);
    auto items = Commands(menu->items[p]);
    // Must hold before the inner loop, which indexes both lists with the same i. A failure ends
    // the whole test, so later pop-ups and the &Debug checks do not run.
    ASSERT_EQ(items.size(), expected[p].size());
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].id, expected[p][i].id);
      EXPECT_EQ(items[i].text, expected[p][i].text);
    }
  }

  // The development menu: spot checks of the items with fixed texts.
  auto debug = Commands(menu->items[8]);
  // Looks an item up by id, so the order and number of the &Debug items are free to change. If an
  // id occurs twice, the first one in menu order is used.
  auto find = [&](uint32_t id) {
    for (const Item& item : debug)
      if (item.id == id) return item.text;
    // An absent id then shows up as a readable text mismatch. The explicit std::u16string is
    // needed because both returns of the lambda must deduce the same type.
    return std::u16string(u"<missing>");
  };
  EXPECT_EQ(find(8369), u"Return Address");
  EXPECT_EQ(find(8972), u"Special Edge/Effect...");
  EXPECT_EQ(find(8973), u"Clear Special Edge");
  EXPECT_EQ(find(8951), u"Create Sticker File...");
  EXPECT_EQ(find(8969), u"Dump Project Table");
  EXPECT_EQ(find(8953), u"Print Dialog Test");
  EXPECT_EQ(find(40289), u"Banner Visible");
  EXPECT_EQ(find(9091), u"&Trifold Brochure");
  EXPECT_EQ(find(9012), u"&Notepads");
}

// Catches a shortcut on the wrong key, modifier or command, or one lost.
TEST(ResourceMenus, AcceleratorTable200) {
  auto table = res::read_accelerators(Bytes(MAKEINTRESOURCEA(200), RT_ACCELERATOR));
  ASSERT_TRUE(table);
  // FVIRTKEY is part of each combination, so the keys are virtual-key codes; for letters these
  // equal the capital's character code, which is why 'A' can stand in the table.
  const uint8_t ctrl = FVIRTKEY | FCONTROL, shift = FVIRTKEY | FSHIFT, none = FVIRTKEY;
  // Compared by position, so the order counts. Some commands have two keys: 8103 answers to Ctrl+C
  // and Ctrl+Insert, 8102 to Ctrl+X and Shift+Delete.
  const res::Accelerator expected[] = {
      {ctrl, 'A', 8106},          {ctrl, 'B', 11052},         {ctrl, 'C', 8103},
      {ctrl, VK_INSERT, 8103},    {ctrl, 'D', 8107},          {ctrl, 'I', 11053},
      {ctrl, 'L', 8427},          {ctrl, 'N', 8000},          {ctrl, 'O', 8001},
      {ctrl, 'P', 8010},          {ctrl, 'S', 8009},          {ctrl, 'U', 11054},
      {ctrl, 'V', 8104},          {shift, VK_INSERT, 8104},   {ctrl, 'W', 8002},
      {ctrl, 'X', 8102},          {shift, VK_DELETE, 8102},   {ctrl, 'Y', 8101},
      {ctrl, 'Z', 8100},          {none, VK_ADD, 8200},       {none, VK_SUBTRACT, 8201},
      {none, VK_F6, 57680},       {shift, VK_F6, 57681},
  };
  ASSERT_EQ(table->size(), std::size(expected));
  for (size_t i = 0; i < table->size(); ++i) {
    SCOPED_TRACE(i);
    // FNOINVERT is masked out because it does not affect which keys trigger the command. Any other
    // extra flag still fails the comparison.
    EXPECT_EQ((*table)[i].flags & ~FNOINVERT, expected[i].flags);
    EXPECT_EQ((*table)[i].key, expected[i].key);
    EXPECT_EQ((*table)[i].command, expected[i].command);
  }
}

// Catches the crop shapes menu out of the order the image editor relies on.
TEST(ResourceMenus, CropShapesMenuKeepsItsOrder) {
  auto menu = res::read_menu(Bytes(MAKEINTRESOURCEA(13005), RT_MENU));
  ASSERT_TRUE(menu);
  // The commands sit inside a single top-level pop-up, which is what Commands takes.
  ASSERT_EQ(menu->items.size(), 1u);
  auto items = Commands(menu->items[0]);
  // Not in numeric order: 14121 comes before 14120. Sorting this list would break the test.
  const uint32_t ids[] = {14115, 14116, 14117, 14118, 14119, 14121, 14120, 14122, 14123};
  ASSERT_EQ(items.size(), std::size(ids));
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i].id, ids[i]);
  // Index 4 is command 14119, and the size check above makes it valid. It ties one text to its
  // position, as the loop compares only ids.
  EXPECT_EQ(items[4].text, u"Quadrato dentellato");
}
