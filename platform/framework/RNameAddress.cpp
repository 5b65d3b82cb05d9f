/*
 * Expands a format with %f, %l, %a, %c, %s and %z placeholders, either into text or into bytes
 * where a one-byte code marks each value's place. Both overloads share one walker and differ in
 * what they append. The order of their value arrays must match PlaceholderIndex.
 */
#include "RNameAddress.h"

#include <string>

namespace {

// The index (0 to 5) of the value a placeholder letter stands for; -1 for none.
int PlaceholderIndex(char letter) {
  switch (letter) {
    case 'f': return 0;
    case 'l': return 1;
    case 'a': return 2;
    case 'c': return 3;
    case 's': return 4;
    case 'z': return 5;
    default: return -1;
  }
}

template <class Emit, class EmitValue>
void WalkFormat(const RMBCString& format, Emit emit, EmitValue emitValue) {
  const std::string& text = format.GetStdString();
  for (size_t i = 0; i < text.size(); ++i) {
    // A '%' that ends the text or precedes another character is copied as it stands. "%q" stays
    // "%q", and "%%f" gives one '%' followed by the first value.
    if (text[i] == '%' && i + 1 < text.size()) {
      const int index = PlaceholderIndex(text[i + 1]);
      if (index >= 0) {
        emitValue(index);
        ++i;
        continue;
      }
    }
    emit(text[i]);
  }
}

}  // namespace

void RNameAddress::FormatNameAddress(RMBCString& output, const RMBCString& format, const RMBCString& first,
                                     const RMBCString& last, const RMBCString& address, const RMBCString& city,
                                     const RMBCString& state, const RMBCString& zip, const RMBCString&) {
  const RMBCString* values[] = {&first, &last, &address, &city, &state, &zip};
  std::string result;
  WalkFormat(format, [&](char c) { result += c; }, [&](int index) { result += values[index]->GetStdString(); });
  // Assigned last, so output may be the same string as the format or a value.
  output = RMBCString(std::move(result));
}

void RNameAddress::FormatNameAddress(RArray<unsigned char>& output, const RMBCString& format, uint8_t first,
                                     uint8_t last, uint8_t address, uint8_t city, uint8_t state, uint8_t zip,
                                     uint8_t) {
  const uint8_t codes[] = {first, last, address, city, state, zip};
  output.Empty();
  WalkFormat(format, [&](char c) { output.InsertAtEnd(static_cast<unsigned char>(c)); },
             [&](int index) { output.InsertAtEnd(codes[index]); });
}
