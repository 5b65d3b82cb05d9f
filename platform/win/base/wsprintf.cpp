// wsprintfA: the window library's small printf, without floating point. Output stops at
// 1024 bytes including the terminator, as the Windows call does.
#include <cstdint>
#include <string>

#include "win/codepage.h"

namespace {

constexpr size_t kMaximumOutput = 1024;

// One conversion as parsed from the format, created afresh at each '%'. A precision of -1 means
// none was given, which differs from 0: "%.s" prints no text, "%s" prints it whole.
struct Spec {
  bool leftAlign = false;
  bool zeroPad = false;
  bool alternate = false;
  int width = 0;
  int precision = -1;
  enum class Size { Default, Short, Long, Wide64 } size = Size::Default;
};

// Width is a minimum, so a longer body is never cut. Left alignment wins over zero padding, and
// zeros are used only for numeric bodies.
void Pad(std::string& out, const std::string& body, const Spec& spec, bool numeric) {
  const size_t width = spec.width > 0 ? static_cast<size_t>(spec.width) : 0;
  if (body.size() >= width) {
    out += body;
    return;
  }
  const size_t fill = width - body.size();
  if (spec.leftAlign) {
    out += body;
    out.append(fill, ' ');
  } else if (spec.zeroPad && numeric) {
    // Zeros go after a sign or a 0x prefix.
    size_t prefix = 0;
    // "-7" at width 5 has a prefix of 1 and a fill of 3, giving "-0007"; "0xff" at width 8 gives
    // "0x0000ff".
    if (!body.empty() && body[0] == '-') prefix = 1;
    if (body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) prefix = 2;
    out += body.substr(0, prefix);
    out.append(fill, '0');
    out += body.substr(prefix);
  } else {
    out.append(fill, ' ');
    out += body;
  }
}

std::string Digits(uint64_t value, unsigned base, bool upper, int precision) {
  const char* symbols = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string digits;
  // Digits come out lowest first and are inserted at the front. The test stands at the end so that
  // 0 still yields "0".
  do {
    digits.insert(digits.begin(), symbols[value % base]);
    value /= base;
  } while (value != 0);
  // For numbers the precision is a minimum digit count: 7 with precision 3 becomes "007".
  if (precision >= 0 && digits.size() < static_cast<size_t>(precision)) {
    digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
  }
  // As in C, the value 0 with an explicit precision of 0 prints no digits.
  if (precision == 0 && digits == "0") digits.clear();
  return digits;
}

}  // namespace

