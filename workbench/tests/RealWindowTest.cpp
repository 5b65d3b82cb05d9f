// The roads a user takes in real windows, each driven as a user drives it: on a desktop
// of its own (Xvfb, no window manager), with the pointer and the keys of xdotool, the
// screen read back. Skipped without Xvfb or its tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "DesktopSession.h"

namespace {

using desktop::Picture;
using desktop::Session;
using desktop::ShownWindow;

constexpr char kMainTitle[] = "Quillet Marvello Cremisk";
constexpr char kPickerTitle[] = "Scegli il tipo di progetto";

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  int CentreX() const { return (left + right) / 2; }
  int CentreY() const { return (top + bottom) / 2; }
};

// Where two pictures differ inside `within`.
Box ChangedArea(const Picture& before, const Picture& after, const Box& within) {
  Box box{within.right, within.bottom, within.left, within.top};
  for (int y = within.top; y < within.bottom; ++y)
    for (int x = within.left; x < within.right; ++x)
      if (before.At(x, y) != after.At(x, y)) {
        box.left = std::min(box.left, x), box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1), box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

// Rows inside `within` with anything on them but white: the height text takes.
int InkRows(const Picture& picture, const Box& within) {
  int rows = 0;
  for (int y = within.top; y < within.bottom; ++y)
    for (int x = within.left; x < within.right; ++x)
      if (picture.At(x, y) != 0xFFFFFF) {
        ++rows;
        break;
      }
  return rows;
}

class RealWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktop::HaveTools()) GTEST_SKIP() << "Xvfb, xdotool or import is not installed";
    if (!session.StartDisplay()) GTEST_SKIP() << "Xvfb did not start";
  }

  // The main frame once its title names a document.
  ShownWindow StartWith(const std::string& argument) {
    EXPECT_TRUE(session.Launch({argument}));
    ShownWindow main;
    EXPECT_TRUE(session.WaitFor([&] {
      main = session.WaitForWindow(kMainTitle);
      return main.name.find(" - ") != std::string::npos;
    })) << "no document in the main frame: " << main.name;
    return main;
  }

  // A text block inserted on the banner's page once it is drawn (Inserisci > Blocco di
  // testo): its box on the screen, empty when none came.
  Box InsertTextBlock(const ShownWindow& main, Picture& inserted) {
    const Box inside = Inside(main);
    Picture empty;
    EXPECT_TRUE(session.WaitFor([&] {
      empty = session.Grab();
      return empty.Count(inside.left, inside.top, inside.right, inside.bottom, 0xFFFFFF) > 10000;
    })) << "the page is not drawn";
    session.Keys("alt+i b");
    // The block in its place shows its selection: black handles at its corners.
    const auto placed = [&](const Box& b) {
      return b.right - b.left > 100 && inserted.At(b.left + 1, b.top + 1) == 0 &&
             inserted.At(b.right - 2, b.bottom - 2) == 0;
    };
    Box block;
    EXPECT_TRUE(session.WaitFor([&] {
      inserted = session.Grab();
      block = ChangedArea(empty, inserted, inside);
      return placed(block);
    })) << "no text block was inserted";
    return placed(block) ? block : Box{};
  }

  // True once the main frame's page is drawn.
  bool PageDrawn(const ShownWindow& main) {
    const Box inside = Inside(main);
    return session.WaitFor([&] {
      return session.Grab().Count(inside.left, inside.top, inside.right, inside.bottom, 0xFFFFFF) > 10000;
    });
  }

  // The client area of the main frame below its bars, in screen coordinates.
  static Box Inside(const ShownWindow& main) {
    return Box{main.x + 60, main.y + 110, main.x + main.width - 20, main.y + main.height - 40};
  }

  Session session;
};

