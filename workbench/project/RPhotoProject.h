// Photo sheets: one designed panel printed several times at standard photo sizes,
// from the fixed photo layouts; free layouts use the base panel layout.
#pragma once

#include "PhotoLayout.h"
#include "RPanel.h"
#include "RProject.h"

class RPhotoProject : public RProject {
 public:
  using RProject::RProject;
  RPanel* CreatePanel(uint16_t index, RPrinter* printer, bool loading) override;
  EPrintJobKind GetPrintJobKind() const override { return kNonPosterizablePrintJob; }
  // For the project file, the project drawn through the print path; else the base picture.
  RBitmapImage* CreateThumbnail(bool forCollection) override;
};

class RPhotoPanel : public RPanel {
 public:
  using RPanel::RPanel;

  // Each print is the design of print 0 scaled about its corner, turned as its group says.
  void RenderAtItemPosition(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                            const RIntRect& clipRect, int32_t index, RPrinterStatus* status, bool noClip) override;
  void CalculateLayout(RPrinter* printer, const RIntRect& panelRect, const RIntRect& paperRect) override;
  RIntRect GetItemRect(int32_t index) const override;
  void CalculateScale(float aspect, const RIntRect& fitRect, const RIntRect& printableArea,
                      RIntRectList& rects) override;

 private:
  const RPhotoLayout& GetLayout() const;
};
