/*
 * Edits one effect, shadow or glow as the mode says, on working copies of the selection's
 * settings. The constructor reads the starting values; OnInitDialog then builds the controls and
 * preview, looks for an equal preset and opens a page. The pages post the user's changes here, the
 * handlers write them to m_Shadow or m_Glow, and GiveSettingsToSample passes them to the sample
 * picture. A drag in the preview goes the other way: it changes the sample, and OnValueChanged and
 * OnOK read it back. After the dialog ends, the two getters compare the result with the start.
 */
#include "RShadowGlowDlg.h"

#include <cmath>
#include <memory>

#include "InterfaceIds.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RBitmapImage.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RCompositeSelection.h"
#include "RImageInterface.h"
#include "RResourceManager.h"
#include "RShadowGlowControlDoc.h"
#include "RWaitCursor.h"
#include "mfc/Exceptions.h"
#include "mfc/ModuleState.h"

namespace {

constexpr const char* kSampleType = "Image";
// Share of each side of the preview's area that the sample takes: an area of 180 by 180 gives a
// picture of 100 by 100, with 40 left on each side for the effect.
constexpr float kSampleFraction = 5.0f / 9.0f;
const float kQuarterTurn = static_cast<float>(std::asin(1.0) / 2.0);  // 45 degrees

// Starting point for a selection whose shadows differ. It is off, so the dialog opens on the
// presets; the other values are what the custom page begins with if no preset was chosen before.
RSoftShadowSettings MixedShadow() {
  RSoftShadowSettings settings;
  settings.fOn = false;
  settings.fDistance = 0.08f;
  settings.fAngle = kQuarterTurn;
  settings.fOpacity = 0.6f;
  settings.fColor = RSolidColor(static_cast<EColors>(0));
  settings.fSoftness = 0.1f;
  return settings;
}

RSoftGlowSettings MixedGlow() {
  RSoftGlowSettings settings;
  settings.fOn = false;
  settings.fOpacity = 0.3f;
  settings.fColor = RSolidColor(static_cast<EColors>(2));
  settings.fThickness = 0.0f;
  return settings;
}

// Changed: always for a mixed selection; else when the settings differ and the
// effect is on now or was on at the start.
template <class Settings>
bool Changed(bool mixed, const Settings& now, const Settings& start) {
  if (mixed) return true;
  if (now == start) return false;
  // Example: an effect off at the start is turned on by the custom page, given another opacity and
  // then removed. The settings differ, but both are off, so nothing needs applying.
  return now.fOn || start.fOn;
}

RMBCString LoadText(UINT id) { return RResourceManager::GetResourceManager().GetResourceString(id); }

// Null while the application has no globals; CreatePreview then goes without a sample.
RComponentManager* ComponentManager() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr ? globals->m_pComponentManager : nullptr;
}

void SetControlText(CWnd* dialog, UINT id, UINT stringId) {
  if (CWnd* control = dialog->GetDlgItem(id)) control->SetWindowText(LoadText(stringId).GetBuffer());
}

}  // namespace

BEGIN_MESSAGE_MAP(RShadowGlowDlg, RBitmapBackDlg)
  ON_MESSAGE(shadow_glow::kPresetChosenMessage, &RShadowGlowDlg::OnPresetChosen)
  ON_MESSAGE(shadow_glow::kPresetDoubleClickMessage, &RShadowGlowDlg::OnPresetDoubleClick)
  ON_MESSAGE(shadow_glow::kValueChangedMessage, &RShadowGlowDlg::OnValueChanged)
  ON_BN_CLICKED(RShadowGlowDlg::kRemoveButton, &RShadowGlowDlg::OnRemove)
  ON_BN_CLICKED(RShadowGlowDlg::kCustomButton, &RShadowGlowDlg::OnCustomButton)
  ON_BN_CLICKED(RShadowGlowDlg::kPresetButton, &RShadowGlowDlg::OnPresetButton)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

