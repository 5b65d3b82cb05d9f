/*
 * Turns what the user does on the preset and custom pages into messages for the owning dialog,
 * which holds the settings. Each page attaches its controls in OnInitDialog, when the dialog first
 * shows it, and adapts texts and pictures to the shadow or glow mode. Values come back through
 * SetControls and the grid's selection. Changes are posted, not sent, so the dialog acts on them
 * after the control's own notification has finished. Both pages offer their keys to the dialog
 * first, to share its focus cycle.
 */
#include "RShadowGlowPages.h"

#include "RResourceManager.h"
#include "RShadowGlowDlg.h"
#include "ShadowGlowPresets.h"
#include "win/commctrl/bars.h"

namespace {

// Slider positions are whole percents; the dialog multiplies them by 0.01.
constexpr int kSliderMaximum = 100, kSliderTicks = 10, kSliderPage = 10;

void SetText(CWnd& page, UINT id, UINT stringId) {
  if (CWnd* control = page.GetDlgItem(id))
    control->SetWindowText(RResourceManager::GetResourceManager().GetResourceString(stringId).GetBuffer());
}

}  // namespace

// ---- Preset page ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(RShadowGlowPresetTab, RBitmapBackDlg)
  ON_LBN_SELCHANGE(RShadowGlowPresetTab::kGrid, &RShadowGlowPresetTab::OnGridSelectionChange)
  ON_LBN_DBLCLK(RShadowGlowPresetTab::kGrid, &RShadowGlowPresetTab::OnGridDoubleClick)
END_MESSAGE_MAP()

RShadowGlowPresetTab::RShadowGlowPresetTab(RShadowGlowDlg& owner, bool shadowMode)
    : RBitmapBackDlg(kTemplateId), m_Owner(owner), m_fShadowMode(shadowMode) {}

BOOL RShadowGlowPresetTab::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  // The template carries the shadow's wording, so only the glow replaces it.
  if (!m_fShadowMode) SetText(*this, kInstruction, kGlowInstructionString);
  if (m_Grid.SubclassDlgItem(kGrid, this)) {
    m_Grid.SizeCellsToClient(1, 4);
    if (m_fShadowMode)
      m_Grid.LoadPresets(shadow_glow::kFirstShadowPreset, shadow_glow::kLastShadowPreset);
    else
      m_Grid.LoadPresets(shadow_glow::kFirstGlowPreset, shadow_glow::kLastGlowPreset);
  }
  return TRUE;
}

void RShadowGlowPresetTab::OnGridSelectionChange() {
  const int index = m_Grid.GetCurSel();
  // A negative index means that no cell is selected, and there is nothing to report.
  if (index >= 0) m_Owner.PostMessage(shadow_glow::kPresetChosenMessage, static_cast<WPARAM>(index), 0);
}

void RShadowGlowPresetTab::OnGridDoubleClick() { m_Owner.PostMessage(shadow_glow::kPresetDoubleClickMessage, 0, 0); }

BOOL RShadowGlowPresetTab::PreTranslateMessage(MSG* msg) {
  // Tab leaves the grid along the dialog's cycle; the grid keeps its arrows.
  if (m_Owner.HandleCycleKey(*msg)) return TRUE;
  return RBitmapBackDlg::PreTranslateMessage(msg);
}

// ---- Custom page ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(RShadowGlowCustomTab, RBitmapBackDlg)
  ON_WM_HSCROLL()
  ON_BN_CLICKED(RShadowGlowCustomTab::kColorButton, &RShadowGlowCustomTab::OnColorChosen)
END_MESSAGE_MAP()

RShadowGlowCustomTab::RShadowGlowCustomTab(RShadowGlowDlg& owner, bool shadowMode)
    : RBitmapBackDlg(kTemplateId), m_Owner(owner), m_fShadowMode(shadowMode) {}

BOOL RShadowGlowCustomTab::OnInitDialog() {
  RBitmapBackDlg::OnInitDialog();
  if (!m_fShadowMode) {
    SetText(*this, kSecondLabel, kThicknessString);
    SetText(*this, kTitle, kGlowTitleString);
    SetText(*this, kInstruction, kGlowInstructionString);
  }
  // A slider that cannot be attached is passed over; SetControls and OnHScroll allow for its null
  // handle.
  for (CSliderCtrl* slider : {&m_Opacity, &m_Second}) {
    if (!slider->SubclassDlgItem(slider == &m_Opacity ? kOpacitySlider : kSecondSlider, this)) continue;
    slider->SetRange(0, kSliderMaximum);
    slider->SetTicFreq(kSliderTicks);
    slider->SetPageSize(kSliderPage);
    slider->SetPos(0);
  }
  if (m_Color.SubclassDlgItem(kColorButton, this)) {
    m_Color.LoadBitmaps(23118, 23116, 23117, 23119);
    m_Color.SetColor(RColor(RSolidColor()));
  }
  // The same four buttons get a different set of pictures in each mode.
  const int32_t shadowBitmaps[4] = {23109, 23108, 23111, 23110}, glowBitmaps[4] = {23114, 23115, 23113, 23112};
  for (int i = 0; i < 4; ++i) {
    if (!m_PictureButtons[i].SubclassDlgItem(kPictureButtons[i], this)) continue;
    m_PictureButtons[i].LoadBitmaps(m_fShadowMode ? shadowBitmaps[i] : glowBitmaps[i], -1, -1);
  }
  return TRUE;
}

// Setting a slider's position from code sends no TB_ENDTRACK, so these values do not return to the
// dialog as a change by the user.
void RShadowGlowCustomTab::SetControls(int opacity, int second, const RSolidColor& color) {
  if (m_Opacity.GetSafeHwnd() != nullptr) m_Opacity.SetPos(opacity);
  if (m_Second.GetSafeHwnd() != nullptr) m_Second.SetPos(second);
  if (m_Color.GetSafeHwnd() != nullptr) m_Color.SetColor(RColor(color));
}

void RShadowGlowCustomTab::OnHScroll(UINT code, UINT, CScrollBar* bar) {
  // Waits for the end of a move, so one drag of the thumb gives the dialog one change and not one
  // for each step.
  if (code != TB_ENDTRACK || bar == nullptr) return;
  const HWND from = bar->GetSafeHwnd();
  const UINT id = from == m_Opacity.GetSafeHwnd() ? kOpacitySlider : from == m_Second.GetSafeHwnd() ? kSecondSlider : 0;
  if (id == 0) return;
  // Asks the slider itself, because the position passed with the scroll message is valid just for
  // the thumb codes, not for TB_ENDTRACK.
  const int position = static_cast<int>(::SendMessageA(from, TBM_GETPOS, 0, 0));
  m_Owner.PostMessage(shadow_glow::kValueChangedMessage, id, position);
}

void RShadowGlowCustomTab::OnColorChosen() {
  const COLORREF color = m_Color.GetColor().GetSolidColor();
  // The colour travels in the parameter that holds a percent for the sliders; the control id tells
  // the dialog which it is.
  m_Owner.PostMessage(shadow_glow::kValueChangedMessage, kColorButton, static_cast<LPARAM>(color));
}

BOOL RShadowGlowCustomTab::PreTranslateMessage(MSG* msg) {
  // Without this, Tab would stay among this page's own controls. Arrows on the sliders are
  // declined there and reach them as usual.
  if (m_Owner.HandleCycleKey(*msg)) return TRUE;
  return RBitmapBackDlg::PreTranslateMessage(msg);
}
