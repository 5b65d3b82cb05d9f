#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "test_window.h"
#include "win/codepage.h"
#include "win/detail/desktop_clipboard.h"
#include "win/system/memory.h"

using namespace wintest;

namespace {

constexpr RECT kRect{0, 0, 50, 50};

HGLOBAL Block(const void* bytes, size_t size) {
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
  std::memcpy(GlobalLock(h), bytes, size);
  GlobalUnlock(h);
  return h;
}

HGLOBAL AnsiBlock(const std::string& text) { return Block(text.c_str(), text.size() + 1); }

std::string BlockBytes(HANDLE h) {
  std::string out(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
  GlobalUnlock(h);
  return out;
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    TheLog().Clear();
  }
  void TearDown() override {
    CloseClipboard();
    DestroyAllTopLevel();
  }
};

}  // namespace

// Catches a clipboard that a second thread can open while this one holds it, or that
// closes for a thread that never opened it.
TEST_F(ClipboardTest, OneThreadAtATimeHoldsItOpen) {
  HWND w = Make(WS_POPUP, nullptr, kRect);
  ASSERT_TRUE(OpenClipboard(w));
  EXPECT_EQ(GetOpenClipboardWindow(), w);
  EXPECT_TRUE(OpenClipboard(w));  // again on the same thread
  auto other = std::async(std::launch::async, [] {
    BOOL opened = OpenClipboard(nullptr);
    DWORD error = GetLastError();
    BOOL closed = CloseClipboard();
    return std::make_tuple(opened, error, closed);
  }).get();
  EXPECT_FALSE(std::get<0>(other));
  EXPECT_EQ(std::get<1>(other), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_FALSE(std::get<2>(other));
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
  EXPECT_FALSE(CloseClipboard());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);
}

// Catches a clipboard locked for good by a thread that ended without closing it.
TEST_F(ClipboardTest, EndedThreadLetsItGo) {
  std::thread([] { OpenClipboard(nullptr); }).join();
  EXPECT_TRUE(OpenClipboard(nullptr));
}

// Catches an owner that is not told it lost the clipboard, or a new owner not taken.
TEST_F(ClipboardTest, EmptyingMovesOwnershipAndTellsThePreviousOwner) {
  HWND first = Make(WS_POPUP, nullptr, kRect);
  HWND second = Make(WS_POPUP, nullptr, kRect);
  ASSERT_TRUE(OpenClipboard(first));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, AnsiBlock("uno"));
  CloseClipboard();
  EXPECT_EQ(GetClipboardOwner(), first);
  ASSERT_TRUE(OpenClipboard(second));
  EmptyClipboard();
  CloseClipboard();
  EXPECT_EQ(GetClipboardOwner(), second);
  EXPECT_EQ(TheLog().Entries(WM_DESTROYCLIPBOARD, first).size(), 1u);
  EXPECT_TRUE(TheLog().Entries(WM_DESTROYCLIPBOARD, second).empty());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

// Catches a promised format that is not asked of the owner, or asked on the wrong thread.
TEST_F(ClipboardTest, PromisedFormatIsRenderedByTheOwnerOnAnotherThread) {
  std::promise<HWND> made;
  std::atomic<bool> stop{false};
  std::atomic<DWORD> renderThread{0};
  std::thread ownerThread([&] {
    HWND w = Make(WS_POPUP, nullptr, kRect, [&](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      if (m == WM_RENDERFORMAT) {
        renderThread = GetWindowThreadProcessId(h, nullptr);
        SetClipboardData(static_cast<UINT>(wp), AnsiBlock("resa"));
        return 0;
      }
      return DefWindowProcA(h, m, wp, lp);
    });
    OpenClipboard(w);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, nullptr);
    CloseClipboard();
    made.set_value(w);
    PumpUntil([&] { return stop.load(); }, 5000);
    DestroyWindow(w);
  });
  HWND owner = made.get_future().get();
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "resa");
  GlobalUnlock(data);
  EXPECT_EQ(GetClipboardData(CF_TEXT), data);  // rendered once
  CloseClipboard();
  EXPECT_EQ(renderThread.load(), GetWindowThreadProcessId(owner, nullptr));
  EXPECT_EQ(TheLog().Entries(WM_RENDERFORMAT, owner).size(), 1u);
  stop = true;
  ownerThread.join();
}

