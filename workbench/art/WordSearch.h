// The keyword search's word finder: it tries every place the word occurs and
// accepts a hit only where it starts the text or follows white space, and when
// the word it lies in goes on for at most one byte after it (a plural). Bytes are
// compared as they are: callers lower-case both sides.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace art {

class RWordPattern {
 public:
  explicit RWordPattern(std::string_view word);

  // False for an empty pattern.
  bool FindIn(std::string_view text) const;
  const std::string& GetWord() const { return fWord; }

 private:
  bool Accepts(std::string_view text, size_t start) const;

  std::string fWord;
};

inline bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace art
