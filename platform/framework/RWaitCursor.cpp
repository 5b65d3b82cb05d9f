/*
 * Shows the wait cursor while the object lives, then restores the previous one.
 */
#include "RWaitCursor.h"

#include "win/window.h"

RWaitCursor::RWaitCursor() : fPreviousCursor(SetCursor(LoadCursor(nullptr, IDC_WAIT))) {}

RWaitCursor::~RWaitCursor() { SetCursor(fPreviousCursor); }
