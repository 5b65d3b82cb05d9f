// The waitable objects of sync.cpp, shared with threads.cpp and process.cpp.
#pragma once

#include "kernel_object.h"

namespace win::system {

class EventObject : public KernelObject {
 public:
  EventObject(bool manualReset, bool signalled) : manualReset_(manualReset), signalled_(signalled) {}
  bool IsWaitable() const override { return true; }
  bool IsSignalledFor(DWORD) const override { return signalled_; }
  bool Consume(DWORD) override {
    if (!manualReset_) signalled_ = false;
    return false;
  }
  // With KernelMutex() held.
  void Set(bool signalled) { signalled_ = signalled; }
  bool manualReset() const { return manualReset_; }

 private:
  const bool manualReset_;
  bool signalled_;
};

// Signalled once, for good: a finished thread or an ended process.
class CompletionObject : public KernelObject {
 public:
  bool IsWaitable() const override { return true; }
  bool IsSignalledFor(DWORD) const override { return done_; }
  // With KernelMutex() held; the caller notifies KernelCondition().
  void Complete(DWORD exitCode) {
    done_ = true;
    exitCode_ = exitCode;
  }
  bool done() const { return done_; }
  DWORD exitCode() const { return exitCode_; }

 private:
  bool done_ = false;
  DWORD exitCode_ = 259;  // STILL_ACTIVE
};

}  // namespace win::system