RShadowGlowDlg::RShadowGlowDlg(RCompositeSelection* selection, bool shadowMode, CWnd* parent)
    : RBitmapBackDlg(kTemplateId, 10004, parent),
      m_pSelection(selection),
      m_fShadowMode(shadowMode),
      m_PresetTab(*this, shadowMode),
      m_CustomTab(*this, shadowMode) {
  // Needs m_fShadowMode, which decides the effect to compare.
  ReadStartingSettings(selection);
}

// The document keeps the preview view and has taken over the sample component, so deleting it ends
// both. The pointers cleared here own nothing and must not be deleted themselves.
RShadowGlowDlg::~RShadowGlowDlg() {
  m_pSampleView = nullptr;
  m_pSampleComponent = nullptr;
  m_pPreviewView = nullptr;
  delete m_pPreviewDocument;
}

// Takes both effects from the first view, then compares the other views in the mode's effect
// alone, so differing shadows do not make a glow dialog mixed. A null or empty selection leaves
// the default settings.
void RShadowGlowDlg::ReadStartingSettings(RCompositeSelection* selection) {
  bool first = true;
  if (selection != nullptr) {
    for (RComponentView* view : selection->GetViews()) {
      if (first) {
        m_Shadow = view->GetShadowSettings();
        m_Glow = view->GetGlowSettings();
        first = false;
        continue;
      }
      const bool differs = m_fShadowMode ? view->GetShadowSettings() != m_Shadow : view->GetGlowSettings() != m_Glow;
      if (!differs) continue;
      m_fMixed = true;
      if (m_fShadowMode)
        m_Shadow = MixedShadow();
      else
        m_Glow = MixedGlow();
      // One difference is enough. Going on would compare the remaining views with the mixed values
      // and no longer with the first view's.
      break;
    }
  }
  // Copied after any mixed values are in place, so start and current settings are equal when the
  // dialog opens.
  m_StartShadow = m_Shadow;
  m_StartGlow = m_Glow;
}

bool RShadowGlowDlg::GetShadowSettings(RSoftShadowSettings& settings) const {
  settings = m_Shadow;
  return Changed(m_fMixed, m_Shadow, m_StartShadow);
}

bool RShadowGlowDlg::GetGlowSettings(RSoftGlowSettings& settings) const {
  settings = m_Glow;
  return Changed(m_fMixed, m_Glow, m_StartGlow);
}