// Catches promises left dangling when their owner goes, or WM_RENDERALLFORMATS not sent.
TEST_F(ClipboardTest, OwnerDestroyedRendersAllItsPromises) {
  UINT custom = RegisterClipboardFormatA("Zyl Prova Resa");
  HWND w = Make(WS_POPUP, nullptr, kRect, [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == WM_RENDERALLFORMATS) {
      EXPECT_TRUE(OpenClipboard(h));
      EXPECT_EQ(GetClipboardOwner(), h);
      SetClipboardData(CF_TEXT, AnsiBlock("tutto"));
      CloseClipboard();
      return 0;
    }
    return DefWindowProcA(h, m, wp, lp);
  });
  ASSERT_TRUE(OpenClipboard(w));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, nullptr);
  SetClipboardData(custom, nullptr);
  CloseClipboard();
  DestroyWindow(w);
  auto order = TheLog().Messages({WM_RENDERALLFORMATS, WM_DESTROY}, w);
  EXPECT_EQ(order, (std::vector<UINT>{WM_RENDERALLFORMATS, WM_DESTROY}));
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(custom));  // not rendered: gone
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(BlockBytes(GetClipboardData(CF_TEXT)), std::string("tutto", 6));
}

// Catches a lossy or missing conversion between the text formats, either way, and
// synthesized formats listed before the ones set.
TEST_F(ClipboardTest, TextFormatsAreMadeFromOneAnother) {
  const std::string ansi = "Perch\xE9 \xE8 cos\xEC: 5 \x80";
  const std::u16string wide = u"Perché è così: 5 €";
  struct Case {
    UINT set;
    UINT asked;
  } cases[] = {{CF_TEXT, CF_UNICODETEXT}, {CF_UNICODETEXT, CF_TEXT}, {CF_UNICODETEXT, CF_OEMTEXT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(c.set, c.set == CF_TEXT ? AnsiBlock(ansi) : Block(wide.c_str(), (wide.size() + 1) * 2));
    EXPECT_EQ(EnumClipboardFormats(0), c.set);
    EXPECT_EQ(CountClipboardFormats(), 4);  // the three text formats and CF_LOCALE
    HANDLE h = GetClipboardData(c.asked);
    ASSERT_NE(h, nullptr);
    if (c.asked == CF_UNICODETEXT)
      EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(h))), wide);
    else
      EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(h))), ansi);
    GlobalUnlock(h);
    EXPECT_EQ(GlobalSize(GetClipboardData(CF_LOCALE)), sizeof(LCID));
    CloseClipboard();
  }
}

// Catches enumeration that skips, repeats or does not end with 0 and NO_ERROR.
TEST_F(ClipboardTest, EnumeratesSetFormatsInOrderThenSynthesized) {
  UINT custom = RegisterClipboardFormatA("Zyl Prova Ordine");
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(custom, AnsiBlock("x"));
  SetClipboardData(CF_TEXT, AnsiBlock("y"));
  std::vector<UINT> seen;
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) seen.push_back(f);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(NO_ERROR));
  EXPECT_EQ(seen, (std::vector<UINT>{custom, CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT, CF_LOCALE}));
}

// Catches names compared with case, a number outside the shared table, or a name copy
// that overruns the caller's buffer.
TEST_F(ClipboardTest, RegisteredFormatNamesIgnoreCaseAndShareTheMessageTable) {
  UINT rtf = RegisterClipboardFormatA("Rich Text Format");
  EXPECT_GE(rtf, 0xC000u);
  EXPECT_EQ(RegisterClipboardFormatA("RICH text format"), rtf);
  EXPECT_EQ(RegisterWindowMessageA("rich text FORMAT"), rtf);
  char name[64];
  EXPECT_EQ(GetClipboardFormatNameA(rtf, name, sizeof name), 16);
  EXPECT_STREQ(name, "Rich Text Format");
  char small[5] = "....";
  EXPECT_EQ(GetClipboardFormatNameA(rtf, small, 4), 3);
  EXPECT_STREQ(small, "Ric");
  EXPECT_EQ(GetClipboardFormatNameA(CF_TEXT, name, sizeof name), 0);
  EXPECT_EQ(RegisterClipboardFormatA(""), 0u);
}

