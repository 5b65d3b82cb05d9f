#include "mfc/CFrameWnd.h"

#include "frame_fixture.h"
#include "mfc/CCmdUI.h"
#include "mfc/CCommandLineInfo.h"

namespace frame_test {
namespace {

using CFrameWndTest = FrameTest;

// Catches routing that skips a level, asks the application twice or in the wrong
// order: the active view, its document, its frame, the main frame, the application.
TEST_F(CFrameWndTest, CommandsRouteFromTheViewToTheApplication) {
  ASSERT_NE(NewDocument(), nullptr);
  frame->SendMessage(WM_COMMAND, ID_TEST_ROUTED);
  EXPECT_EQ(Routed(), (std::vector<std::string>{"view", "document", "child", "main frame", "application"}));
}

// Catches commands that reach the application without a document open.
TEST_F(CFrameWndTest, WithoutDocumentsTheMainFrameAndApplicationAnswer) {
  frame->SendMessage(WM_COMMAND, ID_TEST_ROUTED);
  EXPECT_EQ(Routed(), (std::vector<std::string>{"main frame", "application"}));
}

// Catches a document frame that does not become the active one when created, clicked
// or left as the last after another closes, and commands that go to the wrong one.
TEST_F(CFrameWndTest, ActivatingADocumentFrameRoutesCommandsToItsDocument) {
  CNoteDoc* first = NewDocument();
  CNoteDoc* second = NewDocument();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(frame->GetActiveDocument(), second);

  POSITION p = first->GetFirstViewPosition();
  CView* firstView = first->GetNextView(p);
  CMDIChildWnd* firstFrame = DYNAMIC_DOWNCAST(CMDIChildWnd, firstView->GetParentFrame());
  ASSERT_NE(firstFrame, nullptr);
  firstFrame->MDIActivate();
  Idle();
  EXPECT_EQ(frame->MDIGetActive(), firstFrame);
  EXPECT_EQ(frame->GetActiveDocument(), first);
  EXPECT_EQ(CWnd::GetFocus(), firstView);
  CString title;
  frame->GetWindowText(title);
  EXPECT_EQ(title, "Quaderno - Nota1");

  first->OnCloseDocument();
  Idle();
  EXPECT_EQ(frame->GetActiveDocument(), second);
}

// Catches a click in a document frame's view that leaves another frame active.
TEST_F(CFrameWndTest, AClickActivatesTheDocumentFrameUnderIt) {
  CNoteDoc* first = NewDocument();
  ASSERT_NE(first, nullptr);
  POSITION p = first->GetFirstViewPosition();
  CView* firstView = first->GetNextView(p);
  CNoteDoc* second = NewDocument();
  ASSERT_NE(second, nullptr);
  // The second frame covers the first; move it aside so the first can be clicked.
  CFrameWnd* secondFrame = frame->GetActiveFrame();
  secondFrame->MoveWindow(300, 0, 200, 200);
  firstView->GetParentFrame()->MoveWindow(0, 0, 200, 200);
  Idle();
  win::headless::Click(firstView->m_hWnd, 10, 10);
  Idle();
  EXPECT_EQ(frame->GetActiveDocument(), first);
}

CView* ViewOf(CDocument* document) {
  POSITION p = document->GetFirstViewPosition();
  return document->GetNextView(p);
}

// Catches keys that stay with the main frame or another window: after each step the
// focus is on the view of the active document.
TEST_F(CFrameWndTest, TheFocusFollowsTheActiveDocumentsView) {
  CNoteDoc* first = NewDocument();
  ASSERT_NE(first, nullptr);
  Idle();
  EXPECT_EQ(CWnd::GetFocus(), ViewOf(first)) << "a new document";
  CNoteDoc* second = NewDocument();
  ASSERT_NE(second, nullptr);
  Idle();
  EXPECT_EQ(CWnd::GetFocus(), ViewOf(second)) << "a second document";
  frame->SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), ViewOf(second)) << "the main frame passes the focus on";
  frame->m_statusBar.SetFocus();
  win::headless::Click(ViewOf(second)->m_hWnd, 10, 10);
  Idle();
  EXPECT_EQ(CWnd::GetFocus(), ViewOf(second)) << "a click in the active view takes the focus back";
  second->OnCloseDocument();
  Idle();
  EXPECT_EQ(CWnd::GetFocus(), ViewOf(first)) << "the document left after a close";
}

