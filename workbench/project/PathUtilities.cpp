/*
 * Creates the chain of folders above a file and joins two kinds of string. CreateDirectoryForFile
 * checks the path and cuts off the file name, then CreateFolders works up the parents by recursion
 * until one exists or can be made.
 */
#include "PathUtilities.h"

#include <string>

#include "win/base.h"
#include "win/system/files.h"

namespace {

// Creates `folder` (no trailing '/'), its missing parents first; never the root.
uint32_t CreateFolders(const std::string& folder) {
  // Trying the deepest folder first means a single call when its parent is already there.
  if (CreateDirectoryA(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return 0;
  const size_t slash = folder.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    if (const uint32_t result = CreateFolders(folder.substr(0, slash))) return result;
  }
  // The parents exist by now, so the folder is tried again; finding it already made in the
  // meantime counts as success.
  if (CreateDirectoryA(folder.c_str(), nullptr)) return 0;
  const uint32_t error = GetLastError();
  return error == ERROR_ALREADY_EXISTS ? 0 : error;
}

}  // namespace

uint32_t CreateDirectoryForFile(const char* filePath) {
  const std::string path = filePath != nullptr ? filePath : "";
  const size_t slash = path.find_last_of('/');
  if (path.empty() || slash == path.size() - 1) return ERROR_PATH_NOT_FOUND;
  // Linux paths have one form: absolute ones, whose root always exists.
  if (path[0] != '/' || slash == std::string::npos) return ERROR_PATH_NOT_FOUND;
  // For "/a//b" this leaves "/a/", which the loop trims to "/a". For "/b" it leaves nothing, and
  // the root needs no creating.
  std::string folder = path.substr(0, slash);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder.empty() || folder == "/") return 0;
  return CreateFolders(folder) == 0 ? 0 : ERROR_PATH_NOT_FOUND;
}

RMBCString ConcatenateToRMBCString(CString first, const char* second) {
  const CString joined = first + (second != nullptr ? second : "");
  return RMBCString(joined.GetString());
}