// Catches keys that go to the main frame instead of the edited text, text that is
// typed but not shown, a caret that is not drawn, a selection that is not shown, and
// a frame that no longer takes its own keys (Ctrl+N) while text is edited.
TEST_F(RealWindowTest, TypedTextShowsWithItsCaretAndSelection) {
  const ShownWindow main = StartWith("/Banner");
  Picture inserted;
  const Box block = InsertTextBlock(main, inserted);
  ASSERT_FALSE(block.Empty());
  session.Click(block.CentreX(), block.CentreY(), 2);
  session.Type("Zyx");
  Picture typed;
  ASSERT_TRUE(session.WaitFor([&] {
    typed = session.Grab();
    // The long placeholder text gives way to three letters.
    return typed.Count(block.left, block.top, block.right, block.bottom, 0xFFFFFF) >
           inserted.Count(block.left, block.top, block.right, block.bottom, 0xFFFFFF) + 200;
  })) << "the typed text does not show";
  // The caret blinks where the typing goes: the block changes with no input.
  Picture blink;
  EXPECT_TRUE(session.WaitFor([&] {
    blink = session.Grab();
    return blink.Differences(typed, block.left, block.top, block.right, block.bottom) > 5;
  })) << "no caret";
  session.SaveScreen("typed-text");
  session.Keys("shift+Left shift+Left shift+Left");
  // The highlight fills a box around the three letters, wider than high: not a
  // caret's thin line.
  EXPECT_TRUE(session.WaitFor([&] {
    const Picture selected = session.Grab();
    const Box highlight = ChangedArea(typed, selected, block);
    const int width = highlight.right - highlight.left, height = highlight.bottom - highlight.top;
    return !highlight.Empty() && width > height &&
           selected.Differences(typed, highlight.left, highlight.top, highlight.right, highlight.bottom) >
               width * height / 2;
  })) << "the selection is not shown";
  session.SaveScreen("selected-text");
  session.Keys("ctrl+n");
  EXPECT_NE(session.WaitForWindow(kPickerTitle).id, 0u) << "Ctrl+N did not open the picker";
}

// Catches AltGr of an Italian keyboard taken for Alt: AltGr+E must type "€" into the
// block and leave the menus shut, so that the "i" and "t" after it are typed too
// instead of opening Inserisci and choosing Titolo.
TEST_F(RealWindowTest, AltGrTypesTheEuroSignAndOpensNoMenu) {
  const std::string layout = "DISPLAY=" + session.Display() + " setxkbmap -layout ";
  if (std::system((layout + "it 2>/dev/null").c_str()) != 0) GTEST_SKIP() << "setxkbmap cannot set the Italian layout";
  struct UsLayoutAfter {
    std::string command;
    ~UsLayoutAfter() { (void)std::system(command.c_str()); }
  } restore{layout + "us 2>/dev/null"};
  const ShownWindow main = StartWith("/Banner");
  Picture inserted;
  const Box block = InsertTextBlock(main, inserted);
  ASSERT_FALSE(block.Empty());
  session.Click(block.CentreX(), block.CentreY(), 2);
  session.Type("Prezzo ");
  session.Keys("ISO_Level3_Shift+e");
  session.Type(" 5it");
  Picture typed;
  ASSERT_TRUE(session.WaitFor([&] {
    typed = session.Grab();
    return typed.Count(block.left, block.top, block.right, block.bottom, 0xFFFFFF) >
           inserted.Count(block.left, block.top, block.right, block.bottom, 0xFFFFFF) + 200;
  })) << "the typed text does not show";
  session.SaveScreen("altgr-euro");
  const std::vector<ShownWindow> windows = session.Windows();
  EXPECT_EQ(std::count_if(windows.begin(), windows.end(), [&](const ShownWindow& w) { return w.id != main.id; }), 0)
      << "a menu or another window opened";
  EXPECT_EQ(session.WaitForWindow(kMainTitle).id, main.id);
}

