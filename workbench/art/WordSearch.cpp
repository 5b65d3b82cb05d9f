#include "WordSearch.h"

namespace art {

RWordPattern::RWordPattern(std::string_view word) : fWord(word) {
  const size_t length = fWord.size();
  for (uint32_t& skip : fSkip) skip = static_cast<uint32_t>(length);
  for (size_t i = 0; i + 1 < length; ++i) fSkip[static_cast<uint8_t>(fWord[i])] = static_cast<uint32_t>(length - 1 - i);
}

bool RWordPattern::Accepts(std::string_view text, size_t start) const {
  if (start > 0 && !IsWhiteSpace(text[start - 1])) return false;
  size_t after = start + fWord.size();
  size_t extra = 0;
  while (after < text.size() && !IsWhiteSpace(text[after])) {
    if (++extra > 1) return false;
    ++after;
  }
  return true;
}

bool RWordPattern::FindIn(std::string_view text) const {
  const size_t length = fWord.size();
  if (length == 0) return false;
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto* word = reinterpret_cast<const uint8_t*>(fWord.data());
  const uint8_t last = word[length - 1];
  size_t start = 0;
  while (start + length <= text.size()) {
    const uint8_t end = bytes[start + length - 1];
    // The window's last byte first: a mismatch there moves by its skip alone.
    if (end != last) {
      start += fSkip[end];
      continue;
    }
    size_t at = length - 1;
    while (at > 0 && bytes[start + at - 1] == word[at - 1]) --at;
    if (at == 0) {
      if (Accepts(text, start)) return true;
      start += fSkip[end];
      continue;
    }
    // A mismatch at `at - 1`, with (length - at) bytes matched behind it.
    const size_t skip = fSkip[bytes[start + at - 1]];
    const size_t behind = length - at;
    start += skip > behind + 1 ? skip - behind : 1;
  }
  return false;
}

}  // namespace art
