/*
 * Finds the program that the desktop opens a document with. DefaultApplicationProgram asks
 * xdg-mime for the document's type and then for that type's desktop file id, checking each answer
 * before using it. It looks the id up in the XDG data folders in order, and DesktopEntryProgram
 * turns the entry's text into a program path. A step that fails ends in an empty string.
 */
#include "default_application.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "child_output.h"
#include "desktop_entry.h"
#include "program_search.h"

namespace win::system {

namespace {

constexpr size_t kAnswerLimit = 4096;
// Applies to each question, so the two questions of one lookup can take up to ten seconds
// together.
constexpr std::chrono::milliseconds kAnswerTimeout{5000};
constexpr std::streamsize kEntryLimit = 1 << 20;

// The first line of what `xdg-mime` answers to `arguments`; empty when it answers nothing.
std::string AskXdgMime(const std::vector<std::string>& arguments) {
  const std::string xdgMime = ProgramOnPath("xdg-mime");
  if (xdgMime.empty()) return std::string();
  // A failed run and an empty answer look the same to the caller, whose format checks refuse both.
  const std::optional<std::string> output = ChildOutput(xdgMime, arguments, kAnswerLimit, kAnswerTimeout);
  if (!output) return std::string();
  std::string line = output->substr(0, output->find('\n'));
  while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
  return line;
}

bool IsTokenCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$&^_.+-").find(c) != std::string_view::npos;
}

// Needs one '/' with text on both sides, as in "text/plain". A second slash fails because '/' is
// no token character.
bool IsMimeType(std::string_view type) {
  const size_t slash = type.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == type.size()) return false;
  for (size_t i = 0; i < type.size(); ++i) {
    if (i != slash && !IsTokenCharacter(type[i])) return false;
  }
  return true;
}

bool IsDesktopFileId(std::string_view id) {
  // ".desktop" alone is 8 characters long, so a longer id is needed for a name to stand before it.
  if (id.size() <= 8 || id.size() > 255 || !id.ends_with(".desktop") || id[0] == '.' || id[0] == '-') return false;
  for (const char c : id) {
    if (c == '/' || static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file of desktop file id `name` under `folder`: a '-' of the id may stand for a
// subfolder ("vendor-app.desktop" in "vendor/app.desktop").
std::string FindEntryFile(const std::string& folder, std::string_view name) {
  const std::string direct = folder + "/" + std::string(name);
  if (IsRegularFile(direct)) return direct;
  // Each dash is tried in turn, and the rest of the name is searched the same way below it.
  // "a-b-c.desktop" is looked for directly, then as "b-c.desktop" under "a", which also covers
  // "a/b/c.desktop", and then as "c.desktop" under "a-b".
  for (size_t dash = name.find('-'); dash != std::string_view::npos; dash = name.find('-', dash + 1)) {
    const std::string subfolder = folder + "/" + std::string(name.substr(0, dash));
    if (!IsFolder(subfolder)) continue;
    std::string found = FindEntryFile(subfolder, name.substr(dash + 1));
    if (!found.empty()) return found;
  }
  return std::string();
}

// The XDG data folders, the user's first; relative entries are ignored, as the base
// directory rules ask.
std::vector<std::string> DataFolders() {
  std::vector<std::string> folders;
  const char* home = std::getenv("XDG_DATA_HOME");
  if (home && home[0] == '/') {
    folders.emplace_back(home);
  } else if (const char* user = std::getenv("HOME"); user && user[0] == '/') {
    folders.push_back(std::string(user) + "/.local/share");
  }
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  // An empty variable counts as unset and gives the two standard folders.
  std::string_view rest = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    // Without a colon, `colon` is npos and substr takes all that remains; the loop then ends
    // below.
    const std::string_view folder = rest.substr(0, colon);
    if (!folder.empty() && folder[0] == '/') folders.emplace_back(folder);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return folders;
}

std::optional<std::string> ReadEntryFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Room for one byte over the limit tells a file of exactly 1048576 bytes, which passes, from a
  // longer one, which is refused.
  std::string content(static_cast<size_t>(kEntryLimit) + 1, '\0');
  in.read(content.data(), kEntryLimit + 1);
  // Reaching the end of a short file sets the fail bit too, so just bad() counts as an error here.
  if (in.bad() || in.gcount() > kEntryLimit) return std::nullopt;
  content.resize(static_cast<size_t>(in.gcount()));
  return content;
}

}  // namespace

std::string DesktopEntryProgram(std::string_view content) {
  const std::optional<DesktopEntryCommand> command = ReadDesktopEntry(content);
  if (!command) return std::string();
  // TryExec serves as a test of whether the application is installed; the path returned comes from
  // Exec.
  if (!command->tryExec.empty() && ProgramOnPath(command->tryExec).empty()) return std::string();
  return ProgramOnPath(command->program);
}

std::string DefaultApplicationProgram(const std::string& linuxDocument) {
  if (linuxDocument.empty()) return std::string();
  // A relative name that starts with '-' would read as an option.
  const std::string document = linuxDocument[0] == '/' ? linuxDocument : "./" + linuxDocument;
  const std::string type = AskXdgMime({"query", "filetype", document});
  if (!IsMimeType(type)) return std::string();
  const std::string answer = AskXdgMime({"query", "default", type});
  // The answer may be a list: "a.desktop;b.desktop" gives "a.desktop".
  const std::string id = answer.substr(0, answer.find(';'));
  if (!IsDesktopFileId(id)) return std::string();
  for (const std::string& folder : DataFolders()) {
    const std::string path = FindEntryFile(folder + "/applications", id);
    if (path.empty()) continue;
    // The first folder that has the entry decides, even if it is unreadable or gives no program.
    // This lets a user's entry with Hidden=true switch off the one in a system folder.
    const std::optional<std::string> content = ReadEntryFile(path);
    return content ? DesktopEntryProgram(*content) : std::string();
  }
  return std::string();
}

}  // namespace win::system
