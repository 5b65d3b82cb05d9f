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
  size_t start = 0;
  while (start + length <= text.size()) {
    size_t at = length - 1;
    while (text[start + at] == fWord[at]) {
      if (at == 0) break;
      --at;
    }
    size_t move;
    if (at == 0 && text[start] == fWord[0]) {
      if (Accepts(text, start)) return true;
      move = fSkip[static_cast<uint8_t>(text[start + length - 1])];
    } else {
      const size_t skip = fSkip[static_cast<uint8_t>(text[start + at])];
      const size_t behind = length - 1 - at;
      move = skip > behind + 1 ? skip - behind : 1;
    }
    start += move;
  }
  return false;
}

}  // namespace art
