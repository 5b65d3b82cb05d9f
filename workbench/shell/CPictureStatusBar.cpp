#include "CPictureStatusBar.h"

#include <algorithm>

#include "RDialogBar.h"
#include "RMainframe.h"
#include "RStandaloneDocument.h"
#include "RStandaloneView.h"
#include "mfc/CWinApp.h"
#include "mfc/Geometry.h"

BEGIN_MESSAGE_MAP(CPictureStatusBar, CStatusBar)
  ON_WM_SIZE()
  ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CPictureStatusBar::CPictureStatusBar()
    : m_FrontButton(22179, 22180, 22181, 22182, 8274),
      m_InsideButton(22183, 22184, 22185, 22186, 8276),
      m_BackButton(22187, 22188, 22189, 22190, 8275),
      m_ZoomButton(22191, kZoomCommand) {}

CPictureStatusBar::~CPictureStatusBar() {
  m_ZoomMenu.DestroyMenu();
  m_SecondMenu.DestroyMenu();
}

bool CPictureStatusBar::CreateButtons() {
  RDialogBar::BuildPopupMenu(m_ZoomMenu, kZoomMenuId);
  for (CPictureButton* button : {static_cast<CPictureButton*>(&m_FrontButton), static_cast<CPictureButton*>(&m_InsideButton),
                                 static_cast<CPictureButton*>(&m_BackButton), static_cast<CPictureButton*>(&m_ZoomButton)})
    if (!button->Create(this)) return false;
  m_FrontButton.ShowWindow(SW_HIDE);
  m_InsideButton.ShowWindow(SW_HIDE);
  m_BackButton.ShowWindow(SW_HIDE);
  UpdateLayout(true);
  return true;
}

CPictureButton* CPictureStatusBar::GetPageButton(int index) {
  switch (index) {
    case 0: return &m_FrontButton;
    case 1: return &m_BackButton;
    case 2: return &m_InsideButton;
    default: return nullptr;
  }
}

// The project model answers through the main view; until a project is active, none.
bool CPictureStatusBar::GetCurrentPanelIndex(int&) { return false; }

void CPictureStatusBar::ShowPageButton(int index, bool show) {
  CPictureButton* button = GetPageButton(index);
  if (!button || !button->GetSafeHwnd()) return;
  if (!show) {
    button->ShowWindow(SW_HIDE);
    return;
  }
  button->ShowWindow(SW_SHOW);
  int current = -1;
  button->SendMessage(BM_SETSTATE, GetCurrentPanelIndex(current) && current == index, 0);
}

void CPictureStatusBar::CheckPageButton(int index, bool flag) {
  CPictureButton* button = GetPageButton(index);
  int current = -1;
  if (!button || !button->GetSafeHwnd() || !GetCurrentPanelIndex(current)) return;
  button->SendMessage(BM_SETSTATE, flag && current == index, 0);
}

CString CPictureStatusBar::FormatZoom(float zoomLevel) {
  const double percent = static_cast<double>(zoomLevel) * 100.0;
  const int rounded = static_cast<int>(percent >= 0 ? percent + 0.5001 : percent - 0.4999);
  CString text;
  text.Format("%2d%%", rounded);
  return text;
}

bool CPictureStatusBar::GetZoomLevel(float& zoomLevel) {
  RView* view = RDialogBar::GetActiveView();
  for (; view; view = view->GetParentView())
    if (auto* standalone = dynamic_cast<RStandaloneView*>(view)) {
      zoomLevel = standalone->GetZoomLevel();
      return true;
    }
  return false;
}

void CPictureStatusBar::UpdateLayout(bool repaint) {
  float zoom = 0;
  m_ZoomButton.SetText(GetZoomLevel(zoom) ? FormatZoom(zoom) : CString());
  CRect client;
  GetClientRect(&client);
  CPictureButton* page[3] = {&m_FrontButton, &m_InsideButton, &m_BackButton};
  for (CPictureButton* button : page)
    if (!button->GetSafeHwnd()) return;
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
  int x0 = centre - w1 / 2 - gap - w0;
  int x1 = x0 + w0 + gap;
  int x2 = x1 + w1 + gap;
  const int zoomX = pane1.left - gap - wz;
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
  const int right = std::min<int>(x0 - gap, pane0.right + gap);
  SetPaneInfo(0, id, style, std::max(0, right - static_cast<int>(pane0.left)));
}

void CPictureStatusBar::OnSize(UINT type, int cx, int cy) {
  CStatusBar::OnSize(type, cx, cy);
  UpdateLayout(true);
}

void CPictureStatusBar::OnRButtonUp(UINT flags, CPoint point) { Default(); (void)flags; (void)point; }