// Catches a drop-down list that never opens in a real window (shown inside its owner's
// rectangle or not at all), an arrow click that empties the box, and a list that a
// choice, Escape or a click outside does not close: the bar's size box, while the
// text of a new block is edited.
TEST_F(RealWindowTest, TheBarsSizeListDropsDownAndCloses) {
  const ShownWindow main = StartWith("/Banner");
  Picture inserted;
  const Box block = InsertTextBlock(main, inserted);
  ASSERT_FALSE(block.Empty());
  const Box text{block.left + 5, block.top + 5, block.right - 5, block.bottom - 5};  // inside its frame
  const Box sizeText{main.x + 429, main.y + 53, main.x + 445, main.y + 63};  // inside the field's frame
  const int arrowX = main.x + 457, arrowY = main.y + 57;
  const auto shown = [&](const Picture& p) {  // a size written dark, or picked out in the field
    int dark = 0;
    for (int y = sizeText.top; y < sizeText.bottom; ++y)
      for (int x = sizeText.left; x < sizeText.right; ++x) {
        const uint32_t c = p.At(x, y);
        dark += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 3 * 0x70;
      }
    return dark > 10;
  };
  // Editing the block's text enables the box.
  session.Click(block.CentreX(), block.CentreY(), 2);
  const bool enabled = session.WaitFor([&] { return shown(session.Grab()); });
  session.SaveScreen("size-box");
  ASSERT_TRUE(enabled) << "the size box shows no size";
  // The list shown below the box with its sizes written in it.
  const auto dropped = [&] {
    ShownWindow list;
    session.WaitFor([&] {
      for (const ShownWindow& w : session.Windows())
        if (w.id != main.id && w.y >= sizeText.bottom && w.x <= arrowX && w.x + w.width >= sizeText.left &&
            w.height > 40)
          list = w;
      return list.id != 0 &&
             InkRows(session.Grab(), Box{list.x + 2, list.y + 2, list.x + 20, list.y + list.height - 2}) > 40;
    });
    return list;
  };
  const auto closed = [&](unsigned long id) {
    return session.WaitFor([&] {
      const std::vector<ShownWindow> windows = session.Windows();
      return std::none_of(windows.begin(), windows.end(), [&](const ShownWindow& w) { return w.id == id; });
    });
  };
  enum class Way { Choice, Escape, ClickOutside };
  for (const Way way : {Way::Choice, Way::Escape, Way::ClickOutside}) {
    SCOPED_TRACE(static_cast<int>(way));
    const Picture before = session.Grab();
    session.Click(arrowX, arrowY);
    const ShownWindow list = dropped();
    if (list.id == 0) session.SaveScreen("no-list");
    ASSERT_NE(list.id, 0u) << "the list did not drop down below the box";
    EXPECT_TRUE(shown(session.Grab())) << "the arrow emptied the box";
    if (way == Way::Choice) session.SaveScreen("size-list");
    switch (way) {
      case Way::Choice: session.Click(list.x + 10, list.y + 79); break;  // 24, the seventh from the top
      case Way::Escape: session.Keys("Escape"); break;
      case Way::ClickOutside: session.Click(main.x + 600, main.y + 10); break;  // the caption
    }
    EXPECT_TRUE(closed(list.id)) << "the list stays open";
    // The chosen size applies to the block's text: its lines take more height (the
    // highlight of its selection comes and goes with the focus). Only a choice does that.
    Picture after = session.Grab();
    if (way == Way::Choice)
      EXPECT_TRUE(session.WaitFor([&] {
        after = session.Grab();
        return InkRows(after, text) > InkRows(before, text) + 10;
      })) << "the chosen size does not show";
    else
      EXPECT_NEAR(InkRows(after, text), InkRows(before, text), 6) << "the text changed without a choice";
    EXPECT_TRUE(shown(after) || session.WaitFor([&] { return shown(session.Grab()); })) << "the box is empty";
  }
  session.SaveScreen("size-chosen");
}

// Catches a start-up window left over the picker that takes its clicks.
TEST_F(RealWindowTest, ThePickerOfAPlainStartTakesTheClicks) {
  ASSERT_TRUE(session.Launch({}));
  const ShownWindow picker = session.WaitForWindow(kPickerTitle);
  ASSERT_NE(picker.id, 0u) << "no picker";
  EXPECT_FALSE(session.HasWindow("Calimor")) << "the start-up window is still shown";
  session.SaveScreen("picker");
  // The group "Cartelli" leads to the choice between a blank page and a ready-made.
  session.Click(picker.x + 202, picker.y + 73);
  EXPECT_NE(session.WaitForWindow("Pagina vuota o bozzetto").id, 0u) << "the click did not reach the picker";
}

// Catches a document opened second that stays hidden under the first, and a window
// menu without the list of open documents.
TEST_F(RealWindowTest, EveryOpenDocumentComesToTheTopAndIsListed) {
  const ShownWindow main = StartWith("/Banner");
  const Box inside = Inside(main);
  Picture banner;
  ASSERT_TRUE(session.WaitFor([&] {
    banner = session.Grab();
    return banner.Count(inside.left, inside.top, inside.right, inside.bottom, 0xFFFFFF) > 10000;
  })) << "the page is not drawn";
  session.Keys("ctrl+n");
  const ShownWindow picker = session.WaitForWindow(kPickerTitle);
  ASSERT_NE(picker.id, 0u);
  session.Click(picker.x + 202, picker.y + 73);  // Cartelli
  ASSERT_NE(session.WaitForWindow("Pagina vuota o bozzetto").id, 0u);
  session.Click(picker.x + 111, picker.y + 148);  // Pagina vuota
  session.Click(picker.x + 595, picker.y + 491);  // Avanti
  ASSERT_NE(session.WaitForWindow("Scegli il formato").id, 0u);
  session.Click(picker.x + 595, picker.y + 491);  // Avanti
  ShownWindow second;
  ASSERT_TRUE(session.WaitFor([&] {
    second = session.WaitForWindow(kMainTitle);
    return second.name.find("Cartelli") != std::string::npos;
  })) << second.name;
  Picture sign;
  EXPECT_TRUE(session.WaitFor([&] {
    sign = session.Grab();
    return sign.Differences(banner, inside.left, inside.top, inside.right, inside.bottom) > 2000;
  })) << "the second document is not shown";
  session.SaveScreen("second-document");
  // Finestra lists both; its first item brings the banner back.
  session.Click(second.x + 365, second.y + 32);
  session.SaveScreen("window-menu");
  session.Keys("1");
  EXPECT_TRUE(session.WaitFor([&] {
    return session.WaitForWindow(kMainTitle).name.find("Striscioni") != std::string::npos;
  })) << "the window list did not bring the first document back";
  // The banner's page as it was, not the sign's.
  EXPECT_TRUE(session.WaitFor([&] {
    const Picture again = session.Grab();
    return again.Differences(banner, inside.left, inside.top, inside.right, inside.bottom) <
           again.Differences(sign, inside.left, inside.top, inside.right, inside.bottom) / 4;
  })) << "the first document is not shown again";
  session.SaveScreen("first-document-again");
}

