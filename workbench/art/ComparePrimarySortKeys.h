// Compares two texts by the primary weights of their sort keys only, so that case,
// accents and widths are ignored.
#pragma once

#include "win/base.h"

// CSTR_LESS_THAN (1), CSTR_EQUAL (2) or CSTR_GREATER_THAN (3); 0 when a sort key cannot be
// made. A length of -1 means the text ends at its NUL; `flags` are LCMapString's.
int ComparePrimarySortKeys(LCID locale, DWORD flags, const char* first, int firstLength, const char* second,
                           int secondLength);