// Builds the whole text in a string and cuts it at the end, so buffer is written only once. A null
// format counts as empty. The caller's buffer needs room for the result and its terminator, and
// the returned length leaves the terminator out.
int wvsprintfA(LPSTR buffer, LPCSTR format, va_list arguments) {
  if (buffer == nullptr) return 0;
  std::string out;
  for (const char* p = format ? format : ""; *p; ++p) {
    if (*p != '%') {
      out.push_back(*p);
      continue;
    }
    ++p;
    Spec spec;
    // Flags may come in any order and repeat. Zeros are taken here, so the width that follows
    // starts at its first nonzero digit.
    for (;; ++p) {
      if (*p == '-') spec.leftAlign = true;
      else if (*p == '0') spec.zeroPad = true;
      else if (*p == '#') spec.alternate = true;
      else break;
    }
    while (*p >= '0' && *p <= '9') spec.width = spec.width * 10 + (*p++ - '0');
    if (*p == '.') {
      // A point without digits means precision 0, not "none given".
      spec.precision = 0;
      ++p;
      while (*p >= '0' && *p <= '9') spec.precision = spec.precision * 10 + (*p++ - '0');
    }
    if (*p == 'h') {
      spec.size = Spec::Size::Short;
      ++p;
    } else if (*p == 'l') {
      spec.size = Spec::Size::Long;
      ++p;
      if (*p == 'l') {
        spec.size = Spec::Size::Wide64;
        ++p;
      }
    } else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') {
      // The && chain above stops at the first mismatch, so it does not look past the terminator.
      spec.size = Spec::Size::Wide64;
      p += 3;
    }
    switch (*p) {
      case '\0':
        // The format ended inside a conversion. Stepping back lets the loop's ++p land on the
        // terminator and stop; without it p would run past the end.
        --p;
        break;
      case '%':
        out.push_back('%');
        break;
      case 'c':
      case 'C': {
        // A char or WCHAR passed through "..." is promoted to int, so int is the type to read.
        const int value = va_arg(arguments, int);
        const bool wide = *p == 'C' || spec.size == Spec::Size::Long;
        const char c = wide ? win::AnsiFromUnicode(static_cast<char16_t>(value)) : static_cast<char>(value);
        Pad(out, std::string(1, c), spec, false);
        break;
      }
      case 's':
      case 'S': {
        std::string text;
        if (*p == 'S' || spec.size == Spec::Size::Long) {
          const WCHAR* wide = va_arg(arguments, const WCHAR*);
          text = wide ? win::AnsiFromUtf16(std::u16string_view(wide)) : "(null)";
        } else {
          const char* narrow = va_arg(arguments, const char*);
          text = narrow ? narrow : "(null)";
        }
        // Cut after conversion, so the precision counts 1252 bytes; it shortens "(null)" as well.
        if (spec.precision >= 0 && text.size() > static_cast<size_t>(spec.precision)) text.resize(spec.precision);
        Pad(out, text, spec, false);
        break;
      }
      case 'd':
      case 'i':
      case 'u':
      case 'x':
      case 'X': {
        const bool isSigned = *p == 'd' || *p == 'i';
        // The l prefix names a 32-bit value, as on the system these formats come from.
        int64_t value;
        // The type read here must match the size the caller passed, or the arguments after it
        // would be read wrongly.
        if (spec.size == Spec::Size::Wide64) {
          value = va_arg(arguments, int64_t);
        } else {
          const int raw = va_arg(arguments, int);
          if (spec.size == Spec::Size::Short) {
            value = isSigned ? static_cast<int16_t>(raw) : static_cast<uint16_t>(raw);
          } else {
            // Unsigned formats go through uint32_t so that the sign bit is not extended:
            // 4000000000 arrives as the int -294967296 and is turned back here.
            value = isSigned ? static_cast<int64_t>(raw) : static_cast<int64_t>(static_cast<uint32_t>(raw));
          }
        }
        std::string body;
        if (isSigned) {
          const bool negative = value < 0;
          // Negated as unsigned, because the smallest int64_t has no positive counterpart and
          // negating it directly would overflow.
          const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
          // The sign is added after the precision zeros, so -7 with "%.3d" gives "-007".
          body = (negative ? "-" : "") + Digits(magnitude, 10, false, spec.precision);
        } else if (*p == 'u') {
          body = Digits(static_cast<uint64_t>(value), 10, false, spec.precision);
        } else {
          body = Digits(static_cast<uint64_t>(value), 16, *p == 'X', spec.precision);
          if (spec.alternate && value != 0) body = (*p == 'X' ? "0X" : "0x") + body;
        }
        // An explicit precision turns zero padding off: 5 with "%08.3d" is "005" after five
        // spaces.
        Pad(out, body, spec, spec.precision < 0);
        break;
      }
      default:
        // An unknown conversion is copied as it stands.
        out.push_back(*p);
        break;
    }
  }
  if (out.size() > kMaximumOutput - 1) out.resize(kMaximumOutput - 1);
  out.copy(buffer, out.size());
  // std::string::copy writes no terminator, so it is added here; the cut above leaves room for it
  // within the limit.
  buffer[out.size()] = '\0';
  return static_cast<int>(out.size());
}

int WINAPIV wsprintfA(LPSTR buffer, LPCSTR format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int written = wvsprintfA(buffer, format, arguments);
  va_end(arguments);
  return written;
}
