/*
 * Maps each kind of prompt to a MessageBoxA call and reduces the pressed button to a PromptAnswer.
 */
#include "remover_prompts.h"

#include "win/controls.h"

namespace sweepor {

PromptAnswer showPrompt(PromptKind kind, const std::string& caption, const std::string& text) {
  switch (kind) {
    case PromptKind::error:
      MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
      return PromptAnswer::ok;
    case PromptKind::question:
      // MessageBoxA returns 0 on failure, which differs from IDYES and so becomes no.
      return MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES
                 ? PromptAnswer::yes
                 : PromptAnswer::no;
    case PromptKind::plainQuestion:
      return MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_YESNO) == IDYES ? PromptAnswer::yes
                                                                                   : PromptAnswer::no;
  }
  // Reached only with a value outside the three enumerators.
  return PromptAnswer::no;
}

}  // namespace sweepor
