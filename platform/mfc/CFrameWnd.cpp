/*
 * Runs a frame window: it creates the view, arranges control bars around it, routes commands, and
 * shows titles and status bar prompts. Creation goes from LoadFrame through Create to OnCreate,
 * which makes the view from the context and then lays out the client area. m_pViewActive links the
 * frame to its document and is the first stop for commands and focus. Layout and title changes can
 * be put off as bits in m_nIdleFlags, which OnIdleUpdateCmdUI works off. Frames delete themselves
 * in PostNcDestroy, so they have to be allocated with new.
 */
#include "mfc/CFrameWnd.h"

#include "frame_strings.h"
#include "mfc/CCmdUI.h"
#include "mfc/CControlBar.h"
#include "mfc/CDocument.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "mfc/ModuleState.h"
#include "safe_handle.h"
#include "win/resource.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_ACTIVATE()
  ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
  ON_MESSAGE(WM_POPMESSAGESTRING, &CFrameWnd::OnPopMessageString)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUIMessage)
  ON_MESSAGE(WM_MENUSELECT, &CFrameWnd::OnMenuSelect)
  ON_MESSAGE(WM_ACTIVATETOPLEVEL, &CFrameWnd::OnActivateTopLevel)
  ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, &CFrameWnd::OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, &CFrameWnd::OnUpdateKeyIndicator)
  ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() {
  // The bars are not owned here and may live longer, so they must not keep pointing at this frame.
  for (CControlBar* bar : m_listControlBars) bar->m_pDockSite = nullptr;
}

// The search starts at the parent, so a frame passed in is not its own result. Null means no
// enclosing window is tied to a CFrameWnd.
CFrameWnd* AfxGetParentFrame(const CWnd* wnd) {
  if (wnd == nullptr || wnd->m_hWnd == nullptr) return nullptr;
  for (HWND h = ::GetParent(wnd->m_hWnd); h != nullptr; h = ::GetParent(h)) {
    if (CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(h))) return frame;
  }
  return nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Without a class name a default one is registered. A system colour stands in for a brush as its
  // index plus one, since index zero would look like no brush.
  if (cs.lpszClass == nullptr)
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
  return CWnd::PreCreateWindow(cs);
}

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent,
                       LPCSTR menuName, DWORD exStyle, CCreateContext* context) {
  HMENU menu = nullptr;
  if (menuName != nullptr) {
    menu = ::LoadMenuA(AfxFindResourceHandle(menuName, RT_MENU), menuName);
    // A menu that was named but cannot be loaded fails the whole creation, so LoadFrame checks
    // that it exists before passing the name.
    if (menu == nullptr) return FALSE;
  }
  m_strTitle = title != nullptr ? title : "";
  // CW_USEDEFAULT on the left makes the whole rectangle default. It is the smallest int, so
  // working out the width as 0 minus it would overflow.
  const bool byDefault = rect.left == CW_USEDEFAULT;
  const int x = rect.left, y = byDefault ? CW_USEDEFAULT : rect.top;
  const int cx = byDefault ? CW_USEDEFAULT : rect.right - rect.left;
  const int cy = byDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
  if (!CreateEx(exStyle, className, m_strTitle, style, x, y, cx, cy, zyl::mfc::SafeHwndOf(parent), menu, context)) {
    if (menu != nullptr && m_hWnd == nullptr) ::DestroyMenu(menu);
    return FALSE;
  }
  return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context) {
  m_nIDHelp = resourceId;
  const LPCSTR name = MAKEINTRESOURCEA(resourceId);
  CString strings;
  strings.LoadString(resourceId);
  const CString title = zyl::mfc::StringField(strings, 0);
  const bool hasMenu = ::FindResourceA(AfxFindResourceHandle(name, RT_MENU), name, RT_MENU) != nullptr;
  // A table already set, such as the one shared by the document template, is kept.
  if (m_hAccelTable == nullptr) m_hAccelTable = ::LoadAcceleratorsA(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
  if (!Create(nullptr, title, style, rectDefault, parent, hasMenu ? name : nullptr, 0, context)) return FALSE;
  // Remembered so that OnDestroy can free this menu if another one has replaced it by then.
  m_hMenuDefault = ::GetMenu(m_hWnd);
  SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
  return TRUE;
}

// Returning -1 makes the system abandon the window. The client view is created before the layout,
// which then has a pane to size.
int CFrameWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
  if (!OnCreateClient(cs, context)) return -1;
  RecalcLayout();
  return 0;
}

