// A project of the project model as printing sees it: its record, panels and document
// through RPrintablePanel and RPrintableProject. Made per print run; the project and
// its panels must outlive it.
#pragma once

#include <memory>
#include <vector>

#include "RPrintableProject.h"

class RPanel;
class RProject;

class RProjectPrintSource : public RPrintableProject {
 public:
  explicit RProjectPrintSource(RProject& project);
  ~RProjectPrintSource() override;

  RPrintRecord GetPrintRecord() const override;
  int32_t GetPanelCount() const override;
  RPrintablePanel* GetPrintPanel(int32_t index) const override;
  int32_t GetOrientation() const override;
  int32_t GetPaperSize() const override;
  RIntSize GetTileCount() const override;
  int32_t GetPrintStepCount() const override;
  void RenderPrintGuides(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                         const RIntRect& rect) override;
  RPrintPrefs* GetPrintPrefs() const override;
  RPrinter* GetDocumentPrinter() const override;
  // The title of the document when it is an MFC document, else empty.
  RMBCString GetDocumentTitle() const override;
  // The document's merge list as it is (none is made here), and its kind.
  RMergeData* GetMergeData() const override;
  int32_t GetMergeListKind() const override;
  // The project itself, for the print dialogs.
  RProject& GetProject() const { return fProject; }

 private:
  class RPanelSource;
  RProject& fProject;
  std::vector<std::unique_ptr<RPanelSource>> fPanels;
};
