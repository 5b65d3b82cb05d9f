// The shadow and glow dialog ("Applica ombra discendente"): the drop shadow or the
// radiant glow of the selected components, chosen from ready-made effects or set by
// hand, seen on a sample picture that the user drags to place the shadow. It changes
// nothing itself: after OK the caller asks for the settings and whether they changed.
#pragma once

#include <cstdint>
#include <vector>

#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapColorButton.h"
#include "RBitmapStatic.h"
#include "RShadowGlowPages.h"
#include "ShadowGlowPresets.h"
#include "SoftEffects.h"
#include "StringIds.h"
#include "mfc/CTabCtrl.h"

class RComponentDocument;
class RComponentView;
class RCompositeSelection;
class RShadowGlowControlDoc;
class RShadowGlowControlView;

class RShadowGlowDlg : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 1611;
  static constexpr UINT kTabs = 1000, kPreview = 1175, kPreviewLabel = 1176, kCustomButton = 1222,
                        kPresetButton = 1223, kRemoveButton = 2000;
  static constexpr uint32_t kSampleBitmap = 448;
  static constexpr uint32_t kLowMemoryAlert = kStrLowMemoryAlert;
  static constexpr UINT kGlowCaptionString = kStrGlowCaption, kGlowRemoveString = kStrGlowRemove, kGlowLabelString = kStrGlowLabel,
                        kShadowPresetLabelString = kStrShadowPresetLabel, kShadowCustomLabelString = kStrShadowCustomLabel;
  enum EPage { kPresetPage = 0, kCustomPage = 1 };

  // `shadowMode` true for the drop shadow, false for the radiant glow.
  RShadowGlowDlg(RCompositeSelection* selection, bool shadowMode, CWnd* parent = nullptr);
  ~RShadowGlowDlg() override;

  // The settings chosen; true when they are to be applied: always for a selection that
  // had different settings, else when they differ from the starting ones and the
  // effect is on now or was on at the start.
  bool GetShadowSettings(RSoftShadowSettings& settings) const;
  bool GetGlowSettings(RSoftGlowSettings& settings) const;

  // Shows page 0 (presets) or 1 (custom); nothing when it is shown already.
  void ShowPage(int page);
  int GetCurrentPage() const { return m_CurrentPage; }
  bool IsMixed() const { return m_fMixed; }
  // The preset the settings matched, or -1.
  int GetMatchedPreset() const { return m_fPresetMatched ? m_MatchedPreset : -1; }
  const shadow_glow::RPresetRecord& GetPresetRecord() const { return m_Preset; }
  RShadowGlowPresetTab& GetPresetTab() { return m_PresetTab; }
  RShadowGlowCustomTab& GetCustomTab() { return m_CustomTab; }
  // The sample picture's view in the preview; null without the picture plug-in.
  RComponentView* GetSampleView() const { return m_pSampleView; }
  RShadowGlowControlView* GetPreviewView() const { return m_pPreviewView; }

  // Moves the focus along the dialog's cycle for Tab, Shift+Tab and the arrows; false
  // for a key it leaves to the focused control.
  bool HandleCycleKey(const MSG& msg);
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg LRESULT OnPresetChosen(WPARAM index, LPARAM);
  afx_msg LRESULT OnPresetDoubleClick(WPARAM, LPARAM);
  afx_msg LRESULT OnValueChanged(WPARAM id, LPARAM value);
  afx_msg void OnRemove();
  afx_msg void OnCustomButton();
  afx_msg void OnPresetButton();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void ReadStartingSettings(RCompositeSelection* selection);
  void InitializeControls();
  void SetGlowTexts();
  void CreatePreview();
  void SizeTabs();
  void UpdateLabel();
  // The current settings to the preset record, and the first preset equal to it.
  void MatchPreset();
  // The current settings on the sample picture, and a redraw.
  void GiveSettingsToSample();
  void UpdateCustomControls();
  CDialog& PageDialog(int page);
  std::vector<HWND> FocusCycle() const;

  RCompositeSelection* m_pSelection;
  bool m_fShadowMode;
  bool m_fMixed = false;
  RSoftShadowSettings m_Shadow, m_StartShadow;
  RSoftGlowSettings m_Glow, m_StartGlow;
  shadow_glow::RPresetRecord m_Preset;
  bool m_fPresetMatched = false;
  int m_MatchedPreset = 0;
  int m_CurrentPage = -1;
  RShadowGlowPresetTab m_PresetTab;
  RShadowGlowCustomTab m_CustomTab;
  RShadowGlowControlDoc* m_pPreviewDocument = nullptr;
  RShadowGlowControlView* m_pPreviewView = nullptr;
  RComponentDocument* m_pSampleComponent = nullptr;
  RComponentView* m_pSampleView = nullptr;
  CTabCtrl m_Tabs;
  RBitmapStatic m_PreviewLabel;
  RBitmapButton m_OK, m_Cancel, m_Remove;
  RBitmapRadioButton m_CustomButton, m_PresetButton;
};
