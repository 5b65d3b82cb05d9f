// OEM text is the ANSI code page here: the system has one 8-bit code page.
#include "clipboard_text.h"

#include <algorithm>
#include <cstring>

#include "win/clipboard.h"
#include "win/codepage.h"
#include "win/system/locale.h"
#include "win/system/memory.h"

namespace win::clip {

namespace {

bool Has(const std::vector<UINT>& present, UINT format) {
  return std::find(present.begin(), present.end(), format) != present.end();
}

// Gives the caller a filled, unlocked block to own. If the lock fails, the new block is freed
// before null is returned.
HGLOBAL BlockOf(const void* bytes, size_t size) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return nullptr;
  void* p = GlobalLock(block);
  if (!p) {
    GlobalFree(block);
    return nullptr;
  }
  std::memcpy(p, bytes, size);
  GlobalUnlock(block);
  return block;
}

}  // namespace

bool IsTextFormat(UINT format) {
  return format == CF_TEXT || format == CF_OEMTEXT || format == CF_UNICODETEXT;
}

// Without a text format the result is empty, even if CF_LOCALE is present. With CF_TEXT and
// CF_LOCALE present it is CF_OEMTEXT, CF_UNICODETEXT.
std::vector<UINT> SynthesizedFor(const std::vector<UINT>& present) {
  std::vector<UINT> made;
  if (std::none_of(present.begin(), present.end(), IsTextFormat)) return made;
  for (UINT f : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT, CF_LOCALE})
    if (!Has(present, f)) made.push_back(f);
  return made;
}

// Order in `present` decides: for CF_OEMTEXT wanted and CF_UNICODETEXT listed before CF_TEXT, the
// Unicode text is chosen, which avoids a detour through the code page. Zero means no source.
UINT SourceFor(UINT wanted, const std::vector<UINT>& present) {
  if (!IsTextFormat(wanted) && wanted != CF_LOCALE) return 0;
  for (UINT f : present)
    if (IsTextFormat(f) && f != wanted) return f;
  return 0;
}

bool ReadText(UINT format, HGLOBAL block, std::u16string& text) {
  const void* p = GlobalLock(block);
  if (!p) return false;
  SIZE_T size = GlobalSize(block);
  if (format == CF_UNICODETEXT) {
    const auto* w = static_cast<const char16_t*>(p);
    // Counted in whole UTF-16 units, so 5 bytes allow 2. The bound is tested before the unit is
    // read, which keeps an unterminated block from being overrun.
    size_t n = 0, limit = size / sizeof(char16_t);
    while (n < limit && w[n]) ++n;
    text.assign(w, n);
  } else {
    const auto* c = static_cast<const char*>(p);
    // The view ends before the terminator, so the converted string does not contain it.
    text = Utf16FromAnsi(std::string_view(c, strnlen(c, size)));
  }
  GlobalUnlock(block);
  return true;
}

// Empty text still makes a block, holding just the terminator: two bytes for Unicode, one
// otherwise.
HGLOBAL TextBlock(UINT format, const std::u16string& text) {
  if (format == CF_UNICODETEXT) return BlockOf(text.c_str(), (text.size() + 1) * sizeof(char16_t));
  std::string ansi = AnsiFromUtf16(text);
  return BlockOf(ansi.c_str(), ansi.size() + 1);
}

HGLOBAL Synthesize(UINT wanted, UINT sourceFormat, HGLOBAL source) {
  // Answered before any reading, so a locale can be made even if the source could not be locked.
  if (wanted == CF_LOCALE) {
    LCID locale = GetUserDefaultLCID();
    return BlockOf(&locale, sizeof locale);
  }
  std::u16string text;
  // A failed read returns null rather than an empty text block, so the caller can tell the two
  // apart.
  if (!ReadText(sourceFormat, source, text)) return nullptr;
  return TextBlock(wanted, text);
}

}  // namespace win::clip
