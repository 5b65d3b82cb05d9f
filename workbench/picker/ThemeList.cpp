/*
 * Turns text lines of the form name|picture|value into one flat list of entries, with marks that
 * cut it into sections. LoadThemeList fetches the bytes and passes them to ParseThemeList, which
 * splits them into trimmed lines, opens a section at a line starting with PROJECT and gives the
 * other lines to EntryOf.
 */
#include "ThemeList.h"

#include <cstdlib>
#include <string>

#include "FrameworkErrors.h"
#include "RResourceManager.h"

namespace picker {

namespace {

std::string TrimmedRight(std::string line) {
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.pop_back();
  return line;
}

ThemeEntry EntryOf(const std::string& line) {
  ThemeEntry entry;
  const size_t first = line.find('|');
  entry.name = line.substr(0, first).c_str();
  if (first == std::string::npos) return entry;
  const size_t second = line.find('|', first + 1);
  // "Sea|12|3" gives picture 12 and value 3; "Sea|12" leaves the value at 0. Text that is not a
  // number reads as 0.
  entry.picture = std::atoi(line.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1).c_str());
  if (second != std::string::npos) entry.value = static_cast<int16_t>(std::atoi(line.c_str() + second + 1));
  return entry;
}

}  // namespace

int ThemeList::SectionStart(int s) const { return s >= 0 && s < SectionCount() ? marks[s] : 0; }

// The end mark makes marks[s + 1] valid for the last section too.
int ThemeList::SectionSize(int s) const { return s >= 0 && s < SectionCount() ? marks[s + 1] - marks[s] : 0; }

ThemeList ParseThemeList(const char* text, size_t size, int maxSections) {
  ThemeList list;
  std::vector<std::string> lines;
  size_t at = 0;
  bool ended = false;
  while (!ended) {
    std::string line;
    while (at < size && text[at] != '\n' && text[at] != '\0') line += text[at++];
    ended = at >= size || text[at] == '\0';
    ++at;
    lines.push_back(TrimmedRight(line));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  for (const std::string& line : lines) {
    if (line.compare(0, 7, "PROJECT") == 0) {
      if (static_cast<int>(list.marks.size()) >= maxSections) break;
      list.marks.push_back(static_cast<int>(list.entries.size()));
      continue;
    }
    list.entries.push_back(EntryOf(line));
  }
  // Two sections of 3 and 2 entries give the marks 0, 3, 5. Without a header there are entries but
  // no sections.
  if (!list.marks.empty()) list.marks.push_back(static_cast<int>(list.entries.size()));
  return list;
}

ThemeList LoadThemeList(uint32_t id, int maxSections) {
  const RResourceManager& resources = RResourceManager::GetResourceManager();
  const void* data = resources.GetResource("PATH", id);
  if (!data) throw YException(kErrResourceNotFound);
  ThemeList list = ParseThemeList(static_cast<const char*>(data), resources.GetResourceSize("PATH", id), maxSections);
  resources.FreeResource(data);
  return list;
}

}  // namespace picker
