// A buffer whose bytes end in a new temporary file of its own. The file is made empty
// at construction, exclusively and readable by the user alone; Flush writes the
// buffer's bytes into it. The file outlives the object: the caller deletes it.
#pragma once

#include "FrameworkErrors.h"
#include "RBuffer.h"
#include "RMBCString.h"

class RTempFileBuffer : public RBuffer {
 public:
  // Throws kErrFileOpen when the temporary folder takes no new file.
  explicit RTempFileBuffer(uint32_t size);

  // The file's path, in the system's 8-bit text.
  const RMBCString& GetFilePath() const { return m_FileName; }
  // 0, or the framework's code of the failure.
  YException Flush() const;

 private:
  RMBCString m_FileName;
};
