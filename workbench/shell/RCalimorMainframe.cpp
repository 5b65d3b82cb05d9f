/*
 * Builds the main window's bars, passes commands through them and answers the window's own
 * messages. OnCreate makes the bars and then registers a project shell for the rest of the
 * program, and OnDestroy withdraws it before the base frame is torn down. Commands and messages
 * can arrive while a bar has no window yet, so the methods test its handle before using it.
 * Activation switches the program's colours on and off. Failures while building menu texts are
 * reported as lack of memory and go no further.
 */
#include "RCalimorMainframe.h"

#include <filesystem>

#include "CommandIds.h"
#include "ErrorCodes.h"
#include "RAboutBoxDialog.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RDocument.h"
#include "RFrameProjectShell.h"
#include "RResourceManager.h"
#include "RStandaloneApplication.h"
#include "RStandaloneDocument.h"
#include "RView.h"
#include "StringIds.h"
#include "mfc/CCmdUI.h"
#include "mfc/CWinApp.h"
#include "mfc/FrameIds.h"
#include "win/system/process.h"

namespace {

constexpr DWORD kStatusBarStyle = 0x50008220;
constexpr uint32_t kNoReaderMessage = kStrNoReaderMessage;
constexpr uint32_t kTurnPaperMessage = kStrTurnPaperMessage;
constexpr UINT kShowString = kStrShowBar;
constexpr UINT kHideString = kStrHideBar;
constexpr UINT kStatusBarString = kStrStatusBar;
constexpr const char* kWebSiteAddress = "https://quillet-marvello.example/cremisk/";

CString ResourceString(UINT id) { return CString(RResourceManager::GetResourceManager().GetResourceString(id).GetBuffer()); }

// Null when the running application is of another type, so callers test the result.
RStandaloneApplication* Application() { return dynamic_cast<RStandaloneApplication*>(AfxGetApp()); }

}  // namespace

IMPLEMENT_DYNCREATE(RCalimorMainframe, RMainframe)

BEGIN_MESSAGE_MAP(RCalimorMainframe, RMainframe)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PALETTECHANGED()
  ON_WM_QUERYNEWPALETTE()
  ON_WM_FONTCHANGE()
  ON_MESSAGE(WM_APP, &RCalimorMainframe::OnTurnPaperPrompt)
  ON_COMMAND(kCmdAbout, &RCalimorMainframe::OnAbout)
  ON_COMMAND(kCmdUserManual, &RCalimorMainframe::OnUserManual)
  ON_UPDATE_COMMAND_UI(kCmdUserManual, &RCalimorMainframe::OnUpdateUserManual)
  ON_COMMAND(kCmdWebSite, &RCalimorMainframe::OnWebSite)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &RCalimorMainframe::OnUpdateStatusBarMenu)
  // The dialog bars show and hide by their ids, as the status bar does by its own.
  ON_COMMAND_EX(RMainDialogBar::kTemplateId, &RCalimorMainframe::OnBarCheck)
  ON_UPDATE_COMMAND_UI(RMainDialogBar::kTemplateId, &RCalimorMainframe::OnUpdateControlBarMenu)
  ON_COMMAND_EX(RComponentDialogBar::kTemplateId, &RCalimorMainframe::OnBarCheck)
  ON_UPDATE_COMMAND_UI(RComponentDialogBar::kTemplateId, &RCalimorMainframe::OnUpdateControlBarMenu)
  ON_COMMAND(kCmdFileCloseAll, &RCalimorMainframe::OnCloseAll)
  ON_MESSAGE(WM_ACTIVATETOPLEVEL, &RCalimorMainframe::OnActivateTopLevel)
END_MESSAGE_MAP()

RCalimorMainframe::RCalimorMainframe() = default;

// Defined here, where RFrameProjectShell is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
RCalimorMainframe::~RCalimorMainframe() = default;

