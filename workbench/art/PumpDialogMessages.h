// Lets a long search inside a message handler keep the browser answering: the
// messages waiting for the browser and its child windows are handled before the
// search goes on.
#pragma once

class CDialog;

// Takes the waiting messages of `browser`'s window and child windows, one by one,
// until none waits: each goes to the browser's PreTranslateMessage, which ends the
// pump when it takes one; otherwise, unless it is a dialog message, it is translated
// and dispatched. Messages of other windows stay queued. A browser without a window
// pumps nothing.
void PumpDialogMessages(CDialog* browser);
