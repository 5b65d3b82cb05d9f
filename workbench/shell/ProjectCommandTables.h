// The new-project commands and the command line's slash names, as tables.
#pragma once

#include <cstdint>
#include <span>

namespace shell {

struct NewProjectRow {
  uint32_t command;
  int32_t projectType;
  int32_t orientation;  // 0 tall, 1 wide
  int32_t paperSize;
};

enum class CommandLineKind : int32_t { kProjectType = 0, kOrientation = 1, kPaperSize = 2 };

struct CommandLineName {
  const char* name;
  int32_t kind;  // CommandLineKind
  int32_t value;
};

std::span<const NewProjectRow> NewProjectRows();
std::span<const CommandLineName> CommandLineNames();
// The first row whose name equals `name` in any case; null when none does.
const CommandLineName* FindCommandLineName(const char* name);

}  // namespace shell
