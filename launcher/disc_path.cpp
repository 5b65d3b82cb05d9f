/*
 * Splits a path from the INI file into a mount point and a path below it. parseDiscPath unifies
 * the separators, takes off the drive part, and lets normalisedBelowRoot tidy or refuse the rest.
 */
#include "disc_path.h"

namespace ostrel {
namespace {

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// `path` (absolute, '/' separators) lies at or below the mount point `root`.
bool isBelow(const std::string& path, const std::string& root) {
  // A plain prefix test, which is right only because roots end in '/': "/media/cd/" does not match
  // "/media/cdrom/CHECK".
  return path.compare(0, root.size(), root) == 0;
}

// The parts of a relative path joined by '/', without empty and "." parts; nullopt
// when a part is "..".
std::optional<std::string> normalisedBelowRoot(std::string_view rest) {
  std::string joined;
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") return std::nullopt;
    if (!joined.empty()) joined += '/';
    joined += part;
  }
  return joined;
}

}  // namespace

std::optional<DiscPath> parseDiscPath(std::string_view value, const std::vector<Drive>& drives) {
  std::string path(value);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  DiscPath result;
  std::string_view rest;
  if (path.size() >= 2 && isDriveLetter(path[0]) && path[1] == ':') {
    // The view points into the local `path`, which must outlive it; the result gets its own
    // string.
    rest = std::string_view(path).substr(2);
  } else if (!path.empty() && path[0] == '/') {
    result.root = "/";
    for (const Drive& drive : drives) {
      // Only a longer match replaces the root, so the order of `drives` does not matter.
      if (drive.root.size() > result.root.size() && isBelow(path, drive.root)) result.root = drive.root;
    }
    rest = std::string_view(path).substr(result.root.size());
  } else {
    return std::nullopt;
  }
  std::optional<std::string> onDisc = normalisedBelowRoot(rest);
  if (!onDisc || onDisc->empty()) return std::nullopt;
  result.onDisc = *onDisc;
  return result;
}

}  // namespace ostrel
