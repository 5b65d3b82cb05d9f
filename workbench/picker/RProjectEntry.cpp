/*
 * Keeps the fixed table of project groups and derives from it the ordered list behind the first
 * page's buttons. A configuration text picks, orders and enables entries by name; when the
 * resource cannot be loaded the whole table serves in its own order. The list holds pointers into
 * the table, so both share one set of entries, and it is built once, on first use.
 */
#include "RProjectEntry.h"

#include <strings.h>

#include <algorithm>
#include <string>

#include "mfc/ModuleState.h"
#include "win/resource.h"

namespace {

// The names are matched against the configuration text, so a changed spelling here drops that
// group from the list. Ids run from 1 to 15 and go on with 17 and 18, so an id cannot serve as an
// index. The first three numbers after the id are the up, down and focus bitmaps.
RProjectEntry gEntries[kProjectEntryCount] = {
    {"Greeting Card", 1, 25092, 25090, 25091, 27735, 25303, 1},
    {"Sign", 2, 25095, 25093, 25094, 27736, 25308, 1},
    {"Birthday Kit", 3, 25131, 25129, 25130, 27737, 25074, 1},
    {"Banner", 4, 25098, 25096, 25097, 27738, 25075, 1},
    {"Photo Fun", 5, 25122, 25120, 25121, 27894, 25306, 1},
    {"Stationary", 6, 25128, 25126, 25127, 27739, 25309, 1},
    {"Trading Card", 7, 25134, 25132, 25133, 27740, 25310, 1},
    {"Envelope", 8, 25101, 25099, 25100, 27741, 25302, 1},
    {"Calendar", 9, 25104, 25102, 25103, 27743, 25078, 1},
    {"Post Card", 10, 25107, 25105, 25106, 27745, 25305, 1},
    {"Craft", 11, 25119, 25117, 25118, 27742, 25077, 1},
    {"Online Greeting", 12, 25110, 25108, 25109, 27747, 25304, 1},
    {"Certificate", 13, 25113, 25111, 25112, 27744, 25079, 1},
    {"Sticker", 14, 25125, 25123, 25124, 27746, 25307, 1},
    {"Blank Page", 15, 25116, 25114, 25115, 27893, 25076, 1},
    {"File Open", 17, 25082, 25080, 25081, 27749, 0, 1},
    {"Exit/Cancel", 18, 25085, 25083, 25084, 27748, 0, 1},
};

std::vector<RProjectEntry*> gGroupList;
bool gGroupListLoaded = false;

// A decimal integer: an optional sign, then digits up to the first other byte.
int ReadNumber(const char* text, size_t size, size_t& at) {
  bool negative = false;
  if (at < size && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  long value = 0;
  while (at < size && text[at] >= '0' && text[at] <= '9') {
    value = std::min(value * 10 + (text[at++] - '0'), 1000000L);
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace

// Searches the whole table, so it also finds groups that the configuration leaves out.
const RProjectEntry* FindProjectEntry(int id) {
  for (const RProjectEntry& entry : gEntries)
    if (entry.fId == id) return &entry;
  return nullptr;
}

// Parses up to the first zero byte or `size`. The line "Banner", tab, "1" yields {4, 1}; without
// the number it yields {4, 0}, a listed but disabled group.
std::vector<ProjectGroupLine> ParseProjectConfig(const char* text, size_t size) {
  std::vector<ProjectGroupLine> lines;
  size_t at = 0;
  while (at < size && text[at] != '\0') {
    const size_t start = at;
    // A backslash as the first or second character of a line makes it a comment.
    const bool skipped = text[at] == '\\' || (text[at] != '\n' && at + 1 < size && text[at + 1] == '\\');
    if (!skipped) {
      std::string name;
      while (at < size && text[at] != '\t' && text[at] != '\n') name += text[at++];
      // A line ended by CR LF without a number still names its group.
      while (!name.empty() && name.back() == '\r') name.pop_back();
      while (at < size && static_cast<unsigned char>(text[at]) <= 32 && text[at] != '\n') ++at;
      // The blanks before it stop at a line feed, so a number is never taken from the next line.
      const int enabled = ReadNumber(text, size, at);
      for (int i = 0; i < kProjectEntryCount; ++i) {
        if (strcasecmp(name.c_str(), gEntries[i].fName) != 0) continue;
        const int id = gEntries[i].fId;
        const bool listed = std::any_of(lines.begin(), lines.end(), [id](const ProjectGroupLine& l) { return l.groupId == id; });
        if (!listed) lines.push_back({id, enabled});
        break;
      }
    }
    // Goes back to the line's start, so that skipped, unknown and parsed lines all find their end
    // in the same way.
    at = start;
    while (at < size && text[at] != '\n') ++at;
    ++at;
  }
  return lines;
}

void LoadProjectGroupList() {
  if (gGroupListLoaded) return;
  // Set before the load, so the resource module current at the first call decides the list for
  // good.
  gGroupListLoaded = true;
  HMODULE module = AfxGetResourceHandle();
  HRSRC found = module ? ::FindResourceA(module, "PROJECT_CONFIG", "CONFIG_DATA") : nullptr;
  HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
  const char* text = loaded ? static_cast<const char*>(::LockResource(loaded)) : nullptr;
  if (text) {
    for (const ProjectGroupLine& line : ParseProjectConfig(text, ::SizeofResource(module, found))) {
      for (RProjectEntry& entry : gEntries) {
        if (entry.fId != line.groupId) continue;
        entry.fEnabled = line.enabled;
        gGroupList.push_back(&entry);
      }
    }
    // A resource that loads but names no known group leaves the list empty; the full table is not
    // used then.
    return;
  }
  for (RProjectEntry& entry : gEntries) gGroupList.push_back(&entry);
}

int GetProjectGroupCount() {
  LoadProjectGroupList();
  return static_cast<int>(gGroupList.size());
}

// The caller must keep `position` inside the count.
const RProjectEntry& GetProjectGroup(int position) {
  LoadProjectGroupList();
  return *gGroupList[position];
}
