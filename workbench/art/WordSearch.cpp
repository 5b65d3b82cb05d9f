#include "WordSearch.h"

namespace art {

RWordPattern::RWordPattern(std::string_view word) : fWord(word) {}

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
  if (fWord.empty()) return false;
  // The texts are short: the library's search, which looks for the first byte a block
  // at a time, beats any table of skips.
  for (size_t start = text.find(fWord); start != std::string_view::npos; start = text.find(fWord, start + 1)) {
    if (Accepts(text, start)) return true;
  }
  return false;
}

}  // namespace art
