// File-system steps that tests make fail on purpose.
#pragma once

namespace framework::detail {

using RenameFunction = int (*)(const char* from, const char* to);

// Renames like ::rename (0, or -1 with errno set), through the installed function.
int RenameFile(const char* from, const char* to);
// Installs the rename step of safe saves; null puts ::rename back.
void SetRenameFunction(RenameFunction function);

}  // namespace framework::detail
