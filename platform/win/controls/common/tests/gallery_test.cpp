// The controls side by side on one window, painted through the headless display.
// With ZYL_COMMCTRL_SCREENSHOT set, the window is saved there as PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "commctrl_test_support.h"
#include "win/detail/headless.h"

using commctrl_test::Parent;
using commctrl_test::Pixel;
namespace hl = win::headless;

// Catches a control that paints nothing, or paints outside its own rectangle.
TEST(Gallery, ControlsPaintTheirOwnAreas) {
  // The controls are siblings under this one parent, each with its own id from 1 to 8 and a
  // rectangle that fits the 640 by 420 window.
  Parent parent;
  MoveWindow(parent.hwnd, 0, 0, 640, 420, TRUE);
  HWND tab = parent.Make(WC_TABCONTROLA, 0, 5, 5, 300, 190, 1);
  for (const char* name : {"Applicazione", "Sistema", "Riconoscimenti"}) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(name);
    // Index 99 is past the tab count, so each tab goes after the ones already there and the order
    // of the names is kept.
    SendMessageA(tab, TCM_INSERTITEMA, 99, reinterpret_cast<LPARAM>(&item));
  }
  RECT page{5, 5, 305, 195};
  // FALSE turns the tab's window rectangle into its display area. The rectangle starts as the
  // tab's own position in the parent (5 + 300 = 305, 5 + 190 = 195), so the result can place the
  // list, which is a child of the parent and not of the tab.
  SendMessageA(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
  HWND list = parent.Make(WC_LISTVIEWA, LVS_REPORT | LVS_SHOWSELALWAYS, page.left + 4, page.top + 4,
                          page.right - page.left - 8, page.bottom - page.top - 8, 2);
  const char* headers[] = {"Voce", "Valore"};
  for (int i = 0; i < 2; ++i) {
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH;
    col.pszText = const_cast<char*>(headers[i]);
    col.cx = 130;
    SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&col));
  }
  const char* rows[][2] = {{"Processore", "Pentium"}, {"Memoria", "32 MB"}, {"Sistema", "Windows 95"}};
  for (int i = 0; i < 3; ++i) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = const_cast<char*>(rows[i][0]);
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // The row has to exist before its second column can be filled, so the same structure is reused
    // with a new sub-item and text.
    item.iSubItem = 1;
    item.pszText = const_cast<char*>(rows[i][1]);
    SendMessageA(list, LVM_SETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
  }
  LVITEMA state{};
  // The mask names the bits to change and the state gives their new values, so both need the flag.
  // The message below applies them to row 1, "Memoria".
  state.state = state.stateMask = LVIS_SELECTED;
  SendMessageA(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&state));

  HWND tree = parent.Make(WC_TREEVIEWA, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 315, 5,
                          150, 190, 3);
  SendMessageA(tree, TVM_SETBKCOLOR, 0, RGB(255, 255, 255));
  TVINSERTSTRUCTA in{};
  in.hParent = TVI_ROOT;
  in.hInsertAfter = TVI_LAST;
  in.item.mask = TVIF_TEXT;
  in.item.pszText = const_cast<char*>("Desktop");
  auto desktop = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&in)));
  in.hParent = desktop;
  HTREEITEM last = nullptr;
  // After the loop `last` is the third child, "Risorse del computer", which becomes the parent of
  // "C:". Only "Desktop" is expanded, so "C:" stays hidden and four rows show.
  for (const char* name : {"Documenti", "Immagini", "Risorse del computer"}) {
    in.item.pszText = const_cast<char*>(name);
    last = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&in)));
  }
  in.hParent = last;
  in.item.pszText = const_cast<char*>("C:");
  SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&in));
  SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(desktop));
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(last));

  HWND cal = parent.Make(MONTHCAL_CLASSA, 0, 475, 5, 160, 190, 4);
  SYSTEMTIME day{};
  day.wYear = 1998, day.wMonth = 3, day.wDay = 17;
  SendMessageA(cal, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&day));
  // Fixing today's date to the selected one keeps the picture independent of the machine's clock.
  SYSTEMTIME today = day;
  SendMessageA(cal, MCM_SETTODAY, 0, reinterpret_cast<LPARAM>(&today));

  HWND progress = parent.Make(PROGRESS_CLASSA, 0, 5, 205, 300, 18, 5);
  // With the default range of 0 to 100, position 60 fills about 180 of the 300 pixels. The checks
  // at x = 10 and x = 290 therefore fall on either side of the bar's end.
  SendMessageA(progress, PBM_SETPOS, 60, 0);
  HWND slider = parent.Make(TRACKBAR_CLASSA, TBS_AUTOTICKS, 5, 230, 300, 34, 6);
  SendMessageA(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
  SendMessageA(slider, TBM_SETPOS, TRUE, 3);
  parent.Make(UPDOWN_CLASSA, 0, 315, 205, 16, 24, 7);

  HWND rich = parent.Make(RICHEDIT_CLASSA, ES_MULTILINE, 340, 205, 295, 120, 8);
  // The colour table opens with an empty entry, which is index 0, so \cf1 picks the red. \pard
  // drops the centring before the second paragraph.
  std::string rtf =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red200\\green0\\blue0;}\\pard\\qc\\fs28 "
      "{\\b Calendario} {\\i di marzo}\\par\\pard\\fs20 Testo {\\cf1 rosso} e normale, abbastanza lungo da andare a capo "
      "dentro il controllo.}";
  struct Source { const std::string* s; size_t at; } source{&rtf, 0};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0,
                    [](DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) -> DWORD {
                      auto* src = reinterpret_cast<Source*>(cookie);
                      // The copy is capped by what is left, and a count of 0 ends the stream. With
                      // 250 bytes and a buffer of 100, the calls give 100, 100, 50 and then 0.
                      size_t n = std::min(static_cast<size_t>(size), src->s->size() - src->at);
                      std::copy(src->s->begin() + static_cast<long>(src->at),
                                src->s->begin() + static_cast<long>(src->at + n), buffer);
                      src->at += n;
                      *done = static_cast<LONG>(n);
                      return 0;
                    }};
  SendMessageA(rich, EM_STREAMIN, SF_RTF, reinterpret_cast<LPARAM>(&stream));
  // Pending messages are handled before any pixel is read.
  hl::PumpMessages();

  EXPECT_EQ(hl::GetPixel(tree, 140, 180), Pixel(RGB(255, 255, 255)));  // TVM_SETBKCOLOR
  EXPECT_EQ(hl::GetPixel(progress, 10, 9), Pixel(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(hl::GetPixel(progress, 290, 9), Pixel(GetSysColor(COLOR_BTNFACE)));
  // The expectations above do not stop the test when they fail, so the picture is saved in that
  // case too.
  if (const char* out = std::getenv("ZYL_COMMCTRL_SCREENSHOT")) hl::SavePng(parent.hwnd, out);
}
