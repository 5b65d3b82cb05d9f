/*
 * Checks the registry calls on keys, values, enumeration and deletion, and then with several
 * processes on one store. Tests create keys under the predefined roots, act through the returned
 * handles and compare result codes, sizes and names. For the two-process test, SpawnWriter starts
 * this same program again with an environment variable set, which makes RegistryChild.Writer do
 * its writes instead of skipping. The parent must wait for both children before it counts what
 * they stored.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "zyl_testing/scoped_user_data.h"
#include "win/system.h"

// POSIX leaves it to the program to declare this; SpawnWriter copies it.
extern char** environ;

namespace {

using zyl::testing::ScopedUserData;

// Length goes in as the buffer's size and comes back as the name's length without its zero. Any
// failure yields the end marker, so a test that sees it learns that no name was read, not why.
std::string EnumKey(HKEY key, DWORD index) {
  char name[256];
  DWORD length = sizeof name;
  if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) return "<end>";
  EXPECT_EQ(length, std::strlen(name));
  return name;
}

class Registry : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so each one gets its own instance.
  ScopedUserData userData_;
};

// A path created in one call exists key by key, is found in any case and keeps the
// case it was created with.
TEST_F(Registry, CreatesWholePathAndFindsItInAnyCase) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Trindle Software\\DSS\\SSIDs", 0, nullptr,
                            REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  RegCloseKey(key);

  // The path differs in case and stops one level above the key made before, so it must open the
  // existing key and list "SSIDs" under it.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "SOFTWARE\\trindle software\\dss", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  EXPECT_EQ(EnumKey(key, 0), "SSIDs");
  EXPECT_EQ(EnumKey(key, 1), "<end>");
  RegCloseKey(key);

  HKEY parent = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software", 0, KEY_READ, &parent), ERROR_SUCCESS);
  EXPECT_EQ(EnumKey(parent, 0), "Trindle Software");
  RegCloseKey(parent);

  // The two roots are separate: a path made under the current user is not found under the local
  // machine. The variable still holds the handle closed earlier, so the null check shows that a
  // failed open overwrites it.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Trindle Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  // A leading or doubled backslash is refused as a malformed path, not reported as a missing key.
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "\\Software", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\\\Trindle Software", 0, KEY_READ, &key), ERROR_BAD_PATHNAME);
}

TEST_F(Registry, EnumeratesInOrderAndDeletesLeafAndTree) {
  HKEY root = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, "Software\\Zyl", &root), ERROR_SUCCESS);
  // Created out of alphabetical order to show that enumeration goes by name. "beta\\inner" makes
  // two levels, of which only "beta" is listed under the root.
  for (const char* path : {"beta\\inner", "Alpha", "gamma"}) {
    HKEY sub = nullptr;
    ASSERT_EQ(RegCreateKeyA(root, path, &sub), ERROR_SUCCESS);
    RegCloseKey(sub);
  }
  EXPECT_EQ(EnumKey(root, 0), "Alpha");
  EXPECT_EQ(EnumKey(root, 1), "beta");
  EXPECT_EQ(EnumKey(root, 2), "gamma");
  EXPECT_EQ(EnumKey(root, 3), "<end>");

  // "Alpha" needs six bytes with its zero, so three cannot hold it.
  char small[3];
  DWORD smallLength = sizeof small;
  EXPECT_EQ(RegEnumKeyExA(root, 0, small, &smallLength, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);

  DWORD subKeys = 0, maxName = 0;
  ASSERT_EQ(RegQueryInfoKeyA(root, nullptr, nullptr, nullptr, &subKeys, &maxName, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 3u);
  // The longest name is counted without its zero: "Alpha" and "gamma" have five letters.
  EXPECT_EQ(maxName, 5u);

  EXPECT_EQ(RegDeleteKeyA(root, "BETA"), ERROR_ACCESS_DENIED);  // has a subkey
  EXPECT_EQ(RegDeleteKeyA(root, "Gamma"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyA(root, "Gamma"), ERROR_FILE_NOT_FOUND);

  HKEY inner = nullptr;
  // The handle is opened and given a value before the tree is deleted, because the checks that
  // follow need a handle that outlives its key.
  ASSERT_EQ(RegOpenKeyA(root, "beta\\inner", &inner), ERROR_SUCCESS);
  const DWORD one = 1;
  EXPECT_EQ(RegSetValueExA(inner, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteTreeA(root, "beta"), ERROR_SUCCESS);
  // The handle stays open but its key is gone.
  EXPECT_EQ(RegSetValueExA(inner, "x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_KEY_DELETED);
  // Reads say so too, for the value it had and for one it never had.
  DWORD type = 0, size = 4;
  EXPECT_EQ(RegQueryValueExA(inner, "x", nullptr, &type, nullptr, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(RegQueryValueExA(inner, "never", nullptr, &type, nullptr, &size), ERROR_KEY_DELETED);
  // The same query on a live key gives the ordinary "not found", which keeps the two errors apart.
  EXPECT_EQ(RegQueryValueExA(root, "never", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // A handle whose key was deleted must still be closed, and closing works once.
  EXPECT_EQ(RegCloseKey(inner), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(inner), ERROR_INVALID_HANDLE);
  EXPECT_EQ(EnumKey(root, 0), "Alpha");
  EXPECT_EQ(EnumKey(root, 1), "<end>");
  // An empty path means the root key itself, which cannot be deleted.
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, ""), ERROR_ACCESS_DENIED);
  RegCloseKey(root);
}

TEST_F(Registry, ValuesOfEachTypeAndMoreData) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Values", &key), ERROR_SUCCESS);
  const char text[] = "città è più";
  const DWORD number = 0xDEADBEEF;
  // Zeros at the start and in the middle show that the stored length counts, not the first zero.
  const BYTE blob[5] = {0, 1, 2, 0, 255};
  // The size of a string value includes its closing zero, as sizeof gives it here.
  ASSERT_EQ(RegSetValueExA(key, "Text", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueExA(key, "Blob", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
  // Setting again in another case replaces the value in place.
  ASSERT_EQ(RegSetValueExA(key, "TEXT", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_SUCCESS);

  DWORD type = 0, size = 4;
  char buffer[64];
  // When the buffer is too small the call still reports the type and the full size, so a caller
  // can allocate and ask again.
  EXPECT_EQ(RegQueryValueExA(key, "text", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, sizeof text);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // Size is both input and output: it must be set to the buffer's capacity again before each read.
  size = sizeof buffer;
  ASSERT_EQ(RegQueryValueExA(key, "text", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size), ERROR_SUCCESS);
  EXPECT_STREQ(buffer, text);

  DWORD readNumber = 0;
  size = sizeof readNumber;
  ASSERT_EQ(RegQueryValueExA(key, "Number", nullptr, &type, reinterpret_cast<LPBYTE>(&readNumber), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(readNumber, number);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));

  size = 0;
  // With no buffer the call succeeds and reports the size alone, even though the size passed in is
  // 0.
  EXPECT_EQ(RegQueryValueExA(key, "Blob", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, sizeof blob);
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);

  // Enumeration: the order first set, names as first spelled.
  const char* expected[] = {"Text", "Number", "Blob"};
  for (DWORD i = 0; i < 3; ++i) {
    char name[32];
    DWORD nameLength = sizeof name;
    size = 0;
    ASSERT_EQ(RegEnumValueA(key, i, name, &nameLength, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_STREQ(name, expected[i]);
  }
  char name[32];
  DWORD nameLength = sizeof name;
  // Two bytes for a five-byte value: enumeration reports the needed size just as a query does.
  size = 2;
  EXPECT_EQ(RegEnumValueA(key, 2, name, &nameLength, nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size),
            ERROR_MORE_DATA);
  EXPECT_EQ(size, sizeof blob);
  // The previous call replaced the capacity with the length of the name, so it is restored.
  nameLength = sizeof name;
  EXPECT_EQ(RegEnumValueA(key, 3, name, &nameLength, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

  EXPECT_EQ(RegDeleteValueA(key, "NUMBER"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueA(key, "Number"), ERROR_FILE_NOT_FOUND);

  // The old default-value forms.
  ASSERT_EQ(RegSetValueA(key, "Sub", REG_SZ, "valore", 0), ERROR_SUCCESS);
  // The size passed when setting was 0, yet the whole string is stored. Reading counts the zero:
  // six letters and one make 7.
  LONG textSize = sizeof buffer;
  ASSERT_EQ(RegQueryValueA(key, "sub", buffer, &textSize), ERROR_SUCCESS);
  EXPECT_STREQ(buffer, "valore");
  EXPECT_EQ(textSize, 7);
  RegCloseKey(key);
}

// Run in a child process: writes this child's values, one transaction each.
TEST(RegistryChild, Writer) {
  const char* tag = std::getenv("ZYL_REGISTRY_WRITER");
  if (!tag) GTEST_SKIP() << "only run by Registry.TwoProcessesWritingLoseNothing";
  // The 100 values spread over ten keys, ten in each: round 37 stores "A37" under "A\\7" and again
  // in the common key. The tag in the name keeps the writers' values apart there.
  for (int i = 0; i < 100; ++i) {
    HKEY key = nullptr;
    const std::string path = std::string("Software\\Shared\\") + tag + "\\" + std::to_string(i % 10);
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, path.c_str(), &key), ERROR_SUCCESS);
    const DWORD value = static_cast<DWORD>(i);
    const std::string name = std::string(tag) + std::to_string(i);
    ASSERT_EQ(RegSetValueExA(key, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
              ERROR_SUCCESS);
    // Both writers also fight over one shared key.
    HKEY common = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Shared\\Common", &common), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(common, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4),
              ERROR_SUCCESS);
    RegCloseKey(common);
    RegCloseKey(key);
  }
}

// A forked child leaves the parent's connection alone and opens its own:
// both go on writing and each sees the other's value.
TEST_F(Registry, AForkedChildOpensItsOwnConnection) {
  // The parent opens its key and writes before the fork, so it has a connection in use at the
  // moment the child is made.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Forked", &key), ERROR_SUCCESS);
  const DWORD one = 1;
  ASSERT_EQ(RegSetValueExA(key, "parent", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child opens a handle of its own and does not use the inherited one. It reads the
    // parent's value first, then adds one for the parent to find.
    HKEY own = nullptr;
    DWORD value = 0, size = 4;
    const bool ok = RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Forked", &own) == ERROR_SUCCESS &&
                    RegQueryValueExA(own, "parent", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) ==
                        ERROR_SUCCESS &&
                    value == 1 &&
                    RegSetValueExA(own, "child", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4) == ERROR_SUCCESS;
    // Leaves without running destructors or exit handlers, so the child neither tears down the
    // parent's fixture nor carries on with the remaining tests.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The child has ended by now, so its value must be visible, and the parent's old handle must
  // still read and write.
  DWORD value = 0, size = 4;
  EXPECT_EQ(RegQueryValueExA(key, "child", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(key, "after", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), 4), ERROR_SUCCESS);
  RegCloseKey(key);
}

// Starts this program again, limited to the Writer test, and returns its process id or -1. The
// child gets the parent's whole environment plus the tag.
pid_t SpawnWriter(const char* tag) {
  std::string variable = std::string("ZYL_REGISTRY_WRITER=") + tag;
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  env.push_back(variable.data());
  // Both the environment and the argument array must end in a null pointer.
  env.push_back(nullptr);
  std::string filter = "--gtest_filter=RegistryChild.Writer";
  // Linux resolves this path to the running executable, so the test needs no knowledge of where
  // the binary lies.
  char self[] = "/proc/self/exe";
  char* argv[] = {self, filter.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, argv, env.data()) != 0) return -1;
  return pid;
}

// Two processes writing the one database at the same time lose no write.
TEST_F(Registry, TwoProcessesWritingLoseNothing) {
  // Both writers start before either is waited for, so that their writes can overlap.
  const pid_t first = SpawnWriter("A");
  const pid_t second = SpawnWriter("B");
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  for (pid_t pid : {first, second}) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer failed";
  }
  DWORD total = 0;
  // Two tags with ten keys of ten values each make 200; a lost write would lower the sum.
  for (const char* tag : {"A", "B"}) {
    for (int k = 0; k < 10; ++k) {
      HKEY key = nullptr;
      const std::string path = std::string("Software\\Shared\\") + tag + "\\" + std::to_string(k);
      ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, path.c_str(), &key), ERROR_SUCCESS);
      DWORD values = 0;
      RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                       nullptr);
      total += values;
      RegCloseKey(key);
    }
  }
  EXPECT_EQ(total, 200u);
  HKEY common = nullptr;
  ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Shared\\Common", &common), ERROR_SUCCESS);
  // Each writer adds 100 names of its own to this one key, so the set must also reach 200.
  // Enumeration stops at the first index that gives no value.
  std::set<std::string> names;
  for (DWORD i = 0;; ++i) {
    char name[32];
    DWORD length = sizeof name;
    if (RegEnumValueA(common, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 200u);
  RegCloseKey(common);
}

}  // namespace
