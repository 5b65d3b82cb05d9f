// Starting the programs SWEEPOR.INF lists and the installer's removal program. They
// are opened with ShellExecuteA from their full path (never looked for on a search
// path), their arguments split into a list, never through a shell; none is waited for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sweepor {

// Whether the user said yes to the opening question.
enum class Confirmation { confirmed, notAsked };

// An UNINSTEXE value: the program, with no parameters, in its own folder, shown
// maximized. A relative path lies in the remover's folder and may not climb out of
// it. True when it started.
bool startListedProgram(std::string_view value, const std::string& programFolder);

struct RemovalCommand {
  std::string program;     // the value up to and including its first ".exe"
  std::string parameters;  // from the first "-f" after the program, " -y" added when confirmed
};

// The ISFILENAME value split as the removal program wants it; nullopt when the value
// holds no ".exe" or no "-f" after it. Leading blanks and a quote before the program
// are dropped; whatever lies between the program and "-f" is not passed.
std::optional<RemovalCommand> removalCommandFrom(std::string_view value, Confirmation confirmation);

// Starts the removal program in its folder, shown normally. True when it started.
bool startRemovalProgram(std::string_view value, Confirmation confirmation, const std::string& programFolder);

}  // namespace sweepor
