// The insert-disc dialog (dialog 101), behind one call so that the launcher's logic
// runs and is tested without a display.
//
// The dialog shows `message` under the caption `title`. OK runs `searchDisc`: found
// closes it with discFound, not found beeps and keeps it open. "Annuler" closes it
// with cancelled. The search also runs whenever the dialog is activated or
// deactivated, and a search that finds the disc while the dialog is being
// deactivated closes it with discFound.
#pragma once

#include <functional>
#include <string>

#include "win/base.h"

namespace ostrel {

enum class InsertDiscAnswer { discFound, cancelled };

using InsertDiscDialog = std::function<InsertDiscAnswer(
    HINSTANCE instance, const std::string& title, const std::string& message, const std::function<bool()>& searchDisc)>;

// The dialog of the program, from the dialog template 101 of `instance`, centred on
// the screen. A dialog that cannot be made answers cancelled.
InsertDiscAnswer showInsertDiscDialog(HINSTANCE instance, const std::string& title, const std::string& message,
                                      const std::function<bool()>& searchDisc);

}  // namespace ostrel
