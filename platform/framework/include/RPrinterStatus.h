// The progress of a print run, with a status window whose Cancel button sets the run's
// cancel signal. The window shows the document, the printer and the page; the counts
// are kept whether or not a window could be made.
#pragma once

#include <memory>

#include "RMBCString.h"
#include "win/base.h"

class RCancelPrintingSignal;
class RDrawingSurface;

class RPrinterStatus {
 public:
  RPrinterStatus();
  ~RPrinterStatus();
  RPrinterStatus(const RPrinterStatus&) = delete;
  RPrinterStatus& operator=(const RPrinterStatus&) = delete;

  // Shows the window; a status already started is ended first.
  void StartStatus(RDrawingSurface* surface, const RMBCString& printerName, const RMBCString& documentName,
                   RCancelPrintingSignal* cancel, int totalElements, int totalPages);
  // One step or one page done; both let the window take its input (Cancel).
  void PrintElement();
  void PrintPage();
  // Closes the window; the counts stay until the next start or Reset.
  void EndStatus();
  void Reset();

  bool IsStarted() const { return fStarted; }
  int GetElementsPrinted() const { return fElements; }
  int GetPagesPrinted() const { return fPages; }
  int GetTotalElements() const { return fTotalElements; }
  int GetTotalPages() const { return fTotalPages; }
  // The status window while started (null when none could be made).
  HWND GetWindow() const;
  // What Cancel in the window does: sets the cancel signal.
  void Cancel();

 private:
  class RStatusWindow;
  void ShowProgress();
  void Pump();

  std::unique_ptr<RStatusWindow> fWindow;
  RCancelPrintingSignal* fCancel = nullptr;
  bool fStarted = false;
  int fElements = 0;
  int fPages = 0;
  int fTotalElements = 0;
  int fTotalPages = 0;
};
