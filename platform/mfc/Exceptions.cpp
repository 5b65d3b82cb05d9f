/*
 * Creates, throws and words the library's exceptions. The AfxThrow functions throw pointers, so a
 * handler catches a pointer and finishes with Delete, which frees the object only if its
 * auto-delete flag is set. ReportError asks GetErrorMessage for the text and shows it in a box.
 * The classes supply either a fixed text or one made from a cause and a file name, and both reach
 * the caller's buffer through CopyMessage.
 */
#include "mfc/Exceptions.h"

#include <algorithm>
#include <cstring>

#include "mfc/MessageBox.h"
#include "win/base.h"

namespace {

// Messages of our own: no resource module carries texts for these classes.
BOOL CopyMessage(LPCTSTR text, LPTSTR error, UINT maxError, UINT* helpContext) {
  // Set before the buffer is checked, so the caller gets it even when FALSE is returned.
  if (helpContext != nullptr) *helpContext = 0;
  if (error == nullptr || maxError == 0) return FALSE;
  // Emptied first, so that the buffer holds a valid string even when there is no message.
  error[0] = '\0';
  if (text == nullptr || *text == '\0') return FALSE;
  // One place is kept for the null: with maxError 4, "File" is cut to "Fil" and the result is
  // still TRUE. The subtraction can't wrap, as 0 was turned away above.
  size_t n = std::min<size_t>(std::strlen(text), maxError - 1);
  std::memcpy(error, text, n);
  error[n] = '\0';
  return TRUE;
}

// Windows-1252 texts ("è" is \xE8).
LPCTSTR FileCauseText(int cause) {
  // The texts have no full stop because GetErrorMessage may add a file name before it. Causes
  // without a text of their own, such as none and genericException, take the default.
  switch (cause) {
    case CFileException::fileNotFound: return "Impossibile trovare il file";
    case CFileException::badPath: return "Percorso non valido per il file";
    case CFileException::tooManyOpenFiles: return "Troppi file aperti, impossibile aprire il file";
    case CFileException::accessDenied: return "Accesso negato al file";
    case CFileException::invalidFile: return "File non valido";
    case CFileException::removeCurrentDir: return "Impossibile rimuovere la cartella corrente";
    case CFileException::directoryFull: return "Cartella piena, impossibile creare il file";
    case CFileException::badSeek: return "Posizionamento non riuscito nel file";
    case CFileException::hardIO: return "Errore di lettura o scrittura nel file";
    case CFileException::sharingViolation: return "Il file \xE8 in uso";
    case CFileException::lockViolation: return "La parte richiesta del file \xE8 bloccata";
    case CFileException::diskFull: return "Disco pieno, impossibile scrivere il file";
    case CFileException::endOfFile: return "Tentativo di accesso oltre la fine del file";
    default: return "Errore imprevisto nell'accesso al file";
  }
}

LPCTSTR ArchiveCauseText(int cause) {
  switch (cause) {
    case CArchiveException::readOnly: return "Tentativo di scrittura in un archivio aperto in lettura";
    case CArchiveException::endOfFile: return "Fine dell'archivio raggiunta prima del previsto";
    case CArchiveException::writeOnly: return "Tentativo di lettura da un archivio aperto in scrittura";
    case CArchiveException::badIndex: return "Formato dell'archivio non valido";
    case CArchiveException::badClass: return "Oggetto inatteso nell'archivio";
    case CArchiveException::badSchema: return "Versione dell'archivio non supportata";
    default: return "Errore imprevisto nell'archivio";
  }
}

}  // namespace

// The second name must be the real base class, since run-time type checks follow this chain.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)

CException::CException() : m_bAutoDelete(TRUE) {}

// FALSE is for objects that must not be freed, such as the static one in AfxThrowMemoryException.
CException::CException(BOOL autoDelete) : m_bAutoDelete(autoDelete) {}

// The object may be gone afterwards, so a handler must not use the pointer again.
void CException::Delete() {
  if (m_bAutoDelete) delete this;
}

