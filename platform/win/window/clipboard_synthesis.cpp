// OEM text is the ANSI code page here: the system has one 8-bit code page.
#include "clipboard_synthesis.h"

#include <algorithm>
#include <cstring>

#include "clipboard_bitmap.h"
#include "win/clipboard.h"
#include "win/codepage.h"
#include "win/system/locale.h"
#include "win/system/memory.h"

namespace win::clip {

namespace {

bool Has(const std::vector<UINT>& present, UINT format) {
  return std::find(present.begin(), present.end(), format) != present.end();
}

// Copies the bytes into a new movable block that the caller then owns. Null means that allocating
// or locking failed, and nothing is left allocated in that case.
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

// CF_LOCALE counts here although SourceFor never returns it.
bool IsSynthesisSource(UINT format) {
  return IsTextFormat(format) || format == CF_LOCALE || format == CF_DIB || format == CF_BITMAP ||
         format == PictureFormat();
}

// Text and pictures are handled independently. With CF_UNICODETEXT alone the result is CF_TEXT,
// CF_OEMTEXT, CF_LOCALE; CF_LOCALE alone yields nothing, since it is no text format.
std::vector<UINT> SynthesizedFor(const std::vector<UINT>& present) {
  std::vector<UINT> made;
  if (std::any_of(present.begin(), present.end(), IsTextFormat)) {
    for (UINT f : {CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT, CF_LOCALE})
      if (!Has(present, f)) made.push_back(f);
  }
  // The inequality is an exclusive or: with both present nothing is lacking, with neither there is
  // nothing to convert.
  if (CanConvertBitmaps() && Has(present, CF_DIB) != Has(present, CF_BITMAP))
    made.push_back(Has(present, CF_DIB) ? CF_BITMAP : CF_DIB);
  // Another program's picture: a DIB of it.
  if (CanConvertBitmaps() && Has(present, PictureFormat()) && !Has(present, CF_DIB) && !Has(present, CF_BITMAP))
    made.push_back(CF_DIB);
  return made;
}

// Zero means that `wanted` cannot be made. For CF_DIB a bitmap is preferred to a PNG picture,
// while CF_BITMAP is never made straight from a PNG.
UINT SourceFor(UINT wanted, const std::vector<UINT>& present) {
  if (wanted == CF_BITMAP || wanted == CF_DIB) {
    UINT other = wanted == CF_BITMAP ? CF_DIB : CF_BITMAP;
    if (CanConvertBitmaps() && Has(present, other)) return other;
    return CanConvertBitmaps() && wanted == CF_DIB && Has(present, PictureFormat()) ? PictureFormat() : 0;
  }
  if (!IsTextFormat(wanted) && wanted != CF_LOCALE) return 0;
  for (UINT f : present)
    if (IsTextFormat(f) && f != wanted) return f;
  return 0;
}

// On failure `text` is left as it was.
bool ReadText(UINT format, HGLOBAL block, std::u16string& text) {
  const void* p = GlobalLock(block);
  if (!p) return false;
  SIZE_T size = GlobalSize(block);
  if (format == CF_UNICODETEXT) {
    const auto* w = static_cast<const char16_t*>(p);
    // The limit stops the scan in a block without a terminator. An odd trailing byte is dropped: 7
    // bytes give at most 3 units.
    size_t n = 0, limit = size / sizeof(char16_t);
    while (n < limit && w[n]) ++n;
    text.assign(w, n);
  } else {
    const auto* c = static_cast<const char*>(p);
    // strnlen bounds the 8-bit text by the block size in the same way.
    text = Utf16FromAnsi(std::string_view(c, strnlen(c, size)));
  }
  GlobalUnlock(block);
  return true;
}

HGLOBAL TextBlock(UINT format, const std::u16string& text) {
  // The added unit takes in the terminator that c_str() supplies, so "ab" needs 6 bytes here and 3
  // in the 8-bit case below.
  if (format == CF_UNICODETEXT) return BlockOf(text.c_str(), (text.size() + 1) * sizeof(char16_t));
  std::string ansi = AnsiFromUtf16(text);
  return BlockOf(ansi.c_str(), ansi.size() + 1);
}

// The picture cases come first because whatever remains after CF_LOCALE is treated as text.
// `sourceFormat` must be the format `source` really has, as it decides how the bytes are read.
HANDLE Synthesize(UINT wanted, UINT sourceFormat, HANDLE source) {
  if (wanted == CF_BITMAP) return BitmapFromDib(source);
  if (wanted == CF_DIB) return sourceFormat == PictureFormat() ? DibFromPicture(source) : DibFromBitmap(source);
  if (wanted == CF_LOCALE) {
    // The locale is the user's default and does not depend on the source, which is not read.
    LCID locale = GetUserDefaultLCID();
    return BlockOf(&locale, sizeof locale);
  }
  // Text goes through UTF-16 even between the two 8-bit formats, so one reader and one writer
  // cover each pairing.
  std::u16string text;
  if (!ReadText(sourceFormat, source, text)) return nullptr;
  return TextBlock(wanted, text);
}

}  // namespace win::clip