// Catches a sequence number that misses a change or moves on a mere read.
TEST_F(ClipboardTest, SequenceNumberCountsChangesOnly) {
  DWORD before = GetClipboardSequenceNumber();
  ASSERT_TRUE(OpenClipboard(nullptr));
  GetClipboardData(CF_TEXT);
  CloseClipboard();
  EXPECT_EQ(GetClipboardSequenceNumber(), before);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  DWORD emptied = GetClipboardSequenceNumber();
  SetClipboardData(CF_TEXT, AnsiBlock("a"));
  CloseClipboard();
  EXPECT_GT(emptied, before);
  EXPECT_GT(GetClipboardSequenceNumber(), emptied);
}

namespace {

struct FakeDesktop : win::detail::DesktopClipboard {
  win::detail::DesktopContent published, incoming;
  bool copiedElsewhere = false;  // another program copied what does not cross
  int asked = 0;
  std::function<void()> whileAsked;
  void Publish(const win::detail::DesktopContent& content) override { published = content; }
  bool TakeNew(win::detail::DesktopContent& content) override {
    ++asked;
    if (whileAsked) whileAsked();
    if (std::exchange(copiedElsewhere, false)) {
      content = {};
      return true;
    }
    if (incoming == win::detail::DesktopContent{}) return false;
    content = std::exchange(incoming, {});
    return true;
  }
  win::detail::DesktopContent promised;  // what Fetch gives
  int fetched = 0;
  bool Fetch(win::detail::DesktopContent& content) override {
    ++fetched;
    content = promised;
    return !promised.text.empty() || !promised.rtf.empty() || !promised.png.empty();
  }
};

}  // namespace

// Catches text that does not cross the desktop seam in UTF-8, either way.
TEST_F(ClipboardTest, DesktopSeamCarriesTextBothWays) {
  FakeDesktop desktop;
  win::detail::SetDesktopClipboard(&desktop);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, AnsiBlock("cos\xEC"));
  CloseClipboard();
  EXPECT_EQ(desktop.published.text, "così");
  EXPECT_EQ(desktop.published.rtf, "");
  desktop.incoming.text = "là €";
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(BlockBytes(GetClipboardData(CF_TEXT)), std::string("l\xE0 \x80", 5));
  CloseClipboard();
  win::detail::SetDesktopClipboard(nullptr);
}

// Catches the desktop asked on every open (an owner that never answers then holds
// every open), asked under the clipboard's lock, and a copy of another program that
// offers nothing the program takes leaving the program's older text to be pasted.
TEST_F(ClipboardTest, TheDesktopIsAskedOnlyWhenTheClipboardIsReadAndWithoutItsLock) {
  FakeDesktop desktop;
  win::detail::SetDesktopClipboard(&desktop);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    CloseClipboard();
  }
  EXPECT_EQ(desktop.asked, 0);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_TEXT, AnsiBlock("nostro"));
  CloseClipboard();
  EXPECT_EQ(desktop.asked, 0);

  // Another thread reaches the clipboard while the desktop is asked.
  bool reached = false;
  desktop.whileAsked = [&] {
    std::thread other([&] { reached = GetClipboardSequenceNumber() != 0; });
    other.join();
  };
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_EQ(desktop.asked, 1);
  EXPECT_TRUE(reached);
  desktop.whileAsked = nullptr;

  desktop.copiedElsewhere = true;
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
  win::detail::SetDesktopClipboard(nullptr);
}

// Catches a promised copy of another program read when only its formats are asked
// for (a menu that waits on the copy's owner), read again on each paste, or still
// offered in a format it did not give after all.
TEST_F(ClipboardTest, ADesktopPromiseIsFetchedOnceOnTheFirstPaste) {
  FakeDesktop desktop;
  win::detail::SetDesktopClipboard(&desktop);
  desktop.incoming.promised = true;
  desktop.incoming.offersText = desktop.incoming.offersPng = true;
  desktop.promised.text = "Prezzo €";
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_TRUE(IsClipboardFormatAvailable(RegisterClipboardFormatA("PNG")));
  EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormatA("Rich Text Format")));
  EXPECT_EQ(desktop.fetched, 0);
  for (int paste = 0; paste < 2; ++paste) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(BlockBytes(GetClipboardData(CF_TEXT)), std::string("Prezzo \x80", 9));
    CloseClipboard();
  }
  EXPECT_EQ(desktop.fetched, 1);
  EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormatA("PNG")));
  win::detail::SetDesktopClipboard(nullptr);
}
