// The edge effects dialog's choices: a cell of a page, no effect, the outline colour,
// and what the caller reads afterwards.
#include <memory>

#include "InterfaceIds.h"
#include "RAlert.h"
#include "RBitmapImage.h"
#include "RComponentView.h"
#include "REdgeEffectsDlg.h"
#include "RGraphicInterface.h"
#include "RImageInterface.h"
#include "RWaitCursor.h"
#include "RWinColorDlg.h"

// Changes the page only: m_Result and the preview keep the last choice until a cell of the new
// page is chosen.
void REdgeEffectsDlg::OnSoftEdges() { SetMode(kVignette); }

void REdgeEffectsDlg::OnOutline() { SetMode(kEdgeOutline); }

void REdgeEffectsDlg::OnPresetSelChange() { OnSelChange(); }

void REdgeEffectsDlg::OnMaskSelChange() { OnSelChange(); }

// Takes the chosen cell from the grid of the page shown, records its kind and index for the
// caller, then shows that effect on the preview. Without a preview component nothing is recorded.
void REdgeEffectsDlg::OnSelChange() {
  RWaitCursor wait;
  if (m_pPreviewComponentView == nullptr) return;
  const bool presets = m_Mode == kVignette || m_Mode == kEdgeOutline;
  // kVignetteWidths has kPresetCount entries, so the check below bounds the preset cells; mask
  // cells are bounded later, in SelectedMask.
  const int cell = presets ? m_PresetGrid.GetCurSel() : m_MaskGrid.GetCurSel();
  // A change that leaves no cell chosen (the selection cleared) chooses nothing.
  if (cell < 0 || (presets && cell >= int(kPresetCount))) return;
  switch (m_Mode) {
    case kVignette:
      m_Result = kVignette;
      m_VignetteIndex = cell;
      ClearPreviewEffects();
      m_Vignette.fOn = true;
      m_Vignette.fWidth = kVignetteWidths[cell];
      m_pPreviewComponentView->SetVignetteSettings(m_Vignette);
      m_pPreviewComponentView->Invalidate(true);
      break;
    case kEdgeOutline:
      // The return comes before m_Result and m_OutlineIndex are written, so a refused outline
      // leaves the earlier choice standing.
      if (m_fNotAnImage) {
        m_PresetGrid.SetCurSel(-1);
        RAlert().InformUser(kOutlineRefused);
        return;
      }
      m_Result = kEdgeOutline;
      m_OutlineIndex = cell;
      ClearPreviewEffects();
      m_EdgeOutline.fOn = true;
      // The width is the cell number itself (cell 5 gives 5.0); InitMode turns it back into a
      // cell.
      m_EdgeOutline.fWidth = static_cast<float>(cell);
      m_EdgeOutline.fColor = m_ColorButton.GetColor().GetSolidColor(0);
      m_pPreviewComponentView->SetEdgeOutlineSettings(m_EdgeOutline);
      m_pPreviewComponentView->Invalidate(true);
      break;
    case kEdgeMask:
      m_EdgeMaskIndex = cell;
      m_Result = kEdgeMask;
      ClearPreviewEffects();
      // ApplyMask finds the mask through m_Result and the page's index, so both must be set before
      // this call.
      ApplyMask();
      break;
    case kFullMask: {
      RSoftVignetteSettings off = m_pPreviewComponentView->GetVignetteSettings();
      off.fOn = false;
      m_pPreviewComponentView->SetVignetteSettings(off);
      m_FullMaskIndex = cell;
      m_Result = kFullMask;
      ApplyMask();
      break;
    }
    default: break;
  }
}

