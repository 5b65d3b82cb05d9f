// The frame of every entry function: the body runs guarded and whatever it
// throws becomes the returned status.
#pragma once

#include <cstdint>
#include <new>

#include "CT/SCTYPES.h"

namespace scengine {

// A failure noted where nothing may be thrown (a destructor); the running
// entry function returns it once its body is done.
void ClearPendingFailure() noexcept;
status TakePendingFailure() noexcept;

template <class Body>
status Guard(Body&& body) noexcept {
  ClearPendingFailure();
  try {
    body();
  } catch (eStatusTypes error) {
    ClearPendingFailure();
    return error;
  } catch (uint32_t hostCode) {
    ClearPendingFailure();
    return static_cast<status>(hostCode);
  } catch (const std::bad_alloc&) {
    ClearPendingFailure();
    return scERRmem;
  } catch (...) {
    // Every other failure is the engine's unknown status: nothing may unwind out of an entry call.
    ClearPendingFailure();
    return scERRunknown;
  }
  return TakePendingFailure();
}

// For the predicate entry functions: the body's value is the status.
template <class Body>
status GuardValue(Body&& body) noexcept {
  status value = 0;
  status result = Guard([&] { value = body(); });
  return result != scSuccess ? result : value;
}

}  // namespace scengine