// The order matters: SizeTabs takes its titles from buttons that InitializeControls attaches, and
// ShowPage needs the preview to pass settings to and the match to choose the page and the grid's
// selection.
BOOL RShadowGlowDlg::OnInitDialog() {
  RWaitCursor wait;
  RBitmapBackDlg::OnInitDialog();
  InitializeControls();
  if (!m_fShadowMode) {
    try {
      SetGlowTexts();
    } catch (CMemoryException* e) {
      // An MFC exception caught by pointer has to be released with its own Delete.
      e->ReportError();
      e->Delete();
      EndDialog(IDCANCEL);
      return TRUE;
    }
  }
  try {
    SizeTabs();
  } catch (...) {
    // The only failure laying out the tabs can have is memory: said, and the dialog closes.
    RAlert().AlertUser(kLowMemoryAlert);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  CreatePreview();
  MatchPreset();
  const bool on = m_fShadowMode ? m_Shadow.fOn : m_Glow.fOn;
  // An effect that is off, or equal to a preset, opens the presets; one that is on and equal to
  // none opens the custom page, where its values can be seen.
  ShowPage(m_fPresetMatched || !on ? kPresetPage : kCustomPage);
  m_Cancel.SetFocus();
  // FALSE because the focus was set here; TRUE would let Windows move it to the first control.
  return FALSE;
}

void RShadowGlowDlg::InitializeControls() {
  m_PreviewLabel.SubclassDlgItem(kPreviewLabel, this);
  m_OK.SubclassDlgItem(IDOK, this);
  m_OK.LoadBitmaps(22206, 22204, 22205);
  m_Cancel.SubclassDlgItem(IDCANCEL, this);
  m_Cancel.LoadBitmaps(22212, 22210, 22211);
  m_Remove.SubclassDlgItem(kRemoveButton, this);
  m_Remove.LoadBitmaps(22254, 22252, 22253);
  m_CustomButton.SubclassDlgItem(kCustomButton, this);
  m_PresetButton.SubclassDlgItem(kPresetButton, this);
  if (m_fShadowMode) {
    m_CustomButton.LoadBitmaps(22242, 22240, 22241);
    m_PresetButton.LoadBitmaps(22251, 22249, 22250);
  } else {
    m_CustomButton.LoadBitmaps(22239, 22237, 22238);
    m_PresetButton.LoadBitmaps(22245, 22243, 22244);
  }
}

void RShadowGlowDlg::SetGlowTexts() {
  SetWindowText(LoadText(kGlowCaptionString).GetBuffer());
  SetControlText(this, kRemoveButton, kGlowRemoveString);
}

void RShadowGlowDlg::SizeTabs() {
  if (!m_Tabs.SubclassDlgItem(kTabs, this)) return;
  CRect client;
  m_Tabs.GetClientRect(&client);
  CString custom, presets;
  m_CustomButton.GetWindowText(custom);
  m_PresetButton.GetWindowText(presets);
  // Inserted at the page numbers, so that ShowPage can use a page number directly as the tab
  // index.
  m_Tabs.InsertItem(kPresetPage, presets);
  m_Tabs.InsertItem(kCustomPage, custom);
  // The two tabs share the width: a client area 300 wide gives 150 each.
  m_Tabs.SetItemSize(CSize(client.Width() / 2, client.Height()));
}

// Builds the preview in stages, each of which may be the last: the members not reached stay null,
// and the code that uses the sample or the preview view tests for that.
void RShadowGlowDlg::CreatePreview() {
  m_pPreviewDocument = new RShadowGlowControlDoc;
  m_pPreviewView = m_pPreviewDocument->CreateView(
      this, kPreview, m_fShadowMode ? RShadowGlowControlDoc::kShadowMode : RShadowGlowControlDoc::kGlowMode);
  if (m_pPreviewView == nullptr) return;
  m_pPreviewDocument->AddRView(m_pPreviewView);
  // Without the picture plug-in, or without the sample's bitmap, the preview stays empty.
  RComponentManager* manager = ComponentManager();
  if (manager == nullptr || !manager->IsComponentAvailable(kSampleType)) return;
  RBitmapImage sample;
  try {
    sample.Initialize(kSampleBitmap);
  } catch (YException) {
    return;
  }
  const RRealRect area = m_pPreviewView->GetUseableArea(true);
  const float width = area.Width() * kSampleFraction, height = area.Height() * kSampleFraction;
  const RRealPoint centre = area.GetCenterPoint();
  const RRealRect rect(centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2);
  RComponentAttributes attributes = RComponentAttributes::GetDefaultComponentAttributes(kSampleType);
  attributes.SetSelectable(false);
  // Held here until AddComponent takes it, so the return below for a missing view also deletes the
  // component.
  std::unique_ptr<RComponentDocument> component(manager->CreateNewComponent(
      kSampleType, m_pPreviewDocument, m_pPreviewView, attributes, RRealVectorRect(rect), false));
  auto* view = component != nullptr ? dynamic_cast<RComponentView*>(component->GetActiveView()) : nullptr;
  if (view == nullptr) return;
  // The interface object belongs to the caller and goes at the end of this method, after the
  // picture has been set.
  std::unique_ptr<RInterface> found(view->GetInterface(kImageInterfaceId));
  if (auto* image = dynamic_cast<RImageInterface*>(found.get())) image->SetImage(sample, false, false);
  m_pSampleComponent = component.get();
  m_pSampleView = view;
  m_pPreviewDocument->AddComponent(component.release());
}

// A negative result means no preset is equal. m_MatchedPreset then keeps its old value, so it may
// be read only while m_fPresetMatched is true.
void RShadowGlowDlg::MatchPreset() {
  m_Preset = m_fShadowMode ? shadow_glow::RecordFromShadow(m_Shadow) : shadow_glow::RecordFromGlow(m_Glow);
  const int found = shadow_glow::FindMatchingPreset(AfxGetResourceHandle(), m_fShadowMode, m_Preset);
  m_fPresetMatched = found >= 0;
  if (m_fPresetMatched) m_MatchedPreset = found;
}

// Gives the sample the mode's effect alone, and redraws after the settings are in. Call it after
// each change to m_Shadow or m_Glow, or the picture shows the old values.
void RShadowGlowDlg::GiveSettingsToSample() {
  if (m_pSampleView != nullptr) {
    if (m_fShadowMode)
      m_pSampleView->SetShadowSettings(m_Shadow);
    else
      m_pSampleView->SetGlowSettings(m_Glow);
  }
  if (m_pPreviewView != nullptr) m_pPreviewView->Invalidate();
}

// The glow has one text for both pages, the shadow one for each, so m_CurrentPage must be up to
// date before the call.
void RShadowGlowDlg::UpdateLabel() {
  UINT text = kGlowLabelString;
  if (m_fShadowMode) text = m_CurrentPage == kCustomPage ? kShadowCustomLabelString : kShadowPresetLabelString;
  if (m_PreviewLabel.GetSafeHwnd() != nullptr) m_PreviewLabel.SetText(LoadText(text).GetBuffer());
}

void RShadowGlowDlg::UpdateCustomControls() {
  // The custom page has no window until it is first shown; ShowPage calls this again once it has
  // created it.
  if (m_CustomTab.GetSafeHwnd() == nullptr) return;
  if (m_fShadowMode)
    m_CustomTab.SetControls(shadow_glow::ToPercent(m_Shadow.fOpacity), shadow_glow::ToPercent(m_Shadow.fSoftness),
                            m_Shadow.fColor);
  else
    m_CustomTab.SetControls(shadow_glow::ToPercent(m_Glow.fOpacity), shadow_glow::ToPercent(m_Glow.fThickness),
                            m_Glow.fColor);
}

CDialog& RShadowGlowDlg::PageDialog(int page) {
  if (page == kCustomPage) return m_CustomTab;
  return m_PresetTab;
}

// Creates a page's window the first time it is asked for and afterwards just hides and shows it,
// so its controls keep their state. If creation fails, the page shown before stays current.
void RShadowGlowDlg::ShowPage(int page) {
  if (page != kPresetPage && page != kCustomPage) return;
  if (page == m_CurrentPage) return;
  CDialog& shown = PageDialog(page);
  if (shown.GetSafeHwnd() == nullptr) {
    const UINT templateId = page == kCustomPage ? RShadowGlowCustomTab::kTemplateId : RShadowGlowPresetTab::kTemplateId;
    if (!shown.Create(templateId, this)) {
      RAlert().AlertUser(kLowMemoryAlert);
      return;
    }
  }
  if (m_CurrentPage >= 0) PageDialog(m_CurrentPage).ShowWindow(SW_HIDE);
  m_CurrentPage = page;
  if (m_Tabs.GetSafeHwnd() != nullptr) m_Tabs.SetCurSel(page);
  CWnd* preview = GetDlgItem(kPreview);
  CWnd* customButton = GetDlgItem(kCustomButton);
  if (preview != nullptr && customButton != nullptr) {
    CRect previewRect, buttonRect;
    preview->GetWindowRect(&previewRect);
    customButton->GetWindowRect(&buttonRect);
    ScreenToClient(&previewRect);
    ScreenToClient(&buttonRect);
    // The page's top left corner goes where the preview's right edge meets the custom button's
    // lower edge: 200 and 40 in client coordinates place it at (200, 40). Its size stays that of
    // its template.
    shown.SetWindowPos(nullptr, previewRect.right, buttonRect.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (page == kCustomPage) {
    // Opening the custom page turns the effect on, so that the sample shows what the sliders
    // describe.
    if (m_fShadowMode)
      m_Shadow.fOn = true;
    else
      m_Glow.fOn = true;
    UpdateCustomControls();
    GiveSettingsToSample();
    // Dragging sets direction and distance, which the glow settings here do not have, so it is
    // enabled for the shadow alone.
    if (m_pPreviewView != nullptr) m_pPreviewView->EnableTracking(m_fShadowMode);
    // Values may now be changed by hand, so on a return to the presets no cell is marked as
    // matching.
    m_fPresetMatched = false;
  } else {
    m_Preset = m_fShadowMode ? shadow_glow::RecordFromShadow(m_Shadow) : shadow_glow::RecordFromGlow(m_Glow);
    GiveSettingsToSample();
    if (m_pPreviewView != nullptr) m_pPreviewView->EnableTracking(false);
    m_PresetTab.GetGrid().SetCurSel(m_fPresetMatched ? m_MatchedPreset : -1);
  }
  UpdateLabel();
  shown.ShowWindow(SW_SHOW);
  m_CustomButton.SetCheck(page == kCustomPage);
  m_PresetButton.SetCheck(page == kPresetPage);
}

// The index is the cell's position in the grid. The record is kept in m_Preset and then written
// into the working settings.
LRESULT RShadowGlowDlg::OnPresetChosen(WPARAM index, LPARAM) {
  shadow_glow::LoadPreset(AfxGetResourceHandle(), m_fShadowMode, static_cast<int>(index), m_Preset);
  if (m_fShadowMode)
    shadow_glow::ApplyRecord(m_Preset, m_Shadow);
  else
    shadow_glow::ApplyRecord(m_Preset, m_Glow);
  GiveSettingsToSample();
  return 0;
}

// The first click of the pair has already posted its choice, and posted messages arrive in order,
// so the preset is in place before OK.
LRESULT RShadowGlowDlg::OnPresetDoubleClick(WPARAM, LPARAM) {
  OnOK();
  return 0;
}

LRESULT RShadowGlowDlg::OnValueChanged(WPARAM id, LPARAM value) {
  // Sliders send percents, so 35 becomes 0.35. For the colour button the value is a COLORREF and
  // this fraction goes unused.
  const float fraction = static_cast<float>(value) * 0.01f;
  if (m_fShadowMode) {
    // Starts from the sample because a drag changes its shadow directly; starting from m_Shadow
    // would put the old angle and distance back.
    RSoftShadowSettings settings = m_pSampleView != nullptr ? m_pSampleView->GetShadowSettings() : m_Shadow;
    // Moving a slider or choosing a colour also brings back an effect that was removed.
    settings.fOn = true;
    if (id == RShadowGlowCustomTab::kOpacitySlider) settings.fOpacity = fraction;
    if (id == RShadowGlowCustomTab::kSecondSlider) settings.fSoftness = fraction;
    if (id == RShadowGlowCustomTab::kColorButton) settings.fColor = RSolidColor(static_cast<COLORREF>(value));
    m_Shadow = settings;
  } else {
    RSoftGlowSettings settings = m_pSampleView != nullptr ? m_pSampleView->GetGlowSettings() : m_Glow;
    settings.fOn = true;
    if (id == RShadowGlowCustomTab::kOpacitySlider) settings.fOpacity = fraction;
    if (id == RShadowGlowCustomTab::kSecondSlider) settings.fThickness = fraction;
    if (id == RShadowGlowCustomTab::kColorButton) settings.fColor = RSolidColor(static_cast<COLORREF>(value));
    m_Glow = settings;
  }
  GiveSettingsToSample();
  return 0;
}

// Turns the effect off but leaves the dialog open; the caller learns of the removal after OK,
// through the comparison with the start.
void RShadowGlowDlg::OnRemove() {
  if (m_fShadowMode) {
    m_Shadow.fOn = false;
  } else {
    m_Glow.fOn = false;
    m_Glow.fThickness = 0.0f;
  }
  GiveSettingsToSample();
  if (m_CurrentPage == kCustomPage)
    UpdateCustomControls();
  else if (m_PresetTab.GetSafeHwnd() != nullptr)
    m_PresetTab.GetGrid().SetCurSel(-1);
}

void RShadowGlowDlg::OnCustomButton() { ShowPage(kCustomPage); }

void RShadowGlowDlg::OnPresetButton() { ShowPage(kPresetPage); }

void RShadowGlowDlg::OnOK() {
  // A drag in the preview changes the sample's shadow directly.
  if (m_fShadowMode && m_pSampleView != nullptr) m_Shadow = m_pSampleView->GetShadowSettings();
  EndDialog(IDOK);
}

// WM_DESTROY reaches the dialog before its children are destroyed, so the pages can still be
// closed in order. A page that was not shown has no window.
void RShadowGlowDlg::OnDestroy() {
  for (CDialog* page : {static_cast<CDialog*>(&m_PresetTab), static_cast<CDialog*>(&m_CustomTab)})
    if (page->GetSafeHwnd() != nullptr) page->DestroyWindow();
  RBitmapBackDlg::OnDestroy();
}

// ---- Keyboard -------------------------------------------------------------------------

std::vector<HWND> RShadowGlowDlg::FocusCycle() const {
  // Handles may be null for controls that were not attached; HandleCycleKey skips them.
  std::vector<HWND> cycle = {m_OK.GetSafeHwnd(), m_Cancel.GetSafeHwnd(), m_CustomButton.GetSafeHwnd(),
                             m_PresetButton.GetSafeHwnd()};
  // The pages' getters are not const; nothing is changed through them.
  auto& self = const_cast<RShadowGlowDlg&>(*this);
  if (m_CurrentPage == kCustomPage) {
    cycle.push_back(self.m_CustomTab.GetOpacitySlider().GetSafeHwnd());
    cycle.push_back(self.m_CustomTab.GetSecondSlider().GetSafeHwnd());
    cycle.push_back(self.m_CustomTab.GetColorButton().GetSafeHwnd());
  } else if (m_CurrentPage == kPresetPage) {
    cycle.push_back(self.m_PresetTab.GetGrid().GetSafeHwnd());
  }
  cycle.push_back(m_Remove.GetSafeHwnd());
  return cycle;
}

// Called from the PreTranslateMessage of the dialog and of both pages, so that one cycle runs
// across three windows. True means the key is used up, even when the focus did not move.
bool RShadowGlowDlg::HandleCycleKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  int step = 0;
  bool arrow = true;
  switch (msg.wParam) {
    case VK_TAB:
      step = ::GetKeyState(VK_SHIFT) < 0 ? -1 : 1;
      arrow = false;
      break;
    case VK_RIGHT:
    case VK_DOWN:
      step = 1;
      break;
    case VK_LEFT:
    case VK_UP:
      step = -1;
      break;
    default:
      return false;
  }
  const std::vector<HWND> cycle = FocusCycle();
  int index = -1;
  for (size_t i = 0; i < cycle.size(); ++i)
    if (cycle[i] != nullptr && cycle[i] == msg.hwnd) index = static_cast<int>(i);
  if (index < 0) return false;
  if (arrow) {
    // Arrows are swallowed on the page buttons, where the usual radio button handling would move
    // the choice and switch the page.
    if (msg.hwnd == m_CustomButton.GetSafeHwnd() || msg.hwnd == m_PresetButton.GetSafeHwnd()) return true;
    // These controls use the arrows themselves. A page not yet created gives null handles, which
    // cannot match, since msg.hwnd was found among the non-null ones.
    if (msg.hwnd == m_CustomTab.GetOpacitySlider().GetSafeHwnd() ||
        msg.hwnd == m_CustomTab.GetSecondSlider().GetSafeHwnd() || msg.hwnd == m_PresetTab.GetGrid().GetSafeHwnd())
      return false;
  }
  const int count = static_cast<int>(cycle.size());
  for (int moved = 1; moved < count; ++moved) {
    // Adding count keeps the index from going negative: on the custom page, with 8 entries,
    // Shift+Tab from entry 0 gives -1, then 7, the remove button.
    HWND next = cycle[static_cast<size_t>(((index + step * moved) % count + count) % count)];
    if (next != nullptr && ::IsWindowVisible(next) && ::IsWindowEnabled(next)) {
      ::SetFocus(next);
      break;
    }
  }
  return true;
}

BOOL RShadowGlowDlg::PreTranslateMessage(MSG* msg) {
  // Comes before the base class, as the standard dialog handling would move Tab in the template's
  // order.
  if (HandleCycleKey(*msg)) return TRUE;
  return RBitmapBackDlg::PreTranslateMessage(msg);
}
