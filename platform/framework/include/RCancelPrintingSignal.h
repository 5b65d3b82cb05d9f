// The cancel flag of one print run: the status window sets it, the printer surface
// reads it (IsPrintingCanceled) and the print job then throws kErrPrintingCancelled.
#pragma once

class RCancelPrintingSignal {
 public:
  void SignalCancel() { fCanceled = true; }
  void Reset() { fCanceled = false; }
  bool IsCanceled() const { return fCanceled; }

 private:
  bool fCanceled = false;
};
