// Two helpers other subsystems call: making the folders of a file's path, and joining
// an MFC string with a C string into the framework's string.
#pragma once

#include <cstdint>

#include "RMBCString.h"
#include "mfc/CString.h"

// 0 when the folder of the file path exists afterwards, else a Windows error code
// (ERROR_PATH_NOT_FOUND for a path without a file name, a relative path, or a folder
// that could not be made). Folders already made stay when a deeper one fails.
uint32_t CreateDirectoryForFile(const char* filePath);

RMBCString ConcatenateToRMBCString(CString first, const char* second);
