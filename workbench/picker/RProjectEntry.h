// The project groups the first picker page offers, in the order of its buttons.
#pragma once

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

const RProjectEntry& GetProjectEntry(int position);
// The entry of group `id`, null for an unknown id.
const RProjectEntry* FindProjectEntry(int id);