// Catches a zoomed page that shows no scroll bar, or a bar that does not move the page:
// at 400% the page fills the view up to two bars, and pressing the vertical bar's
// track below its thumb pages down until the page's end shows.
TEST_F(RealWindowTest, AZoomedPageScrollsByItsBar) {
  const ShownWindow main = StartWith("/Sign");
  const Box inside = Inside(main);
  ASSERT_TRUE(session.WaitFor([&] {
    return session.Grab().Count(inside.left, inside.top, inside.right, inside.bottom, 0xFFFFFF) > 10000;
  })) << "the page is not drawn";
  session.Keys("alt+v 4");  // Visualizza > 400%
  // The page, white, runs from the view's middle to the bars.
  const int middleX = inside.CentreX(), middleY = inside.CentreY();
  Picture zoomed;
  int barLeft = middleX, barTop = middleY;
  ASSERT_TRUE(session.WaitFor([&] {
    zoomed = session.Grab();
    if (zoomed.Count(inside.left, inside.top, inside.right, inside.bottom, 0xFFFFFF) <
        (inside.right - inside.left) * (inside.bottom - inside.top) * 3 / 4)
      return false;
    barLeft = middleX, barTop = middleY;
    while (barLeft < main.x + main.width - 1 && zoomed.At(barLeft, middleY) == 0xFFFFFF) ++barLeft;
    while (barTop < main.y + main.height - 1 && zoomed.At(middleX, barTop) == 0xFFFFFF) ++barTop;
    return true;
  })) << "the zoomed page does not fill the view";
  session.SaveScreen("zoomed-with-bars");
  const Box view{inside.left, inside.top, barLeft - 1, barTop - 1};
  EXPECT_LT(barLeft, main.x + main.width - 8) << "no vertical bar";
  EXPECT_LT(barTop, main.y + main.height - 30) << "no horizontal bar";
  // Above the down arrow, below the thumb (the page starts at its top).
  for (int press = 0; press < 12; ++press) session.Click(barLeft + 8, barTop - 16 - 6);
  EXPECT_TRUE(session.WaitFor([&] {
    return session.Grab().Differences(zoomed, view.left, view.top, view.right, view.bottom) > 2000;
  })) << "the bar did not page down to the page's end";
  session.SaveScreen("paged-down-by-the-bar");
}

// Catches clicks on controls that a group box frames doing nothing (the group box,
// made before them, took them): the calendar grid style's check boxes inside
// "Opzioni:" and its Grassetto button inside "Impostazioni testo" take the pointer.
TEST_F(RealWindowTest, ClicksReachTheControlsInsideAGroupBox) {
  const ShownWindow main = StartWith("/MonthlyCalendar");
  ASSERT_TRUE(PageDrawn(main)) << "the page is not drawn";
  session.Keys("alt+m g");  // Modifica > Stile Griglia Calendario
  const ShownWindow dialog = session.WaitForWindow("Stile griglia Calendario");
  ASSERT_NE(dialog.id, 0u) << "no grid style dialog";
  session.SaveScreen("grid-style");
  struct Control {
    const char* name;
    Box box;  // inside the dialog's window
  };
  const Control controls[] = {{"Data grande", {21, 210, 31, 220}},
                              {"Domenica in rosso", {21, 227, 31, 237}},
                              {"Grassetto", {72, 87, 122, 101}}};
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    const Box box{dialog.x + c.box.left, dialog.y + c.box.top, dialog.x + c.box.right, dialog.y + c.box.bottom};
    const Picture before = session.Grab();
    session.Click(box.CentreX(), box.CentreY());
    EXPECT_TRUE(session.WaitFor([&] {
      return session.Grab().Differences(before, box.left, box.top, box.right, box.bottom) > 10;
    })) << "the click did not reach the control";
  }
  session.SaveScreen("grid-style-clicked");
}

