/*
 * Expands a printf format by parsing each conversion itself and taking its argument from a copy of
 * the caller's list. Numbers go to snprintf under a rebuilt specification with the stars resolved;
 * characters and strings are brought to the ANSI code page where wide and padded here. The size
 * prefix and conversion letter alone decide the type read, so they must match what the caller
 * passed, or the arguments after it are read wrongly too.
 */
#include "printf_format.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "win/base.h"
#include "win/codepage.h"

namespace zyl::mfc {
namespace {

// Long32 marks both l and I32 and is read as an int, since long has 32 bits on Windows. Pointer
// marks I, z and t, whose width follows the address size.
enum class Size { Default, Char, Short, Long32, Long64, Pointer, LongDouble };

// Renders one conversion with the C library into `out`.
template <class T>
void Render(std::string& out, const std::string& spec, T value) {
  char small[128];
  // snprintf returns the full length even when it cuts the text, so 128 or more means a second
  // pass into a buffer of the exact size. A negative result appends nothing.
  int needed = std::snprintf(small, sizeof small, spec.c_str(), value);
  if (needed < 0) return;
  if (static_cast<size_t>(needed) < sizeof small) {
    out.append(small, static_cast<size_t>(needed));
    return;
  }
  // One byte more for the terminator, which is not appended.
  std::string big(static_cast<size_t>(needed) + 1, '\0');
  std::snprintf(big.data(), big.size(), spec.c_str(), value);
  out.append(big.data(), static_cast<size_t>(needed));
}

// Pads `text` to `width` as %s would, honouring '-' (left justify).
void Pad(std::string& out, const std::string& text, int width, bool left) {
  size_t fill = width > 0 && static_cast<size_t>(width) > text.size() ? static_cast<size_t>(width) - text.size() : 0;
  if (!left) out.append(fill, ' ');
  out += text;
  if (left) out.append(fill, ' ');
}

// Stops at the precision before looking at the next unit, so a buffer without a terminator can be
// printed with a precision that fits it.
size_t WideLength(const WCHAR* text, int precision) {
  size_t n = 0;
  while ((precision < 0 || n < static_cast<size_t>(precision)) && text[n] != 0) ++n;
  return n;
}

}  // namespace

void AppendPrintf(std::string& out, const char* format, va_list arguments) {
  if (format == nullptr) return;
  va_list args;
  // Reading from a copy leaves the caller's list where it was; va_end below closes the copy.
  va_copy(args, arguments);
  const char* p = format;
  while (*p != '\0') {
    if (*p != '%') {
      const char* next = std::strchr(p, '%');
      size_t run = next != nullptr ? static_cast<size_t>(next - p) : std::strlen(p);
      out.append(p, run);
      p += run;
      continue;
    }
    const char* start = p++;
    if (*p == '%') {
      out += '%';
      ++p;
      continue;
    }
    std::string flags;
    while (*p != '\0' && std::strchr("-+ #0", *p) != nullptr) flags += *p++;
    int width = -1;
    if (*p == '*') {
      width = va_arg(args, int);
      // A negative star width means left justify: -8 becomes the flag '-' and width 8.
      if (width < 0) {
        flags += '-';
        width = -width;
      }
      ++p;
    } else if (*p >= '0' && *p <= '9') {
      width = 0;
      while (*p >= '0' && *p <= '9') width = width * 10 + (*p++ - '0');
    }
    int precision = -1;
    if (*p == '.') {
      ++p;
      // A point without digits means precision 0, so "%.s" prints no characters.
      precision = 0;
      if (*p == '*') {
        // A negative value stays negative and counts as no precision in the tests below.
        precision = va_arg(args, int);
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') precision = precision * 10 + (*p++ - '0');
      }
    }
    Size size = Size::Default;
    bool wide = false;
    // The two-letter prefixes are tested before their single letters, or "hh" would be taken as
    // "h" with a conversion of 'h'.
    if (p[0] == 'h' && p[1] == 'h') {
      size = Size::Char;
      p += 2;
    } else if (*p == 'h') {
      size = Size::Short;
      ++p;
    } else if (p[0] == 'l' && p[1] == 'l') {
      size = Size::Long64;
      p += 2;
    } else if (*p == 'l') {
      size = Size::Long32;
      wide = true;
      ++p;
    } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
      size = Size::Long64;
      p += 3;
    } else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') {
      size = Size::Long32;
      p += 3;
    } else if (*p == 'I' || *p == 'z' || *p == 't' || *p == 'j') {
      size = *p == 'j' ? Size::Long64 : Size::Pointer;
      ++p;
    } else if (*p == 'L') {
      size = Size::LongDouble;
      ++p;
    }
    char conversion = *p;
    // The format ended inside a conversion. Its text is copied as it stands, and the loop must
    // stop before p steps past the terminator.
    if (conversion == '\0') {
      out.append(start);
      break;
    }
    ++p;
    std::string spec = "%" + flags;
    if (width >= 0) spec += std::to_string(width);
    if (precision >= 0) spec += "." + std::to_string(precision);
    const bool left = flags.find('-') != std::string::npos;
    switch (conversion) {
      case 'd':
      case 'i': {
        long long value;
        if (size == Size::Long64) value = va_arg(args, long long);
        else if (size == Size::Pointer) value = va_arg(args, intptr_t);
        else value = va_arg(args, int);
        // Short and char arguments arrive promoted to int, so they are cut after reading: 300
        // under %hhd prints 44.
        if (size == Size::Short) value = static_cast<short>(value);
        if (size == Size::Char) value = static_cast<signed char>(value);
        // Every signed value is widened by now, so one "ll" form serves all sizes.
        Render(out, spec + "lld", value);
        break;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        unsigned long long value;
        if (size == Size::Long64) value = va_arg(args, unsigned long long);
        else if (size == Size::Pointer) value = va_arg(args, uintptr_t);
        else value = va_arg(args, unsigned int);
        // Cutting before the widened print keeps -1 under %hx at ffff.
        if (size == Size::Short) value = static_cast<unsigned short>(value);
        if (size == Size::Char) value = static_cast<unsigned char>(value);
        Render(out, spec + "ll" + conversion, value);
        break;
      }
      case 'c':
      case 'C': {
        int value = va_arg(args, int);
        // A wide character is a single UTF-16 unit, hence the mask.
        char ch = (conversion == 'C' || wide) ? win::AnsiFromUnicode(static_cast<char32_t>(value & 0xFFFF))
                                              : static_cast<char>(value);
        Pad(out, std::string(1, ch), width, left);
        break;
      }
      case 's':
      case 'S': {
        std::string text;
        if (conversion == 'S' || wide) {
          const WCHAR* value = va_arg(args, const WCHAR*);
          if (value == nullptr) text = "(null)";
          else text = win::AnsiFromUtf16(std::u16string_view(value, WideLength(value, precision)));
        } else {
          const char* value = va_arg(args, const char*);
          if (value == nullptr) value = "(null)";
          // strnlen keeps the read within the precision. A null argument is cut as well: "%.3s"
          // prints "(nu".
          text = precision >= 0 ? std::string(value, strnlen(value, static_cast<size_t>(precision))) : value;
        }
        // Padding is with spaces only; the 0 flag has no effect on text.
        Pad(out, text, width, left);
        break;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A':
        if (size == Size::LongDouble) Render(out, spec + "L" + conversion, va_arg(args, long double));
        else Render(out, spec + conversion, va_arg(args, double));
        break;
      case 'p':
        // As on Windows: the address in upper-case hex digits, all of them, no "0x".
        Render(out, "%0" + std::to_string(2 * sizeof(void*)) + "llX",
               static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(va_arg(args, void*))));
        break;
      // Nothing is stored through the pointer, but it is still taken so that later arguments stay
      // in step.
      case 'n':
        (void)va_arg(args, void*);
        break;
      default:
        // An unknown conversion is copied from its '%' onwards and takes no value of its own.
        out.append(start, static_cast<size_t>(p - start));
        break;
    }
  }
  va_end(args);
}

}  // namespace zyl::mfc