// Catches a window menu without the open documents, a list that misses the active
// one's check mark, and an item that does not bring its document back.
TEST_F(CFrameWndTest, TheWindowMenuListsTheDocumentsAndChoosesOne) {
  CNoteDoc* first = NewDocument();
  CNoteDoc* second = NewDocument();
  ASSERT_TRUE(first && second);
  Idle();
  HMENU popup = ::CreatePopupMenu();
  ::AppendMenuA(popup, MF_STRING, 0xE130, "&Nuova finestra");
  HMENU bar = ::CreateMenu();
  ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), "&Finestra");
  const HMENU before = ::GetMenu(frame->m_hWnd);
  frame->OnUpdateFrameMenu(bar);
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  ASSERT_EQ(::GetMenuItemCount(popup), 4);
  char text[64] = {};
  ::GetMenuStringA(popup, 2, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&1 Nota1");
  ::GetMenuStringA(popup, 3, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "&2 Nota2");
  EXPECT_TRUE(::GetMenuState(popup, 3, MF_BYPOSITION) & MF_CHECKED);
  const auto shown = [&] {
    RECT client;
    ::GetWindowRect(frame->m_hWndMDIClient, &client);
    return CWnd::FromHandle(::WindowFromPoint(POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2}));
  };
  EXPECT_EQ(shown(), ViewOf(second)) << "the new document is not on top";
  // The frame below repaints: the picture stays the one on top.
  ::RedrawWindow(ViewOf(first)->GetParentFrame()->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
  Idle();
  RECT area;
  ::GetClientRect(ViewOf(second)->m_hWnd, &area);
  EXPECT_EQ(win::headless::GetPixel(ViewOf(second)->m_hWnd, area.right / 2, area.bottom / 2) & 0xFFFFFF, 0x008000u)
      << "the document below paints over the one on top";
  frame->SendMessage(WM_COMMAND, ::GetMenuItemID(popup, 2));
  Idle();
  EXPECT_EQ(frame->GetActiveDocument(), first);
  EXPECT_EQ(CWnd::GetFocus(), ViewOf(first));
  EXPECT_EQ(shown(), ViewOf(first)) << "the chosen document is not on top";
  second->OnCloseDocument();
  Idle();
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), 0);
  EXPECT_EQ(::GetMenuItemCount(popup), 3) << "the closed document is still listed";
  ::SetMenu(frame->m_hWnd, before);
  ::DestroyMenu(bar);
}

// Catches a status pane that its update handler does not reach at idle, and the
// caps-lock indicator's text shown while the key is off.
TEST_F(CFrameWndTest, IdleUpdatesTheStatusBarPanes) {
  CStatusBar& bar = frame->m_statusBar;
  ASSERT_EQ(bar.GetCount(), 3);
  EXPECT_EQ(bar.GetPaneText(2), "Pagina 1");
  frame->m_page = 7;
  Idle();
  EXPECT_EQ(bar.GetPaneText(2), "Pagina 7");
  EXPECT_EQ(bar.GetPaneText(1), "MAIUSC");
  EXPECT_TRUE(bar.GetPaneStyle(1) & SBPS_DISABLED);
  EXPECT_EQ(bar.GetPaneText(0), "Pronto");
}

// Catches prompts that show the whole string or miss the status bar, and a menu
// close that leaves the prompt up.
TEST_F(CFrameWndTest, MenuSelectionShowsTheCommandPrompt) {
  frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_TEST_PROMPTED, 0), 1);
  EXPECT_EQ(frame->m_statusBar.GetPaneText(0), "Mostra la griglia della pagina");
  frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  EXPECT_EQ(frame->m_statusBar.GetPaneText(0), "Pronto");
}

