/*
 * Answers the engine's font lookups by index or name from the framework's list.
 */
#include "EngineLists.h"

#include <mutex>
#include <set>
#include <string>
#include <strings.h>

#include "TextGlobals.h"

const char* InternFaceName(const char* face) {
  if (!face) return nullptr;
  static std::mutex guard;
  std::lock_guard<std::mutex> lock(guard);
  // A repeated name yields the element already there, and later insertions never move it.
  return gFaceNames.insert(face).first->c_str();
}

const char* REngineFontList::GetFaceName(uint32_t index) {
  const int32_t i = static_cast<int32_t>(index);
  return fFonts.IsValidIndex(i) ? InternFaceName(fFonts.GetFontInfo(i).sbName) : nullptr;
}

RFont* REngineFontList::GetRFont(uint32_t index) { return fFonts.GetRFont(static_cast<int32_t>(index)); }

uint32_t REngineFontList::FindFontFamily(const char* faceName) {
  if (!faceName) return 0;
  // Valid indexes may have gaps: with fonts at 0, 2 and 5, `seen` reaches 3 after index 5 and ends
  // the scan.
  const int32_t count = fFonts.GetFontCount();
  int32_t seen = 0;
  for (int32_t i = 0; seen < count && i < 65536; ++i) {
    if (!fFonts.IsValidIndex(i)) continue;
    ++seen;
    if (strcasecmp(fFonts.GetFontInfo(i).sbName, faceName) == 0) return static_cast<uint32_t>(i);
  }
  return 0;
}