// Having no context or no view class is not an error; the frame simply starts without a view.
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context) {
  if (context != nullptr && context->m_pNewViewClass != nullptr) return CreateView(context) != nullptr;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  CObject* object = context->m_pNewViewClass->CreateObject();
  CWnd* view = DYNAMIC_DOWNCAST(CWnd, object);
  if (view == nullptr) {
    delete object;
    return nullptr;
  }
  // A view that fails to be made deletes itself only once it had a window.
  if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id, context)) {
    if (view->m_hWnd == nullptr) delete view;
    return nullptr;
  }
  return view;
}

// The window is completely gone by now, so the object can be freed. If it was the thread's main
// window, the pointer is cleared first and the message loop is told to end.
void CFrameWnd::PostNcDestroy() {
  CWinThread* thread = AfxGetThread();
  if (thread != nullptr && thread->m_pMainWnd == this) {
    thread->m_pMainWnd = nullptr;
    ::PostQuitMessage(0);
  }
  delete this;
}

void CFrameWnd::OnDestroy() {
  // The parent gets this message before its children are destroyed, so clearing the pointer here
  // stops focus and commands from going to a dying view.
  if (m_pViewActive != nullptr) m_pViewActive = nullptr;
  // The system destroys the menu attached to the window, so the default one is freed here only
  // when it is no longer attached.
  if (m_hMenuDefault != nullptr && ::GetMenu(m_hWnd) != m_hMenuDefault) ::DestroyMenu(m_hMenuDefault);
  m_hMenuDefault = nullptr;
  CWnd::OnDestroy();
}

// Any refusal to save leaves the window open. A frame other than the main one asks only its active
// document, and that document agrees at once if another frame still shows it.
void CFrameWnd::OnClose() {
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) {
    // The program's main window asks every document, not only the active one.
    if (!app->SaveAllModified()) return;
    app->CloseAllDocuments(FALSE);
    if (m_hWnd == nullptr) return;
    DestroyWindow();
    return;
  }
  CDocument* document = GetActiveDocument();
  if (document != nullptr && !document->CanCloseFrame(this)) return;
  if (document != nullptr) document->PreCloseFrame(this);
  DestroyWindow();
}

void CFrameWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // A minimized frame has no useful client area, and laying out to it would collapse the pane.
  if (type != SIZE_MINIMIZED) RecalcLayout();
}

void CFrameWnd::OnSetFocus(CWnd* oldWnd) {
  // Hands the focus on, so that keys reach the view rather than the bare frame.
  if (m_pViewActive != nullptr && m_pViewActive->m_hWnd != nullptr) m_pViewActive->SetFocus();
  else CWnd::OnSetFocus(oldWnd);
}

void CFrameWnd::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CWnd::OnActivate(state, other, minimized);
  CFrameWnd* active = GetActiveFrame();
  if (active != nullptr && active->m_pViewActive != nullptr) active->m_pViewActive->OnActivateFrame(state, this);
  if (GetStyle() & WS_CHILD) return;
  // Only a change between this frame's windows and the rest of the desktop counts
  // as the program's own activation.
  HWND otherRoot = other != nullptr && other->m_hWnd != nullptr ? ::GetAncestor(other->m_hWnd, GA_ROOTOWNER) : nullptr;
  // The owner chain is followed up to the top, so a dialog owned by this frame yields m_hWnd and
  // sends nothing. A window of another program arrives as null and does send.
  if (otherRoot != m_hWnd) SendMessage(WM_ACTIVATETOPLEVEL, MAKEWPARAM(state, minimized), 0);
}

LRESULT CFrameWnd::OnActivateTopLevel(WPARAM, LPARAM) { return 0; }

// Adding the same bar twice has no effect; otherwise it would be laid out twice and take space for
// each entry.
void CFrameWnd::AddControlBar(CControlBar* bar) {
  for (CControlBar* b : m_listControlBars)
    if (b == bar) return;
  m_listControlBars.push_back(bar);
  bar->m_pDockSite = this;
}

void CFrameWnd::RemoveControlBar(CControlBar* bar) {
  std::erase(m_listControlBars, bar);
  // The pointer is cleared only if the bar has not been given to another frame meanwhile.
  if (bar->m_pDockSite == this) bar->m_pDockSite = nullptr;
}

CControlBar* CFrameWnd::GetControlBar(UINT id) {
  // Bars are found by control id, which needs a window, so those not yet created are skipped.
  for (CControlBar* bar : m_listControlBars)
    if (bar->m_hWnd != nullptr && static_cast<UINT>(bar->GetDlgCtrlID()) == id) return bar;
  return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL delay) {
  if (bar == nullptr || bar->m_hWnd == nullptr) return;
  bar->ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (delay) DelayRecalcLayout();
  else RecalcLayout();
}

