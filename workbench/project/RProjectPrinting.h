// What printing does for a project: the print dialog, one print run with its error
// report, printing into a given surface. The printing side builds the print jobs and
// registers itself here; without it a project neither shows a dialog nor prints.
#pragma once

#include "RRect.h"

class RCancelPrintingSignal;
class RDrawingSurface;
class RPrinter;
class RPrinterStatus;
class RProject;
class R2dTransform;

class RProjectPrinting {
 public:
  virtual ~RProjectPrinting() = default;
  // True when the user chose to print.
  virtual bool ShowPrintDialog(RProject& project) = 0;
  // One run on the document's printer; reports its failures and throws nothing.
  // True when it printed pages and nothing failed.
  virtual bool Print(RProject& project, RCancelPrintingSignal* cancel) = 0;
  // Prints into the caller's surface; an error passes on to the caller.
  virtual void PrintToSurface(RProject& project, RDrawingSurface* surface, const R2dTransform& transform,
                              RPrinter* printer, const RIntRect& printableRect, RPrinterStatus* status) = 0;

  // The one registered service (not owned); null before the printing side registers.
  static void Set(RProjectPrinting* service);
  static RProjectPrinting* Get();
};