// Puts the chosen mask on the preview. A view with neither an image nor a graphic interface is
// left as it is.
void REdgeEffectsDlg::ApplyMask() {
  RComponentView* view = m_pPreviewComponentView;
  {
    std::unique_ptr<RInterface> image(view->GetInterface(kImageInterfaceId));
    std::unique_ptr<RInterface> graphic;
    if (dynamic_cast<RImageInterface*>(image.get()) == nullptr) {
      graphic.reset(view->GetInterface(kGraphicInterfaceId));
      if (dynamic_cast<RGraphicInterface*>(graphic.get()) == nullptr) return;
    }
  }
  RSpecialEdgeSettings settings;
  try {
    // Reading the id can throw; the return then keeps the former m_SpecialEdge and sets no mask.
    settings.fMaskItemValue = GetMaskItemId();
  } catch (YException code) {
    ReportException(code);
    return;
  }
  // The bitmap lives only until this method returns, so the copy kept in m_SpecialEdge must not
  // hold its pointer.
  const std::unique_ptr<RBitmapImage> mask(MakeMaskBitmap());
  settings.fMask = mask.get();
  settings.fKind = static_cast<uint32_t>(m_Result);
  m_SpecialEdge = settings;
  m_SpecialEdge.fMask = nullptr;
  if (view->HasAlphaMask()) view->ClearAlphaMask();
  view->SetSpecialEdgeSettings(settings);
  view->Invalidate(true);
}

// Switches off fOn in the view's settings and leaves their widths and colours. m_Vignette and
// m_EdgeOutline are not touched, and repainting is left to the callers.
void REdgeEffectsDlg::ClearPreviewEffects() {
  RComponentView* view = m_pPreviewComponentView;
  if (view == nullptr) return;
  RSoftVignetteSettings vignette = view->GetVignetteSettings();
  vignette.fOn = false;
  view->SetVignetteSettings(vignette);
  REdgeOutlineSettings outline = view->GetEdgeOutlineSettings();
  outline.fOn = false;
  view->SetEdgeOutlineSettings(outline);
  view->ClearAlphaMask();
}

void REdgeEffectsDlg::OnNoEffect() {
  m_Result = kNone;
  m_PresetGrid.SetCurSel(-1);
  m_MaskGrid.SetCurSel(-1);
  ClearPreviewEffects();
  if (m_pPreviewComponentView != nullptr) m_pPreviewComponentView->Invalidate(true);
}

void REdgeEffectsDlg::OnColor() {
  RWinColorDlg dialog(this, 0);
  dialog.SetColor(m_ColorButton.GetColor());
  if (dialog.DoModal() != 1) return;
  const RColor chosen = dialog.SelectedColor();
  m_ColorButton.SetColor(chosen);
  m_EdgeOutline.fOn = true;
  // The width comes from the cell number, and no cell (-1) would give -1.0, so cell 0 is taken
  // first.
  if (m_OutlineIndex < 0) {
    m_OutlineIndex = 0;
    m_PresetGrid.SetCurSel(0);
    m_PresetGrid.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  m_EdgeOutline.fWidth = static_cast<float>(m_OutlineIndex);
  m_EdgeOutline.fColor = chosen.GetSolidColor(0);
  if (m_pPreviewComponentView == nullptr) return;
  m_pPreviewComponentView->SetEdgeOutlineSettings(m_EdgeOutline);
  m_pPreviewComponentView->Invalidate(true);
}

BOOL REdgeEffectsDlg::PreTranslateMessage(MSG* message) {
  // The null test matters: GetFocus may return null, which would equal the handle of a button that
  // has no window.
  if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN && m_ColorButton.GetSafeHwnd() != nullptr &&
      ::GetFocus() == m_ColorButton.GetSafeHwnd()) {
    OnColor();
    return TRUE;
  }
  return RBitmapBackDlg::PreTranslateMessage(message);
}

bool REdgeEffectsDlg::GetResult(int& kind) const {
  kind = m_Result;
  // A different kind is a change, except going from no effect at all (-1) to kNone. With the same
  // kind the cells are compared: a soft edge moved from cell 3 to cell 5 answers true.
  if (m_Result != m_InitialKind) return !(m_InitialKind == -1 && m_Result == kNone);
  int index = -1;
  switch (m_Result) {
    case kVignette: index = m_VignetteIndex; break;
    case kEdgeOutline: index = m_OutlineIndex; break;
    case kEdgeMask: index = m_EdgeMaskIndex; break;
    case kFullMask: index = m_FullMaskIndex; break;
    default: break;
  }
  if (index != m_InitialIndex) return true;
  return m_Result == kEdgeOutline && m_EdgeOutline.fColor != m_ReferenceOutlineColor;
}
