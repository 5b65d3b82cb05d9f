/*
 * Answers the Win32 locale calls from a small built-in table and leaves collation to ICU. Each
 * call first resolves its LCID through Find(), with the default and neutral ids leading to
 * Italian, and fails if no row fits. Text results go through CopyOut(), which applies the shared
 * rules for size queries and short buffers. Sort keys and comparisons convert the 1252 text to
 * UTF-16 and use a cached collator, with CollatorMutex() held from the lookup to the end of its
 * use.
 */
#include "win/system/locale.h"

#include <unicode/ucol.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "ansi.h"

namespace {

struct LocaleData {
  // Language and sublanguage only; Find() masks the sort id off before it compares.
  LCID id;
  const char* icu;
  const char* language;  // in the locale's own language, 1252
  const char* englishLanguage;
  const char* abbreviation;
  const char* country;
  const char* englishCountry;
  const char* decimal;
  const char* thousand;
  // Group sizes from the right, separated by semicolons; a final 0 repeats the last size.
  const char* grouping;
  int digits;
  int leadingZero;
  // Same numbering as the NegativeOrder cases in GetNumberFormatA(): 1 puts the minus directly in
  // front.
  int negativeOrder;
  const char* list;
  int measure;
};

constexpr LCID kItalian = 0x0410;

// The Italian row must stay first, because Find() returns kLocales[0] for other kinds of Italian.
// The texts are 1252 bytes, and some literals are split after a hex escape because a following
// letter such as the "a" of "ais" would be read as another hex digit.
const LocaleData kLocales[] = {
    {0x0410, "it_IT", "Italiano", "Italian", "ITA", "Italia", "Italy", ",", ".", "3;0", 2, 1, 1, ";", 0},
    {0x0409, "en_US", "English", "English", "ENU", "United States", "United States", ".", ",", "3;0", 2, 1, 1, ",", 1},
    {0x0809, "en_GB", "English", "English", "ENG", "United Kingdom", "United Kingdom", ".", ",", "3;0", 2, 1, 1, ",", 0},
    {0x0407, "de_DE", "Deutsch", "German", "DEU", "Deutschland", "Germany", ",", ".", "3;0", 2, 1, 1, ";", 0},
    {0x040C, "fr_FR", "Fran\xE7" "ais", "French", "FRA", "France", "France", ",", "\xA0", "3;0", 2, 1, 1, ";", 0},
    {0x0C0A, "es_ES", "Espa\xF1ol", "Spanish", "ESN", "Espa\xF1" "a", "Spain", ",", ".", "3;0", 2, 1, 1, ";", 0},
};

const LocaleData* Find(LCID locale) {
  locale &= 0xFFFF;  // the sort id does not change these values
  if (locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == LOCALE_NEUTRAL ||
      locale == MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT) || locale == MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT)) {
    locale = kItalian;
  }
  for (const LocaleData& data : kLocales) {
    if (data.id == locale) return &data;
  }
  // The low ten bits are the primary language: 0x0810 & 0x3FF is 0x10, which is Italian. The
  // caller then works with the 0x0410 row, id included. Other languages get no such fallback, so
  // 0x0C09 gives nullptr although two English rows exist.
  if ((locale & 0x3FF) == LANG_ITALIAN) return &kLocales[0];  // Italian of Switzerland sorts alike
  return nullptr;
}

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// Copies `text` and its zero by the locale calls' size rules.
int CopyOut(const std::string& text, LPSTR out, int size) {
  const int needed = static_cast<int>(text.size() + 1);
  // Size 0 asks for the length, terminating zero included, and leaves `out` untouched. A short
  // buffer gets nothing, not a cut text.
  if (size == 0) return needed;
  if (!out || size < needed) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::memcpy(out, text.c_str(), text.size() + 1);
  return needed;
}

