// The exception classes. They are thrown as pointers and released by the catcher:
//   catch (CException* e) { e->Delete(); }
// Delete frees objects made with new and leaves the shared memory exception alone,
// since that one must be throwable when nothing can be allocated.
#pragma once

#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "win/constants.h"

class CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  CException();
  explicit CException(BOOL autoDelete);

  // Frees the exception when it was made with new (auto-delete), else does nothing.
  void Delete();

  // Copies the message, cut to maxError - 1 characters, zero-terminated. FALSE, with
  // an empty buffer, when the exception has no message. The help context is 0.
  virtual BOOL GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext = nullptr) const;
  // Shows the message (or string `messageId` when it has none) with AfxMessageBox
  // and returns its answer.
  virtual int ReportError(UINT type = MB_OK, UINT messageId = 0);

 protected:
  BOOL m_bAutoDelete;
};

// An exception whose message is one fixed text.
class CSimpleException : public CException {
  DECLARE_DYNAMIC(CSimpleException)
 public:
  CSimpleException() = default;
  explicit CSimpleException(BOOL autoDelete) : CException(autoDelete) {}
  BOOL GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext = nullptr) const override;

 protected:
  virtual LPCTSTR MessageText() const = 0;
};

class CMemoryException : public CSimpleException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  CMemoryException() = default;
  explicit CMemoryException(BOOL autoDelete) : CSimpleException(autoDelete) {}

 protected:
  LPCTSTR MessageText() const override;
};

class CNotSupportedException : public CSimpleException {
  DECLARE_DYNAMIC(CNotSupportedException)
 public:
  CNotSupportedException() = default;
  explicit CNotSupportedException(BOOL autoDelete) : CSimpleException(autoDelete) {}

 protected:
  LPCTSTR MessageText() const override;
};

class CInvalidArgException : public CSimpleException {
  DECLARE_DYNAMIC(CInvalidArgException)
 public:
  CInvalidArgException() = default;
  explicit CInvalidArgException(BOOL autoDelete) : CSimpleException(autoDelete) {}

 protected:
  LPCTSTR MessageText() const override;
};

class CResourceException : public CSimpleException {
  DECLARE_DYNAMIC(CResourceException)
 public:
  CResourceException() = default;
  explicit CResourceException(BOOL autoDelete) : CSimpleException(autoDelete) {}

 protected:
  LPCTSTR MessageText() const override;
};

// Thrown after the user has already been told; reporting it shows nothing.
class CUserException : public CSimpleException {
  DECLARE_DYNAMIC(CUserException)
 public:
  CUserException() = default;
  explicit CUserException(BOOL autoDelete) : CSimpleException(autoDelete) {}
  int ReportError(UINT type = MB_OK, UINT messageId = 0) override;

 protected:
  LPCTSTR MessageText() const override;
};

class CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
 public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr);

  // The cause of a Windows error code (ERROR_FILE_NOT_FOUND gives fileNotFound ...);
  // genericException for codes without a cause of their own.
  static int PASCAL OsErrorToException(LONG osError);
  static void PASCAL ThrowOsError(LONG osError, LPCTSTR fileName = nullptr);

  BOOL GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext = nullptr) const override;

  int m_cause;
  LONG m_lOsError;
  CString m_strFileName;
};

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum { none, genericException, readOnly, endOfFile, writeOnly, badIndex, badClass, badSchema };

  explicit CArchiveException(int cause = none, LPCTSTR archiveName = nullptr);
  BOOL GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext = nullptr) const override;

  int m_cause;
  CString m_strFileName;
};

// Each throws a new exception (the shared one for memory) and never returns.
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowFileException(int cause, LONG osError = -1, LPCTSTR fileName = nullptr);
[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR archiveName = nullptr);
