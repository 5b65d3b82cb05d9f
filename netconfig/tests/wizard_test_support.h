// Running the wizard on the headless display: each dialog answered by a scripted
// step, pictures of the pages, the dialogs seen.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "comm_cfg.h"
#include "win/base.h"

namespace netweave::wizardtest {

// The library's resources, linked into the test program.
HINSTANCE resources();

// No scripted answers and no captions seen.
void resetScript();

// Answers the next modal loop by running `step` on its dialog (or, for a message
// box, with a null window); `step` ends the dialog through its buttons. The loop
// ends with the step's result when that is not 0.
void answer(std::function<INT_PTR(HWND)> step);
// Answers the next modal loop with `result` at once.
void answerWith(INT_PTR result);

// What a click on button `id` sends to its dialog.
void press(HWND dialog, int id);
std::string itemText(HWND dialog, int id);
bool isShown(HWND dialog, int id);
bool isEnabled(HWND dialog, int id);

// Captions of the dialogs answered so far (the text for a message box), oldest first.
std::vector<std::string> captionsSeen();

// Writes the whole dialog as "<name>.png" into the test pictures folder.
void savePicture(HWND dialog, const std::string& name);

// An empty record and the core's default parameters.
CommCfgRecord emptyRecord();
ConnectionParams defaultParams();

}  // namespace netweave::wizardtest
