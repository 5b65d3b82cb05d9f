// The edge effects dialog ("Applica un Effetto speciale"): one edge effect for the
// selected component, a soft edge of eight widths, an edge outline of eight widths and a
// colour (photos only), an edge mask or a full mask from the art collections, or none.
// Every choice is shown on a copy of the component; the component itself is never
// changed. After OK the caller reads the chosen kind and its settings.
#pragma once

#include <cstdint>
#include <memory>

#include "RArray.h"
#include "RBackdropGridCntrl.h"
#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "RBitmapColorButton.h"
#include "RBitmapStatic.h"
#include "RCollectionManager.h"
#include "RCollectionSearcher.h"
#include "RGraphicSearchCollection.h"
#include "RPresetGridCtrl.h"
#include "RSolidColor.h"
#include "SearchResult.h"
#include "SoftEffects.h"
#include "StringIds.h"
#include "mfc/CGdiObject.h"

class IComponentInfo;
class RBitmapImage;
class RComponentDocument;
class RComponentView;
class RCompositeSelection;
class RShadowGlowControlDoc;
class RShadowGlowControlView;

class REdgeEffectsDlg : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 1614;
  static constexpr UINT kNoEffect = 2000, kPresetGrid = 2004, kMaskGrid = 3005, kColorButton = 1007,
                        kSoftEdgesRadio = 1221, kOutlineRadio = 1115, kColorLabel = 1181, kDescriptionBox = 1182,
                        kDescription = 1185, kCurrentEffectLabel = 1205, kPreview = 2003;
  static constexpr UINT kFirstVignettePreset = 4650, kFirstOutlinePreset = 4600, kPresetCount = 8;
  static constexpr uint32_t kSoftEdgesText = kStrSoftEdgesText, kEdgeMaskText = kStrEdgeMaskText, kOutlineText = kStrOutlineText, kFullMaskText = kStrFullMaskText,
                            kOutlineRefused = kStrOutlineRefused;

  // Pages shown and kinds chosen; kNone is a kind only.
  enum EKind : int { kVignette = 0, kEdgeOutline = 1, kEdgeMask = 2, kFullMask = 3, kNone = 4 };
  // The vignette width of each soft-edge cell.
  static constexpr float kVignetteWidths[kPresetCount] = {0.13f, 0.25f, 0.38f, 0.5f, 0.63f, 0.75f, 0.88f, 1.0f};

  // Reads the effects of the selection's first view; `componentInfo` (the project
  // document's, may be null) sizes the mask components. Neither is owned.
  REdgeEffectsDlg(RCompositeSelection* selection, IComponentInfo* componentInfo, CWnd* parent = nullptr);
  ~REdgeEffectsDlg() override;

  // The chosen kind (-1 while none was chosen); true when it changes the component.
  bool GetResult(int& kind) const;
  RSoftVignetteSettings GetVignetteSettings() const { return m_Vignette; }
  REdgeOutlineSettings GetEdgeOutlineSettings() const { return m_EdgeOutline; }
  // The chosen mask cell's item id; a damaged item throws the damaged-file error.
  uint32_t GetMaskItemId() const;
  // A new bitmap of the chosen mask's picture (the caller's), null when none can be had.
  RBitmapImage* MakeMaskBitmap() const;

  // The page shown; false (the page stays) when its presets or masks cannot be had.
  bool SetMode(int mode);
  int GetMode() const { return m_Mode; }
  bool IsImage() const { return !m_fNotAnImage; }
  RComponentView* GetPreviewComponentView() const { return m_pPreviewComponentView; }
  RPresetGridCtrl& GetPresetGrid() { return m_PresetGrid; }
  RBackdropGridCntrl& GetMaskGrid() { return m_MaskGrid; }
  const RSolidColor& GetReferenceOutlineColor() const { return m_ReferenceOutlineColor; }

 protected:
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* message) override;

  afx_msg void OnPresetSelChange();
  afx_msg void OnMaskSelChange();
  afx_msg void OnNoEffect();
  afx_msg void OnColor();
  afx_msg void OnSoftEdges();
  afx_msg void OnOutline();
  // Edit boxes, lists and scroll bars as the base draws them; everything else over the
  // background.
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
  DECLARE_MESSAGE_MAP()

 private:
  void InitializeControls();
  void CreatePreview();
  void InitMode();
  void FindMask();
  // Selects the cell of the component's mask among the results of `kind`; false when
  // none has its id.
  bool SelectComponentMask(int kind);
  bool SearchMasks(CollectionType type);
  void CloseMasks(CollectionType type);
  void OnSelChange();
  void ApplyMask();
  void ClearPreviewEffects();
  void ShowDescription(uint32_t textId);
  void CheckRadio(int mode);
  void PlaceDescriptionBox(int mode);
  void ShowControl(UINT id, bool show);
  const SearchResult* SelectedMask() const;

  RBitmapButton m_OK, m_Cancel, m_NoEffectButton;
  RBitmapRadioButton m_SoftEdgesRadio, m_OutlineRadio;
  RBitmapStatic m_ColorLabel, m_Description, m_CurrentEffectLabel;
  RPresetGridCtrl m_PresetGrid;
  RBackdropGridCntrl m_MaskGrid;
  RBitmapColorButton m_ColorButton;
  bool m_fNotAnImage = false;
  RECT m_DescriptionBoxRect{};
  IComponentInfo* m_pComponentInfo;
  RCompositeSelection* m_pSelection;
  RShadowGlowControlDoc* m_pPreviewDocument = nullptr;
  RShadowGlowControlView* m_pPreviewView = nullptr;
  RComponentDocument* m_pPreviewComponent = nullptr;
  RComponentView* m_pPreviewComponentView = nullptr;
  const RArray<SearchResult>* m_pSearchResults = nullptr;
  // The collection type whose searcher holds the search results; -1 for none.
  int m_ResultsType = -1;
  int m_Mode = kVignette;
  int m_Result = -1;
  int m_VignetteIndex = -1, m_EdgeMaskIndex = -1, m_OutlineIndex = -1, m_FullMaskIndex = -1;
  int m_InitialKind = -1, m_InitialIndex = -1;
  RSolidColor m_ReferenceOutlineColor{kRed};
  RSoftVignetteSettings m_Vignette;
  REdgeOutlineSettings m_EdgeOutline;
  RSpecialEdgeSettings m_SpecialEdge;
  std::unique_ptr<RCollectionSearcher<REdgeMaskSearchCollection>> m_pEdgeMaskSearcher;
  std::unique_ptr<RCollectionSearcher<RFullMaskSearchCollection>> m_pFullMaskSearcher;
  CFont m_DialogFont;
};
