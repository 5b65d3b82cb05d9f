/*
 * Reads and writes INI files for the Windows profile calls. A call loads the whole file as lines,
 * scans them for the section and key, and for a change edits the lines and saves the file anew;
 * nothing is kept between calls. ProfileMutex is held from load to save, so two threads of this
 * process cannot undo each other's changes. Lines that a change does not touch keep their text and
 * order, comments included. The win.ini calls are the same calls with a fixed bare name, which
 * ProfilePath places in the Windows folder.
 */
#include "win/system/profile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ansi.h"
#include "paths.h"
#include "win/detail/user_folders.h"

namespace {

using win::system::AnsiEqualNoCase;

// One profile file as lines, plus where its sections and keys are.
struct Profile {
  // Tells a missing file from an empty one, which matters for the last error when section names
  // are listed.
  bool exists = false;
  // Used for every line on saving. A file with bare "\n" alone keeps it; a new or mixed file gets
  // "\r\n".
  std::string lineEnd = "\r\n";
  std::vector<std::string> lines;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// "[name]" -> name; nullopt for other lines.
std::optional<std::string_view> SectionName(std::string_view line) {
  // "[ Main ] x" gives "Main", and "[Main" without its bracket also gives "Main". The result
  // points into the caller's line and is good only while that line stays unchanged.
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  const size_t close = line.find(']');
  return Trim(close == std::string_view::npos ? line : line.substr(0, close));
}

// Key and value of a line inside a section; nullopt for blank lines and comments.
std::optional<std::pair<std::string_view, std::string_view>> Entry(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() == ';') return std::nullopt;
  const size_t equals = line.find('=');
  // A line without '=' is a key with an empty value. Otherwise the first '=' splits it, so "a = b
  // = c" gives "a" and "b = c".
  if (equals == std::string_view::npos) return std::make_pair(line, std::string_view());
  return std::make_pair(Trim(line.substr(0, equals)), Trim(line.substr(equals + 1)));
}

std::mutex& ProfileMutex() {
  static std::mutex mutex;
  return mutex;
}

bool IsBareName(LPCSTR fileName) { return std::strchr(fileName, '/') == nullptr; }

std::string ProfilePath(LPCSTR fileName) {
  const std::string_view name(fileName);
  if (IsBareName(fileName)) {
    // WindowsFolder is UTF-8 and LinuxPath wants 1252, hence the conversion before joining.
    return win::system::LinuxPath(win::system::AnsiPath(win::detail::WindowsFolder()) + "/" + std::string(name));
  }
  return win::system::LinuxPath(name);
}

Profile Load(const std::string& path) {
  Profile profile;
  // Binary, so that "\r\n" arrives unchanged and the line end can be recognised. A file that
  // cannot be opened gives an empty profile, which reads then treat like a file without sections.
  std::ifstream in(path, std::ios::binary);
  if (!in) return profile;
  profile.exists = true;
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  if (text.find("\r\n") == std::string::npos && text.find('\n') != std::string::npos) profile.lineEnd = "\n";
  size_t start = 0;
  // "a\r\nb" gives "a", then "b" with `end` at the text's end, and the next start lies beyond it.
  // A final line break adds no empty line.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    profile.lines.push_back(std::move(line));
    start = end + 1;
  }
  return profile;
}

DWORD Save(const std::string& path, const Profile& profile) {
  std::string text;
  // The last line gets a line end too, even if the file had none there.
  for (const std::string& line : profile.lines) text += line + profile.lineEnd;
  return win::system::ReplaceFileContent(path, text);
}

// [begin, end) of the lines of the first section called `name`; begin is its header.
std::optional<std::pair<size_t, size_t>> FindSection(const Profile& profile, std::string_view name) {
  // With {"[a]", "x=1", "[b]"} the name "a" gives (0, 2). A later section of the same name is
  // never reached.
  for (size_t i = 0; i < profile.lines.size(); ++i) {
    auto header = SectionName(profile.lines[i]);
    if (!header || !AnsiEqualNoCase(*header, name)) continue;
    size_t end = i + 1;
    while (end < profile.lines.size() && !SectionName(profile.lines[end])) ++end;
    return std::make_pair(i, end);
  }
  return std::nullopt;
}

std::optional<size_t> FindKey(const Profile& profile, std::pair<size_t, size_t> section, std::string_view key) {
  // Starts behind the header. The result is an index into the whole file, and the first of several
  // equal keys wins.
  for (size_t i = section.first + 1; i < section.second; ++i) {
    auto entry = Entry(profile.lines[i]);
    if (entry && AnsiEqualNoCase(entry->first, key)) return i;
  }
  return std::nullopt;
}