// "3;2;0" -> 32, "3;0" -> 3: the NUMBERFMTA form of a grouping string.
UINT GroupingNumber(const char* grouping) {
  UINT number = 0;
  for (const char* p = grouping; *p; ++p) {
    if (*p >= '1' && *p <= '9') number = number * 10 + static_cast<UINT>(*p - '0');
  }
  return number;
}

// Splits from the right. Grouping 32 becomes the sizes {3, 2}, and the last size repeats, so
// "123456789" splits into 789, 56, 34 and 12 and reads "12,34,56,789" with a comma. No decimal
// digit of a nonzero `grouping` may be 0: a group of size 0 would leave `end` where it is and the
// loop would not finish. GetNumberFormatA() admits only 0 to 9 and 32 from callers.
std::string GroupDigits(const std::string& digits, UINT grouping, const std::string& separator) {
  if (grouping == 0) return digits;
  std::vector<size_t> sizes;
  for (UINT g = grouping; g > 0; g /= 10) sizes.insert(sizes.begin(), g % 10);
  std::string out;
  size_t end = digits.size();
  size_t index = 0;
  std::vector<std::string> groups;
  while (end > 0) {
    const size_t size = sizes[std::min(index, sizes.size() - 1)];
    const size_t start = end > size ? end - size : 0;
    groups.insert(groups.begin(), digits.substr(start, end - start));
    end = start;
    ++index;
  }
  for (size_t i = 0; i < groups.size(); ++i) {
    if (i) out += separator;
    out += groups[i];
  }
  return out;
}

}  // namespace

// The defaults are fixed and do not follow the host's settings; they agree with the row Find()
// picks for the default ids.
LCID GetUserDefaultLCID() { return kItalian; }
LCID GetSystemDefaultLCID() { return kItalian; }
LCID GetThreadLocale() { return kItalian; }
LANGID GetUserDefaultLangID() { return static_cast<LANGID>(kItalian); }
LANGID GetSystemDefaultLangID() { return static_cast<LANGID>(kItalian); }

int GetLocaleInfoA(LCID locale, DWORD type, LPSTR data, int size) {
  if (size < 0 || (size > 0 && !data)) return Fail(ERROR_INVALID_PARAMETER);
  const LocaleData* l = Find(locale);
  if (!l) return Fail(ERROR_INVALID_PARAMETER);
  // Strips the modifier bits so that the switch sees the bare type.
  const DWORD what = type & ~static_cast<DWORD>(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | LOCALE_RETURN_NUMBER);
  // -1 marks a type without a numeric form; LOCALE_RETURN_NUMBER is refused for those.
  int number = -1;
  std::string text;
  switch (what) {
    case LOCALE_ILANGUAGE: {
      char hex[8];
      // The text is hexadecimal, "0410" for Italian, while the number is the id itself. Setting
      // both here keeps the decimal conversion at the end from turning the text into "1040".
      std::snprintf(hex, sizeof hex, "%04x", static_cast<unsigned>(l->id));
      text = hex;
      number = static_cast<int>(l->id);
      break;
    }
    case LOCALE_SLANGUAGE: text = l->language; break;
    case LOCALE_SENGLANGUAGE: text = l->englishLanguage; break;
    case LOCALE_SABBREVLANGNAME: text = l->abbreviation; break;
    case LOCALE_SCOUNTRY: text = l->country; break;
    case LOCALE_SENGCOUNTRY: text = l->englishCountry; break;
    case LOCALE_SLIST: text = l->list; break;
    case LOCALE_SDECIMAL: text = l->decimal; break;
    case LOCALE_STHOUSAND: text = l->thousand; break;
    case LOCALE_SGROUPING: text = l->grouping; break;
    case LOCALE_SPOSITIVESIGN: text = ""; break;
    case LOCALE_SNEGATIVESIGN: text = "-"; break;
    case LOCALE_IMEASURE: number = l->measure; break;
    case LOCALE_IDIGITS: number = l->digits; break;
    case LOCALE_ILZERO: number = l->leadingZero; break;
    case LOCALE_INEGNUMBER: number = l->negativeOrder; break;
    case LOCALE_IDEFAULTANSICODEPAGE: number = 1252; break;
    default: return Fail(ERROR_INVALID_FLAGS);
  }
  if (type & LOCALE_RETURN_NUMBER) {
    if (number < 0) return Fail(ERROR_INVALID_FLAGS);
    // Sizes count CHARs even for a binary result, so the DWORD needs 4.
    const int needed = static_cast<int>(sizeof(DWORD) / sizeof(CHAR));
    if (size == 0) return needed;
    if (size < needed) return Fail(ERROR_INSUFFICIENT_BUFFER);
    const DWORD value = static_cast<DWORD>(number);
    // Copied bytewise because the caller's char buffer need not be aligned for a DWORD.
    std::memcpy(data, &value, sizeof value);
    return needed;
  }
  // Numeric types fill in only `number`; their text is made here in decimal. An empty positive
  // sign keeps its empty text, as its number is still -1.
  if (number >= 0 && text.empty()) text = std::to_string(number);
  return CopyOut(text, data, size);
}

