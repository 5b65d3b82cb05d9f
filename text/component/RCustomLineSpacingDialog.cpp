/*
 * Lets the user pick a line spacing from three fixed choices or a custom one and draws sample
 * lines at that spacing. m_pSelected points at the current choice, and its m_Value is the result.
 * Clicks and spin moves change the choice, show the number and set m_fChanged; a timer then
 * redraws the sample into a memory bitmap, and OnPaint copies that bitmap to the window. Setup
 * steps that OnInitDialog finds to have failed close the dialog as cancelled.
 */
#include "RCustomLineSpacingDialog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "RResourceManager.h"
#include "StringIds.h"
#include "mfc/DataExchange.h"
#include "mfc/CScrollBar.h"
#include "mfc/Exceptions.h"
#include "win/commctrl.h"

BEGIN_MESSAGE_MAP(RCustomLineSpacingDialog, CDialog)
  ON_WM_VSCROLL()
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_WM_DESTROY()
  ON_EN_CHANGE(1007, &RCustomLineSpacingDialog::OnChangeFactor)
END_MESSAGE_MAP()

namespace {

constexpr UINT kPlaceholderId = 1001;
constexpr UINT kSpinId = 1002;
constexpr UINT kFactorId = 1007;
constexpr UINT kSampleTextId = kStrSampleText;
constexpr UINT kPreviewTickMs = 100;
constexpr float kTolerance = 0.01f;
constexpr float kCustomStart = 2.5f;
constexpr int kTextInset = 2;

struct Choice {
  UINT id;
  float value;
  bool custom;
};
// The custom choice must stay last, because SelectChoice takes the last entry when no value
// matches.
constexpr Choice kChoices[] = {{1004, 1.0f, false}, {1005, 1.5f, false}, {1006, 2.0f, false}, {1003, kCustomStart, true}};

float Clamped(float value) {
  return std::clamp(value, RCustomLineSpacingDialog::kMinSpacing, RCustomLineSpacingDialog::kMaxSpacing);
}

}  // namespace

RCustomLineSpacingDialog::RCustomLineSpacingDialog(float spacing, CFont* font, const CString* text, CWnd* parent)
    : CDialog(kTemplateId, parent), m_InitialSpacing(spacing), m_pFont(font) {
  for (const Choice& choice : kChoices)
    m_Choices.push_back(std::make_unique<RLineSpaceUI>(choice.id, choice.value, choice.custom));
  // A font passed in is only borrowed and must outlive the dialog; the one made here is owned. 120
  // is in tenths of a point, so 12 points.
  if (!m_pFont) {
    m_pOwnFont = std::make_unique<CFont>();
    if (!m_pOwnFont->CreatePointFont(120, "Times New Roman")) AfxThrowResourceException();
    m_pFont = m_pOwnFont.get();
  }
  if (text) {
    m_Text = *text;
    m_Text.TrimLeft();
    m_Text.TrimRight();
  }
  // Reached with no text or with text that was only blanks.
  if (m_Text.IsEmpty()) m_Text = RResourceManager::GetResourceManager().GetResourceString(kSampleTextId).GetBuffer();
}

RCustomLineSpacingDialog::~RCustomLineSpacingDialog() {
  // A bitmap still selected into a device context cannot be deleted, so the old one goes back
  // before the members are destroyed.
  if (m_pPreviousBitmap) m_MemoryDC.SelectObject(m_pPreviousBitmap);
}

float RCustomLineSpacingDialog::GetLineSpacing() const { return m_pSelected ? m_pSelected->m_Value : m_InitialSpacing; }

BOOL RCustomLineSpacingDialog::Fail() {
  EndDialog(IDCANCEL);
  return TRUE;
}

void RCustomLineSpacingDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kPlaceholderId, m_Placeholder);
  DDX_Control(dx, kSpinId, m_Spin);
  // The base OnInitDialog runs this exchange before a choice is selected, so the factor is skipped
  // that time. Later a save reads the typed factor into the selected choice and checks its range.
  if (m_pSelected) {
    DDX_Text(dx, kFactorId, m_pSelected->m_Value);
    DDV_MinMaxFloat(dx, m_pSelected->m_Value, kMinSpacing, kMaxSpacing);
  }
}

BOOL RCustomLineSpacingDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (const std::unique_ptr<RLineSpaceUI>& choice : m_Choices)
    if (!choice->m_Button.SubclassDlgItem(choice->m_ControlId, this)) return Fail();

  SelectChoice(Clamped(m_InitialSpacing), false);
  m_Spin.SetRange(1, 20);
  ShowValue(m_pSelected->m_Value);

  m_TimerId = SetTimer(kPreviewTimerId, kPreviewTickMs, nullptr);
  if (m_TimerId == 0) return Fail();

  m_Placeholder.GetWindowRect(&m_PreviewRect);
  ScreenToClient(&m_PreviewRect);
  CClientDC screen(this);
  if (!m_MemoryDC.CreateCompatibleDC(&screen) ||
      !m_Bitmap.CreateCompatibleBitmap(&screen, m_PreviewRect.Width(), m_PreviewRect.Height()))
    return Fail();
  m_pPreviousBitmap = m_MemoryDC.SelectObject(&m_Bitmap);
  if (!m_pPreviousBitmap) return Fail();
  m_MemoryDC.FillSolidRect(0, 0, m_PreviewRect.Width(), m_PreviewRect.Height(), RGB(255, 255, 255));
  InvalidateRect(&m_PreviewRect, FALSE);
  m_fChanged = true;
  return TRUE;
}