// Catches bars laid out over the client, or a hidden bar that keeps its room.
TEST_F(CFrameWndTest, BarsDockAtTheEdgesAndTheClientTakesTheRest) {
  CStatusBar top;
  ASSERT_TRUE(top.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE802));
  frame->RecalcLayout();
  CRect client, status, topBar, mdi;
  frame->GetClientRect(&client);
  frame->m_statusBar.GetWindowRect(&status);
  top.GetWindowRect(&topBar);
  ::GetWindowRect(frame->m_hWndMDIClient, &mdi);
  frame->ScreenToClient(&status);
  frame->ScreenToClient(&topBar);
  frame->ScreenToClient(&mdi);
  EXPECT_EQ(status.bottom, client.bottom);
  EXPECT_EQ(status.Width(), client.Width());
  EXPECT_EQ(topBar.top, 0);
  EXPECT_EQ(mdi.top, topBar.bottom);
  EXPECT_EQ(mdi.bottom, status.top);

  frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);  // the bar command hides it
  EXPECT_FALSE(frame->m_statusBar.IsVisible());
  ::GetWindowRect(frame->m_hWndMDIClient, &mdi);
  frame->ScreenToClient(&mdi);
  EXPECT_EQ(mdi.bottom, client.bottom);
  top.DestroyWindow();
}

// Catches a dialog bar that is not docked at its edge, whose buttons do not reach
// the frame's commands, whose idle update leaves a button without a handler
// enabled, or whose fly-by prompt does not show and go.
TEST_F(CFrameWndTest, DialogBarsDockRouteUpdateAndShowFlyByPrompts) {
  CDialogBar bar;
  ASSERT_TRUE(bar.Create(frame, IDD_TEST_BAR, 10288, IDD_TEST_BAR));
  frame->RecalcLayout();
  CRect barRect, client;
  bar.GetWindowRect(&barRect);
  frame->ScreenToClient(&barRect);
  frame->GetClientRect(&client);
  EXPECT_EQ(barRect.top, 0);
  EXPECT_EQ(barRect.Width(), client.Width());
  EXPECT_EQ(barRect.Height(), bar.m_sizeDefault.cy);

  Idle();
  CWnd* handled = bar.GetDlgItem(ID_TEST_PROMPTED);
  CWnd* orphan = bar.GetDlgItem(ID_TEST_BAR_ORPHAN);
  ASSERT_TRUE(handled && orphan);
  EXPECT_TRUE(handled->IsWindowEnabled());
  EXPECT_FALSE(orphan->IsWindowEnabled());

  win::headless::Click(handled->m_hWnd, 5, 5);
  PumpThroughApplication();
  EXPECT_EQ(Routed(), (std::vector<std::string>{"prompted"}));

  win::headless::MouseMove(handled->m_hWnd, 8, 8);
  PumpThroughApplication();
  EXPECT_EQ(frame->m_statusBar.GetPaneText(0), "Mostra la griglia della pagina");
  win::headless::MouseMove(frame->m_hWndMDIClient, 50, 50);
  // The bar's check timer notices that the mouse left.
  const DWORD start = ::GetTickCount();
  while (frame->m_statusBar.GetPaneText(0) != "Pronto" && ::GetTickCount() - start < 10000) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    PumpThroughApplication();
  }
  EXPECT_EQ(frame->m_statusBar.GetPaneText(0), "Pronto");
  bar.DestroyWindow();
}

// Catches shell commands that do not open, print through the active view with the
// printer named, or report success when the program should end.
TEST_F(CFrameWndTest, ShellCommandsNewOpenAndPrint) {
  const std::string path = WriteFile("stampa.nota", "testo");
  struct Case {
    std::string line;
    BOOL result;
    int documents;
    std::vector<std::string> routed;
  };
  const Case cases[] = {
      {"", TRUE, 1, {}},
      {path, TRUE, 1, {}},
      // A printed document is closed again before the program ends.
      {"/p " + path, FALSE, 0, {"print stampa.nota to ''"}},
      {"/pt " + path + " \"Stampante PDF\"", FALSE, 0, {"print stampa.nota to 'Stampante PDF'"}},
      {path + ".manca", FALSE, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Routed().clear();
    std::string line = c.line;
    app.m_lpCmdLine = line.data();
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(app.ProcessShellCommand(info), c.result);
    EXPECT_EQ(app.GetOpenDocumentCount(), c.documents);
    EXPECT_EQ(Routed(), c.routed);
    EXPECT_EQ(app.m_pCmdInfo, nullptr);
    app.CloseAllDocuments(TRUE);
    win::headless::ClearModalAnswers();
  }
}

}  // namespace
}  // namespace frame_test
