// The image editor ("Ritagli"): a tabbed dialog whose one page, the crop page, crops a
// working copy of a picture component's picture to a shape or a free-hand outline and
// turns it. The caller's component is never changed: the editor builds a new, unplaced
// "Image" component that shows the working picture, and after OK the caller takes it
// (DetachNewImage). The editor sends its pages the messages below.
#pragma once

#include <cstdint>
#include <memory>

#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "ImageEditorMessages.h"
#include "RBitmapImage.h"
#include "RTabbedEditCrop.h"
#include "StringIds.h"
#include "mfc/CTabCtrl.h"

class RComponentDocument;

class RTabbedEditImage : public RBitmapBackDlg {
 public:
  static constexpr UINT kTemplateId = 13112;
  static constexpr UINT kTabs = 1000, kRevert = 1001, kSaveAs = 1002;
  static constexpr uint32_t kTabTextId = kStrTabText;
  static constexpr uint32_t kVectorQuestionId = kStrVectorQuestion;
  static constexpr uint32_t kLowMemoryAlert = kStrLowMemoryAlert;

  // `source` stays the caller's; a first page other than 0 (the only page) shows page 0.
  RTabbedEditImage(RComponentDocument* source, uint32_t firstPage, CWnd* parent);
  ~RTabbedEditImage() override;

  // After IDOK: the new component, the caller's from now on; null when there is none.
  RComponentDocument* DetachNewImage();

  // The 24-bit working picture and the new component that shows it; both the editor's.
  RBitmapImage* GetWorkingImage() const { return m_pWorkingImage.get(); }
  RComponentDocument* GetNewComponent() const { return m_pNewComponent.get(); }
  bool HasFramePath() const { return m_fFramePath; }
  uint32_t GetCurrentPageNumber() const { return m_CurrentPageNumber; }
  RTabbedEditCrop& GetCropPage() { return m_CropPage; }
  CDialog* GetCurrentPage() const { return m_pCurrentPage; }

  // Takes `image` (owned from now on) as the working picture and tells the page.
  void SetWorkingImage(RBitmapImage* image);
  // The new component shows the working picture.
  void StoreWorkingImage();
  // The working picture becomes the new component's picture with its current crop.
  void ReloadWorkingImage();
  // Shows or hides OK and "Torna a precedente"; `lock` with `show` keeps them shown.
  void ShowOkAndRevert(bool show, bool lock);
  // The part of the working picture the new component's crop keeps, in pixels, inside
  // the picture (all of it for a crop that is no number).
  RIntRect GetCropPixelRect() const;
  // What "Salva con nome..." writes: the working picture, or, when it is cropped, the
  // kept part with everything outside the clipping path white. The caller's.
  std::unique_ptr<RBitmapImage> MakeExportImage();

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  afx_msg void OnTabSelChange(NMHDR* header, LRESULT* result);
  afx_msg void OnRevert();
  afx_msg void OnSaveAs();
  afx_msg void OnParentNotify(UINT event, LPARAM position);
  DECLARE_MESSAGE_MAP()

 private:
  // Builds the working picture and a fresh new component from the source; a vector
  // picture is converted in the new component's copy (asked first with `ask`).
  bool PrepareWorkingImage(bool ask);
  void SelectPage(uint32_t page);
  CDialog* PageFor(uint32_t page);
  LRESULT SendToPage(UINT message);

  RBitmapButton m_OK;
  RBitmapButton m_Cancel;
  RBitmapButton m_Revert;
  CTabCtrl m_Tabs;
  CDialog* m_pCurrentPage = nullptr;
  uint32_t m_CurrentPageNumber;
  RTabbedEditCrop m_CropPage;
  std::unique_ptr<RBitmapImage> m_pWorkingImage;
  RComponentDocument* m_pSource;
  std::unique_ptr<RComponentDocument> m_pNewComponent;
  bool m_fFramePath = false;
  bool m_fButtonsLocked = false;
};

// Runs the editor on a picture component; after OK the new component (the caller's),
// else null.
RComponentDocument* RunImageEditor(RComponentDocument* component, uint32_t firstPage);
