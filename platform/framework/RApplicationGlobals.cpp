/*
 * Builds the list of installed font families as one string separated by bars, together with its
 * count. GDI passes each family to CollectFamily, which gathers the names in a vector that
 * BuildFontList sorts, thins and joins.
 */
#include "RApplicationGlobals.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "win/gdi.h"

namespace {

int CALLBACK CollectFamily(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM names) {
  const char* face = font->lfFaceName;
  const size_t length = strnlen(face, LF_FACESIZE);
  // A leading @ marks the variant of a font meant for vertical text.
  if (length > 0 && face[0] != '@') reinterpret_cast<std::vector<RMBCString>*>(names)->emplace_back(face, length);
  return 1;
}

}  // namespace

void RApplicationGlobals::BuildFontList() {
  std::vector<RMBCString> names;
  LOGFONTA all = {};
  // This enumerates every character set, so a family can be reported once for each set it
  // supports; hence the duplicates removed below.
  all.lfCharSet = DEFAULT_CHARSET;
  ::EnumFontFamiliesExA(nullptr, &all, CollectFamily, reinterpret_cast<LPARAM>(&names), 0);
  std::sort(names.begin(), names.end(), [](const RMBCString& a, const RMBCString& b) {
    // Names that differ only in case are ordered by exact comparison, which fixes the spelling
    // that unique keeps.
    const int folded = a.CompareNoCase(b);
    return folded != 0 ? folded < 0 : a < b;
  });
  names.erase(std::unique(names.begin(), names.end(),
                          [](const RMBCString& a, const RMBCString& b) { return a.CompareNoCase(b) == 0; }),
              names.end());
  RMBCString list;
  for (const RMBCString& name : names) {
    if (!list.IsEmpty()) list += "|";
    list += name;
  }
  m_FontList = list;
  m_FontCount = static_cast<uint32_t>(names.size());
}