std::string_view Unquoted(std::string_view value) {
  // Takes off one pair of matching quotes. The length test keeps a lone quote from being counted
  // as both ends.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value.remove_prefix(1);
    value.remove_suffix(1);
  }
  return value;
}

DWORD CopyText(std::string_view text, LPSTR buffer, DWORD size) {
  // `size` must be at least 1, or size - 1 would wrap; callers return early on 0. "hello" with
  // size 4 gives "hel" and 3, and a result of size - 1 is how a caller notices the cut.
  const DWORD count = static_cast<DWORD>(std::min<size_t>(text.size(), size - 1));
  // An empty view (a key line without "=") may have no data at all.
  if (count) std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return count;
}

// Copies "a\0b\0" (without its final zero) and the final zero, cutting a list that
// does not fit as Windows does: the result is then size - 2.
DWORD CopyList(const std::string& list, LPSTR buffer, DWORD size) {
  // "a\0b\0" needs 5 bytes and then returns 4. With size 4 it is cut to "a\0" plus two zeros and
  // returns 2. An empty list is a single zero and returns 0.
  if (list.size() + 1 <= size) {
    std::memcpy(buffer, list.data(), list.size());
    buffer[list.size()] = '\0';
    return static_cast<DWORD>(list.size());
  }
  // With size 1 the size - 2 below would wrap around.
  if (size < 2) {
    buffer[0] = '\0';
    return 0;
  }
  std::memcpy(buffer, list.data(), size - 2);
  buffer[size - 2] = '\0';
  buffer[size - 1] = '\0';
  return size - 2;
}

// A name or value stays on its own line: a line break in it (a pasted name, say) would
// start a key or a section of its own in the file; it is written as a space.
std::string OnOneLine(const char* text) {
  std::string line(text);
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

}  // namespace

// A null section lists the section names, a null key lists the keys of the section, and with both
// given the value is read. A missing file goes the same way as one without the section.
DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size,
                               LPCSTR fileName) {
  if (!buffer || size == 0) return 0;
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    buffer[0] = '\0';
    return 0;
  }
  std::lock_guard lock(ProfileMutex());
  const Profile profile = Load(ProfilePath(fileName));
  if (!section) {
    std::string list;
    for (const std::string& line : profile.lines) {
      if (auto name = SectionName(line)) list.append(*name).push_back('\0');
    }
    SetLastError(profile.exists ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
    return CopyList(list, buffer, size);
  }
  const auto found = FindSection(profile, section);
  if (!key) {
    std::string list;
    if (found) {
      for (size_t i = found->first + 1; i < found->second; ++i) {
        if (auto entry = Entry(profile.lines[i])) list.append(entry->first).push_back('\0');
      }
    }
    SetLastError(found ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
    return CopyList(list, buffer, size);
  }
  if (found) {
    if (auto line = FindKey(profile, *found, key)) {
      SetLastError(ERROR_SUCCESS);
      // FindKey matched this line, so Entry cannot be empty here. The views point into `profile`,
      // which lives until the copy is done.
      return CopyText(Unquoted(Entry(profile.lines[*line])->second), buffer, size);
    }
  }
  std::string_view fallback = defaultValue ? defaultValue : "";
  while (!fallback.empty() && fallback.back() == ' ') fallback.remove_suffix(1);
  // Set even though text is returned: it lets a caller tell the default from a stored value that
  // reads the same.
  SetLastError(ERROR_FILE_NOT_FOUND);
  return CopyText(fallback, buffer, size);
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
  char value[64];
  // A default that no file can hold tells a missing key from an empty value.
  static const char kMissing[] = "\x01";
  GetPrivateProfileStringA(section, key, kMissing, value, sizeof value, fileName);
  if (std::strcmp(value, kMissing) == 0) return static_cast<UINT>(defaultValue);
  const char* p = value;
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '-') return 0;
  if (*p == '+') ++p;
  UINT result = 0;
  // Stops at the first character that is no digit: "12abc" gives 12, and "abc" or an empty value
  // gives 0. Too large a number wraps around as UINT arithmetic does.
  for (; *p >= '0' && *p <= '9'; ++p) result = result * 10 + static_cast<UINT>(*p - '0');
  return result;
}

