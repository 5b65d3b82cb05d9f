/*
 * Neutral defaults: adds nothing to a component menu and accepts no paste format.
 */
#include "RComponentApplication.h"

void RComponentApplication::AppendToComponentMenu(RMenu&) {}

bool RComponentApplication::CanPasteDataFormat(YDataFormat, RMBCString&) const { return false; }
