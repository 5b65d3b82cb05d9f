// The guard around every window message and command of the framework's windows: a
// failure is shown through the alerts and never reaches the message loop.
#pragma once

#include <new>

#include "FrameworkErrors.h"
#include "RAlert.h"
#include "mfc/Exceptions.h"

// Thrown where the program forces an out-of-memory failure; reported as kErrMemory.
class RForcedMemoryException {};

namespace framework {

// Runs `body`; true when it returned normally. A thrown code is reported with
// ReportException; forced or real lack of memory as kErrMemory, an MFC exception as
// kErrUnknownException (and deleted).
template <class Body>
bool RunGuarded(Body&& body) {
  try {
    body();
    return true;
  } catch (YException code) {
    ReportException(code);
  } catch (const RForcedMemoryException&) {
    ReportException(kErrMemory);
  } catch (const std::bad_alloc&) {
    ReportException(kErrMemory);
  } catch (CException* exception) {
    exception->Delete();
    ReportException(kErrUnknownException);
  }
  return false;
}

}  // namespace framework
