/*
 * Places three page buttons and a zoom button on a status bar and keeps them in step with the
 * active document. CreateButtons makes them once the bar has a window; UpdateLayout then sets the
 * zoom text and the positions, there and after each resize. Update passes reach the buttons
 * through OnUpdateCmdUI, and page clicks go to the project's command map. The active project is
 * looked up afresh when needed and may be missing, so the code that uses it handles null.
 */
#include "CPictureStatusBar.h"

#include <algorithm>

#include "CommandIds.h"
#include "RCalimorDocument.h"
#include "RCalimorMainframe.h"
#include "RCommandMapBase.h"
#include "RDialogBar.h"
#include "RMFCCommandUI.h"
#include "RMainframe.h"
#include "RProject.h"
#include "RStandaloneDocument.h"
#include "RStandaloneView.h"
#include "mfc/CCmdUI.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "mfc/Geometry.h"

namespace {

RMainframe* MainFrame() { return dynamic_cast<RMainframe*>(AfxGetMainWnd()); }

// Null when there is no main frame, no active document or a document of another kind; callers take
// it as no project.
RProject* ActiveProject() {
  RMainframe* frame = MainFrame();
  auto* document = frame ? dynamic_cast<RCalimorDocument*>(frame->GetActiveStandaloneDocument()) : nullptr;
  return document ? document->GetProject() : nullptr;
}

// Gives the keyboard back to the document after a click on the bar. Nothing happens without an
// active child window or a view that has a window.
void FocusActiveView() {
  RMainframe* frame = MainFrame();
  CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
  CView* view = child ? child->GetActiveView() : nullptr;
  if (view != nullptr && view->GetSafeHwnd() != nullptr) view->SetFocus();
}

}  // namespace

BEGIN_MESSAGE_MAP(CPictureStatusBar, CStatusBar)
  ON_WM_SIZE()
  ON_WM_RBUTTONUP()
  ON_COMMAND(kCmdBarZoomButton, &CPictureStatusBar::OnZoomButton)
  ON_UPDATE_COMMAND_UI(kCmdBarZoomButton, &CPictureStatusBar::OnUpdateZoomButton)
  ON_COMMAND_RANGE(kCmdPageButtonFirst, kCmdPageButtonLast, &CPictureStatusBar::OnPageButton)
  ON_UPDATE_COMMAND_UI_RANGE(kCmdPageButtonFirst, kCmdPageButtonLast, &CPictureStatusBar::OnUpdatePageButton)
END_MESSAGE_MAP()

CPictureStatusBar::CPictureStatusBar()
    : m_FrontButton(22179, 22180, 22181, 22182, kCmdPageFront),
      m_InsideButton(22183, 22184, 22185, 22186, kCmdPageInside),
      m_BackButton(22187, 22188, 22189, 22190, kCmdPageBack),
      m_ZoomButton(22191, kCmdBarZoomButton) {}

CPictureStatusBar::~CPictureStatusBar() {
  m_ZoomMenu.DestroyMenu();
  m_SecondMenu.DestroyMenu();
}

bool CPictureStatusBar::CreateButtons() {
  // Built once and kept for the bar's lifetime; OnZoomButton shows it and the destructor destroys
  // it.
  RDialogBar::BuildPopupMenu(m_ZoomMenu, kZoomMenuId);
  for (CPictureButton* button : {static_cast<CPictureButton*>(&m_FrontButton), static_cast<CPictureButton*>(&m_InsideButton),
                                 static_cast<CPictureButton*>(&m_BackButton), static_cast<CPictureButton*>(&m_ZoomButton)})
    if (!button->Create(this)) return false;
  // Page buttons start hidden because no page is known yet. Hidden windows still have a size, so
  // the layout below can measure them.
  m_FrontButton.ShowWindow(SW_HIDE);
  m_InsideButton.ShowWindow(SW_HIDE);
  m_BackButton.ShowWindow(SW_HIDE);
  UpdateLayout(true);
  return true;
}

// The index is the project's panel index, not the place on the bar: 1 is the back and 2 the
// inside, although the inside button sits in the middle.
CPictureButton* CPictureStatusBar::GetPageButton(int index) {
  switch (index) {
    case 0: return &m_FrontButton;
    case 1: return &m_BackButton;
    case 2: return &m_InsideButton;
    default: return nullptr;
  }
}

