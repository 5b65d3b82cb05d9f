/*
 * Finds the title and theme for a document by the bare name of its file. Get loads the map files
 * of a folder once per process, Load hands each file's text to LoadFile, and GetFileKey gives the
 * stored names and a caller's path the same form, so that Find can compare them exactly. Entries
 * keep the order of the files, and the earliest match wins.
 */
#include "RReadyMadeNameMap.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <string>

namespace {

std::string SkipLeadingSpaces(const std::string& field) {
  const size_t first = field.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : field.substr(first);
}

}  // namespace

RMBCString GetFileKey(const RMBCString& path) {
  const std::string& text = path.GetStdString();
  // Map files may name the documents with either separator.
  const size_t slash = text.find_last_of("/\\");
  std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
  // Only the last dot counts, and only once the folder is cut off: "a.b/card.v2.x" gives
  // "card.v2".
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return RMBCString(std::move(name));
}

void RReadyMadeNameMap::LoadFile(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 2;
    // The first field must end with a tab, else the rest of the file is not a map.
    if (line.find('\t') == std::string::npos) return;
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
      const size_t tab = line.find('\t', from);
      fields.push_back(SkipLeadingSpaces(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from)));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    // A short line is padded with empty fields, so that reading fields 1 to 3 stays in range;
    // fields past the sixth are dropped.
    fields.resize(6);
    fEntries.push_back({GetFileKey(RMBCString(fields[2])), RMBCString(fields[1]), RMBCString(fields[3])});
  }
}

void RReadyMadeNameMap::Load(const RMBCString& folder) {
  for (int n = 0;; ++n) {
    std::ifstream file(folder.GetStdString() + "/fmap" + std::to_string(n) + ".txt", std::ios::binary);
    if (!file) return;
    LoadFile(std::string(std::istreambuf_iterator<char>(file), {}));
  }
}

const RNameMapEntry* RReadyMadeNameMap::Find(const RMBCString& key) const {
  for (const RNameMapEntry& entry : fEntries)
    if (entry.fKey.GetStdString() == key.GetStdString()) return &entry;
  return nullptr;
}

// Later calls ignore `folder`; threads that arrive during the first load wait for it to end.
const RReadyMadeNameMap& RReadyMadeNameMap::Get(const RMBCString& folder) {
  static RReadyMadeNameMap map;
  static std::once_flag loaded;
  std::call_once(loaded, [&folder] { map.Load(folder); });
  return map;
}
