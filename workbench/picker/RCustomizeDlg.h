// The picker page that searches the ready-made collections for the chosen types and
// theme, shows what it found with a large preview, offers the kit of the chosen
// ready-made and has the application open the ready-made, or the whole kit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "CollectionSearchers.h"
#include "RArray.h"
#include "RBitmapButton.h"
#include "RBitmapPPage.h"
#include "RBitmapStatic.h"
#include "RPPreviewCtrl.h"
#include "RProjInfo.h"
#include "RReadyGridCtrl.h"
#include "RReadyMadeOpener.h"
#include "mfc/CButton.h"
#include "mfc/CGdiObject.h"

class RProjectList;

class RCustomizeDlg : public RBitmapPPage {
 public:
  RCustomizeDlg() : RBitmapPPage(135) {}
  ~RCustomizeDlg() override;

  void SetGroup(int group) { fGroup = group; }
  void SetPaperSize(int32_t paperSize) { fPaperSize = paperSize; }
  void SetThemeValue(int16_t theme) { fTheme = theme; }
  // 1 vertical, 2 horizontal: the calendar type page's.
  void SetCalendarOrientation(int orientation) { fCalendarOrientation = orientation; }
  void SetPaperRegion(uint32_t region) { fPaperRegion = region; }
  // The picker's project types, which name the kit members; not owned.
  void SetProjectList(const RProjectList* list) { fProjectList = list; }
  // Who opens the ready-mades; not owned. Without one nothing is opened.
  void SetOpener(RReadyMadeOpener* opener) { fOpener = opener; }
  void ResetKitDisplay();
  void SetSearch(EProjType type, const std::vector<EProjType>& types);
  // The number of ready-mades found; with none the page tells the user and sends the
  // picker back.
  int Search();
  void ResetSelection() { fSelected = 0; }
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnGridSelectionChange();
  afx_msg void OnGridDoubleClick() { OnOK(); }
  afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT type);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowKit(int index);
  void RenderPreview();
  void OpenKit();
  void ReleaseCollections();
  CString MemberName(const SearchResult& member) const;
  CString GetKitCaption() const;

  RBitmapButton fOk, fBack;
  RBitmapStatic fKitLabel, fMembers;
  RPPreviewCtrl fPreview;
  RReadyGridCtrl fGrid;
  CButton fKitBox;
  CFont fSecondFont;
  HBRUSH fWindowBrush = nullptr;
  int fSelected = -1;
  int fGroup = 0;
  EProjType fProjectType = 0;
  int16_t fTheme = -1;
  int fCaptionKind = 0;
  int fCalendarOrientation = 1;
  RArray<EProjType> fTypes{64};
  int32_t fPaperSize = 0;
  uint32_t fPaperRegion = 1;
  std::vector<size_t> fKitPositions;
  std::vector<CString> fKitNames;
  std::unique_ptr<RArray<RChunkStorage*>> fCollections;
  std::unique_ptr<RCollectionSearcher<RReadymadeSearchCollection>> fReadyMades;
  std::unique_ptr<RCollectionSearcher<RReadymadeKitSearchCollection>> fKits;
  const RArray<SearchResult>* fResults = nullptr;
  const RArray<SearchResult>* fKitResults = nullptr;
  const RProjectList* fProjectList = nullptr;
  RReadyMadeOpener* fOpener = nullptr;
};