bool CPictureStatusBar::GetCurrentPanelIndex(int& index) {
  RProject* project = ActiveProject();
  if (project == nullptr) return false;
  index = project->GetCurrentPanelIndex();
  return true;
}

void CPictureStatusBar::ShowPageButton(int index, bool show) {
  CPictureButton* button = GetPageButton(index);
  if (!button || !button->GetSafeHwnd()) return;
  if (!show) {
    button->ShowWindow(SW_HIDE);
    return;
  }
  button->ShowWindow(SW_SHOW);
  int current = -1;
  // The button looks pressed only if its panel is the current one; without a project the test
  // fails and the state is cleared.
  button->SendMessage(BM_SETSTATE, GetCurrentPanelIndex(current) && current == index, 0);
}

void CPictureStatusBar::CheckPageButton(int index, bool flag) {
  CPictureButton* button = GetPageButton(index);
  int current = -1;
  // Without a project the button keeps its state, whereas ShowPageButton clears it.
  if (!button || !button->GetSafeHwnd() || !GetCurrentPanelIndex(current)) return;
  button->SendMessage(BM_SETSTATE, flag && current == index, 0);
}

CString CPictureStatusBar::FormatZoom(float zoomLevel) {
  const double percent = static_cast<double>(zoomLevel) * 100.0;
  // The cast drops the fraction, so about a half is added first: 0.667 gives 66.7, then 67.2001,
  // shown as 67%.
  const int rounded = static_cast<int>(percent >= 0 ? percent + 0.5001 : percent - 0.4999);
  CString text;
  text.Format("%2d%%", rounded);
  return text;
}

bool CPictureStatusBar::GetZoomLevel(float& zoomLevel) {
  RView* view = RDialogBar::GetActiveView();
  // The active view may lie inside others, so the search climbs through the parents to the first
  // one that has a zoom level. If there is none, the argument is left untouched.
  for (; view; view = view->GetParentView())
    if (auto* standalone = dynamic_cast<RStandaloneView*>(view)) {
      zoomLevel = standalone->GetZoomLevel();
      return true;
    }
  return false;
}

void CPictureStatusBar::UpdateLayout(bool repaint) {
  float zoom = 0;
  // Comes before the measuring because SetText resizes the button; without a zoom level the
  // caption is empty and the button shrinks to its picture.
  m_ZoomButton.SetText(GetZoomLevel(zoom) ? FormatZoom(zoom) : CString());
  CRect client;
  GetClientRect(&client);
  CPictureButton* page[3] = {&m_FrontButton, &m_InsideButton, &m_BackButton};
  for (CPictureButton* button : page)
    if (!button->GetSafeHwnd()) return;
  // Two panes are needed, as positions are taken from both. A bar without width is skipped too.
  if (!m_ZoomButton.GetSafeHwnd() || client.Width() <= 0 || GetCount() < 2) return;
  CRect pane0, pane1;
  GetItemRect(0, &pane0);
  GetItemRect(1, &pane1);
  const int gap = std::max(0, static_cast<int>(pane1.left - pane0.right));
  auto widthOf = [](CWnd& button) {
    CRect rect;
    button.GetWindowRect(&rect);
    return static_cast<int>(rect.Width());
  };
  const int w0 = widthOf(m_FrontButton), w1 = widthOf(m_InsideButton), w2 = widthOf(m_BackButton);
  const int wz = widthOf(m_ZoomButton);
  const int centre = (client.right + client.left) / 2 - client.left;
  // The inside button is centred and the others stand a gap away on either side. With a client
  // width of 800, buttons 40 wide and a gap of 2, the centre is 400 and the left edges are 338,
  // 380 and 422.
  int x0 = centre - w1 / 2 - gap - w0;
  int x1 = x0 + w0 + gap;
  int x2 = x1 + w1 + gap;
  const int zoomX = pane1.left - gap - wz;
  // The zoom button has its place just before pane 1, and the page buttons give way as a group. If
  // they end at 462 and zoom starts at 418, all three move left by 44 and keep their spacing.
  if (x2 + w2 > zoomX) {
    const int overlap = x2 + w2 - zoomX;
    x0 -= overlap;
    x1 -= overlap;
    x2 -= overlap;
  }
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW);
  const int top = pane1.top, height = pane1.Height();
  m_FrontButton.SetWindowPos(nullptr, x0, top, w0, height, flags);
  m_InsideButton.SetWindowPos(nullptr, x1, top, w1, height, flags);
  m_BackButton.SetWindowPos(nullptr, x2, top, w2, height, flags);
  m_ZoomButton.SetWindowPos(nullptr, zoomX, top, wz, height, flags);
  UINT id = 0, style = 0;
  int width = 0;
  GetPaneInfo(0, id, style, width);
  // Pane 0 is cut short so that its text ends a gap before the front button; the outer max keeps
  // its width from going negative. Id and style are read first because SetPaneInfo writes them
  // back along with the width.
  const int right = std::min<int>(x0 - gap, pane0.right + gap);
  SetPaneInfo(0, id, style, std::max(0, right - static_cast<int>(pane0.left)));
}

