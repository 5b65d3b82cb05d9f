// The printf engine behind CString::Format.
#pragma once

#include <cstdarg>
#include <string>

namespace zyl::mfc {

// Appends `format` with its arguments to `out`; the forms are those CString::Format
// lists. Each conversion is rendered on its own, so no argument is read with a width
// other than the one its size prefix gives.
void AppendPrintf(std::string& out, const char* format, va_list arguments);

}  // namespace zyl::mfc
