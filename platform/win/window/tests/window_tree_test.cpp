#include <gtest/gtest.h>

#include <cstring>

#include "test_window.h"

using namespace wintest;

namespace {

class WindowTree : public ::testing::Test {
 protected:
  void TearDown() override { DestroyAllTopLevel(); }
};

constexpr RECT kRect{10, 10, 210, 160};

LRESULT CALLBACK SubclassA(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK SubclassB(HWND, UINT, WPARAM, LPARAM);
WNDPROC gPrevA = nullptr;
WNDPROC gPrevB = nullptr;
std::vector<std::string> gTrail;

LRESULT CALLBACK SubclassA(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 1) gTrail.push_back("A");
  return CallWindowProcA(gPrevA, h, m, w, l);
}

LRESULT CALLBACK SubclassB(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 1) {
    gTrail.push_back("B");
    if (w == 99) return 7;  // a subclass may answer without passing on
  }
  return CallWindowProcA(gPrevB, h, m, w, l);
}

}  // namespace

// Catches subclass chains that skip a link or cannot be undone in reverse order.
TEST_F(WindowTree, SubclassChainRunsNewestFirstAndRestores) {
  HWND w = Make(WS_OVERLAPPEDWINDOW, nullptr, kRect);
  ASSERT_TRUE(w);
  auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(w, GWLP_WNDPROC));
  EXPECT_EQ(original, &RecordingProc);
  gPrevA = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassA)));
  gPrevB = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassB)));
  EXPECT_EQ(gPrevA, original);
  EXPECT_EQ(gPrevB, &SubclassA);
  TheLog().Clear();
  gTrail.clear();
  SendMessageA(w, WM_USER + 1, 0, 0);
  EXPECT_EQ(gTrail, (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(TheLog().Messages({WM_USER + 1}, w).size(), 1u);  // reached the class procedure
  gTrail.clear();
  EXPECT_EQ(SendMessageA(w, WM_USER + 1, 99, 0), 7);
  EXPECT_EQ(gTrail, (std::vector<std::string>{"B"}));

  // Restoring in reverse order leaves the class procedure alone in the chain.
  EXPECT_EQ(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gPrevB)),
            reinterpret_cast<LONG_PTR>(&SubclassB));
  EXPECT_EQ(SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gPrevA)),
            reinterpret_cast<LONG_PTR>(&SubclassA));
  gTrail.clear();
  SendMessageA(w, WM_USER + 1, 0, 0);
  EXPECT_TRUE(gTrail.empty());
  // A 32-bit long cannot carry a procedure here: refused rather than truncated.
  SetLastError(0);
  EXPECT_EQ(SetWindowLongA(w, GWL_WNDPROC, 1234), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  EXPECT_EQ(GetWindowLongPtrA(w, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(original));
}

// Catches a wrong creation sequence or a destruction order that frees a parent before its children.
TEST_F(WindowTree, CreationAndDestructionOrder) {
  HWND parent = Make(WS_OVERLAPPEDWINDOW, nullptr, kRect);
  HWND a = Make(WS_CHILD | WS_VISIBLE, parent, RECT{0, 0, 50, 50});
  HWND b = Make(WS_CHILD | WS_VISIBLE, parent, RECT{60, 0, 110, 50});
  HWND a1 = Make(WS_CHILD | WS_VISIBLE, a, RECT{0, 0, 10, 10});
  ASSERT_TRUE(parent && a && b && a1);
  auto created = TheLog().Messages({WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}, b);
  EXPECT_EQ(created, (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE}));
  EXPECT_EQ(GetWindow(parent, GW_CHILD), a);  // creation order is z-order from the top
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetParent(a1), a);
  EXPECT_TRUE(IsChild(parent, a1));

  TheLog().Clear();
  ASSERT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> seen;
  for (const Entry& e : TheLog().All())
    if (e.msg == WM_DESTROY || e.msg == WM_NCDESTROY) seen.push_back({e.hwnd, e.msg});
  std::vector<std::pair<HWND, UINT>> expected{
      {parent, WM_DESTROY}, {a, WM_DESTROY},   {a1, WM_DESTROY},  {b, WM_DESTROY},
      {a1, WM_NCDESTROY},   {a, WM_NCDESTROY}, {b, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
  EXPECT_EQ(seen, expected);
  for (HWND h : {parent, a, b, a1}) EXPECT_FALSE(IsWindow(h));
  // A stale handle stays invalid: no new window ever gets it.
  HWND fresh = Make(WS_OVERLAPPEDWINDOW, nullptr, kRect);
  for (HWND h : {parent, a, b, a1}) EXPECT_NE(fresh, h);
}

// Catches windows that survive a failed WM_NCCREATE or WM_CREATE.
TEST_F(WindowTree, CreateRefusedByTheWindow) {
  for (UINT refuse : {static_cast<UINT>(WM_NCCREATE), static_cast<UINT>(WM_CREATE)}) {
    TheLog().Clear();
    HWND w = Make(WS_OVERLAPPEDWINDOW, nullptr, kRect, [refuse](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      if (m == refuse) return refuse == WM_NCCREATE ? FALSE : -1;
      return DefWindowProcA(h, m, wp, lp);
    });
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(TheLog().Messages({WM_NCDESTROY}).size(), 1u);
  }
  SetLastError(0);
  EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
  EXPECT_EQ(Make(WS_CHILD, nullptr, kRect), nullptr);
}

// Catches class registration that accepts duplicates or forgets extra bytes.
TEST_F(WindowTree, ClassesLongsAndProperties) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.cbWndExtra = 16;
  wc.lpszClassName = "ZylExtraClass";
  ATOM atom = RegisterClassExA(&wc);
  ASSERT_GE(atom, 0xC000);
  EXPECT_EQ(RegisterClassExA(&wc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  HWND w = CreateWindowExA(0, MAKEINTATOM(atom), "Titolo \xE8", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(w);
  char name[64];
  EXPECT_EQ(GetClassNameA(w, name, sizeof name), 13);
  EXPECT_STREQ(name, "ZylExtraClass");
  EXPECT_EQ(SetWindowLongPtrA(w, 8, 0x1122334455667788LL), 0);
  EXPECT_EQ(GetWindowLongPtrA(w, 8), 0x1122334455667788LL);
  EXPECT_EQ(GetWindowLongPtrA(w, 9), 0);  // past the extra bytes
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  SetWindowLongA(w, GWL_USERDATA, 42);
  EXPECT_EQ(GetWindowLongA(w, GWL_USERDATA), 42);
  EXPECT_TRUE(SetPropA(w, "Chiave", reinterpret_cast<HANDLE>(5)));
  EXPECT_EQ(GetPropA(w, "CHIAVE"), reinterpret_cast<HANDLE>(5));
  EXPECT_EQ(RemovePropA(w, "chiave"), reinterpret_cast<HANDLE>(5));
  EXPECT_EQ(GetPropA(w, "chiave"), nullptr);
  EXPECT_FALSE(UnregisterClassA("ZylExtraClass", nullptr));  // a window still uses it
  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClassA("zylextraclass", nullptr));
}

// Catches text that is cut wrongly or a FindWindow that misses hidden windows.
TEST_F(WindowTree, TextAndFindWindow) {
  HWND w = Make(WS_POPUP, nullptr, kRect);
  ASSERT_TRUE(SetWindowTextA(w, "Citt\xE0 \x80"));
  EXPECT_EQ(GetWindowTextLengthA(w), 7);
  char buf[5];
  EXPECT_EQ(GetWindowTextA(w, buf, sizeof buf), 4);
  EXPECT_STREQ(buf, "Citt");
  EXPECT_EQ(FindWindowA("ZylTest", "Citt\xE0 \x80"), w);  // hidden windows are found
  EXPECT_EQ(FindWindowA(nullptr, "Citt\xE0 \x80"), w);
  EXPECT_EQ(FindWindowA("ZylTestPlain", "Citt\xE0 \x80"), nullptr);
  EXPECT_EQ(FindWindowA("ZylTest", "Altro"), nullptr);
  HWND child = Make(WS_CHILD, w, RECT{0, 0, 5, 5});
  SetWindowTextA(child, "Figlio");
  EXPECT_EQ(FindWindowA(nullptr, "Figlio"), nullptr);  // only top-level windows
  SetWindowLongPtrA(child, GWLP_ID, 1234);
  EXPECT_EQ(GetDlgItem(w, 1234), child);
  EXPECT_EQ(GetDlgCtrlID(child), 1234);
  EXPECT_EQ(GetDlgItem(w, 1), nullptr);
}

// Catches a registered-message table that gives two numbers to one name.
TEST_F(WindowTree, RegisteredMessages) {
  UINT a = RegisterWindowMessageA("ZylMessaggio");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessageA("zylmessaggio"), a);
  EXPECT_NE(RegisterWindowMessageA("ZylAltro"), a);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}

// Catches child enumeration that stops early or misses grandchildren.
TEST_F(WindowTree, EnumAndRelations) {
  HWND top = Make(WS_OVERLAPPEDWINDOW, nullptr, kRect);
  HWND owned = Make(WS_POPUP, top, kRect);
  HWND c1 = Make(WS_CHILD, top, RECT{0, 0, 5, 5});
  HWND c2 = Make(WS_CHILD, c1, RECT{0, 0, 5, 5});
  std::vector<HWND> seen;
  EnumChildWindows(top, [](HWND h, LPARAM p) -> BOOL {
    reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(seen, (std::vector<HWND>{c1, c2}));
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
  EXPECT_EQ(GetParent(owned), top);  // a popup's parent is its owner
  EXPECT_EQ(GetAncestor(c2, GA_ROOT), top);
  EXPECT_EQ(GetAncestor(top, GA_PARENT), GetDesktopWindow());
  EXPECT_EQ(SetParent(c2, top), c1);
  EXPECT_EQ(GetParent(c2), top);
  DestroyWindow(top);
  EXPECT_FALSE(IsWindow(owned));  // owned windows go with their owner
}
