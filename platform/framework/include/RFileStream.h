// A stream over a file of the Linux file system.
#pragma once

#include <vector>

#include "RMBCString.h"
#include "RStream.h"

class RFileStream : public RStream {
 public:
  // Access modes of Open.
  enum EAccessMode {
    kRead = 0,             // an existing file, reading only
    kWrite = 1,            // created or emptied, writing only
    kReadWrite = 2,        // an existing file, reading and writing in place
    kReadWriteCreate = 3,  // created or emptied, reading and writing
    kAppend = 4            // created when missing; every write goes to the end
  };

  RFileStream();
  ~RFileStream() override;
  RFileStream(const RFileStream&) = delete;
  RFileStream& operator=(const RFileStream&) = delete;

  // Opens `path` (Windows-1252 text; a Linux path). Throws kErrPathNotFound, kErrPathInvalid,
  // kErrFileOpen or kErrFileRead; a stream that is already open is closed first.
  void Open(const RMBCString& path, EAccessMode mode);
  // Closes the file; nothing happens when none is open.
  void Close();
  bool IsOpen() const { return fDescriptor >= 0; }
  const RMBCString& GetPath() const { return fPath; }

  void Read(YStreamLength length, void* bytes) override;
  void Write(YStreamLength length, const void* bytes) override;
  YStreamPosition GetPosition() const override { return fPosition; }
  void SeekAbsolute(YStreamPosition position) override;
  YStreamLength GetSize() const override;
  const uint8_t* GetBuffer(YStreamLength length) override;
  // Flushes to the disk (fsync); a failure throws kErrFileRead or kErrDiskFull.
  void Flush() override;

 private:
  void RequireOpen() const;

  int fDescriptor = -1;
  EAccessMode fMode = kRead;
  YStreamPosition fPosition = 0;
  RMBCString fPath;
  std::vector<uint8_t> fInPlace;
};
