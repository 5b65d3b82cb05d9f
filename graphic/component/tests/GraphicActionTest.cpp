// The graphic actions: a graphic picked from a library through the two dialogs, and
// undoing and redoing it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "CSelectGraphicDialog.h"
#include "GraphicTestFixture.h"
#include "RGraphicActions.h"
#include "RUndoManager.h"
#include "mfc/CWnd.h"
#include "win/commctrl/file_dialog.h"
#include "win/controls/control_messages.h"
#include "win/detail/headless.h"
#include "win/window.h"

namespace {

namespace headless = win::headless;
using win::detail::ModalKind;
using win::detail::ModalRequest;

class GraphicActionTest : public GraphicTest {
 protected:
  void TearDown() override {
    // Answers that a test queued but never used must not reach the dialogs of the next one.
    headless::ClearModalAnswers();
    GraphicTest::TearDown();
  }
  // Answers the file dialog with `path`.
  static void AnswerFile(const std::string& path) {
    // `path` is captured by copy because the answer runs later, when the dialog opens and the
    // caller's temporary string is gone.
    headless::QueueModalAnswer([path](const ModalRequest& request) -> INT_PTR {
      // Anything but a dialog, such as a message box, is cancelled rather than filled in.
      if (request.kind != ModalKind::Dialog) return IDCANCEL;
      ::SetDlgItemTextA(request.window, edt1, path.c_str());
      ::PostMessageA(request.window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      // The OK click was posted and not sent, so it waits in the message queue until after this
      // answer has returned.
      return 0;
    });
  }
  // Answers the graphic list with a double click on row `index`; `names` gets the rows.
  static void AnswerList(int index, std::vector<std::string>* names = nullptr) {
    // `names` stays a pointer and is filled when the dialog opens, so the vector must outlive that
    // dialog.
    headless::QueueModalAnswer([index, names](const ModalRequest& request) -> INT_PTR {
      // FromHandlePermanent finds only windows that already have their own CWnd object; a window
      // that is not the graphic list is cancelled.
      if (dynamic_cast<CSelectGraphicDialog*>(CWnd::FromHandlePermanent(request.window)) == nullptr) return IDCANCEL;
      HWND list = ::GetDlgItem(request.window, CSelectGraphicDialog::kListBoxId);
      if (names != nullptr) {
        const int count = int(::SendMessageA(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
          // LB_GETTEXT takes no buffer size, so a row must fit in 63 characters and the
          // terminator.
          char text[64] = {};
          ::SendMessageA(list, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
          names->push_back(text);
        }
        // Setting this environment variable saves a picture of the dialog to the path it holds.
        if (const char* png = std::getenv("ZYL_GRAPHIC_LIST_PNG")) headless::SavePng(request.window, png, true);
      }
      ::SendMessageA(list, LB_SETCURSEL, WPARAM(index), 0);
      ::SendMessageA(request.window, WM_COMMAND, MAKEWPARAM(CSelectGraphicDialog::kListBoxId, LBN_DBLCLK),
                     reinterpret_cast<LPARAM>(list));
      // LB_SETCURSEL does not notify the parent, so the double click was sent by hand as a
      // WM_COMMAND with the list's id and handle.
      return 0;
    });
  }
};

TEST_F(GraphicActionTest, EachKindOffersItsOwnLibraries) {
  const std::pair<const char*, const char*> cases[] = {
      {"SquareGraphic", "Square Graphics|*.ksg|All Files|*.*||"},
      {"Backdrop", "Backdrops|*.kbk|All Files|*.*||"},
      {"MiniBorder", "Miniborders|*.kbr||"},
      {"VerticalLine", "Ruled Lines|*.krl||"},
      {"Timepiece", "Timepieces|*.kct||"},
      {"Image", ""}};
  for (const auto& [type, filter] : cases) EXPECT_STREQ(REditGraphicAction::FilterFor(type), filter) << type;
}

// Catches a double click that does not choose, the wrong row loaded, an edit that
// cannot be undone to the empty component, or a redo that loses the chosen graphic.
TEST_F(GraphicActionTest, EditingPicksAGraphicFromALibrary) {
  std::unique_ptr<RGraphicDocument> document = Make("SquareGraphic");
  // The same graphic loaded directly, as the reference for the one picked through the dialogs.
  std::unique_ptr<RGraphicDocument> heart = MakeWith("SquareGraphic", "Disegni.ksg", "Cuore");
  std::vector<std::string> names;
  // Answers are used in the order they are queued: the file dialog opens first, then the list of
  // that library's graphics.
  AnswerFile(LibraryPath("Disegni.ksg"));
  // Rows count from zero, so row 2 is the third name, "Cuore", the graphic loaded into `heart`.
  AnswerList(2, &names);
  ViewOf(*document)->OnEditComponent(kDoubleClick, RRealPoint(0, 0));
  EXPECT_EQ(names, (std::vector<std::string>{"Sole", "Stella", "Cuore", "Fiore"}));
  ASSERT_NE(document->GetLibraryGraphic(), nullptr);
  EXPECT_EQ(document->GetLibraryGraphic()->GetData(), heart->GetLibraryGraphic()->GetData());
  RUndoManager& history = document->GetUndoManager();
  // Both dialogs together make one step, so a single undo takes back the whole pick.
  ASSERT_EQ(history.CountUndoableActions(), 1);
  EXPECT_EQ(history.GetUndoText(), "&Annulla Sostituisci illustrazione\tCtrl+Z");
  history.UndoAction();
  EXPECT_EQ(document->GetGraphic(), nullptr);
  history.RedoAction();
  ASSERT_NE(document->GetLibraryGraphic(), nullptr);
  EXPECT_EQ(document->GetLibraryGraphic()->GetData(), heart->GetLibraryGraphic()->GetData());
}

// Catches an edit that leaves a step behind, or a message shown, when nothing was
// chosen or the file is no library.
TEST_F(GraphicActionTest, NothingChosenLeavesNoStep) {
  std::unique_ptr<RGraphicDocument> document = MakeWith("SquareGraphic", "Disegni.ksg", "Sole");
  // The address is compared at the end, so even the same graphic loaded again would be noticed.
  const RGraphic* sun = document->GetGraphic();
  // Nothing is chosen in three ways: the file dialog is cancelled, the file is no library, and the
  // list of a real library is cancelled.
  headless::QueueModalAnswer([](const ModalRequest&) -> INT_PTR { return IDCANCEL; });
  ViewOf(*document)->OnEditComponent(kDoubleClick, RRealPoint(0, 0));
  const std::string notLibrary = std::string(testing::TempDir()) + "/non-libreria.ksg";
  std::FILE* file = std::fopen(notLibrary.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("non una libreria di disegni", file);
  std::fclose(file);
  // Only the file dialog gets an answer, since a file that is no library must not lead to the
  // list.
  AnswerFile(notLibrary);
  ViewOf(*document)->OnEditComponent(kDoubleClick, RRealPoint(0, 0));
  AnswerFile(LibraryPath("Disegni.ksg"));
  headless::QueueModalAnswer([](const ModalRequest&) -> INT_PTR { return IDCANCEL; });
  ViewOf(*document)->OnEditComponent(kDoubleClick, RRealPoint(0, 0));
  EXPECT_EQ(document->GetGraphic(), sun);
  EXPECT_EQ(document->GetUndoManager().CountUndoableActions(), 0);
  for (const auto& seen : headless::ModalRequests()) EXPECT_NE(seen.kind, ModalKind::MessageBox);
  std::remove(notLibrary.c_str());
}

}  // namespace