// A null key removes the whole section and a null value removes the key; otherwise the value is
// replaced or added.
BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (!section) {
    if (!key && !value) return TRUE;  // a flush: every write is already on disk
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string sectionLine = OnOneLine(section);
  const std::string keyLine = key ? OnOneLine(key) : std::string();
  const std::string valueLine = value ? OnOneLine(value) : std::string();
  // From here on the names point at the one-line copies, which therefore have to live to the end
  // of the call. Null stays null, because it asks for removal.
  section = sectionLine.c_str();
  if (key) key = keyLine.c_str();
  if (value) value = valueLine.c_str();
  std::lock_guard lock(ProfileMutex());
  // Comes before the save, which writes its new file in that folder.
  if (IsBareName(fileName)) win::detail::EnsureFolder(win::detail::WindowsFolder());
  const std::string path = ProfilePath(fileName);
  Profile profile = Load(path);
  const auto found = FindSection(profile, section);
  if (!key) {
    // Nothing to remove counts as success and leaves the file unwritten.
    if (!found) return TRUE;
    // Everything up to the next header goes, comments and blank lines included.
    profile.lines.erase(profile.lines.begin() + static_cast<long>(found->first),
                        profile.lines.begin() + static_cast<long>(found->second));
  } else if (!value) {
    if (!found) return TRUE;
    auto line = FindKey(profile, *found, key);
    if (!line) return TRUE;
    profile.lines.erase(profile.lines.begin() + static_cast<long>(*line));
  } else if (found) {
    if (auto line = FindKey(profile, *found, key)) {
      // Keeps the key as the file spells it, but not the blanks around '=': writing 7 to "Width =
      // 5" gives "Width=7".
      profile.lines[*line] = std::string(Entry(profile.lines[*line])->first) + "=" + value;
    } else {
      // A new key goes above the blank lines that end the section. In {"[a]", "x=1", "", "[b]"}
      // `at` moves from 3 to 2, right after "x=1". The bound first + 1 keeps it below the header.
      size_t at = found->second;
      while (at > found->first + 1 && Trim(profile.lines[at - 1]).empty()) --at;
      profile.lines.insert(profile.lines.begin() + static_cast<long>(at), std::string(key) + "=" + value);
    }
  } else {
    profile.lines.push_back(std::string("[") + section + "]");
    profile.lines.push_back(std::string(key) + "=" + value);
  }
  if (DWORD error = Save(path, profile)) {
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName) {
  if (!buffer || size == 0) return 0;
  if (!section || !fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    buffer[0] = '\0';
    return 0;
  }
  std::lock_guard lock(ProfileMutex());
  const Profile profile = Load(ProfilePath(fileName));
  std::string list;
  if (auto found = FindSection(profile, section)) {
    for (size_t i = found->first + 1; i < found->second; ++i) {
      const std::string_view line = Trim(profile.lines[i]);
      // Whole trimmed lines are returned, such as "key=value", with any quotes still around the
      // value.
      if (!line.empty() && line.front() != ';') list.append(line).push_back('\0');
    }
  }
  return CopyList(list, buffer, size);
}

BOOL WritePrivateProfileSectionA(LPCSTR section, LPCSTR entries, LPCSTR fileName) {
  if (!section || !fileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard lock(ProfileMutex());
  if (IsBareName(fileName)) win::detail::EnsureFolder(win::detail::WindowsFolder());
  const std::string path = ProfilePath(fileName);
  Profile profile = Load(path);
  std::vector<std::string> body;
  // `entries` is a run of zero-ended strings closed by an empty one. Null or an empty run leaves
  // the section with its header alone.
  for (const char* p = entries; p && *p; p += std::strlen(p) + 1) body.emplace_back(p);
  size_t at = profile.lines.size();
  if (auto found = FindSection(profile, section)) {
    // The header stays as the file spells it, while the old lines below it, comments too, give way
    // to the new ones.
    profile.lines.erase(profile.lines.begin() + static_cast<long>(found->first + 1),
                        profile.lines.begin() + static_cast<long>(found->second));
    at = found->first + 1;
  } else {
    profile.lines.push_back(std::string("[") + section + "]");
    at = profile.lines.size();
  }
  profile.lines.insert(profile.lines.begin() + static_cast<long>(at), body.begin(), body.end());
  if (DWORD error = Save(path, profile)) {
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR fileName) {
  // The null section is what asks for the list of section names.
  return GetPrivateProfileStringA(nullptr, nullptr, nullptr, buffer, size, fileName);
}

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, DWORD size) {
  // The name has no '/', so ProfilePath looks for it in the Windows folder.
  return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, "win.ini");
}

UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue) {
  return GetPrivateProfileIntA(section, key, defaultValue, "win.ini");
}

BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WritePrivateProfileStringA(section, key, value, "win.ini");
}
