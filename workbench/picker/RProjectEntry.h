// The project groups the first picker page offers, and the list of them in the order of
// its buttons: the program's configuration resource, or the whole table.
#pragma once

#include <cstddef>
#include <vector>

struct RProjectEntry {
  const char* fName;
  int fId;
  int fUpBitmap;
  int fDownBitmap;
  int fFocusBitmap;
  int fCaptionString;
  int fConstructionBitmap;
  int fEnabled;
};

constexpr int kProjectEntryCount = 17;
constexpr int kOpenFileGroup = 17;
constexpr int kExitGroup = 18;

// The entry of group `id`, null for an unknown id.
const RProjectEntry* FindProjectEntry(int id);

// The list is filled once per process, the first time it is asked for, from the
// resource "PROJECT_CONFIG" of type "CONFIG_DATA" of the current resource module.
int GetProjectGroupCount();
// The entry at list position `position` (0 to the count less 1).
const RProjectEntry& GetProjectGroup(int position);
void LoadProjectGroupList();

// A configuration's groups: the group id and the enabled value of each line that names
// a group, in text order; a group named again adds nothing.
struct ProjectGroupLine {
  int groupId;
  int enabled;
};
std::vector<ProjectGroupLine> ParseProjectConfig(const char* text, size_t size);
