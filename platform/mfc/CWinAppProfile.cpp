// The application's profile: a key of the registry once SetRegistryKey named the
// company key, else the program's INI file.
#include <cstdio>
#include <vector>

#include "mfc/CWinApp.h"

// Once this has run, m_pszRegistryKey is set and the profile methods use the registry instead of
// the INI file. The profile name is reset to the application name. Both pointers refer to CString
// members that keep the text alive.
void CWinApp::SetRegistryKey(LPCSTR key) {
  m_registryKey = key != nullptr ? key : "";
  m_pszRegistryKey = m_registryKey;
  m_profileName = m_pszAppName;
  m_pszProfileName = m_profileName;
}

void CWinApp::SetRegistryKey(UINT keyId) {
  CString key;
  key.LoadString(keyId);
  SetRegistryKey(key);
}

// Opens the application's key under the current user, creating it if needed. The caller owns the
// returned handle and has to close it. Null means that no registry key was set or that the call
// failed.
HKEY CWinApp::GetAppRegistryKey() {
  if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr) return nullptr;
  // A company key given with a trailing backslash names the same key.
  CString company = m_pszRegistryKey;
  // "Company\" becomes "Company", so the path has no doubled backslash when the parts are joined.
  if (!company.IsEmpty() && company[company.GetLength() - 1] == '\\') company = company.Left(company.GetLength() - 1);
  const CString path = CString("Software\\") + company + "\\" + m_pszProfileName;
  HKEY key = nullptr;
  if (::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return nullptr;
  return key;
}

// Opens the section below the application's key, creating it if needed, so even a read leaves an
// empty section behind. The caller closes the returned key; the application's key is closed here
// on each path.
HKEY CWinApp::GetSectionKey(LPCSTR section) {
  HKEY app = GetAppRegistryKey();
  if (app == nullptr || section == nullptr) {
    if (app != nullptr) ::RegCloseKey(app);
    return nullptr;
  }
  HKEY key = nullptr;
  const LONG status = ::RegCreateKeyExA(app, section, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  ::RegCloseKey(app);
  // A subkey handle stays valid after its parent is closed, so the section key can be returned
  // alone.
  return status == ERROR_SUCCESS ? key : nullptr;
}

namespace {

// Returns a pointer into storage, so the caller's string has to outlive the use of the name.
// ".INI" is added just to the application name: "Tool" gives "Tool.INI", while a profile name is
// used unchanged.
const char* IniName(LPCSTR profileName, CString& storage) {
  storage = profileName != nullptr ? CString(profileName) : CString(AfxGetAppName()) + ".INI";
  return storage;
}

}  // namespace

// Reads from the INI file or the registry, depending on whether a registry key is set. A default
// of -1 comes back as the largest UINT, which the caller has to cast back.
UINT CWinApp::GetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue) {
  if (m_pszRegistryKey == nullptr) {
    CString ini;
    return ::GetPrivateProfileIntA(section, entry, defaultValue, IniName(m_pszProfileName, ini));
  }
  HKEY key = GetSectionKey(section);
  if (key == nullptr) return static_cast<UINT>(defaultValue);
  DWORD value = 0, type = 0, size = sizeof value;
  const LONG status = ::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  ::RegCloseKey(key);
  // A value of another type or size is treated as missing, so a string stored under the same name
  // gives the default.
  return status == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value ? value : static_cast<UINT>(defaultValue);
}

BOOL CWinApp::WriteProfileInt(LPCSTR section, LPCSTR entry, int value) {
  if (m_pszRegistryKey == nullptr) {
    char text[16];
    // The longest text, "-2147483648", takes 12 bytes with its terminator, so 16 are enough.
    std::snprintf(text, sizeof text, "%d", value);
    CString ini;
    return ::WritePrivateProfileStringA(section, entry, text, IniName(m_pszProfileName, ini));
  }
  HKEY key = GetSectionKey(section);
  if (key == nullptr) return FALSE;
  // A negative number keeps its bits: -1 is stored as 0xFFFFFFFF and is -1 again once
  // GetProfileInt's result is cast to int.
  const DWORD word = static_cast<DWORD>(value);
  const LONG status = ::RegSetValueExA(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&word), sizeof word);
  ::RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

