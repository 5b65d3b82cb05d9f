/*
 * Turns a photo's reference path into a file below a collection root, in two steps.
 * DiscRelativePath works on text alone: it refuses paths that could leave the root, shortens
 * folder names and puts "/" between the parts. FindBelowRoot then walks the result through the
 * file system part by part, accepting names that differ in case.
 */
#include "PhotoReference.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace pictures {

namespace {

struct RFolderRewrite {
  const char* begins;
  const char* replaced;
};

// The disc keeps these folders under short names (the same length, padded with blanks).
constexpr RFolderRewrite kRewrites[] = {
    {"\\Photos\\Craft&Hob", "\\Photos\\Craft&Ho "},
    {"\\Photos\\People\\FamPeople", "\\Photos\\People\\FamPeopl "},
    {"\\Photos\\People\\Fictitious", "\\Photos\\People\\Fiction   "},
};

bool BeginsWithoutCase(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           // The casts matter: tolower is undefined for negative values, which a plain char above
           // 127 can be.
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

bool EqualWithoutCase(const std::string& a, const std::string& b) { return a.size() == b.size() && BeginsWithoutCase(a, b); }

// Empty parts are dropped, so leading, doubled and trailing separators vanish.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : path) {
    if (c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

}  // namespace

std::optional<std::string> DiscRelativePath(const std::string& referencePath) {
  std::string path = referencePath;
  // One leading backslash is allowed and means the collection root; two would name a network
  // share.
  if (path.empty() || path.find(':') != std::string::npos || path[0] == '/' || path.rfind("\\\\", 0) == 0)
    return std::nullopt;
  if (path.find('\0') != std::string::npos) return std::nullopt;
  const size_t slash = path.find_last_of("\\/");
  std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  for (const RFolderRewrite& rewrite : kRewrites) {
    if (BeginsWithoutCase(folder, rewrite.begins)) {
      const std::string replaced = rewrite.replaced;
      // Overwrites as many characters as it puts in. "\Photos\People\Fictitious\name.jpg" has its
      // folder end in "Fiction" and three blanks, which the erase below removes, giving
      // "Photos/People/Fiction/name.jpg". Blanks in the file name stay.
      folder.replace(0, replaced.size(), replaced);
      break;
    }
  }
  folder.erase(std::remove(folder.begin(), folder.end(), ' '), folder.end());
  std::string joined = folder + file;
  std::replace(joined.begin(), joined.end(), '\\', '/');
  const std::vector<std::string> parts = Split(joined);
  if (parts.empty() || file.empty()) return std::nullopt;
  // Tested after the blanks are gone, because a folder written ". ." has become ".." by now.
  for (const std::string& part : parts)
    if (part == "..") return std::nullopt;
  std::string relative;
  for (const std::string& part : parts) relative += (relative.empty() ? "" : "/") + part;
  return relative;
}

std::optional<std::string> FindBelowRoot(const std::string& root, const std::string& relative) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path at(root);
  const std::vector<std::string> parts = Split(relative);
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    fs::path exact = at / parts[i];
    // The exact name is tried first, which spares listing the folder. The last part must be a
    // regular file and the earlier ones folders.
    if (last ? fs::is_regular_file(exact, error) : fs::is_directory(exact, error)) {
      at = exact;
      continue;
    }
    std::optional<fs::path> found;
    // The error code forms do not throw: a folder that cannot be listed ends the loop and counts
    // as not found.
    for (fs::directory_iterator entry(at, error), end; !error && entry != end; entry.increment(error)) {
      if (!EqualWithoutCase(entry->path().filename().string(), parts[i])) continue;
      if (last ? entry->is_regular_file(error) : entry->is_directory(error)) {
        found = entry->path();
        break;
      }
    }
    if (!found) return std::nullopt;
    at = *found;
  }
  return at.string();
}

}  // namespace pictures
