/*
 * Sends renames through one replaceable pointer shared by the whole process; std::rename serves
 * while it is null.
 */
#include "FileSystemSeam.h"

#include <cstdio>

namespace framework::detail {
namespace {

RenameFunction gRename = nullptr;

}  // namespace

int RenameFile(const char* from, const char* to) { return gRename ? gRename(from, to) : std::rename(from, to); }

void SetRenameFunction(RenameFunction function) { gRename = function; }

}  // namespace framework::detail