// The bars share one layout record: each takes its strip from the rectangle and leaves the rest
// for the next, so list order decides which bar lies further out. What is left goes back to the
// caller for the pane.
void CFrameWnd::RepositionBars(CRect& remaining) {
  AFX_SIZEPARENTPARAMS layout{};
  layout.rect = remaining;
  layout.bStretch = TRUE;
  for (CControlBar* bar : std::vector<CControlBar*>(m_listControlBars))
    if (bar->m_hWnd != nullptr) bar->SendMessage(WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
  remaining = layout.rect;
}

void CFrameWnd::RecalcLayout(BOOL) {
  // Moving the bars and the pane can send messages that ask for a layout again; the flag cuts that
  // recursion short.
  if (m_hWnd == nullptr || m_bInRecalcLayout) return;
  m_bInRecalcLayout = true;
  // Cleared because this pass also satisfies any layout put off until idle time.
  m_nIdleFlags &= ~idleLayout;
  CRect rect;
  GetClientRect(&rect);
  RepositionBars(rect);
  if (CWnd* pane = GetDlgItem(AFX_IDW_PANE_FIRST)) pane->MoveWindow(&rect);
  m_bInRecalcLayout = false;
}

void CFrameWnd::DelayRecalcLayout(BOOL) { m_nIdleFlags |= idleLayout; }

void CFrameWnd::DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }

void CFrameWnd::ActivateFrame(int cmdShow) {
  // For -1 a hidden frame is shown normally, a minimized one is restored, and any other is shown
  // as it is, so a maximized frame stays maximized.
  if (cmdShow == -1) cmdShow = IsWindowVisible() ? (IsIconic() ? SW_RESTORE : SW_SHOW) : SW_SHOWNORMAL;
  ShowWindow(cmdShow);
  if (!(GetStyle() & WS_CHILD)) {
    BringWindowToTop();
    SetActiveWindow();
  }
}

// Takes the first pane as the active view if there is none yet. Activation is held back with
// notify FALSE and sent after ActivateFrame, when the window is visible; a frame that stays hidden
// gets no such notice.
void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible) {
  CView* view = nullptr;
  if (m_pViewActive == nullptr) {
    view = DYNAMIC_DOWNCAST(CView, GetDlgItem(AFX_IDW_PANE_FIRST));
    if (view != nullptr) SetActiveView(view, FALSE);
  }
  if (makeVisible) {
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    ActivateFrame();
    if (view != nullptr) view->OnActivateView(TRUE, view, view);
  }
  if (document != nullptr) document->UpdateFrameCounts();
  // Needed besides the document's own update, because a frame without a document also needs its
  // title.
  OnUpdateFrameTitle(TRUE);
}

// With the frame title "App" and the document "Report", FWS_PREFIXTITLE gives "Report - App" and
// its absence "App - Report". Without FWS_ADDTOTITLE or a document name, just "App" is left.
void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR documentName) {
  CString title = m_strTitle;
  if ((GetStyle() & FWS_ADDTOTITLE) && documentName != nullptr && *documentName != '\0') {
    title = (GetStyle() & FWS_PREFIXTITLE) ? CString(documentName) + " - " + m_strTitle
                                           : m_strTitle + " - " + documentName;
  }
  CString current;
  GetWindowText(current);
  // Comparing first avoids redrawing the caption when nothing changed.
  if (current != title) SetWindowText(title);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
  m_nIdleFlags &= ~idleTitle;
  CDocument* document = GetActiveDocument();
  UpdateFrameTitleForDocument(addToTitle && document != nullptr ? static_cast<LPCSTR>(document->GetTitle()) : nullptr);
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify) {
  CView* previous = m_pViewActive;
  if (view == previous) return;
  // Stored before the notices go out, so handlers that ask the frame already see the new view. The
  // old view is told before the new one.
  m_pViewActive = view;
  if (notify && previous != nullptr) previous->OnActivateView(FALSE, view, previous);
  if (notify && view != nullptr) view->OnActivateView(TRUE, view, previous);
}

// Goes through GetActiveFrame, so the document may belong to a different frame object than this
// one. Null when there is no active view.
CDocument* CFrameWnd::GetActiveDocument() {
  CFrameWnd* frame = GetActiveFrame();
  CView* view = frame != nullptr ? frame->m_pViewActive : nullptr;
  return view != nullptr ? view->GetDocument() : nullptr;
}

