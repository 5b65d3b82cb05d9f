// Shows the wait cursor for the lifetime of the object and puts back the cursor that
// was shown before it; nested wait cursors unwind in order.
#pragma once

#include "win/base.h"

class RWaitCursor {
 public:
  RWaitCursor();
  ~RWaitCursor();
  RWaitCursor(const RWaitCursor&) = delete;
  RWaitCursor& operator=(const RWaitCursor&) = delete;

 private:
  HCURSOR fPreviousCursor;
};
