/*
 * Finds texts, the program's before the library's, and picks fields out of multi-part strings.
 */
#include "frame_strings.h"

#include "library_strings.h"

namespace zyl::mfc {

CString ProgramOrLibraryString(UINT id) {
  CString text;
  if (text.LoadString(id)) return text;
  return LibraryString(id);
}

CString StringField(const CString& text, int index) {
  int start = 0;
  // Skips `index` newlines: in "a\nb", field 1 is "b" and field 2 is empty.
  for (int i = 0; i < index; ++i) {
    int next = text.Find('\n', start);
    if (next < 0) return CString();
    start = next + 1;
  }
  int end = text.Find('\n', start);
  return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

}  // namespace zyl::mfc