// The first handler to return TRUE ends the routing, so a view's handler hides the frame's handler
// for the same id.
BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  // The view (and through it its document), this frame, then the application; a
  // document frame leaves the application to the main frame, which asks it last.
  if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  if (GetStyle() & WS_CHILD) return FALSE;
  CWinApp* app = AfxGetApp();
  return app != nullptr && app->OnCmdMsg(id, code, extra, handlerInfo);
}

// Accelerators are tried before the base class; a keystroke that matched one has become a command
// and must not also be dispatched as a key.
BOOL CFrameWnd::PreTranslateMessage(MSG* msg) {
  if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hAccelTable != nullptr &&
      ::TranslateAcceleratorA(m_hWnd, m_hAccelTable, msg))
    return TRUE;
  return CWnd::PreTranslateMessage(msg);
}

void CFrameWnd::GetMessageString(UINT id, CString& message) const {
  if (id == 0 || id == AFX_IDS_IDLEMESSAGE) {
    message = zyl::mfc::ProgramOrLibraryString(AFX_IDS_IDLEMESSAGE);
    return;
  }
  CString text;
  // Only the first field of the string is the prompt; an id without a string gives an empty
  // message.
  message = text.LoadString(id) ? zyl::mfc::StringField(text, 0) : CString();
}

void CFrameWnd::SetMessageText(LPCSTR text) { SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text)); }

void CFrameWnd::SetMessageText(UINT id) { SendMessage(WM_SETMESSAGESTRING, id, 0); }

// A nonzero id wins over the text pointer, and with both zero the pane is emptied. Plain text
// records 0 as the last id. The result is the id that was shown before.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  const UINT previous = m_nIDLastMessage;
  CString text;
  if (wParam != 0) GetMessageString(static_cast<UINT>(wParam), text);
  else if (lParam != 0) text = reinterpret_cast<LPCSTR>(lParam);
  m_nIDLastMessage = static_cast<UINT>(wParam);
  if (auto* status = DYNAMIC_DOWNCAST(CStatusBar, GetControlBar(AFX_IDW_STATUS_BAR))) {
    status->SetPaneText(0, text);
    // Set only when a status bar exists, so the idle code keeps trying until the first prompt has
    // appeared.
    m_bMessageShown = true;
  }
  return previous;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam) {
  // Zero means going back to the idle prompt, not clearing the pane.
  return OnSetMessageString(wParam != 0 ? wParam : AFX_IDS_IDLEMESSAGE, lParam);
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), flags = HIWORD(wParam);
  // Tested first, because flags of 0xFFFF also contain the MF_POPUP and MF_SEPARATOR bits and
  // would otherwise just blank the prompt.
  if (flags == 0xFFFF && lParam == 0) SetMessageText(AFX_IDS_IDLEMESSAGE);  // the menu closed
  else if (flags & (MF_POPUP | MF_SEPARATOR) || id == 0) SetMessageText("");
  else SetMessageText(id);
  return 0;
}

void CFrameWnd::OnIdleUpdateCmdUI() {
  // A new status bar starts with the idle prompt.
  if (!m_bMessageShown && GetControlBar(AFX_IDW_STATUS_BAR) != nullptr) SetMessageText(AFX_IDS_IDLEMESSAGE);
  if (m_nIdleFlags & idleLayout) RecalcLayout();
  if (m_nIdleFlags & idleTitle) OnUpdateFrameTitle(TRUE);
  // The handlers above have already cleared their own bits; this drops whatever else was set.
  m_nIdleFlags = 0;
}

LRESULT CFrameWnd::OnIdleUpdateCmdUIMessage(WPARAM, LPARAM) {
  OnIdleUpdateCmdUI();
  return 0;
}

// The command id doubles as the bar's control id. FALSE when there is no such bar lets the command
// travel on to other handlers.
BOOL CFrameWnd::OnBarCheck(UINT id) {
  CControlBar* bar = GetControlBar(id);
  if (bar == nullptr) return FALSE;
  ShowControlBar(bar, !bar->IsVisible(), FALSE);
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* ui) {
  CControlBar* bar = GetControlBar(ui->m_nID);
  if (bar == nullptr) {
    // Without a bar the item is left for another handler to update.
    ui->ContinueRouting();
    return;
  }
  ui->SetCheck(bar->IsVisible() ? 1 : 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* ui) {
  // Any id other than the first two is treated as scroll lock.
  const int key = ui->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL : ui->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
  // The low bit of the key state tells whether the lock is on; the high bit would only tell
  // whether the key is held down.
  ui->Enable((::GetKeyState(key) & 1) != 0);
}
