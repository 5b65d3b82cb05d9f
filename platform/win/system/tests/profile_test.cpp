/*
 * Checks reading, writing and deleting in INI profiles through the Win32 calls, down to exact
 * bytes, returned counts and last-error codes. The fixture writes a small settings file before
 * each test; reads are judged by the caller's buffer and writes by comparing the whole file
 * afterwards. A few tests replace that file or name others, to reach malformed lines, missing
 * folders and names without a folder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "zyl_testing/scoped_user_data.h"
#include "win/detail/user_folders.h"
#include "win/system.h"

namespace {

using zyl::testing::ScopedUserData;

class Profile : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = userData_.path() + "/conf.ini";
    // The content is uneven on purpose: blanks around "=", a trailing blank, a quoted value, an
    // empty line between sections, and numbers with letters or a sign. The expected strings in the
    // tests depend on these exact bytes.
    std::ofstream(file_, std::ios::binary) << "; settings\r\n[Email]\r\nAddress = a@b.it \r\nUser Name=\"Mario Rossi\"\r\n"
                                              "\r\n[Interface]\r\ncount=42abc\r\nneg=-5\r\n";
  }
  std::string Read() {
    // Binary mode, so that a comparison sees each "\r\n" as it was written.
    std::ifstream in(file_, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  ScopedUserData userData_;
  std::string file_;
};

TEST_F(Profile, NamesAreCaseInsensitiveAndValuesTrimmedAndUnquoted) {
  char buffer[64];
  EXPECT_EQ(GetPrivateProfileStringA("EMAIL", "address", "", buffer, sizeof buffer, file_.c_str()), 6u);
  EXPECT_STREQ(buffer, "a@b.it");
  EXPECT_EQ(GetPrivateProfileStringA("email", "USER NAME", "", buffer, sizeof buffer, file_.c_str()), 11u);
  EXPECT_STREQ(buffer, "Mario Rossi");
}

// Values longer than the buffer come back cut, with the count copied.
// Catches a copy from the empty value of a key line that has no "=" (found by fuzzing).
TEST_F(Profile, KeyLineWithoutEqualsReadsAsAnEmptyValue) {
  // Opening the stream truncates the fixture's file, leaving one section with one bare key. The
  // key exists, so its empty value wins over "default", and the buffer must still receive a
  // closing zero.
  std::ofstream(file_, std::ios::binary) << "[S]\r\nlonely\r\n";
  char buffer[16] = "untouched";
  EXPECT_EQ(GetPrivateProfileStringA("S", "lonely", "default", buffer, sizeof buffer, file_.c_str()), 0u);
  EXPECT_STREQ(buffer, "");
}

TEST_F(Profile, CutsToTheBufferAsWindowsDoes) {
  // Five bytes hold four characters and the zero; a default is cut in the same way as a stored
  // value.
  char buffer[5];
  EXPECT_EQ(GetPrivateProfileStringA("Email", "User Name", "", buffer, sizeof buffer, file_.c_str()), 4u);
  EXPECT_STREQ(buffer, "Mari");
  EXPECT_EQ(GetPrivateProfileStringA("Email", "Missing", "defaultvalue", buffer, sizeof buffer, file_.c_str()), 4u);
  EXPECT_STREQ(buffer, "defa");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // Section list "Email\0Interface\0\0" (17 bytes) into 9: cut, two zeros, size - 2.
  char list[9];
  EXPECT_EQ(GetPrivateProfileStringA(nullptr, nullptr, "", list, sizeof list, file_.c_str()), 7u);
  EXPECT_EQ(std::memcmp(list, "Email\0I\0\0", 9), 0);
  char whole[32];
  // "Address" and "User Name" with a zero after each make 8 + 10 = 18. The list's final zero is
  // not counted, so the comparison covers 19 bytes to include it.
  EXPECT_EQ(GetPrivateProfileStringA("Email", nullptr, "", whole, sizeof whole, file_.c_str()), 18u);
  EXPECT_EQ(std::memcmp(whole, "Address\0User Name\0", 19), 0);

  char trimmed[16];
  // The default loses its trailing blanks too, even when the file does not exist.
  EXPECT_EQ(GetPrivateProfileStringA("X", "Y", "abc   ", trimmed, sizeof trimmed, "/nonexistent/x.ini"), 3u);
  EXPECT_STREQ(trimmed, "abc");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// Digits are read up to the first other character, so "42abc" gives 42. A negative number gives 0,
// and so does text with no leading digit; the default 7 is for a key that is absent.
TEST_F(Profile, Integers) {
  EXPECT_EQ(GetPrivateProfileIntA("Interface", "COUNT", 7, file_.c_str()), 42u);
  EXPECT_EQ(GetPrivateProfileIntA("Interface", "neg", 7, file_.c_str()), 0u);
  EXPECT_EQ(GetPrivateProfileIntA("Interface", "absent", 7, file_.c_str()), 7u);
  EXPECT_EQ(GetPrivateProfileIntA("Email", "Address", 7, file_.c_str()), 0u);
}

TEST_F(Profile, WritesInPlaceKeepingTheRestAndDeletes) {
  // A replaced line keeps the key's spelling in the file but loses the blanks around "=". A new
  // key goes after the section's last key, before the empty line, and a new section goes at the
  // end of the file.
  ASSERT_TRUE(WritePrivateProfileStringA("email", "ADDRESS", "c@d.it", file_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("Email", "Mail Server", "smtp.example.it", file_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("Browser", "URL", "http://example.it/", file_.c_str()));
  EXPECT_EQ(Read(),
            "; settings\r\n[Email]\r\nAddress=c@d.it\r\nUser Name=\"Mario Rossi\"\r\nMail Server=smtp.example.it\r\n"
            "\r\n[Interface]\r\ncount=42abc\r\nneg=-5\r\n[Browser]\r\nURL=http://example.it/\r\n");
  // A null value deletes one key, and a null key deletes the whole section. The empty line above
  // [Interface] counts as part of [Email], so it survives.
  ASSERT_TRUE(WritePrivateProfileStringA("Email", "user name", nullptr, file_.c_str()));
  ASSERT_TRUE(WritePrivateProfileStringA("INTERFACE", nullptr, nullptr, file_.c_str()));
  EXPECT_EQ(Read(),
            "; settings\r\n[Email]\r\nAddress=c@d.it\r\nMail Server=smtp.example.it\r\n\r\n"
            "[Browser]\r\nURL=http://example.it/\r\n");
}

// Catches a pasted name with a line break that writes a key, or a section, of its own.
TEST_F(Profile, ALineBreakInANameOrValueStaysOnItsLine) {
  // Each CR and each LF becomes one blank, so "\r\n" leaves two. The bracketed text stays inside
  // the value, and the real count=42abc is not touched.
  ASSERT_TRUE(WritePrivateProfileStringA("Email", "User Name", "Anna\r\nBcc: x@y.it\n[Interface]\ncount=1",
                                         file_.c_str()));
  // The cleaned name "Email [Interface]" matches no section in the file, so a new one is added at
  // the end.
  ASSERT_TRUE(WritePrivateProfileStringA("Email\n[Interface]", "Key\r\ncount", "2", file_.c_str()));
  EXPECT_EQ(Read(),
            "; settings\r\n[Email]\r\nAddress = a@b.it \r\nUser Name=Anna  Bcc: x@y.it [Interface] count=1\r\n"
            "\r\n[Interface]\r\ncount=42abc\r\nneg=-5\r\n[Email [Interface]]\r\nKey  count=2\r\n");
}

TEST_F(Profile, CreatesFilesButNotFoldersAndUsesTheWindowsFolder) {
  const std::string fresh = userData_.path() + "/città è.ini";
  // 0xE0 and 0xE8 are the 1252 bytes for the two accented letters that the name above spells in
  // UTF-8; both strings mean one file.
  const std::string ansiName = userData_.path() + "/citt\xE0 \xE8.ini";
  ASSERT_TRUE(WritePrivateProfileStringA("Sezione", "Chiave", "perch\xE9", ansiName.c_str()));
  std::ifstream in(fresh, std::ios::binary);  // the name is UTF-8 on disk, the text stays 1252
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "[Sezione]\r\nChiave=perch\xE9\r\n");

  const std::string missing = userData_.path() + "/no/such/folder.ini";
  EXPECT_FALSE(WritePrivateProfileStringA("A", "B", "C", missing.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  ASSERT_TRUE(WriteProfileStringA("WAOL", "AppPath", "~"));
  char buffer[16];
  EXPECT_EQ(GetProfileStringA("waol", "apppath", "", buffer, sizeof buffer), 1u);
  std::ifstream winIni(win::detail::WindowsFolder() + "/win.ini");
  EXPECT_TRUE(winIni.good());
  ASSERT_TRUE(WritePrivateProfileStringA("S", "K", "V", "GRALVEX.INI"));
  EXPECT_EQ(GetPrivateProfileStringA("s", "k", "", buffer, sizeof buffer, "gralvex.ini"), 1u);  // found in any case
}

}  // namespace
