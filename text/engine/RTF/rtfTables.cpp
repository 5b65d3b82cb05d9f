/*
 * Checks that an entry was unlinked before it is destroyed, and maps between system language ids
 * and the engine's languages over one shared table.
 */
#include "RTF/rtfTables.h"

#include "CT/SCTYPES.h"

RTFFont::~RTFFont() {
  if (nextfont_ != nullptr) SCAssertLater("nextfont_ == 0", "RTF\\MBRTFSTR", 97);
}

RTFColor::~RTFColor() {
  if (nextcolor_ != nullptr) SCAssertLater("nextcolor_ == NULL", "RTF\\MBRTFSTR", 120);
}

RTFStyle::~RTFStyle() {
  if (nextstyle_ != nullptr) SCAssertLater("nextstyle_ == 0", "RTF\\MBRTFSTR", 144);
}

namespace {

struct LanguagePair {
  int32_t id;
  int16_t language;
};

// Read in both directions: the first pair of an engine language is the id
// the writer gives it.
const LanguagePair kLanguages[] = {
    {1041, 0},  {1033, 1},  {2057, 1},  {3081, 1},  {2058, 2},  {1034, 2},  {1040, 3},
    {2070, 4},  {1031, 6},  {1043, 7},  {1044, 8},  {2068, 9},  {1053, 10}, {1030, 11},
    {1039, 12}, {1032, 13}, {1055, 14}, {1049, 15}, {2074, 16}, {1035, 17},
};

}  // namespace

// An id outside the table gives 18, a value no pair holds, so rtfLanguageId(18) answers 1024.
int16_t rtfEngineLanguage(int32_t languageId) {
  for (const LanguagePair& pair : kLanguages)
    if (pair.id == languageId) return pair.language;
  return 18;
}

// Several ids may share an engine language and the first pair decides: 1 gives 1033, though 2057
// also reads as 1.
int32_t rtfLanguageId(int32_t engineLanguage) {
  for (const LanguagePair& pair : kLanguages)
    if (pair.language == engineLanguage) return pair.id;
  return 1024;
}
