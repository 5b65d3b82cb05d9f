// The status bar paints its panes itself: pane 0 holds the frame's messages, the
// others the texts their command-UI handlers give. Panes sit right-aligned; a
// stretching pane takes what the others leave.
#include <algorithm>

#include "frame_strings.h"
#include "mfc/CCmdUI.h"
#include "mfc/CControlBar.h"
#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_MESSAGE(WM_SETTEXT, &CStatusBar::OnSetText)
  ON_MESSAGE(WM_GETTEXT, &CStatusBar::OnGetText)
END_MESSAGE_MAP()

namespace {

constexpr int kPaneGap = 2;
constexpr int kPaneInset = 3;  // text inset inside a pane's border

HFONT BarFont() { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

// Measures with the bar font selected into a borrowed window DC. The old font has to go back in
// before the DC is released.
int TextWidth(HWND hwnd, const CString& text) {
  HDC dc = ::GetDC(hwnd);
  HGDIOBJ old = ::SelectObject(dc, BarFont());
  // Starts at zero, so a failed measurement gives a width of 0.
  SIZE size{};
  ::GetTextExtentPoint32A(dc, text, text.GetLength(), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(hwnd, dc);
  return size.cx;
}

int TextHeight(HWND hwnd) {
  HDC dc = ::GetDC(hwnd);
  HGDIOBJ old = ::SelectObject(dc, BarFont());
  TEXTMETRICA metrics{};
  ::GetTextMetricsA(dc, &metrics);
  ::SelectObject(dc, old);
  ::ReleaseDC(hwnd, dc);
  return metrics.tmHeight;
}

// What the status bar's panes hear from their command-UI handlers.
class CStatusCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    // Tells CCmdUI::DoUpdate that a handler has settled the state, so it does not disable the pane
    // for want of a handler.
    m_bEnableChanged = TRUE;
    // The cast holds because OnUpdateCmdUI stores the bar itself in m_pOther.
    auto* bar = static_cast<CStatusBar*>(m_pOther);
    const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
    bar->SetPaneStyle(static_cast<int>(m_nIndex), on ? style & ~SBPS_DISABLED : style | SBPS_DISABLED);
  }
  void SetCheck(int check) override {
    auto* bar = static_cast<CStatusBar*>(m_pOther);
    const UINT style = bar->GetPaneStyle(static_cast<int>(m_nIndex));
    // Any nonzero check value pops the pane out, so an indeterminate state looks the same as a
    // checked one.
    bar->SetPaneStyle(static_cast<int>(m_nIndex), check != 0 ? style | SBPS_POPOUT : style & ~SBPS_POPOUT);
  }
  void SetText(LPCSTR text) override {
    static_cast<CStatusBar*>(m_pOther)->SetPaneText(static_cast<int>(m_nIndex), text);
  }
};

}  // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id) {
  m_cyTopBorder = 2;
  if (!CreateBar(AfxRegisterWndClass(0, ::LoadCursorA(nullptr, IDC_ARROW)), style, parent, id)) return FALSE;
  SetFont(CFont::FromHandle(BarFont()), FALSE);
  // Text height plus the inset above and below: a 13-pixel font gives 13 + 2 * 3 = 19.
  // CalcFixedLayout adds the borders on top of this.
  m_cyHeight = TextHeight(m_hWnd) + 2 * kPaneInset;
  return TRUE;
}

// Replaces all panes. A missing string makes the result FALSE, yet its pane is still added, so
// indexes keep matching the ids array. A null array leaves the bar without panes and returns TRUE.
BOOL CStatusBar::SetIndicators(const UINT* ids, int count) {
  m_panes.clear();
  BOOL all = TRUE;
  for (int i = 0; i < count && ids != nullptr; ++i) {
    Pane pane;
    pane.id = ids[i];
    if (pane.id != ID_SEPARATOR) {
      pane.text = zyl::mfc::ProgramOrLibraryString(pane.id);
      if (pane.text.IsEmpty()) all = FALSE;
      // Without a window there is nothing to measure with and the width stays 0, so call this
      // after Create to get widths that fit the texts.
      pane.width = m_hWnd != nullptr ? TextWidth(m_hWnd, pane.text) : 0;
    }
    // Only a separator in first place becomes the borderless, stretching message pane; later
    // separators keep the default style of Pane.
    if (i == 0 && pane.id == ID_SEPARATOR) pane.style = SBPS_STRETCH | SBPS_NOBORDERS;
    m_panes.push_back(pane);
  }
  if (m_hWnd != nullptr) Invalidate();
  return all;
}