int GetNumberFormatA(LCID locale, DWORD flags, LPCSTR value, const NUMBERFMTA* format, LPSTR number, int size) {
  if (!value || size < 0 || (size > 0 && !number)) return Fail(ERROR_INVALID_PARAMETER);
  // A caller's own format excludes all flags; without one, LOCALE_NOUSEROVERRIDE is accepted.
  if (format ? flags != 0 : (flags & ~static_cast<DWORD>(LOCALE_NOUSEROVERRIDE)) != 0) return Fail(ERROR_INVALID_FLAGS);
  const LocaleData* l = Find(locale);
  if (!l) return Fail(ERROR_INVALID_PARAMETER);
  NUMBERFMTA f{};
  std::string decimal, thousand;
  if (format) {
    // These limits are relied on below: Grouping keeps GroupDigits() finite, and a NegativeOrder
    // of at most 4 makes the default case of the sign switch mean exactly 4.
    if (format->NumDigits > 9 || format->LeadingZero > 1 || (format->Grouping > 9 && format->Grouping != 32) ||
        !format->lpDecimalSep || !format->lpThousandSep || format->NegativeOrder > 4) {
      return Fail(ERROR_INVALID_PARAMETER);
    }
    f = *format;
    decimal = format->lpDecimalSep;
    thousand = format->lpThousandSep;
  } else {
    f.NumDigits = static_cast<UINT>(l->digits);
    f.LeadingZero = static_cast<UINT>(l->leadingZero);
    f.Grouping = GroupingNumber(l->grouping);
    f.NegativeOrder = static_cast<UINT>(l->negativeOrder);
    decimal = l->decimal;
    thousand = l->thousand;
  }

  // Parse: [-]digits[.digits]
  std::string_view text(value);
  // The input uses '-' and '.' whatever the locale; the locale's separators appear only in the
  // output.
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  const size_t dot = text.find('.');
  std::string whole(text.substr(0, dot));
  std::string fraction(dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1));
  auto allDigits = [](const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; };
  // "5." and ".5" pass, while "", "-", "." and "1.2.3" fail, the last because its fraction "2.3"
  // holds a dot. Blanks and a plus sign fail too.
  if ((whole.empty() && fraction.empty()) || !allDigits(whole) || !allDigits(fraction) ||
      (dot != std::string_view::npos && fraction.empty() && whole.empty())) {
    return Fail(ERROR_INVALID_PARAMETER);
  }

  // Round half away from zero to NumDigits.
  std::string digits = whole + fraction;
  // Integer and fraction digits form one string, so a carry can run across the decimal point. For
  // "1234.565" with 2 digits, `keep` is 6, the digit there is '5', and "123456" becomes "123457",
  // later split into 1234 and 57.
  const size_t keep = whole.size() + f.NumDigits;
  if (digits.size() > keep) {
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      size_t i = digits.size();
      while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
      // All kept digits were nines, or none were kept. "9.996" with 2 digits goes from "999" to
      // "000" to "1000", and ".7" with 0 digits becomes "1".
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        // Only the length of `whole` matters from here on: it says where the digits split, so
        // "1000" with length 2 gives 10 and 00.
        whole.insert(whole.begin(), '0');  // one more integer digit
      } else {
        ++digits[i - 1];
      }
    }
  } else {
    digits.append(keep - digits.size(), '0');
  }
  std::string integer = digits.substr(0, whole.size());
  const std::string decimals = digits.substr(whole.size());
  // For all zeros find_first_not_of() gives npos, and the minimum turns that into erasing the
  // whole string.
  integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
  // Without a leading zero 0.5 prints as ".5", but a result with no decimals still needs one
  // digit.
  if (integer.empty() && (f.LeadingZero || decimals.empty())) integer = "0";

  std::string body = GroupDigits(integer, f.Grouping, thousand);
  if (!decimals.empty()) body += decimal + decimals;
  // Tested after rounding, so "-0.001" with 2 digits prints as 0.00 without a sign.
  const bool isZero = digits.find_first_not_of('0') == std::string::npos;
  if (negative && !isZero) {
    switch (f.NegativeOrder) {
      case 0: body = "(" + body + ")"; break;
      case 1: body = "-" + body; break;
      case 2: body = "- " + body; break;
      case 3: body += "-"; break;
      default: body += " -"; break;
    }
  }
  return CopyOut(body, number, size);
}

