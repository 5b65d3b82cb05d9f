// The seam between modal loops and whoever answers them without a person: the
// dialog and message-box loops of the controls area report here as they start.
#pragma once

#include <functional>

#include "win/base.h"

namespace win::detail {

enum class ModalKind { Dialog, MessageBox };

struct ModalRequest {
  ModalKind kind = ModalKind::Dialog;
  HWND window = nullptr;  // the dialog (a message box may have none yet)
  HWND owner = nullptr;
  const char* caption = nullptr;  // message boxes: caption and text, Windows-1252
  const char* text = nullptr;
  UINT type = 0;  // message boxes: the MB_ flags
};

// Answers a modal loop as it starts. 0 lets the loop run (the handler may have
// queued input for the dialog, or call EndDialog itself); any other value ends
// the loop at once with that result.
using ModalHandler = std::function<INT_PTR(const ModalRequest&)>;

// Called by every modal loop before it waits for the first message. With the
// headless display and no handler installed, a message box is answered with the
// button that declines (IDOK for MB_OK, IDNO for MB_YESNO, IDABORT for
// MB_ABORTRETRYIGNORE, otherwise IDCANCEL) and a dialog with IDCANCEL, so that no
// loop waits for a person; with a real display the loop runs (0).
INT_PTR NotifyModalLoopStart(const ModalRequest& request);

}  // namespace win::detail