// The base class has no text: the null gives FALSE and an empty buffer, which sends ReportError on
// to its fallbacks.
BOOL CException::GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext) const {
  return CopyMessage(nullptr, error, maxError, helpContext);
}

// Tries the exception's own text, then the caller's `messageId`, then a fixed text, so a box
// appears in each case. Own texts are cut to 511 characters.
int CException::ReportError(UINT type, UINT messageId) {
  char message[512];
  if (GetErrorMessage(message, sizeof message)) return AfxMessageBox(message, type);
  if (messageId != 0) return AfxMessageBox(messageId, type);
  return AfxMessageBox("Errore imprevisto", type);
}

// An empty MessageText counts as no message and gives FALSE.
BOOL CSimpleException::GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext) const {
  return CopyMessage(MessageText(), error, maxError, helpContext);
}

LPCTSTR CMemoryException::MessageText() const { return "Memoria insufficiente"; }
LPCTSTR CNotSupportedException::MessageText() const { return "Operazione non supportata"; }
LPCTSTR CInvalidArgException::MessageText() const { return "Argomento non valido"; }
LPCTSTR CResourceException::MessageText() const { return "Risorsa non disponibile"; }
LPCTSTR CUserException::MessageText() const { return ""; }

// Shows nothing: this exception ends an operation whose refusal the user has already seen, as in
// the dialog exchange.
int CUserException::ReportError(UINT, UINT) { return IDOK; }

CFileException::CFileException(int cause, LONG osError, LPCTSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}

// Several system errors share one cause: an existing file, for example, counts as accessDenied.
// The exact code survives in m_lOsError when the exception comes from ThrowOsError.
int PASCAL CFileException::OsErrorToException(LONG osError) {
  switch (osError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_MOD_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return accessDenied;
    case ERROR_INVALID_HANDLE:
    case ERROR_INVALID_DATA: return invalidFile;
    case ERROR_DIR_NOT_EMPTY: return removeCurrentDir;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_CANTREAD:
    case ERROR_CANTWRITE: return hardIO;
    case 32:  // ERROR_SHARING_VIOLATION
      return sharingViolation;
    case 33:  // ERROR_LOCK_VIOLATION
      return lockViolation;
    case ERROR_DISK_FULL: return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
  }
}

// Returns normally when `osError` is 0, so the code after a call is still reached on success.
void PASCAL CFileException::ThrowOsError(LONG osError, LPCTSTR fileName) {
  if (osError != 0) AfxThrowFileException(OsErrorToException(osError), osError, fileName);
}

// Joins cause, name and full stop: fileNotFound with "dati.txt" gives "Impossibile trovare il file
// dati.txt.", and without a name the stop follows the cause directly.
BOOL CFileException::GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext) const {
  CString text = FileCauseText(m_cause);
  if (!m_strFileName.IsEmpty()) text += " " + m_strFileName;
  text += ".";
  return CopyMessage(text, error, maxError, helpContext);
}

CArchiveException::CArchiveException(int cause, LPCTSTR archiveName) : m_cause(cause), m_strFileName(archiveName) {}

// Built like the file message, with the archive's name in place of the file's.
BOOL CArchiveException::GetErrorMessage(LPTSTR error, UINT maxError, UINT* helpContext) const {
  CString text = ArchiveCauseText(m_cause);
  if (!m_strFileName.IsEmpty()) text += " " + m_strFileName;
  text += ".";
  return CopyMessage(text, error, maxError, helpContext);
}

void AfxThrowMemoryException() {
  // Made once, before memory runs out; never freed by the catchers.
  static CMemoryException shared(FALSE);
  // Each throw hands out the same object, and its FALSE flag turns a handler's Delete into a
  // no-op.
  throw &shared;
}

// These objects come from new, so a handler that doesn't rethrow must call Delete or they leak.
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowResourceException() { throw new CResourceException; }
void AfxThrowUserException() { throw new CUserException; }

void AfxThrowFileException(int cause, LONG osError, LPCTSTR fileName) {
  throw new CFileException(cause, osError, fileName);
}

void AfxThrowArchiveException(int cause, LPCTSTR archiveName) { throw new CArchiveException(cause, archiveName); }