namespace {

// The flags the collation calls accept; others fail with ERROR_INVALID_FLAGS.
constexpr DWORD kCollationFlags = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS |
                                  NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH | SORT_STRINGSORT;

std::mutex& CollatorMutex() {
  static std::mutex mutex;
  return mutex;
}

// One collator per locale and flag set, kept for the process: the cache is never
// destroyed, so that the collators stay reachable to the end. With CollatorMutex() held.
UCollator* CollatorFor(const LocaleData& l, DWORD flags) {
  static auto* collators = new std::map<std::pair<LCID, DWORD>, UCollator*>();
  // Only these three flags configure the collator, so calls that differ in the other accepted
  // flags share one.
  const DWORD relevant = flags & (NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS);
  // The lookup creates an empty slot. A failure below leaves it null, and the next call tries
  // again.
  auto& slot = (*collators)[{l.id, relevant}];
  if (slot) return slot;
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open(l.icu, &status);
  if (U_FAILURE(status)) return nullptr;
  const bool ignoreCase = flags & NORM_IGNORECASE;
  const bool ignoreAccents = flags & NORM_IGNORENONSPACE;
  // Tertiary strength tells accents and case apart, secondary drops case, and primary drops both.
  // So "Città" and "citta" are equal only with both ignore flags set.
  UColAttributeValue strength = UCOL_TERTIARY;
  if (ignoreAccents) {
    strength = UCOL_PRIMARY;
  } else if (ignoreCase) {
    strength = UCOL_SECONDARY;
  }
  ucol_setStrength(collator, strength);
  // Accents ignored but case kept: a case level after the primary weights.
  if (ignoreAccents && !ignoreCase) ucol_setAttribute(collator, UCOL_CASE_LEVEL, UCOL_ON, &status);
  // Shifted punctuation and blanks count only from the fourth level, which none of the strengths
  // above reaches, so they drop out of the comparison.
  if (flags & NORM_IGNORESYMBOLS) ucol_setAttribute(collator, UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &status);
  if (U_FAILURE(status)) {
    ucol_close(collator);
    return nullptr;
  }
  slot = collator;
  return collator;
}

std::u16string TextOf(LPCSTR text, int length) {
  // A negative length means zero-terminated text; the zero is not part of the result.
  const size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
  return win::system::Utf16FromAnsi(std::string_view(text, n));
}

}  // namespace

