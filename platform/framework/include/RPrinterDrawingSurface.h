// A printer's pages: drawn like any device context, at the printer's resolution, on
// the printable area of the sheet ((0, 0) is its top-left corner).
//
// Spool states, one document at a time:
//   closed --OpenDocument--> document open --OpenPage--> page open
//   page open --ClosePage--> document open --CloseDocument--> closed
// Each call checks the state it needs and does nothing otherwise. Once the cancel
// signal is set, ClosePage drops the page and CloseDocument drops the whole document:
// nothing drawn after a cancel is printed.
#pragma once

#include "RDcDrawingSurface.h"
#include "RMBCString.h"

class RCancelPrintingSignal;
class RPrinter;

// What opening the document tells the printer: the job's name and where it goes (the
// printer's port; the printers here send every job to their own place).
struct RPrinterDocumentInfo {
  RMBCString fDocumentName;
  RMBCString fOutput;
};

class RPrinterDrawingSurface : public RDcDrawingSurface {
 public:
  // A surface of `printer`, which must outlive it; the signal may be null.
  RPrinterDrawingSurface(RPrinter& printer, RCancelPrintingSignal* cancel);
  // A surface that only measures at `dpi` and prints nowhere.
  explicit RPrinterDrawingSurface(const RIntSize& dpi) : RDcDrawingSurface(true), fDPI(dpi) {}
  ~RPrinterDrawingSurface() override;

  RIntSize GetDPI() const override { return fDPI; }
  bool IsPrintingCanceled() const override;
  void SetPrintingCanceled(bool canceled) { fIsPrintingCanceled = canceled; }

  // Starts a job with the printer's current paper and orientation. False when a
  // document is open already or the run was cancelled; a printer that cannot take the
  // job (a template, not attached, its server down or refusing) throws
  // kErrUnknownException, the printing error, so that the failure is reported.
  virtual bool OpenDocument();
  // False when no document is open or the page cannot be made.
  virtual bool OpenPage();
  // Throws kErrUnknownException when the printer could not take the page.
  virtual void ClosePage();
  // Hands the job to the printer; throws kErrUnknownException when it was refused
  // (the job is then gone, nothing of it left behind).
  virtual void CloseDocument();
  virtual bool IsDocumentOpen() const { return fDocumentOpen; }
  virtual bool IsPageOpen() const { return fPageOpen; }
  virtual RPrinterDocumentInfo& GetDocumentInfo() { return fDocumentInfo; }

  bool fIsPostScript = false;

 private:
  void DropJob();

  RPrinter* fPrinter = nullptr;
  RCancelPrintingSignal* fCancel = nullptr;
  RIntSize fDPI;
  bool fIsPrintingCanceled = false;
  HDC fPrinterDC = nullptr;
  bool fDocumentOpen = false;
  bool fPageOpen = false;
  RPrinterDocumentInfo fDocumentInfo;
};
