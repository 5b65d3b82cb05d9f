#include "remover_prompts.h"

#include <cstdio>

#include "win/codepage.h"

namespace sweepor {

PromptAnswer showPrompt(PromptKind kind, const std::string& caption, const std::string& text) {
  if (kind == PromptKind::error) {
    std::fprintf(stderr, "%s: %s\n", win::Utf8FromAnsi(caption).c_str(), win::Utf8FromAnsi(text).c_str());
    return PromptAnswer::ok;
  }
  return PromptAnswer::no;
}

}  // namespace sweepor