// Returning -1 makes Windows give up creating the frame, so a bar that cannot be made ends the
// start of the window.
int RCalimorMainframe::OnCreate(LPCREATESTRUCT cs) {
  if (RMainframe::OnCreate(cs) == -1) return -1;
  static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  if (!m_StatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR)) return -1;
  // The count must match the array above, and the panes are set before the buttons are created.
  m_StatusBar.SetIndicators(indicators, 4);
  if (!m_StatusBar.CreateButtons()) return -1;
  if (!m_MainDialogBar.Create(this)) return -1;
  m_MainDialogBar.SetBackgroundBitmap(kMainBarBackground);
  if (!m_ComponentDialogBar.Create(this)) return -1;
  m_ComponentDialogBar.SetBackgroundBitmap(kComponentBarBackground);
  // A shell already set (a test's) stays.
  m_pProjectShell = std::make_unique<RFrameProjectShell>(*this);
  // Only an empty place is filled, so the shell owned by this frame may exist without being the
  // registered one. OnDestroy compares the two for that reason.
  if (RProjectShell::GetShell() == nullptr) RProjectShell::SetShell(m_pProjectShell.get());
  return 0;
}

void RCalimorMainframe::OnDestroy() {
  // The registration goes before the object does, so GetShell never returns a deleted shell. A
  // shell registered by someone else is left alone.
  if (RProjectShell::GetShell() == m_pProjectShell.get()) RProjectShell::SetShell(nullptr);
  m_pProjectShell.reset();
  RMainframe::OnDestroy();
}

