/*
 * Reads the text of a desktop entry and gives the program it runs together with its TryExec value.
 * ReadKeys collects the four keys that matter, Unescaped resolves the string escapes, and
 * ExecWords splits the Exec line into words, in that order because a backslash can belong to
 * either layer. ReadDesktopEntry then skips an env prefix and takes the first word left.
 */
#include "desktop_entry.h"

#include <vector>

namespace win::system {

namespace {

// The optionals keep a missing key apart from one with an empty value, which matters for Type and
// for keeping the first value.
struct EntryKeys {
  std::optional<std::string> exec;
  std::optional<std::string> tryExec;
  std::optional<std::string> type;
  std::optional<std::string> hidden;
};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The keys of the [Desktop Entry] group; a key written twice keeps its first value.
EntryKeys ReadKeys(std::string_view content) {
  EntryKeys keys;
  bool inEntry = false;
  while (!content.empty()) {
    const size_t end = content.find('\n');
    const std::string_view line = Trimmed(content.substr(0, end));
    // The last line may lack its newline; then everything is removed and the loop ends.
    content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // Another group header switches collecting off again, so the Exec of an action group such as
      // "[Desktop Action New]" is not taken for the main one.
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    const size_t equals = line.find('=');
    if (!inEntry || equals == std::string_view::npos) continue;
    const std::string_view key = Trimmed(line.substr(0, equals));
    const std::string value(Trimmed(line.substr(equals + 1)));
    std::optional<std::string>* slot = key == "Exec"      ? &keys.exec
                                       : key == "TryExec" ? &keys.tryExec
                                       : key == "Type"    ? &keys.type
                                       : key == "Hidden"  ? &keys.hidden
                                                          : nullptr;
    if (slot && !*slot) *slot = value;
  }
  return keys;
}

// The string escapes \s \n \t \r \\; any other backslash stays for the Exec quoting.
std::string Unescaped(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept.
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    switch (next) {
      case 's': text += ' '; break;
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case 'r': text += '\r'; break;
      case '\\': text += '\\'; break;
      // Keeps both characters for ExecWords. A literal dollar sign in quotes is written `\\$` in
      // the file, becomes `\$` here and `$` there.
      default: text += '\\'; text += next;
    }
  }
  return text;
}

bool IsFieldCode(char c) { return std::string_view("fFuUdDnNickvm").find(c) != std::string_view::npos; }

// The words of an Exec line: blanks part them, double quotes group, and inside quotes
// a backslash takes the next '"', '`', '$' or '\' literally. "%%" is a percent sign,
// other field codes go, and a word of field codes alone with them. Nothing for an
// unclosed quote.
std::optional<std::vector<std::string>> ExecWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    bool quoted = false;
    bool hadFieldCode = false;
    // Quotes may open and close within a word, so `a" "b` is the single word `a b`.
    for (; i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t')); ++i) {
      const char c = line[i];
      if (c == '"') {
        quoted = !quoted;
      } else if (quoted && c == '\\' && i + 1 < line.size() &&
                 std::string_view("\"`$\\").find(line[i + 1]) != std::string_view::npos) {
        word += line[++i];
      } else if (c == '%' && i + 1 < line.size() && (line[i + 1] == '%' || IsFieldCode(line[i + 1]))) {
        if (line[++i] == '%') {
          word += '%';
        } else {
          hadFieldCode = true;
        }
      } else {
        word += c;
      }
    }
    if (quoted) return std::nullopt;
    // Tells a dropped field code from an explicit empty argument: `%f` alone gives no word, `""`
    // gives an empty one, and `--file=%f` leaves `--file=`.
    if (hadFieldCode && word.empty()) continue;
    words.push_back(std::move(word));
  }
  return words;
}

bool IsEnv(std::string_view word) { return word == "env" || word.ends_with("/env"); }

// At least one character must stand before the '=', so "=x" is no assignment.
bool IsAssignment(std::string_view word) {
  const size_t equals = word.find('=');
  return equals != std::string_view::npos && equals > 0;
}

}  // namespace

std::optional<DesktopEntryCommand> ReadDesktopEntry(std::string_view content) {
  const EntryKeys keys = ReadKeys(content);
  // A missing Hidden does not compare equal to "true", and a missing Type is accepted; a Type that
  // is present has to be Application.
  if (!keys.exec || keys.hidden == "true" || (keys.type && *keys.type != "Application")) return std::nullopt;
  const std::optional<std::vector<std::string>> words = ExecWords(Unescaped(*keys.exec));
  if (!words) return std::nullopt;
  size_t first = 0;
  // For `env LANG=C /usr/bin/app %f` the program is /usr/bin/app, not env.
  if (first < words->size() && IsEnv((*words)[first])) {
    ++first;
    while (first < words->size() && IsAssignment((*words)[first])) ++first;
  }
  // Refuses a line with no word left, an empty program name, and a leading '-', which after env
  // would be an option such as `-i` and not the program.
  if (first == words->size() || (*words)[first].empty() || (*words)[first][0] == '-') return std::nullopt;
  // TryExec holds a single program, so it is unescaped but not split into words.
  return DesktopEntryCommand{(*words)[first], keys.tryExec ? Unescaped(*keys.tryExec) : std::string()};
}

}  // namespace win::system