// In registry mode the default stands in for a missing value, one that is not REG_SZ, and a failed
// read. A null default is treated as an empty string.
CString CWinApp::GetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) {
  const CString fallback = defaultValue != nullptr ? defaultValue : "";
  if (m_pszRegistryKey == nullptr) {
    CString ini;
    // The INI route returns at most 4095 characters and cuts longer text. The registry route below
    // sizes its buffer to the value.
    std::vector<char> buffer(4096);
    ::GetPrivateProfileStringA(section, entry, fallback, buffer.data(), static_cast<DWORD>(buffer.size()),
                               IniName(m_pszProfileName, ini));
    return CString(buffer.data());
  }
  HKEY key = GetSectionKey(section);
  if (key == nullptr) return fallback;
  DWORD type = 0, size = 0;
  CString result = fallback;
  // The first query passes no buffer and learns the type and size. The second one fetches the
  // text.
  if (::RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
    // Registry strings can be stored without a terminator. The extra zero byte makes sure the text
    // ends inside the buffer.
    std::vector<char> buffer(size + 1, '\0');
    if (::RegQueryValueExA(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size) ==
        ERROR_SUCCESS)
      result = CString(buffer.data());
  }
  ::RegCloseKey(key);
  return result;
}

// Null arguments delete: a null entry removes the whole section and a null value removes the one
// entry. The INI call follows the same convention itself, so the registry branch has to imitate
// it.
BOOL CWinApp::WriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR value) {
  if (m_pszRegistryKey == nullptr) {
    CString ini;
    return ::WritePrivateProfileStringA(section, entry, value, IniName(m_pszProfileName, ini));
  }
  if (entry == nullptr) {
    HKEY app = GetAppRegistryKey();
    if (app == nullptr) return FALSE;
    const LONG status = ::RegDeleteTreeA(app, section);
    ::RegCloseKey(app);
    // A section that does not exist is already in the wanted state, so its absence counts as
    // success. The same holds for a missing value below.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
  }
  HKEY key = GetSectionKey(section);
  if (key == nullptr) return FALSE;
  LONG status;
  if (value == nullptr) {
    status = ::RegDeleteValueA(key, entry);
    if (status == ERROR_FILE_NOT_FOUND) status = ERROR_SUCCESS;
  } else {
    // The stored size includes the terminator, so "tool" is written as five bytes.
    status = ::RegSetValueExA(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                              static_cast<DWORD>(CString(value).GetLength() + 1));
  }
  ::RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(LPCSTR section, LPCSTR entry, LPBYTE* data, UINT* bytes) {
  *data = nullptr;
  *bytes = 0;
  // Binary values have no INI form. Without a registry key this gives null, and the method fails
  // with the outputs already cleared.
  HKEY key = GetSectionKey(section);
  if (key == nullptr) return FALSE;
  DWORD type = 0, size = 0;
  BOOL found = FALSE;
  if (::RegQueryValueExA(key, entry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_BINARY) {
    // On success the block passes to the caller, who has to free it with delete[]. An empty value
    // still gets one byte, so the caller has a block to free there too.
    auto* block = new BYTE[size > 0 ? size : 1];
    if (::RegQueryValueExA(key, entry, nullptr, &type, block, &size) == ERROR_SUCCESS) {
      *data = block;
      *bytes = size;
      // The outputs are set after the second query succeeds; if it fails the block is freed here
      // and they stay null and zero.
      found = TRUE;
    } else {
      delete[] block;
    }
  }
  ::RegCloseKey(key);
  return found;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR section, LPCSTR entry, LPBYTE data, UINT bytes) {
  HKEY key = GetSectionKey(section);
  if (key == nullptr) return FALSE;
  const LONG status = ::RegSetValueExA(key, entry, 0, REG_BINARY, data, bytes);
  ::RegCloseKey(key);
  return status == ERROR_SUCCESS;
}
