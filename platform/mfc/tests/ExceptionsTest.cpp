/*
 * Checks what the exception throwers raise and what the caught objects report. A helper runs a
 * thrower and hands back the caught pointer, and the test then inspects it and ends with Delete.
 * Message boxes opened by ReportError are read from the headless layer's record.
 */
#include "mfc/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

#include "test_text.h"
#include "win/detail/headless.h"

namespace {

// Returns null when nothing is thrown. Otherwise the caller takes over the exception and must call
// Delete once it has read it.
template <class F>
CException* Caught(F thrower) {
  try {
    thrower();
  } catch (CException* e) {
    return e;
  }
  return nullptr;
}

// Catches throwers that give the wrong class or lose their details.
TEST(ExceptionsTest, ThrowersAsTable) {
  struct Case {
    const char* name;
    void (*thrower)();
    const CRuntimeClass* expected;
  } cases[] = {
      {"memory", [] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
      {"not supported", [] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
      {"resource", [] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
      {"user", [] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
      {"invalid argument", [] { AfxThrowInvalidArgException(); }, RUNTIME_CLASS(CInvalidArgException)},
      {"file", [] { AfxThrowFileException(CFileException::diskFull, 112, "a.txt"); }, RUNTIME_CLASS(CFileException)},
      {"archive", [] { AfxThrowArchiveException(CArchiveException::badSchema); }, RUNTIME_CLASS(CArchiveException)},
  };
  for (const Case& c : cases) {
    CException* e = Caught(c.thrower);
    ASSERT_NE(e, nullptr) << c.name;
    // Comparing runtime classes demands the exact class, where IsKindOf would also accept a
    // derived one.
    EXPECT_EQ(e->GetRuntimeClass(), c.expected) << c.name;
    EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException))) << c.name;
    e->Delete();
  }
}

// Catches the shared memory exception being freed by a catcher.
TEST(ExceptionsTest, MemoryExceptionIsShared) {
  CException* first = Caught([] { AfxThrowMemoryException(); });
  first->Delete();
  CException* second = Caught([] { AfxThrowMemoryException(); });
  // Equal addresses show that both throws used one object; its Delete must therefore leave it
  // usable for the next throw.
  EXPECT_EQ(first, second);
  second->Delete();
}

// Catches file causes lost or mapped from the wrong error codes.
TEST(ExceptionsTest, FileExceptionDetails) {
  CException* e = Caught([] { CFileException::ThrowOsError(ERROR_FILE_NOT_FOUND, A("perché.txt").c_str()); });
  CFileException* file = DYNAMIC_DOWNCAST(CFileException, e);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->m_cause, CFileException::fileNotFound);
  EXPECT_EQ(file->m_lOsError, ERROR_FILE_NOT_FOUND);
  char text[100];
  // 99 is a marker: reading 0 afterwards proves that the call wrote the help value.
  UINT help = 99;
  EXPECT_TRUE(file->GetErrorMessage(text, sizeof text, &help));
  EXPECT_EQ(std::string(text), A("Impossibile trovare il file perché.txt."));
  EXPECT_EQ(help, 0u);
  // Six bytes hold five characters and the terminator, so the message is cut to "Impos" and the
  // call still succeeds.
  char small[6];
  EXPECT_TRUE(file->GetErrorMessage(small, sizeof small));
  EXPECT_STREQ(small, "Impos");
  file->Delete();

  EXPECT_EQ(CFileException::OsErrorToException(ERROR_ACCESS_DENIED), CFileException::accessDenied);
  EXPECT_EQ(CFileException::OsErrorToException(ERROR_DISK_FULL), CFileException::diskFull);
  EXPECT_EQ(CFileException::OsErrorToException(99999), CFileException::genericException);
  // Error code 0 means success, so there is nothing to throw.
  EXPECT_EQ(Caught([] { CFileException::ThrowOsError(0); }), nullptr);
}

// Catches a report that is not shown, or shown for a user exception.
TEST(ExceptionsTest, ReportErrorShowsTheMessage) {
  win::headless::ClearModalAnswers();
  CException* e = Caught([] { AfxThrowNotSupportedException(); });
  EXPECT_EQ(e->ReportError(), IDOK);
  e->Delete();
  CException* user = Caught([] { AfxThrowUserException(); });
  EXPECT_EQ(user->ReportError(), IDOK);
  user->Delete();
  auto seen = win::headless::ModalRequests();
  // Two reports but one box: the user exception returns IDOK without showing anything.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].kind, win::detail::ModalKind::MessageBox);
  EXPECT_EQ(seen[0].text, "Operazione non supportata");
  EXPECT_EQ(seen[0].type, static_cast<UINT>(MB_OK));
}

}  // namespace
