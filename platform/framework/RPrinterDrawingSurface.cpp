/*
 * Runs a print job on a Windows printer device context: OpenDocument, then OpenPage and ClosePage
 * for each page, then CloseDocument. fDocumentOpen and fPageOpen record how far the job has come,
 * and calls out of turn return without touching the device. DropJob is the common way out for
 * failure, cancellation and destruction. Failures of the device throw, except that OpenPage
 * returns false.
 */
#include "RPrinterDrawingSurface.h"

#include "FrameworkErrors.h"
#include "PrinterDevice.h"
#include "RCancelPrintingSignal.h"
#include "RAlert.h"
#include "RPrinter.h"
#include "win/print_failure.h"

namespace {

// What the user hears of a job the printer did not print; empty when it gave no reason.
RMBCString PrintFailureMessage(const win::printers::JobFailure& failure) {
  using Kind = win::printers::JobFailure::Kind;
  // For an unreachable printer named Ufficio the user reads: Stampa non riuscita su "Ufficio": non
  // raggiungibile.
  std::string reason;
  switch (failure.kind) {
    case Kind::none: return RMBCString();
    case Kind::notAccepting: reason = "non accetta lavori"; break;
    case Kind::unreachable: reason = "non raggiungibile"; break;
    case Kind::server: reason = failure.reason; break;
  }
  return RMBCString(("Stampa non riuscita su \"" + failure.printer + "\": " + reason + ".").c_str());
}

}  // namespace

RPrinterDrawingSurface::RPrinterDrawingSurface(RPrinter& printer, RCancelPrintingSignal* cancel)
    : RDcDrawingSurface(true),
      fPrinter(&printer),
      fCancel(cancel),
      fDPI(printer.GetResolution(), printer.GetResolution()) {
  // The output starts as the printer's port; a caller may change the document information until
  // OpenDocument hands it to StartDocA.
  fDocumentInfo.fOutput = printer.GetPortName();
}

RPrinterDrawingSurface::~RPrinterDrawingSurface() { DropJob(); }

bool RPrinterDrawingSurface::IsPrintingCanceled() const {
  return fIsPrintingCanceled || (fCancel && fCancel->IsCanceled());
}

void RPrinterDrawingSurface::DropJob() {
  // The base class must let go of the device context before it is deleted.
  DetachDCs();
  if (fPrinterDC) {
    // Only an unfinished document is aborted, so the flag has to be right before DropJob is
    // called.
    if (fDocumentOpen) AbortDoc(fPrinterDC);
    DeleteDC(fPrinterDC);
  }
  fPrinterDC = nullptr;
  fDocumentOpen = false;
  fPageOpen = false;
}

bool RPrinterDrawingSurface::OpenDocument() {
  if (!fPrinter || fDocumentOpen || IsPrintingCanceled()) return false;
  if (fPrinter->IsTemplate()) throw YException(kErrUnknownException);
  DropJob();
  const win::printers::DeviceModeWithChoices mode = framework::DeviceModeOf(*fPrinter);
  fPrinterDC = CreateDCA("WINSPOOL", fPrinter->GetPrinterName(), nullptr, &mode);
  if (!fPrinterDC) throw YException(kErrUnknownException);
  DOCINFOA info{};
  info.cbSize = sizeof info;
  info.lpszDocName = fDocumentInfo.fDocumentName.GetBuffer();
  info.lpszOutput = fDocumentInfo.fOutput.GetBuffer();
  if (StartDocA(fPrinterDC, &info) <= 0) {
    DropJob();
    throw YException(kErrUnknownException);
  }
  // From here the device's own resolution replaces the printer's recorded one, and
  // GetBaseTransform scales by it.
  fDPI = RIntSize(GetDeviceCaps(fPrinterDC, LOGPIXELSX), GetDeviceCaps(fPrinterDC, LOGPIXELSY));
  fDocumentOpen = true;
  return true;
}

bool RPrinterDrawingSurface::OpenPage() {
  if (!fDocumentOpen || fPageOpen || StartPage(fPrinterDC) <= 0) return false;
  fPageOpen = true;
  Initialize(fPrinterDC);
  RemoveClip();
  return true;
}

void RPrinterDrawingSurface::ClosePage() {
  if (!fPageOpen) return;
  DetachDCs();
  // Cleared before EndPage, so the page counts as closed even if the call fails or is skipped.
  // After a cancellation the document stays open for CloseDocument to abort.
  fPageOpen = false;
  if (IsPrintingCanceled()) return;
  if (EndPage(fPrinterDC) <= 0) {
    DropJob();
    throw YException(kErrUnknownException);
  }
}

void RPrinterDrawingSurface::CloseDocument() {
  if (!fDocumentOpen) return;
  if (fPageOpen) ClosePage();
  if (IsPrintingCanceled()) {
    DropJob();
    return;
  }
  const bool delivered = EndDoc(fPrinterDC) > 0;
  // EndDoc has ended the job either way; clearing the flag makes DropJob delete the context
  // without calling AbortDoc.
  fDocumentOpen = false;
  DropJob();
  if (delivered) return;
  const RMBCString message = PrintFailureMessage(win::printers::LastJobFailure());
  if (message.IsEmpty()) throw YException(kErrUnknownException);
  RAlert().AlertUser(message);
  // The alert has already told the user the reason, hence a different error from the one thrown
  // when no reason is known.
  throw YException(kErrSilentFailure);
}
