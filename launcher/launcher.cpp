/*
 * Reads the shortcut's section, searches once without any window, and falls back to the dialog
 * only if that fails.
 */
#include "launcher.h"

#include <optional>

#include "disc_search.h"
#include "launcher_settings.h"
#include "program_start.h"

namespace ostrel {

int runLauncher(const LauncherRun& run) {
  if (run.commandLine.empty()) return kExitNothingSearched;
  const std::optional<ShortcutSettings> settings = readShortcut(run.commandLine, iniPathForProgram(run.programPath));
  if (!settings) return kExitNothingSearched;

  DiscSearch search(settings->fileCheck, settings->exe, run.drives);
  if (search.run()) {
    startProgram(search.programPath());
    return kExitSearched;
  }
  if (settings->message.empty() || settings->title.empty() || !run.dialog) return kExitSearched;
  // The dialog repeats the search on the same DiscSearch object, so the path it finds can be read
  // from `search` afterwards.
  const InsertDiscAnswer answer =
      run.dialog(run.instance, settings->title, settings->message, [&search] { return search.run(); });
  if (answer == InsertDiscAnswer::discFound && !search.programPath().empty()) startProgram(search.programPath());
  return kExitSearched;
}

}  // namespace ostrel
