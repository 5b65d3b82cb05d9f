/*
 * Checks the Win32 and C runtime file calls as they behave on a Linux disk: handles, searches,
 * folders, copies, free space, drive lists, temporary names and path splitting. Each test works in
 * its own scratch folder and sets up or inspects files through the standard library as well, so
 * the calls are not judged only by each other. Names go in and come out as 1252, are stored as
 * UTF-8 and are found in any case. Error codes are read right after the failing call, because a
 * later call may replace them.
 */
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "zyl_testing/scoped_user_data.h"
#include "win/detail/user_folders.h"
#include "win/system.h"
#include "win/system/drive_roots.h"

namespace {

using zyl::testing::ScopedUserData;

class Files : public ::testing::Test {
 protected:
  // Only joins the name to the scratch folder; nothing is created or checked.
  std::string Path(const std::string& name) const { return userData_.path() + "/" + name; }
  // Replaces an existing file. The folder in the name must already exist, since the stream would
  // otherwise fail without a word and leave no file.
  void Touch(const std::string& name, const std::string& content = "x") {
    std::ofstream(Path(name), std::ios::binary) << content;
  }
  ScopedUserData userData_;
};

TEST_F(Files, CreateFileDispositionsAndErrors) {
  const std::string file = Path("data.bin");
  HANDLE h = CreateFileA(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(h, "0123456789", 10, &written, nullptr));
  EXPECT_EQ(written, 10u);
  // Four bytes back from the end of ten is position 6, so the read that follows asks for 16 bytes
  // and gets the last four, "6789".
  EXPECT_EQ(SetFilePointer(h, -4, nullptr, FILE_END), 6u);
  // Zero-filled, so that the four bytes read are followed by the zero EXPECT_STREQ needs.
  char buffer[16] = {};
  DWORD read = 0;
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &read, nullptr));
  EXPECT_EQ(read, 4u);
  EXPECT_STREQ(buffer, "6789");
  EXPECT_TRUE(ReadFile(h, buffer, sizeof buffer, &read, nullptr));  // at the end: success, nothing read
  EXPECT_EQ(read, 0u);
  // The position is 10 here, so moving back 20 would end at -10, which is refused.
  EXPECT_EQ(SetFilePointer(h, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
  // Starts as 7 to show that the call itself writes the zero for a small file.
  DWORD high = 7;
  EXPECT_EQ(GetFileSize(h, &high), 10u);
  EXPECT_EQ(high, 0u);
  EXPECT_TRUE(FlushFileBuffers(h));
  EXPECT_TRUE(CloseHandle(h));

  EXPECT_EQ(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  // OPEN_ALWAYS succeeds and still sets the last error. ERROR_ALREADY_EXISTS is how a caller
  // learns that the file was opened and not created.
  h = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  CloseHandle(h);
  // A missing file in an existing folder and a missing folder give different codes; callers may
  // depend on the difference.
  EXPECT_EQ(CreateFileA(Path("missing").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(CreateFileA(Path("nowhere/x").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // A folder cannot be opened as a file, even for reading.
  EXPECT_EQ(CreateFileA(userData_.path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(Files, NamesAreUtf8OnDiskAnd1252InsideAndFoundInAnyCase) {
  ASSERT_TRUE(CreateDirectoryA(Path("Cartella").c_str(), nullptr));
  // The folder exists as "Cartella", so the new file must go into it and not into a second folder
  // in capitals.
  const std::string ansi = Path("CARTELLA/Perch\xE9.txt");  // 1252 "Perché"
  HANDLE h = CreateFileA(ansi.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  // This literal is UTF-8 and the standard library passes its bytes unchanged, so it checks the
  // name really stored on disk.
  EXPECT_TRUE(std::filesystem::exists(Path("Cartella/Perché.txt")));
  // C9 is the 1252 capital of E9, so ignoring case has to cover accented letters too.
  EXPECT_NE(GetFileAttributesA(Path("cartella/PERCH\xC9.TXT").c_str()), INVALID_FILE_ATTRIBUTES);

  WIN32_FIND_DATAA data{};
  HANDLE find = FindFirstFileA(Path("cartella/*.TXT").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  // The name comes back with its stored case and as 1252, whatever case the pattern used.
  EXPECT_STREQ(data.cFileName, "Perch\xE9.txt");
  EXPECT_FALSE(FindNextFileA(find, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(find));
}

TEST_F(Files, FindWildcardsInOrder) {
  Touch("b.PRJ");
  Touch("a.prj");
  Touch("c.txt");
  Touch("README");
  std::filesystem::create_directory(Path("sub.prj"));
  // Collects the matches in the order given and marks folders with a final slash. A search that
  // fails to start gives an empty list.
  auto names = [&](const std::string& pattern) {
    std::vector<std::string> found;
    WIN32_FIND_DATAA data{};
    HANDLE find = FindFirstFileA(Path(pattern).c_str(), &data);
    // There is no handle to close when the search did not start.
    if (find == INVALID_HANDLE_VALUE) return found;
    // The first match is already in data when the search starts, so it is stored before asking for
    // the next.
    do {
      found.push_back(std::string(data.cFileName) + ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? "/" : ""));
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return found;
  };
  // b.PRJ was made first but comes second: the order is by name, not by creation, and the pattern
  // ignores case.
  EXPECT_EQ(names("*.prj"), (std::vector<std::string>{"a.prj", "b.PRJ", "sub.prj/"}));
  // "." and ".." match like any name, as Windows lists them.
  EXPECT_EQ(names("?.*"), (std::vector<std::string>{"../", "a.prj", "b.PRJ", "c.txt"}));
  // A pattern ending in a dot picks the names without an extension.
  EXPECT_EQ(names("*."), (std::vector<std::string>{"./", "../", "README"}));
  // Five entries made above and the two dot names. README counts although it has no dot, since
  // "*.*" stands for every name.
  EXPECT_EQ(names("*.*").size(), 7u);  // with "." and ".."
  // A pattern without wildcards is also a way to learn a name's stored case.
  EXPECT_EQ(names("readme"), (std::vector<std::string>{"README"}));

  WIN32_FIND_DATAA data{};
  EXPECT_EQ(FindFirstFileA(Path("*.none").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirstFileA(Path("nofolder/*.*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Files, FoldersMovesAndCopies) {
  EXPECT_TRUE(CreateDirectoryA(Path("d").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryA(Path("d").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Only the last folder of a path is made; x is missing, so this fails.
  EXPECT_FALSE(CreateDirectoryA(Path("x/y").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  Touch("d/f", "content");
  EXPECT_FALSE(RemoveDirectoryA(Path("d").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
  // Compared whole and not by bit: a plain folder has no other attribute set.
  EXPECT_EQ(GetFileAttributesA(Path("d").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));

  Touch("other", "old");
  // An existing target stops both a move and a copy told not to overwrite, but with different
  // codes: ERROR_ALREADY_EXISTS for the move and ERROR_FILE_EXISTS for the copy.
  EXPECT_FALSE(MoveFileA(Path("d/f").c_str(), Path("other").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CopyFileA(Path("d/f").c_str(), Path("other").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  // With FALSE the copy may overwrite, so "old" becomes "content".
  EXPECT_TRUE(CopyFileA(Path("d/f").c_str(), Path("other").c_str(), FALSE));
  std::ifstream in(Path("other"));
  std::string text;
  in >> text;
  EXPECT_EQ(text, "content");
  // This takes the last file out of d, which lets the folder be removed on the next line.
  EXPECT_TRUE(MoveFileA(Path("d/f").c_str(), Path("moved").c_str()));
  EXPECT_TRUE(RemoveDirectoryA(Path("d").c_str()));
  EXPECT_TRUE(DeleteFileA(Path("moved").c_str()));
  EXPECT_FALSE(DeleteFileA(Path("moved").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  OFSTRUCT record{};
  // OF_EXIST only tests for the file: it is opened and closed again, so the result is not a handle
  // to close.
  EXPECT_NE(OpenFile(Path("other").c_str(), &record, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(OpenFile(Path("absent").c_str(), &record, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(record.nErrCode, ERROR_FILE_NOT_FOUND);
}

// The start-up check multiplies the three counts in 64 bits; that must give statvfs's bytes.
TEST_F(Files, FreeSpaceMatchesStatvfsIn64Bits) {
  // Other programs write to the same disk: compare only when statvfs gave the same
  // answer before and after the call.
  bool compared = false;
  // The free space can change between the calls, so a disturbed attempt is repeated, up to 20
  // times.
  for (int attempt = 0; attempt < 20 && !compared; ++attempt) {
    struct statvfs before {}, after {};
    ASSERT_EQ(statvfs(userData_.path().c_str(), &before), 0);
    DWORD sectors = 0, bytes = 0, freeClusters = 0, total = 0;
    ASSERT_TRUE(GetDiskFreeSpaceA(userData_.path().c_str(), &sectors, &bytes, &freeClusters, &total));
    ULARGE_INTEGER caller{}, all{}, free{};
    ASSERT_TRUE(GetDiskFreeSpaceExA(userData_.path().c_str(), &caller, &all, &free));
    ASSERT_EQ(statvfs(userData_.path().c_str(), &after), 0);
    if (before.f_bavail != after.f_bavail) continue;
    compared = true;
    // The first factor is widened before multiplying, because 32 bits would overflow: 8 sectors of
    // 512 bytes and 2,000,000 free clusters make 8,192,000,000, above the 32-bit limit of
    // 4,294,967,295.
    const uint64_t computed = static_cast<uint64_t>(sectors) * bytes * freeClusters;
    // The cluster count is returned in 32 bits, so the product can equal the true free space only
    // when the number of blocks fits.
    if (after.f_bavail <= 0xFFFFFFFFu) {
      EXPECT_EQ(computed, static_cast<uint64_t>(after.f_bavail) * after.f_frsize);
    }
    // One cluster stands for one block of the file system, for example 8 times 512 for blocks of
    // 4096 bytes.
    EXPECT_EQ(static_cast<uint64_t>(sectors) * bytes, after.f_frsize);
    // f_bavail counts the blocks open to ordinary users, without those reserved for root, as the
    // caller's figure should.
    EXPECT_EQ(caller.QuadPart, static_cast<uint64_t>(after.f_bavail) * after.f_frsize);
    EXPECT_EQ(all.QuadPart, static_cast<uint64_t>(after.f_blocks) * after.f_frsize);
  }
  // Without this check, 20 disturbed attempts would pass although nothing had been compared.
  EXPECT_TRUE(compared) << "the disk never held still";
  DWORD sectors = 0, bytes = 0, freeClusters = 0, total = 0;
  EXPECT_FALSE(GetDiskFreeSpaceA(Path("no/such").c_str(), &sectors, &bytes, &freeClusters, &total));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(Files, DrivesAndFolders) {
  char drives[2048];
  const DWORD length = GetLogicalDriveStringsA(sizeof drives, drives);
  ASSERT_GT(length, 0u);
  ASSERT_LT(length, sizeof drives);
  EXPECT_STREQ(drives, "/");
  // A buffer that is too small gets the size needed, which counts the final zero that the normal
  // length leaves out. The call must leave the buffer alone, as the loop below still reads the
  // list from it.
  EXPECT_EQ(GetLogicalDriveStringsA(1, drives), length + 1);
  // The unpacked list holds the same roots, in the same order, each ended by '/'.
  std::vector<std::string> packed;
  // Each root ends with a zero and an empty string ends the list, so the step is the string's
  // length plus one.
  for (const char* at = drives; *at; at += std::strlen(at) + 1) packed.emplace_back(at);
  EXPECT_EQ(win::LogicalDriveRoots(), packed);
  EXPECT_EQ(GetDriveTypeA("/"), static_cast<UINT>(DRIVE_FIXED));
  // An ordinary folder is not the root of a drive, although it exists.
  EXPECT_EQ(GetDriveTypeA(userData_.path().c_str()), static_cast<UINT>(DRIVE_NO_ROOT_DIR));

  char folder[MAX_PATH];
  const UINT n = GetWindowsDirectoryA(folder, sizeof folder);
  EXPECT_EQ(std::string(folder, n), userData_.path() + "/windows");
  // With room for three characters only, the result is the size needed with its final zero, hence
  // n + 1.
  EXPECT_EQ(GetWindowsDirectoryA(folder, 3), n + 1);
  GetSystemDirectoryA(folder, sizeof folder);
  EXPECT_EQ(std::string(folder), userData_.path() + "/windows/system");
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  char temp[MAX_PATH];
  const DWORD tempLength = GetTempPathA(sizeof temp, temp);
  ASSERT_GT(tempLength, 0u);
  // The final slash lets callers append a file name directly.
  EXPECT_EQ(temp[tempLength - 1], '/');
  char name[MAX_PATH];
  // Zero asks the call to pick a number itself and create the file. Only the first three letters
  // of the prefix are used, so "zylfile" gives "zyl".
  const UINT unique = GetTempFileNameA(userData_.path().c_str(), "zylfile", 0, name);
  ASSERT_NE(unique, 0u);
  EXPECT_TRUE(std::filesystem::exists(name));
  EXPECT_EQ(std::filesystem::path(name).filename().string().substr(0, 3), "zyl");
  // A number given by the caller is used as it is, in capital hexadecimal: "ab" and 0x1A2B make
  // ab1A2B.TMP.
  EXPECT_EQ(GetTempFileNameA(userData_.path().c_str(), "ab", 0x1A2B, name), 0x1A2Bu);
  EXPECT_EQ(std::string(name), userData_.path() + "/ab1A2B.TMP");

  char cwd[MAX_PATH];
  // The current folder belongs to the whole process, so it is saved here and set back below for
  // the tests that follow.
  ASSERT_GT(GetCurrentDirectoryA(sizeof cwd, cwd), 0u);
  ASSERT_TRUE(SetCurrentDirectoryA(userData_.path().c_str()));
  char now[MAX_PATH];
  GetCurrentDirectoryA(sizeof now, now);
  // Both sides are made canonical because the scratch path may contain links that the system's
  // answer has resolved.
  EXPECT_EQ(std::filesystem::canonical(now), std::filesystem::canonical(userData_.path()));
  EXPECT_TRUE(SetCurrentDirectoryA(cwd));
  EXPECT_FALSE(SetCurrentDirectoryA(Path("absent").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Files, RuntimeForms) {
  EXPECT_EQ(_mkdir(Path("templates.rdy").c_str()), 0);
  // The runtime forms report failure by -1 and errno, not by GetLastError.
  EXPECT_EQ(_mkdir(Path("templates.rdy").c_str()), -1);
  EXPECT_EQ(errno, EEXIST);
  Touch("templates.rdy/one.prj", "12345");
  struct _stat st {};
  ASSERT_EQ(_stat(Path("templates.rdy/one.prj").c_str(), &st), 0);
  EXPECT_EQ(st.st_size, 5);
  EXPECT_TRUE(st.st_mode & _S_IFREG);
  EXPECT_GT(st.st_mtime, 0);
  EXPECT_EQ(_stat(Path("none").c_str(), &st), -1);

  struct _finddata_t data {};
  intptr_t find = _findfirst(Path("templates.rdy/*.*").c_str(), &data);
  ASSERT_NE(find, -1);
  std::vector<std::string> names;
  // As with the Win32 search, the first match is already in data. _findnext returns 0 while there
  // are more.
  do {
    names.push_back(data.name);
    // Only the file's size is known; the two dot entries are folders.
    if (std::string(data.name) == "one.prj") {
      EXPECT_EQ(data.size, 5u);
    }
  } while (_findnext(find, &data) == 0);
  EXPECT_EQ(_findclose(find), 0);
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "one.prj"}));
  EXPECT_EQ(_findfirst(Path("templates.rdy/*.xyz").c_str(), &data), -1);
  EXPECT_EQ(errno, ENOENT);

  // The folder part keeps its final slash and the extension its dot. Only the last dot after the
  // last slash splits: "file.tar.gz" gives "file.tar" and ".gz", while the dot in
  // "/folder.d/noext" splits nothing. A name that starts with its only dot is all extension.
  struct Case {
    const char* path;
    const char* dir;
    const char* fname;
    const char* ext;
  } cases[] = {
      {"/home/u/file.tar.gz", "/home/u/", "file.tar", ".gz"},
      {"name", "", "name", ""},
      {"/folder.d/noext", "/folder.d/", "noext", ""},
      {".profile", "", "", ".profile"},
      {"/a/", "/a/", "", ""},
  };
  for (const Case& c : cases) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(c.path, drive, dir, fname, ext);
    // Linux paths have no drive letter, so this part stays empty.
    EXPECT_STREQ(drive, "") << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
    EXPECT_STREQ(fname, c.fname) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
  }
  char joined[_MAX_PATH];
  // The slash after the folder and the dot before the extension are added when missing.
  _makepath(joined, nullptr, "/a/b", "c", "rdy");
  EXPECT_STREQ(joined, "/a/b/c.rdy");
}

}  // namespace
