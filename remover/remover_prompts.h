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

// The program's message boxes (MessageBoxA without an owner). A question whose box
// cannot be shown counts as No: nothing is removed that the user was not asked about.
PromptAnswer showPrompt(PromptKind kind, const std::string& caption, const std::string& text);

}  // namespace sweepor
