/*
 * Reads and writes a file through a POSIX descriptor while keeping its own position in fPosition.
 * Open replaces whatever was open, and the other operations throw when no descriptor is held.
 * Failures surface as YException, with fPosition moved past the bytes already transferred.
 */
#include "RFileStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "FileErrors.h"

namespace {

// A missing file in a missing folder is a bad path, not a missing file.
YException OpenError(int error, const std::string& path) {
  if (error == ENOENT) {
    const std::string::size_type slash = path.rfind('/');
    // A name without a slash lies in the current folder, and one directly under the root has "/"
    // as its parent, so neither needs the folder check.
    if (slash != std::string::npos && slash > 0) {
      struct stat info;
      if (::stat(path.substr(0, slash).c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return kErrPathInvalid;
    }
  }
  return framework::ErrorFromErrno(error);
}

}  // namespace

RFileStream::RFileStream() = default;

RFileStream::~RFileStream() { Close(); }

void RFileStream::Open(const RMBCString& path, EAccessMode mode) {
  // Closing first means a failed open leaves the stream closed, not attached to the previous file.
  Close();
  int flags = O_CLOEXEC;
  switch (mode) {
    case kRead: flags |= O_RDONLY; break;
    case kWrite: flags |= O_WRONLY | O_CREAT | O_TRUNC; break;
    case kReadWrite: flags |= O_RDWR; break;
    case kReadWriteCreate: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case kAppend: flags |= O_WRONLY | O_CREAT | O_APPEND; break;
    default: throw YException(kErrFileRead);
  }
  const std::string native = path.ToUtf8();
  int descriptor;
  do {
    // Retried when a signal interrupts it. The mode 0666 is narrowed by the process umask.
    descriptor = ::open(native.c_str(), flags, 0666);
  } while (descriptor < 0 && errno == EINTR);
  if (descriptor < 0) throw YException(OpenError(errno, native));
  struct stat info;
  // Opening a folder read-only succeeds on POSIX, so it is refused here. The descriptor is not yet
  // stored in the object, so it must be closed on this path.
  if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(descriptor);
    throw YException(kErrFileOpen);
  }
  fDescriptor = descriptor;
  fMode = mode;
  fPath = path;
  fPosition = 0;
  // GetSize works on fDescriptor, so this has to follow its assignment.
  if (mode == kAppend) fPosition = GetSize();
}

void RFileStream::Close() {
  if (fDescriptor >= 0) ::close(fDescriptor);
  fDescriptor = -1;
  fPosition = 0;
  // Pointers handed out by GetBuffer must not be used after this.
  fInPlace.clear();
}

void RFileStream::RequireOpen() const {
  if (fDescriptor < 0) throw YException(kErrFileRead);
}

void RFileStream::Read(YStreamLength length, void* bytes) {
  RequireOpen();
  uint8_t* target = static_cast<uint8_t*>(bytes);
  YStreamLength done = 0;
  while (done < length) {
    // One call may return fewer bytes than asked, so the loop continues from done. The explicit
    // offset leaves the descriptor's own offset unused.
    const ssize_t got = ::pread(fDescriptor, target + done, length - done, static_cast<off_t>(fPosition) + done);
    if (got < 0) {
      if (errno == EINTR) continue;
      fPosition += done;
      throw YException(framework::ErrorFromErrno(errno));
    }
    if (got == 0) break;
    done += static_cast<YStreamLength>(got);
  }
  fPosition += done;
  // A short file still fills the start of the target and moves the position to the end before this
  // throws.
  if (done < length) throw YException(kErrEndOfData);
}

void RFileStream::Write(YStreamLength length, const void* bytes) {
  RequireOpen();
  if (fMode == kRead) throw YException(kErrFileOpen);
  const uint8_t* source = static_cast<const uint8_t*>(bytes);
  YStreamLength done = 0;
  while (done < length) {
    ssize_t put;
    if (fMode == kAppend) {
      // O_APPEND sends the bytes to the end of the file whatever fPosition says.
      put = ::write(fDescriptor, source + done, length - done);
    } else {
      put = ::pwrite(fDescriptor, source + done, length - done, static_cast<off_t>(fPosition) + done);
    }
    if (put < 0) {
      if (errno == EINTR) continue;
      fPosition += done;
      throw YException(framework::ErrorFromErrno(errno));
    }
    done += static_cast<YStreamLength>(put);
  }
  // In append mode the size is asked again, since another writer may also have extended the file.
  fPosition = fMode == kAppend ? GetSize() : fPosition + done;
}

void RFileStream::SeekAbsolute(YStreamPosition position) {
  RequireOpen();
  // The exact end is a valid position; anything beyond it is not.
  if (position > GetSize()) throw YException(kErrEndOfData);
  fPosition = position;
}

YStreamLength RFileStream::GetSize() const {
  RequireOpen();
  struct stat info;
  if (::fstat(fDescriptor, &info) != 0) throw YException(framework::ErrorFromErrno(errno));
  if (info.st_size > static_cast<off_t>(UINT32_MAX)) throw YException(kErrUnsupportedFormat);
  return static_cast<YStreamLength>(info.st_size);
}

const uint8_t* RFileStream::GetBuffer(YStreamLength length) {
  if (length > GetSize() - fPosition) throw YException(kErrEndOfData);
  // The bytes are copied into a buffer shared by all calls, so the returned pointer lasts only
  // until the next GetBuffer or Close.
  fInPlace.resize(length);
  Read(length, fInPlace.data());
  return fInPlace.data();
}

void RFileStream::Flush() {
  RequireOpen();
  // EINVAL means the descriptor's kind cannot be synchronized, which is not treated as a failure.
  if (::fsync(fDescriptor) != 0 && errno != EINVAL) throw YException(framework::ErrorFromErrno(errno));
}
