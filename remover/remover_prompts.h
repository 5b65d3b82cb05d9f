// The remover's message boxes, behind one call so that its course runs and is tested
// without a display. Every box has the caption string 6.
#pragma once

#include <functional>
#include <string>

namespace sweepor {

enum class PromptKind {
  error,         // OK only, error icon
  question,      // Yes and No, question icon
  plainQuestion  // Yes and No, no icon
};
enum class PromptAnswer { ok, yes, no };

using Prompt = std::function<PromptAnswer(PromptKind kind, const std::string& caption, const std::string& text)>;

// The program's message boxes. Until this system's message boxes can be shown, an
// error goes to standard error and a question is answered No, the button that
// declines: nothing is removed that the user was asked about.
PromptAnswer showPrompt(PromptKind kind, const std::string& caption, const std::string& text);

}  // namespace sweepor