// Leaves the pane's text alone. Any change repaints the whole bar, because a new width or stretch
// style shifts the neighbouring panes.
void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width) {
  if (index < 0 || index >= GetCount()) return;
  Pane& pane = m_panes[static_cast<size_t>(index)];
  if (pane.id == id && pane.style == style && pane.width == width) return;
  pane.id = id;
  pane.style = style;
  pane.width = width;
  if (m_hWnd != nullptr) Invalidate();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const {
  id = style = 0;
  width = 0;
  if (index < 0 || index >= GetCount()) return;
  const Pane& pane = m_panes[static_cast<size_t>(index)];
  id = pane.id;
  style = pane.style;
  width = pane.width;
}

UINT CStatusBar::GetItemID(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].id : 0;
}

// With duplicate ids the first pane wins; -1 means that no pane has the id.
int CStatusBar::CommandToIndex(UINT id) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_panes[static_cast<size_t>(i)].id == id) return i;
  return -1;
}

UINT CStatusBar::GetPaneStyle(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].style : 0;
}

void CStatusBar::SetPaneStyle(int index, UINT style) {
  // An unchanged style returns early, so repeated command-UI updates cause no repainting.
  if (index < 0 || index >= GetCount() || m_panes[static_cast<size_t>(index)].style == style) return;
  m_panes[static_cast<size_t>(index)].style = style;
  if (m_hWnd != nullptr) Invalidate();
}

BOOL CStatusBar::SetPaneText(int index, LPCSTR text, BOOL update) {
  if (index < 0 || index >= GetCount()) return FALSE;
  Pane& pane = m_panes[static_cast<size_t>(index)];
  // The CString constructor takes a pointer value below 65536 as a string resource id, so text may
  // also be a MAKEINTRESOURCE value. Null clears the pane.
  const CString value = text != nullptr ? text : "";
  if (pane.text == value) return TRUE;
  pane.text = value;
  // Text never alters a pane's width, so repainting this pane's rectangle is enough. With update
  // FALSE the text is stored and appears at the next paint.
  if (update && m_hWnd != nullptr) {
    CRect rect;
    GetItemRect(index, &rect);
    InvalidateRect(&rect);
  }
  return TRUE;
}

CString CStatusBar::GetPaneText(int index) const {
  return index >= 0 && index < GetCount() ? m_panes[static_cast<size_t>(index)].text : CString();
}

// Lays the panes out from left to right. Say the client area is 300 wide without side borders and
// holds a stretching pane and two panes of width 40 and 30. The fixed part is 46 + 36 plus two
// gaps of 2, or 86, which leaves 214 to stretch. The panes then span 0-214, 216-262 and 264-300.
void CStatusBar::RecalcPanes(std::vector<CRect>& rects) const {
  rects.assign(m_panes.size(), CRect());
  if (m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  client.DeflateRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder);
  int fixed = 0, stretching = 0;
  for (const Pane& pane : m_panes) {
    if (pane.style & SBPS_STRETCH) ++stretching;
    else fixed += pane.width + 2 * kPaneInset;
  }
  fixed += kPaneGap * std::max<int>(GetCount() - 1, 0);
  // In a bar too narrow for its fixed panes, stretching panes shrink to 0 and right edges are cut
  // at the client edge; a pane starting beyond that edge gets an empty rectangle.
  const int spare = std::max<int>(client.Width() - fixed, 0);
  int x = client.left;
  for (size_t i = 0; i < m_panes.size(); ++i) {
    const Pane& pane = m_panes[i];
    // Stretching panes share the spare width equally; the division drops any remainder, which
    // stays unused at the right.
    const int width = (pane.style & SBPS_STRETCH) ? spare / std::max(stretching, 1) : pane.width + 2 * kPaneInset;
    rects[i] = CRect(x, client.top, std::min<int>(x + width, client.right), client.bottom);
    x += width + kPaneGap;
  }
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const {
  *rect = RECT{};
  if (index < 0 || index >= GetCount()) return;
  std::vector<CRect> rects;
  RecalcPanes(rects);
  *rect = rects[static_cast<size_t>(index)];
}

CSize CStatusBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
  CSize size = CControlBar::CalcFixedLayout(stretch, horizontal);
  // Adds the bar's own height to what the base class computes, using the m_cyHeight that Create
  // measured.
  size.cy += m_cyHeight + m_cyTopBorder + m_cyBottomBorder;
  return size;
}

