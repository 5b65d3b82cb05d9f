// The older way of creating a project: a list of every project type and label file,
// then the orientation and paper size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RProjInfo.h"
#include "RProjectListInfo.h"
#include "mfc/CDialog.h"

class RProjectParams;
class RProjectTypeList;

class CSelectProjectDialog : public CDialog {
 public:
  // The project-type list and the label folders.
  CSelectProjectDialog();
  // The types listed are those of `types`; the label files those of `labelFolders`.
  CSelectProjectDialog(const RProjectTypeList& types, std::vector<std::string> labelFolders);
  uint8_t HasProject() const { return fHasProject; }
  void GetProjectParams(RProjectParams& params) const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;

 private:
  const RProjectTypeList& fTypes;
  std::vector<std::string> fLabelFolders;
  RProjectList fList;
  RProjInfo fChosen;
  int fListIndex = 0;
  int32_t fOrientation = 0;
  int32_t fPaperSize = 0;
  uint8_t fHasProject = 0;
};

class CSelectProjectOrientationDialog : public CDialog {
 public:
  CSelectProjectOrientationDialog() : CDialog(1701) {}
  int32_t fOrientation = 0;
  // Preset before DoModal, the choice after IDOK.
  int32_t fPaperSize = 0;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
};