void RCustomLineSpacingDialog::SelectChoice(float value, bool custom) {
  m_pSelected = nullptr;
  // A click on the custom button skips the search, so a custom value of 1.5 is not taken for the
  // fixed choice. Otherwise 1.504 selects 1.5, and an initial 1.7 matches nothing and becomes the
  // custom value.
  if (!custom) {
    for (const std::unique_ptr<RLineSpaceUI>& choice : m_Choices) {
      if (std::fabs(choice->m_Value - value) < kTolerance) {
        m_pSelected = choice.get();
        break;
      }
    }
  }
  if (!m_pSelected) {
    m_pSelected = m_Choices.back().get();
    m_pSelected->m_Value = value;
  }
  for (const std::unique_ptr<RLineSpaceUI>& choice : m_Choices)
    if (choice->m_Button.GetSafeHwnd()) choice->m_Button.SetCheck(choice.get() == m_pSelected ? BST_CHECKED : 0);
  const BOOL enable = m_pSelected->m_fCustom ? TRUE : FALSE;
  if (m_Spin.GetSafeHwnd()) m_Spin.EnableWindow(enable);
  if (CWnd* factor = GetDlgItem(kFactorId)) factor->EnableWindow(enable);
}

void RCustomLineSpacingDialog::ShowValue(float value) {
  // Spin positions count half steps from 1: 1.0 is position 1, 1.5 is 2 and 2.5 is 4. OnVScroll
  // does the reverse.
  m_Spin.SetPos(static_cast<int>(value * 2 - 1));
  char text[32];
  std::snprintf(text, sizeof text, "%1.1f", static_cast<double>(value));
  SetDlgItemText(kFactorId, text);
}

BOOL RCustomLineSpacingDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    for (const std::unique_ptr<RLineSpaceUI>& choice : m_Choices) {
      if (choice->m_ControlId == LOWORD(wParam)) {
        SelectChoice(choice->m_Value, choice->m_fCustom);
        ShowValue(m_pSelected->m_Value);
        m_fChanged = true;
        break;
      }
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}

void RCustomLineSpacingDialog::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  // The spin control reports its new position as SB_THUMBPOSITION. Position 4 gives (4 - 1) * 0.5
  // + 1 = 2.5.
  if (code == SB_THUMBPOSITION && m_pSelected &&
      (bar == nullptr || bar->GetSafeHwnd() == m_Spin.GetSafeHwnd())) {
    m_pSelected->m_Value = Clamped((static_cast<float>(static_cast<short>(position)) - 1) * 0.5f + 1);
    ShowValue(m_pSelected->m_Value);
    m_fChanged = true;
  }
  CDialog::OnVScroll(code, position, bar);
}

void RCustomLineSpacingDialog::OnTimer(UINT_PTR id) {
  // Several changes between two ticks cost one redraw.
  if (id == kPreviewTimerId && m_fChanged) RedrawPreview();
}

void RCustomLineSpacingDialog::RedrawPreview() {
  m_fChanged = false;
  if (!m_pPreviousBitmap || !m_pSelected) return;
  const int width = m_PreviewRect.Width();
  const int height = m_PreviewRect.Height();
  m_MemoryDC.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
  CFont* previous = m_MemoryDC.SelectObject(m_pFont);
  CRect measure(0, 0, width, height);
  // DT_CALCRECT only measures: it sets the rectangle's height and draws nothing.
  m_MemoryDC.DrawText(m_Text, &measure, DT_CALCRECT | DT_EXTERNALLEADING | DT_SINGLELINE);
  const int lineHeight = measure.Height();
  const int step = static_cast<int>(static_cast<float>(lineHeight) * m_pSelected->m_Value);
  m_PreviewLines = 0;
  // Only lines that fit whole are drawn. With height 100, line height 20 and factor 1.5 the step
  // is 30, giving lines at 0, 30 and 60. A step of 0 would never end, hence the test.
  for (int y = 0; step > 0 && y + lineHeight < height; y += step) {
    CRect clip(kTextInset, y, width - kTextInset, y + lineHeight);
    m_MemoryDC.ExtTextOut(kTextInset, y, ETO_CLIPPED, &clip, m_Text, nullptr);
    ++m_PreviewLines;
  }
  if (previous) m_MemoryDC.SelectObject(previous);
  InvalidateRect(&m_PreviewRect, FALSE);
  UpdateWindow();
}

void RCustomLineSpacingDialog::OnPaint() {
  CPaintDC dc(this);
  // Null until OnInitDialog has the bitmap ready, so nothing is copied before that.
  if (!m_pPreviousBitmap) return;
  dc.BitBlt(m_PreviewRect.left, m_PreviewRect.top, m_PreviewRect.Width(), m_PreviewRect.Height(), &m_MemoryDC, 0, 0,
            SRCCOPY);
  struct Frame {
    int widen;
    int colour;
  };
  // The same rectangle grows each time, so the one-pixel frames lie 1, 3, 4 and 5 pixels outside
  // the preview.
  constexpr Frame kFrames[] = {{1, COLOR_BTNSHADOW}, {2, COLOR_BTNHIGHLIGHT}, {1, COLOR_3DDKSHADOW},
                               {1, COLOR_BTNHIGHLIGHT}};
  CRect frame = m_PreviewRect;
  for (const Frame& f : kFrames) {
    frame.InflateRect(f.widen, f.widen);
    const COLORREF colour = ::GetSysColor(f.colour);
    dc.Draw3dRect(&frame, colour, colour);
  }
}

void RCustomLineSpacingDialog::OnDestroy() {
  if (m_TimerId) KillTimer(m_TimerId);
  m_TimerId = 0;
  CDialog::OnDestroy();
}

void RCustomLineSpacingDialog::OnChangeFactor() {}
