/*
 * Plays pages of rich text through an off-screen bitmap twice the height of the view: the upper
 * half holds the page on show, the lower half the next one. A timer drives Tick, which waits,
 * moves the scroll offset down to the lower half, then copies that half up and renders another
 * page below. Painting copies the part at the current offset. Setup must make the bitmap and its
 * context before a page can be rendered.
 */
#include "RCreditsChildDialog.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "RResourceManager.h"
#include "win/commctrl.h"

BEGIN_MESSAGE_MAP(RCreditsChildDialog, CDialog)
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_SHOWWINDOW()
  ON_WM_LBUTTONDOWN()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

struct CreditStream {
  const uint8_t* data;
  uint32_t* position;
  uint32_t length;
};

// Feeds StreamIn piece by piece: a 10000-byte resource asked for in 4096-byte pieces yields 4096,
// 4096, 1808 and then 0, which ends the stream.
DWORD CALLBACK ReadCredits(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
  auto* stream = reinterpret_cast<CreditStream*>(cookie);
  const uint32_t left = stream->length - *stream->position;
  const uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(std::max<LONG>(size, 0)), left);
  std::memcpy(buffer, stream->data + *stream->position, count);
  *stream->position += count;
  *done = static_cast<LONG>(count);
  return 0;
}

}  // namespace

BOOL RCreditsChildDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CWnd* placeholder = GetDlgItem(1002);
  if (!placeholder) {
    GetParent()->SendMessage(WM_COMMAND, IDCANCEL);
    return TRUE;
  }
  placeholder->GetWindowRect(&m_ViewArea);
  ScreenToClient(&m_ViewArea);
  placeholder->ShowWindow(SW_HIDE);
  placeholder->EnableWindow(FALSE);
  m_OffscreenRect = CRect(0, 0, m_ViewArea.Width(), 2 * m_ViewArea.Height());
  CClientDC dc(this);
  const bool made = m_RichEdit.Create(ES_MULTILINE | WS_CHILD, m_ViewArea, this, 1003) &&
                    m_Offscreen.CreateCompatibleBitmap(&dc, m_OffscreenRect.Width(), m_OffscreenRect.Height()) &&
                    m_OffscreenDC.CreateCompatibleDC(&dc);
  if (!made) {
    ::EndDialog(GetParent()->GetSafeHwnd(), 2);
    return TRUE;
  }
  // Created without WS_VISIBLE and disabled, the control serves just to lay text out and draw it
  // into the bitmap.
  m_RichEdit.EnableWindow(FALSE);
  m_pOldBitmap = m_OffscreenDC.SelectObject(&m_Offscreen);
  m_OffscreenDC.FillSolidRect(&m_OffscreenRect, RGB(255, 255, 255));
  m_PixelsPerInchX = dc.GetDeviceCaps(LOGPIXELSX);
  m_PixelsPerInchY = dc.GetDeviceCaps(LOGPIXELSY);
  m_PageNumber = 0;
  // Page 0 starts in the lower half, since the first tick, at count 0, copies that half up.
  RenderPage(m_PageNumber, CRect(0, m_ViewArea.Height(), m_ViewArea.Width(), 2 * m_ViewArea.Height()));
  // A tenth of the height rounded up, so that ten steps cover it: 205 gives 21, and the tenth
  // step's 210 is cut to 205.
  m_ScrollStep = std::ceil(m_ViewArea.Height() * 0.1);
  return TRUE;
}

void RCreditsChildDialog::RenderPage(uint16_t& page, const CRect& rect) {
  m_OffscreenDC.FillSolidRect(&rect, RGB(255, 255, 255));
  const RResourceManager& resources = RResourceManager::GetResourceManager();
  const void* data = resources.GetResource("CRDT", kFirstCreditId + page);
  // Past the last page the reference is set back to 0, so the caller's counter wraps too; if page
  // 0 is missing as well, the band stays white.
  if (!data) {
    page = 0;
    data = resources.GetResource("CRDT", kFirstCreditId);
  }
  if (!data) return;
  m_pStream = static_cast<const uint8_t*>(data);
  m_StreamPosition = 0;
  m_StreamLength = resources.GetResourceSize("CRDT", kFirstCreditId + page);
  CreditStream source{m_pStream, &m_StreamPosition, m_StreamLength};
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, ReadCredits};
  m_RichEdit.StreamIn(SF_RTF, stream);
  resources.FreeResource(data);

  FORMATRANGE range{};
  range.hdc = range.hdcTarget = m_OffscreenDC.GetSafeHdc();
  // Pixels to twips, 1440 to the inch: at 96 pixels per inch, 200 pixels become 3000.
  range.rc = CRect(rect.left * 1440 / m_PixelsPerInchX, rect.top * 1440 / m_PixelsPerInchY,
                   rect.right * 1440 / m_PixelsPerInchX, rect.bottom * 1440 / m_PixelsPerInchY);
  range.rcPage = range.rc;
  range.chrg.cpMin = 0;
  range.chrg.cpMax = -1;
  // A null range drops the control's cached formatting, here what an earlier page left and below
  // that of this page.
  m_RichEdit.FormatRange(nullptr, FALSE);
  m_RichEdit.FormatRange(&range, FALSE);
  CRect band = rect;  // in the context's pixels
  m_RichEdit.DisplayBand(&band);
  m_RichEdit.FormatRange(nullptr, FALSE);
}