// Catches the left bar's flyouts opening as columns taller than the screen: each opens
// beside its button, no taller than its items of picture and caption.
TEST_F(RealWindowTest, TheLeftBarsFlyoutsOpenBesideTheirButtons) {
  const ShownWindow main = StartWith("/Banner");
  ASSERT_TRUE(PageDrawn(main)) << "the page is not drawn";
  struct Flyout {
    const char* name;
    int buttonY;  // the button's centre below the main window's top
    int items;
  };
  for (const Flyout& f : {Flyout{"Sfondo", 223, 3}, Flyout{"Bordi", 262, 3}, Flyout{"Immagine", 301, 8}}) {
    SCOPED_TRACE(f.name);
    const int buttonX = main.x + 38, buttonY = main.y + f.buttonY;
    session.Click(buttonX, buttonY);
    ShownWindow menu;
    ASSERT_TRUE(session.WaitFor([&] {
      for (const ShownWindow& w : session.Windows())
        if (w.id != main.id && w.x >= buttonX && w.height > 40) menu = w;
      return menu.id != 0;
    })) << "no flyout";
    session.SaveScreen(std::string("flyout-") + f.name);
    EXPECT_LE(menu.x, buttonX + 40) << "not beside its button";
    EXPECT_LE(menu.y, buttonY) << "below its button";
    EXPECT_GE(menu.y + menu.height, buttonY) << "above its button";
    EXPECT_GT(menu.y, 0) << "up to the screen's top edge";
    EXPECT_LT(menu.height, f.items * 70 + 20) << "items taller than picture and caption";
    session.Keys("Escape");
    ASSERT_TRUE(session.WaitFor([&] {
      const std::vector<ShownWindow> windows = session.Windows();
      return std::none_of(windows.begin(), windows.end(), [&](const ShownWindow& w) { return w.id == menu.id; });
    })) << "the flyout stays open";
  }
}

// Catches a program that runs on unseen when it has no desktop to show its windows
// on, and one that fails when it does not need one.
TEST_F(RealWindowTest, WithoutADisplayItSaysSoAndEnds) {
  for (const std::string& display : {std::string("DISPLAY=:999"), std::string("DISPLAY=")}) {
    SCOPED_TRACE(display);
    ASSERT_TRUE(session.Launch({"/Banner"}, {display, "WAYLAND_DISPLAY="}));
    int status = -1;
    ASSERT_TRUE(session.WaitForEnd(status)) << "it runs on without a display";
    EXPECT_EQ(status, 2);
    const std::string said = session.ErrorOutput();
    EXPECT_NE(said.find("/p"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  }
}

// Catches an outside destroy of the main window that ends the program with an X
// error, or that has the terminal told of the gone window's errors: it counts as the
// desktop's close request, which a project without changes follows at once.
TEST_F(RealWindowTest, AMainWindowDestroyedFromOutsideIsAskedToClose) {
  const ShownWindow main = StartWith("/Banner");
  ASSERT_TRUE(PageDrawn(main)) << "the page is not drawn";
  // SDL may make the window anew before its first pixels: the one drawn is the one shown now.
  session.DestroyWindow(session.WaitForWindow(kMainTitle).id);
  int status = -1;
  ASSERT_TRUE(session.WaitForEnd(status)) << "the program did not close: " << session.ErrorOutput();
  EXPECT_EQ(status, 0) << session.ErrorOutput();
  EXPECT_EQ(session.ErrorOutput().find("X error"), std::string::npos) << session.ErrorOutput();
}

// Catches a program that crashes, hangs or tears itself down under threads still
// drawing when its desktop goes away.
TEST_F(RealWindowTest, ALostDesktopEndsTheProgramWithOneLine) {
  const ShownWindow main = StartWith("/Banner");
  ASSERT_NE(main.id, 0u);
  session.StopDisplay();
  int status = -1;
  ASSERT_TRUE(session.WaitForEnd(status)) << "the program runs on without its desktop";
  EXPECT_EQ(status, 1) << session.ErrorOutput();
  const std::string said = session.ErrorOutput();
  EXPECT_NE(said.find("lost"), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
