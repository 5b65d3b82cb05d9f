/*
 * Pairs a memory buffer with a temporary file that Flush writes it to.
 */
#include "RTempFileBuffer.h"

#include "SafeSave.h"
#include "win/system/files.h"

RTempFileBuffer::RTempFileBuffer(uint32_t size) : RBuffer(size) {
  char folder[MAX_PATH] = {};
  char name[MAX_PATH] = {};
  const DWORD length = ::GetTempPathA(sizeof folder, folder);
  // A length at or above the buffer size means the path did not fit. The 0 makes Windows pick a
  // unique name and create the file.
  if (length == 0 || length >= sizeof folder || ::GetTempFileNameA(folder, "zyl", 0, name) == 0)
    throw YException(kErrFileOpen);
  m_FileName = name;
}

YException RTempFileBuffer::Flush() const {
  return framework::detail::SaveFile(m_FileName.GetBuffer(), GetBuffer(), GetBufferSize());
}