// Has two separate modes. With LCMAP_SORTKEY it writes a binary key; bytewise comparison of two
// keys made with the same locale and flags gives the order of the texts. Otherwise it maps case
// byte by byte, so the length does not change and the locale is only checked for being known.
int LCMapStringA(LCID locale, DWORD flags, LPCSTR source, int sourceLength, LPSTR destination, int destinationSize) {
  if (!source || sourceLength == 0 || sourceLength < -1 || destinationSize < 0 || (destinationSize > 0 && !destination)) {
    return Fail(ERROR_INVALID_PARAMETER);
  }
  const LocaleData* l = Find(locale);
  if (!l) return Fail(ERROR_INVALID_PARAMETER);
  if (flags & LCMAP_SORTKEY) {
    if (flags & ~(LCMAP_SORTKEY | kCollationFlags)) return Fail(ERROR_INVALID_FLAGS);
    const std::u16string text = TextOf(source, sourceLength);
    std::lock_guard lock(CollatorMutex());
    UCollator* collator = CollatorFor(*l, flags);
    if (!collator) return Fail(ERROR_NOT_ENOUGH_MEMORY);
    // The first call has no buffer and only measures; the length includes the key's closing zero
    // byte.
    const int32_t needed = ucol_getSortKey(collator, text.data(), static_cast<int32_t>(text.size()), nullptr, 0);
    if (needed <= 0) return Fail(ERROR_INVALID_PARAMETER);
    if (destinationSize == 0) return needed;
    if (destinationSize < needed) return Fail(ERROR_INSUFFICIENT_BUFFER);
    ucol_getSortKey(collator, text.data(), static_cast<int32_t>(text.size()), reinterpret_cast<uint8_t*>(destination),
                    destinationSize);
    return needed;
  }
  const DWORD caseFlags = flags & (LCMAP_LOWERCASE | LCMAP_UPPERCASE);
  // Exactly one of the two case flags must be set.
  if (caseFlags == 0 || caseFlags == (LCMAP_LOWERCASE | LCMAP_UPPERCASE) ||
      (flags & ~(LCMAP_LOWERCASE | LCMAP_UPPERCASE | NORM_IGNOREKANATYPE | NORM_IGNOREWIDTH))) {
    return Fail(ERROR_INVALID_FLAGS);
  }
  // With length -1 the zero is mapped and counted: "abc" returns 4. With length 3 it returns 3 and
  // no zero is written.
  const int count = sourceLength < 0 ? static_cast<int>(std::strlen(source)) + 1 : sourceLength;
  if (destinationSize == 0) return count;
  if (destinationSize < count) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::string mapped(source, static_cast<size_t>(count));  // the source may be the destination
  for (char& c : mapped) c = (flags & LCMAP_UPPERCASE) ? win::system::AnsiToUpper(c) : win::system::AnsiToLower(c);
  std::memcpy(destination, mapped.data(), mapped.size());
  return count;
}

// The result is 1, 2 or 3 for less, equal and greater, which leaves 0 for failure; subtracting 2
// gives a strcmp() style value. Unlike LCMapStringA(), it accepts a length of 0 as an empty text.
int CompareStringA(LCID locale, DWORD flags, LPCSTR first, int firstLength, LPCSTR second, int secondLength) {
  if (!first || !second || firstLength < -1 || secondLength < -1) return Fail(ERROR_INVALID_PARAMETER);
  if (flags & ~kCollationFlags) return Fail(ERROR_INVALID_FLAGS);
  const LocaleData* l = Find(locale);
  if (!l) return Fail(ERROR_INVALID_PARAMETER);
  const std::u16string a = TextOf(first, firstLength);
  const std::u16string b = TextOf(second, secondLength);
  std::lock_guard lock(CollatorMutex());
  UCollator* collator = CollatorFor(*l, flags);
  if (!collator) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  switch (ucol_strcoll(collator, a.data(), static_cast<int32_t>(a.size()), b.data(), static_cast<int32_t>(b.size()))) {
    case UCOL_LESS: return CSTR_LESS_THAN;
    case UCOL_EQUAL: return CSTR_EQUAL;
    default: return CSTR_GREATER_THAN;
  }
}