// The first to return TRUE ends the search, so a bar's handler wins over one for the same id in
// the frame, the views or the documents behind it.
BOOL RCalimorMainframe::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  if (m_StatusBar.GetSafeHwnd() && m_StatusBar.OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  if (m_MainDialogBar.GetSafeHwnd() && m_MainDialogBar.OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  // The component bar's own enabling rules are reached here too.
  if (m_ComponentDialogBar.GetSafeHwnd() && m_ComponentDialogBar.OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  return RMainframe::OnCmdMsg(id, code, extra, handlerInfo);
}

// The view calls this after each zoom change, which can happen before the status bar has a window.
void RCalimorMainframe::UpdateStatusBarLayout() {
  if (m_StatusBar.GetSafeHwnd()) m_StatusBar.UpdateLayout(true);
}

void RCalimorMainframe::BuildPopupMenu(CMenu& popup, UINT menuId) { RDialogBar::BuildPopupMenu(popup, menuId); }

void RCalimorMainframe::TrackPopupMenu(CMenu& popup, UINT menuId, CPoint point, CWnd* pointWindow,
                                       CWnd* notifyWindow) {
  try {
    BuildPopupMenu(popup, menuId);
    // The point is a copy, so the caller's value stays as it was. Without a window it is taken as
    // screen coordinates already.
    if (pointWindow != nullptr) pointWindow->ClientToScreen(&point);
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, notifyWindow ? notifyWindow : this);
  } catch (...) {
    // The only failure building the menu can have is memory: reported, and no menu shows.
    ReportException(kErrMemory);
  }
}

// Empty on purpose of the message map: the entry ends the message here, so the base frame's
// handling does not run.
void RCalimorMainframe::OnPaletteChanged(CWnd*) {}

// FALSE tells Windows that no palette was realized.
BOOL RCalimorMainframe::OnQueryNewPalette() { return FALSE; }

void RCalimorMainframe::OnFontChange() {
  // The default handling runs before the main bar takes up the changed fonts.
  Default();
  if (m_MainDialogBar.GetSafeHwnd()) m_MainDialogBar.OnFontChange();
}

// The return value is the user's answer, so the sender must wait for it. While the program is busy
// the answer is 0 and no question appears. Tracking in the active view is cancelled first, because
// the message box would take the mouse away in the middle of a drag.
LRESULT RCalimorMainframe::OnTurnPaperPrompt(WPARAM, LPARAM) {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  if (globals != nullptr && globals->m_fBusy) return 0;
  if (RStandaloneDocument* document = GetActiveStandaloneDocument())
    if (RView* view = document->GetActiveView()) view->CancelTracking();
  return RAlert().AskUser(kTurnPaperMessage);
}

void RCalimorMainframe::OnAbout() {
  RAboutBoxDialog about(this);
  about.DoModal();
}

CString RCalimorMainframe::GetManualPath() {
  // The two parts are joined without a separator, so the application path has to end with one.
  return CString(RStandaloneApplication::GetApplicationPath().GetBuffer()) + ResourceString(kManualFileString);
}

void RCalimorMainframe::OnUpdateUserManual(CCmdUI* cmdUI) {
  std::error_code ignored;
  // The error code overload does not throw: a path that cannot be read just disables the item.
  cmdUI->Enable(std::filesystem::is_regular_file(static_cast<LPCSTR>(GetManualPath()), ignored));
}

void RCalimorMainframe::OnUserManual() {
  const CString path = GetManualPath();
  std::error_code ignored;
  // Tested again, since the file may have gone after the menu item was enabled.
  if (!std::filesystem::is_regular_file(static_cast<LPCSTR>(path), ignored)) return;
  HINSTANCE result = ::ShellExecuteA(m_hWnd, "open", path, nullptr, nullptr, SW_SHOWMAXIMIZED);
  // ShellExecute reports success with a value above 32. For example, 31 means that no program is
  // associated with the file type, and the user is told.
  if (reinterpret_cast<INT_PTR>(result) <= 32) RAlert().AlertUser(kNoReaderMessage);
}

void RCalimorMainframe::OnWebSite() { ::ShellExecuteA(nullptr, "open", kWebSiteAddress, nullptr, nullptr, SW_SHOWNORMAL); }

void RCalimorMainframe::OnUpdateStatusBarMenu(CCmdUI* cmdUI) {
  // Updates also come for things that are not menu items; those have no text to change.
  if (cmdUI->m_pMenu == nullptr) return;
  try {
    const bool visible = m_StatusBar.GetSafeHwnd() && (m_StatusBar.GetStyle() & WS_VISIBLE);
    // The item names what a click will do, so a visible bar gives the hide text followed by the
    // bar's name.
    const CString text = ResourceString(visible ? kHideString : kShowString) + ResourceString(kStatusBarString);
    cmdUI->m_pMenu->ModifyMenu(cmdUI->m_nID, MF_BYCOMMAND | MF_STRING, cmdUI->m_nID, text);
  } catch (...) {
    // The only failure making the item's text can have is memory: reported, and the item keeps its text.
    ReportException(kErrMemory);
  }
}

void RCalimorMainframe::OnCloseAll() {
  for (;;) {
    RStandaloneDocument* document = GetActiveStandaloneDocument();
    if (document == nullptr) return;
    document->OnFileClose();
    // The old pointer is only compared, never used, as closing may have deleted the document. If
    // it is still the active one the user kept it, and going on would ask again without end.
    if (GetActiveStandaloneDocument() == document) return;
  }
}

LRESULT RCalimorMainframe::OnActivateTopLevel(WPARAM wParam, LPARAM lParam) {
  RMainframe::OnActivateTopLevel(wParam, lParam);
  RStandaloneApplication* app = Application();
  if (LOWORD(wParam) != 0) {
    if (app != nullptr) app->SetAppColors();
    // With a dialog open, clicking the frame must bring the dialog forward. Without one the call
    // returns the frame itself. A disabled window is not raised.
    HWND popup = ::GetLastActivePopup(m_hWnd);
    if (popup != nullptr && popup != ::GetForegroundWindow() && ::IsWindowEnabled(popup)) ::SetForegroundWindow(popup);
  } else {
    // The system colours are shared by all programs, so they are put back when this one loses
    // activation, but only if it had changed them.
    if (app != nullptr && app->HasSetAppColors()) app->RestoreSystemColors();
    if (m_MainDialogBar.GetSafeHwnd()) m_MainDialogBar.ReleaseAllButtons();
  }
  return 0;
}