void CPictureStatusBar::OnSize(UINT type, int cx, int cy) {
  CStatusBar::OnSize(type, cx, cy);
  UpdateLayout(true);
}

void CPictureStatusBar::OnRButtonUp(UINT flags, CPoint point) { Default(); (void)flags; (void)point; }

void CPictureStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  // The base class deals with the panes; the buttons are then offered to the target one by one,
  // under their own command ids.
  CStatusBar::OnUpdateCmdUI(target, disableIfNoHandler);
  for (CPictureButton* button : {static_cast<CPictureButton*>(&m_FrontButton), static_cast<CPictureButton*>(&m_InsideButton),
                                 static_cast<CPictureButton*>(&m_BackButton), static_cast<CPictureButton*>(&m_ZoomButton)}) {
    if (button->GetSafeHwnd() == nullptr) continue;
    CCmdUI state;
    state.m_nID = static_cast<UINT>(button->GetDlgCtrlID());
    // Lets a handler reach the button itself, as OnUpdatePageButton does to hide it.
    state.m_pOther = button;
    state.DoUpdate(target, disableIfNoHandler);
  }
}

void CPictureStatusBar::OnZoomButton() {
  auto* frame = dynamic_cast<RCalimorMainframe*>(AfxGetMainWnd());
  if (frame != nullptr && m_ZoomButton.GetSafeHwnd() != nullptr) {
    CRect client;
    m_ZoomButton.GetClientRect(&client);
    frame->TrackPopupMenu(m_ZoomMenu, kZoomMenuId, CPoint(client.right, client.top), &m_ZoomButton, nullptr);
  }
  // Runs whether or not the menu was shown, so focus does not stay on the button.
  FocusActiveView();
}

void CPictureStatusBar::OnUpdateZoomButton(CCmdUI* cmdUI) {
  RMainframe* frame = MainFrame();
  const bool active = frame != nullptr && frame->GetActiveStandaloneDocument() != nullptr;
  cmdUI->Enable(active);
  // Enabling alone would leave a grey button on the bar, so it is also hidden while no document is
  // active.
  if (m_ZoomButton.GetSafeHwnd() != nullptr) m_ZoomButton.ShowWindow(active ? SW_SHOW : SW_HIDE);
}

void CPictureStatusBar::OnPageButton(UINT id) {
  // Focus moves first, so the command runs with the view focused, and it moves even if there is no
  // project to handle the click.
  FocusActiveView();
  RProject* project = ActiveProject();
  if (project == nullptr) return;
  if (RCommandMapBase* map = project->GetRCommandMap()) map->HandleCommand(id, project, true);
}

void CPictureStatusBar::OnUpdatePageButton(CCmdUI* cmdUI) {
  RProject* project = ActiveProject();
  if (project == nullptr) {
    // With no project there is no command map to ask, so the button is hidden here; otherwise the
    // map decides its state through the wrapper.
    if (cmdUI->m_pOther != nullptr) cmdUI->m_pOther->ShowWindow(SW_HIDE);
    return;
  }
  RMFCCommandUI commandUI(*cmdUI);
  if (RCommandMapBase* map = project->GetRCommandMap()) map->UpdateCommand(commandUI, project);
}
