// The modal dialog through which the user chooses a new project: it shows one page at
// a time, moves between them on their step messages and turns their choices into a
// project-parameters record.
#pragma once

#include <cstdint>

#include "PickerRules.h"
#include "RConstructionDlg.h"
#include "RCustomizeDlg.h"
#include "RFormatsDlg.h"
#include "RPhotoThemeDlg.h"
#include "RProjInfo.h"
#include "RProjectDlg.h"
#include "RProjectListInfo.h"
#include "RReadyMadeOpener.h"
#include "RThemeDlg.h"
#include "RTypeDlg.h"
#include "mfc/CDialog.h"

class RProject;
class RProjectParams;

class RProjectPickerDlg : public CDialog {
 public:
  static constexpr UINT kStepMessage = WM_USER + 1000;

  RProjectPickerDlg(CWnd* parent, uint8_t startupOver);
  ~RProjectPickerDlg() override;

  // IDCANCEL, with nothing shown, when the picker's library is missing.
  INT_PTR DoModal() override;
  uint8_t HasProject() const { return fHasProject; }
  void GetProjectParams(RProjectParams& params) const;
  // After the program made the document of the finished record: a calendar's panels
  // take the start date of the calendar type page; other groups change nothing.
  void ApplyToNewDocument(RProject* project) const;
  // The command the project-group page left for the main frame, 0 for none.
  UINT GetPendingCommand() const { return fProjectPage.GetPendingCommand(); }
  void SetOpenChoiceHandler(std::function<void()> handler) { fProjectPage.SetOpenChoiceHandler(std::move(handler)); }
  // True once a finish or a cancel has ended the run.
  bool IsClosed() const { return fClosed; }
  int GetCurrentStep() const { return fCurrentStep; }
  CWnd* GetShownPage() const { return fShownPage; }
  // The paper-region value the picker decides with (the application's).
  void SetPaperRegion(uint32_t region) { fPaperRegion = region; }
  // Where label definition files are read from; the program's and the user's label
  // folders unless a test names others.
  void SetLabelFolders(std::vector<std::string> folders) { fLabelFolders = std::move(folders); }
  const RProjectList& GetProjectList() const { return fProjectList; }
  // Who opens the ready-mades the customize page chooses; not owned.
  void SetReadyMadeOpener(RReadyMadeOpener* opener) { fCustomizePage.SetOpener(opener); }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  afx_msg LRESULT OnStep(WPARAM step, LPARAM argument);
  afx_msg void OnClose();
  // A press on the close box makes the coming close leave the picker, not step back.
  afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);
  afx_msg void OnPaletteChanged(CWnd* focusWnd);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  void ShowPage(RBitmapPPage& page, int captionId, int background);
  // Creates the page's window, hidden, when it has none yet.
  void EnsurePage(RBitmapPPage& page);
  // False when the customize page found nothing and sent the picker back.
  bool ShowCustomizePage();
  void ResetLaterPages(int defaultFormat);
  void Finish();
  void CloseCancelled();
  void Close(int result);
  // Closing the first picker of the program's start ends the program.
  void PostExitToMainWindow();
  picker::PickerChoices Choices() const;
  // The page of the current step; null after the last page step.
  RBitmapPPage* CurrentStepPage() const;

  RProjectDlg fProjectPage;
  RConstructionDlg fConstructionPage;
  RTypeDlg fTypePage;
  RFormatsDlg fFormatsPage;
  RThemeDlg fThemePage;
  RPhotoThemeDlg fPhotoThemePage;
  RCustomizeDlg fCustomizePage;
  RProjInfo fChosenInfo;
  int fCurrentStep = 1;
  int fBackAllowed = 1;
  EProjType fProjectType = 0;
  int32_t fOrientation = 0;
  int32_t fPaperSize = 0;
  uint8_t fHasProject = 0;
  bool fClosed = false;
  int fBackground = 25001;
  RBitmapPPage* fShownPage = nullptr;
  uint8_t fStartupOver;
  uint32_t fPaperRegion;
  HINSTANCE fPreviousResources = nullptr;
  RProjectList fProjectList;
  std::vector<std::string> fLabelFolders;
};
