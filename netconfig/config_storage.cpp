/*
 * Copies a CommCfgRecord to and from one of two stores, a profile file or a pair of registry
 * sub-keys. The values pass through small templates that take the record's arrays by reference, so
 * the compiler supplies each field's size as the bound of its copy. The file routines carry nine
 * fields, the registry routines the five for browser and e-mail. A writer that returns 0 may
 * already have stored some values, since nothing is rolled back.
 */
#include "config_storage.h"

#include <cstring>
#include <string>

#include "win/system/files.h"
#include "win/system/profile.h"
#include "win/system/registry.h"

namespace netweave {

namespace {

constexpr char kBrowser[] = "Browser";
constexpr char kEmail[] = "Email";
constexpr char kInterface[] = "Interface";
// The read buffer's size, with the terminating zero counted if one is stored: 255 characters and a
// zero just fit. For anything longer RegQueryValueExA reports an error and the field is left
// alone.
constexpr DWORD kRegistryValueLimit = 256;

// A field of the caller's record as a text that certainly ends within the field.
template <size_t N>
std::string text(const char (&field)[N]) {
  // A field filled to its last byte has no terminator; strnlen then stops at N instead of running
  // on into the next member.
  return std::string(field, strnlen(field, N));
}

// The empty default is what clears a field whose key or file is missing. The profile call cuts a
// longer value to N - 1 characters and terminates it.
template <size_t N>
void readIni(const char* section, const char* key, char (&field)[N], const char* file) {
  GetPrivateProfileStringA(section, key, "", field, N, file);
}

// The profile writer keeps a value on its key's line (a pasted name with a line break).
template <size_t N>
bool writeIni(const char* section, const char* key, const char (&field)[N], const char* file) {
  // An empty field is passed as an empty string, which stores an empty value; a null pointer would
  // delete the key instead.
  return WritePrivateProfileStringA(section, key, text(field).c_str(), file) != FALSE;
}

// Every missing folder above the file, from the top down.
bool createFolders(const std::string& file) {
  // The search starts at 1 so that a leading '/' does not give an empty folder name. For
  // "/a/b/c.ini" the loop makes "/a", then "/a/b"; the file name has no '/' after it and is never
  // made a folder.
  size_t slash = file.find('/', 1);
  while (slash != std::string::npos) {
    const std::string folder = file.substr(0, slash);
    if (!CreateDirectoryA(folder.c_str(), nullptr)) {
      // CreateDirectoryA also fails for a folder that already exists, so a failure counts only
      // when the path is absent or is not a folder.
      const DWORD attributes = GetFileAttributesA(folder.c_str());
      if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return false;
    }
    slash = file.find('/', slash + 1);
  }
  return true;
}

// With a null or empty location the sub-key lies directly below the key passed in.
std::string subKeyPath(const char* location, const char* name) {
  return location && location[0] ? std::string(location) + "\\" + name : std::string(name);
}

template <size_t N>
void readRegistry(HKEY key, const char* name, char (&field)[N]) {
  char value[kRegistryValueLimit];
  DWORD type = REG_NONE;
  DWORD size = sizeof value;
  // The field is written only after this test, so a missing, oversized or non-string value leaves
  // its old text.
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return;
  }
  // Registry data may lack a terminating zero, so the length is bounded by the bytes received as
  // well as by the field. A 20-byte value read into an 8-byte field gives 7 characters and the
  // zero.
  const size_t length = strnlen(value, size < N - 1 ? size : N - 1);
  std::memcpy(field, value, length);
  field[length] = '\0';
}

template <size_t N>
bool writeRegistry(HKEY key, const char* name, const char (&field)[N]) {
  const std::string value = text(field);
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace

int readRecordFromFile(CommCfgRecord& record, const char* file) {
  readIni(kBrowser, "Application", record.browserApplication, file);
  readIni(kBrowser, "URL", record.browserURL, file);
  readIni(kEmail, "Address", record.emailAddress, file);
  readIni(kEmail, "Mail Server", record.mailServer, file);
  readIni(kEmail, "User Name", record.userName, file);
  readIni(kInterface, "last DUN connection", record.lastDUNConnection, file);
  readIni(kInterface, "last dialer (other)", record.lastDialerOther, file);
  readIni(kInterface, "we set auto dial", record.weSetAutoDial, file);
  readIni(kInterface, "override default timeout", record.overrideDefaultTimeout, file);
  return 1;
}

int writeRecordToFile(const CommCfgRecord& record, const char* file) {
  // The profile writer creates a missing file but not a missing folder, so this has to come first.
  if (!createFolders(file)) return 0;
  bool written = true;
  // The &= operator does not short-circuit: the remaining values are still written after one has
  // failed.
  written &= writeIni(kBrowser, "Application", record.browserApplication, file);
  written &= writeIni(kBrowser, "URL", record.browserURL, file);
  written &= writeIni(kEmail, "Address", record.emailAddress, file);
  written &= writeIni(kEmail, "Mail Server", record.mailServer, file);
  written &= writeIni(kEmail, "User Name", record.userName, file);
  written &= writeIni(kInterface, "last DUN connection", record.lastDUNConnection, file);
  written &= writeIni(kInterface, "last dialer (other)", record.lastDialerOther, file);
  written &= writeIni(kInterface, "we set auto dial", record.weSetAutoDial, file);
  written &= writeIni(kInterface, "override default timeout", record.overrideDefaultTimeout, file);
  return written ? 1 : 0;
}

int readRecordFromRegistry(CommCfgRecord& record, HKEY key, const char* location) {
  HKEY browser = nullptr;
  HKEY email = nullptr;
  if (RegOpenKeyExA(key, subKeyPath(location, kBrowser).c_str(), 0, KEY_READ, &browser) != ERROR_SUCCESS) return 0;
  // Both keys are opened before the first field is read, which keeps the record unchanged on
  // failure. The first handle has to be closed here, as the caller never sees it.
  if (RegOpenKeyExA(key, subKeyPath(location, kEmail).c_str(), 0, KEY_READ, &email) != ERROR_SUCCESS) {
    RegCloseKey(browser);
    return 0;
  }
  readRegistry(browser, "Application", record.browserApplication);
  readRegistry(browser, "URL", record.browserURL);
  readRegistry(email, "Address", record.emailAddress);
  readRegistry(email, "Mail Server", record.mailServer);
  readRegistry(email, "User Name", record.userName);
  RegCloseKey(browser);
  RegCloseKey(email);
  return 1;
}

int writeRecordToRegistry(const CommCfgRecord& record, HKEY key, const char* location) {
  HKEY browser = nullptr;
  HKEY email = nullptr;
  // Opens the key if it exists and otherwise creates it along with its missing parents. If the
  // second key then fails, the first one stays in the registry.
  if (RegCreateKeyExA(key, subKeyPath(location, kBrowser).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                      nullptr, &browser, nullptr) != ERROR_SUCCESS) {
    return 0;
  }
  if (RegCreateKeyExA(key, subKeyPath(location, kEmail).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                      nullptr, &email, nullptr) != ERROR_SUCCESS) {
    RegCloseKey(browser);
    return 0;
  }
  bool written = true;
  written &= writeRegistry(browser, "Application", record.browserApplication);
  written &= writeRegistry(browser, "URL", record.browserURL);
  written &= writeRegistry(email, "Address", record.emailAddress);
  written &= writeRegistry(email, "Mail Server", record.mailServer);
  written &= writeRegistry(email, "User Name", record.userName);
  RegCloseKey(browser);
  RegCloseKey(email);
  return written ? 1 : 0;
}

}  // namespace netweave