void RCreditsChildDialog::Tick() {
  const int height = m_ViewArea.Height();
  // The count moves in steps of 50: 0 swaps the pages, 50 to 9950 hold, and 10000 to 10500 are
  // eleven scroll ticks.
  if (m_Ticks == 0) {
    m_OffscreenDC.BitBlt(0, 0, m_ViewArea.Width(), height, &m_OffscreenDC, 0, height, SRCCOPY);
    ++m_PageNumber;
    RenderPage(m_PageNumber, CRect(0, height, m_ViewArea.Width(), 2 * height));
    m_ScrollOffset = 0;
    InvalidateRect(&m_ViewArea, FALSE);
  } else if (m_Ticks >= 10000 && m_Ticks <= 10500) {
    // The last steps would run past the lower half: the offset stops at it.
    m_ScrollOffset = std::min(m_ScrollOffset + static_cast<int32_t>(m_ScrollStep), static_cast<int32_t>(height));
    InvalidateRect(&m_ViewArea, FALSE);
  } else if (m_Ticks > 10500) {
    m_ScrollOffset = 0;
    // Reached at 10550: the addition below turns -50 into 0, so the next tick swaps the pages and
    // asks for the repaint.
    m_Ticks = -50;
  }
  m_Ticks += 50;
}

void RCreditsChildDialog::OnTimer(UINT_PTR id) {
  if (id == kTimerId) Tick();
  else CDialog::OnTimer(id);
}

void RCreditsChildDialog::OnShowWindow(BOOL show, UINT status) {
  CDialog::OnShowWindow(show, status);
  if (show && !m_TimerRunning) {
    if (!SetTimer(kTimerId, kTickMs, nullptr)) {
      ::EndDialog(GetParent()->GetSafeHwnd(), 2);
      return;
    }
    m_TimerRunning = true;
  } else if (!show && m_TimerRunning) {
    KillTimer(kTimerId);
    m_TimerRunning = false;
  }
}

void RCreditsChildDialog::OnLButtonDown(UINT flags, CPoint point) {
  // A click during the wait makes the next tick swap the pages at once; during the scroll it
  // changes nothing.
  if (m_Ticks < 10000) m_Ticks = m_ScrollOffset = 0;
  CDialog::OnLButtonDown(flags, point);
}

void RCreditsChildDialog::OnPaint() {
  CPaintDC dc(this);
  if (!m_OffscreenDC.GetSafeHdc()) return;
  dc.BitBlt(m_ViewArea.left, m_ViewArea.top, m_ViewArea.Width(), m_ViewArea.Height(), &m_OffscreenDC, 0,
            m_ScrollOffset, SRCCOPY);
  CRect ring = m_ViewArea;
  const COLORREF shadow = ::GetSysColor(COLOR_3DSHADOW), highlight = ::GetSysColor(COLOR_3DHILIGHT),
                 dark = ::GetSysColor(COLOR_3DDKSHADOW);
  // Each pass draws a one-pixel ring further out, so the frame takes five pixels around the view.
  for (COLORREF color : {shadow, highlight, highlight, dark, highlight}) {
    ring.InflateRect(1, 1);
    CBrush brush(color);
    dc.FrameRect(&ring, &brush);
  }
}

void RCreditsChildDialog::OnDestroy() {
  if (m_TimerRunning) KillTimer(kTimerId);
  m_TimerRunning = false;
  // A bitmap still selected into a context cannot be deleted, so the old one goes back before the
  // members are destroyed.
  if (m_pOldBitmap) m_OffscreenDC.SelectObject(m_pOldBitmap);
  m_pOldBitmap = nullptr;
  CDialog::OnDestroy();
}