// Runs one CStatusCmdUI over all panes, changing index and id each time. Separators are exempt
// from automatic disabling, since OnPaint would then hide their text.
void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) {
  CStatusCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = static_cast<UINT>(GetCount());
  for (int i = 0; i < GetCount(); ++i) {
    state.m_nIndex = static_cast<UINT>(i);
    state.m_nID = m_panes[static_cast<size_t>(i)].id;
    // Pane 0 shows the frame's messages; it has no handler of its own.
    state.DoUpdate(target, disableIfNoHandler && state.m_nID != ID_SEPARATOR);
  }
}

void CStatusBar::OnPaint() {
  CPaintDC dc(this);
  std::vector<CRect> rects;
  RecalcPanes(rects);
  CFont* oldFont = dc.SelectObject(CFont::FromHandle(BarFont()));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  for (size_t i = 0; i < m_panes.size(); ++i) {
    const Pane& pane = m_panes[i];
    CRect rect = rects[i];
    if (!(pane.style & SBPS_NOBORDERS)) {
      const COLORREF dark = ::GetSysColor(COLOR_BTNSHADOW), light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
      // Draw3dRect takes the top-left colour first, so light before dark looks raised and dark
      // before light looks sunken.
      if (pane.style & SBPS_POPOUT) dc.Draw3dRect(&rect, light, dark);
      else dc.Draw3dRect(&rect, dark, light);
    }
    if (pane.style & SBPS_DISABLED) continue;  // a disabled pane shows no text
    // DT_NOPREFIX below makes an ampersand in the text print as itself instead of underlining the
    // next letter.
    rect.DeflateRect(kPaneInset, 1);
    dc.DrawText(pane.text, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  // The old font returns to the DC before CPaintDC's destructor ends painting.
  dc.SelectObject(oldFont);
}

void CStatusBar::OnSize(UINT type, int cx, int cy) {
  CControlBar::OnSize(type, cx, cy);
  // A new width moves every pane to the right of a stretching one, so the whole bar is redrawn.
  Invalidate();
}

// Window text is pane 0's text, so setting it fails when the bar has no panes.
LRESULT CStatusBar::OnSetText(WPARAM, LPARAM lParam) {
  return GetCount() > 0 && SetPaneText(0, reinterpret_cast<LPCSTR>(lParam));
}

// The size in wParam counts the terminator: "Ready" read into 5 bytes yields "Read" and returns 4.
// A zero size or null buffer returns 0 and writes nothing.
LRESULT CStatusBar::OnGetText(WPARAM wParam, LPARAM lParam) {
  const CString text = GetPaneText(0);
  const int size = static_cast<int>(wParam);
  if (size <= 0 || lParam == 0) return 0;
  const int copied = std::min(text.GetLength(), size - 1);
  std::copy_n(static_cast<LPCSTR>(text), copied, reinterpret_cast<char*>(lParam));
  reinterpret_cast<char*>(lParam)[copied] = '\0';
  return copied;
}
