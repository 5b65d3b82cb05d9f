// The printing service of the project model: print dialogs and print runs of a project
// through the print job its kind asks for. RegisterProjectPrinting installs it (and the
// print settings' kinds) once at start-up.
#pragma once

#include <memory>

#include "RProject.h"
#include "RProjectPrinting.h"

class RPrintJob;

class RProjectPrintService : public RProjectPrinting {
 public:
  bool ShowPrintDialog(RProject& project) override;
  bool Print(RProject& project, RCancelPrintingSignal* cancel) override;
  void PrintToSurface(RProject& project, RDrawingSurface* surface, const R2dTransform& transform, RPrinter* printer,
                      const RIntRect& printableRect, RPrinterStatus* status) override;

  // A new job of the kind; the caller owns it.
  static std::unique_ptr<RPrintJob> CreatePrintJob(RProject::EPrintJobKind kind);
};

void RegisterProjectPrinting();
