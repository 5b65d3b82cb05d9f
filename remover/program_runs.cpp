/*
 * Turns values read from the INF file into started programs. Both start functions resolve the
 * program with infPath against the remover's folder, refusing relative climbs, and then pass it to
 * open; the removal program is first split off by removalCommandFrom, while a listed one goes in
 * whole. A value that cannot be split or resolved yields false before anything is started.
 */
#include "program_runs.h"

#include "inf_paths.h"
#include "win/system/process.h"
#include "win/window.h"

namespace sweepor {
namespace {

bool open(const std::string& programPath, const char* parameters, INT show) {
  const std::string folder = folderOf(programPath);
  const HINSTANCE result = ShellExecuteA(nullptr, nullptr, programPath.c_str(), parameters, folder.c_str(), show);
  // ShellExecuteA reports success as a value above 32; 32 and below are error codes.
  return reinterpret_cast<UINT_PTR>(result) > 32;
}

}  // namespace

bool startListedProgram(std::string_view value, const std::string& programFolder) {
  const std::optional<std::string> path = infPath(value, programFolder, Climbing::refusedWhenRelative);
  if (!path || path->back() == '/') return false;
  return open(*path, nullptr, SW_SHOWMAXIMIZED);
}

std::optional<RemovalCommand> removalCommandFrom(std::string_view value, Confirmation confirmation) {
  const size_t exe = value.find(".exe");
  if (exe == std::string_view::npos) return std::nullopt;
  const size_t programEnd = exe + 4;
  const size_t flag = value.find("-f", programEnd);
  if (flag == std::string_view::npos) return std::nullopt;
  std::string_view program = value.substr(0, programEnd);
  while (!program.empty() && (program.front() == ' ' || program.front() == '\t')) program.remove_prefix(1);
  // Only the opening quote needs dropping: a closing one follows ".exe" and was cut off with the
  // rest.
  if (!program.empty() && program.front() == '"') program.remove_prefix(1);
  RemovalCommand command{std::string(program), std::string(value.substr(flag))};
  if (confirmation == Confirmation::confirmed) command.parameters += " -y";
  return command;
}

bool startRemovalProgram(std::string_view value, Confirmation confirmation, const std::string& programFolder) {
  const std::optional<RemovalCommand> command = removalCommandFrom(value, confirmation);
  if (!command) return false;
  const std::optional<std::string> path = infPath(command->program, programFolder, Climbing::refusedWhenRelative);
  if (!path) return false;
  return open(*path, command->parameters.c_str(), SW_SHOWNORMAL);
}

}  // namespace sweepor
