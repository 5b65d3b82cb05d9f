/*
 * Picks the record that a display call puts on screen. For a start screen it prunes the store,
 * runs the remaining ids through one ordered set of rules, and takes the first qualifying splash
 * missing from the recently seen list, or else the one nearest that list's front. For an exit
 * screen it rereads the splash last seen. Both paths work on the program the store was opened for
 * and end in its default record when the program is inactive or no stored splash can be read.
 */
#include "splash_choice.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cDSSStore.h"
#include "win/system/time.h"

namespace dss {
namespace {

bool contains(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

// The rules of a stored splash in their order; false passes the splash over.
bool qualifies(cDSSStore& store, DSSRecord& record, uint32_t today, const std::string& partialDownload) {
  const std::string& program = store.programId();
  if (record.neverDisplay != 0) return false;
  const auto entry = std::find(record.showList.begin(), record.showList.end(), program);
  if (entry == record.showList.end()) return false;
  if (record.startDate > today || record.stopDate < today) return false;
  // This checks every listed program, not just the current one, and a match is written to the
  // store. It comes after the date rule, so a splash outside its dates is not marked.
  for (const std::string& other : store.programList()) {
    if (contains(record.skipList, other)) {
      store.markNeverDisplay(record);
      return false;
    }
  }
  std::vector<uint32_t> counts;
  if (!store.readNumViews(record, counts)) return false;
  // Counts run parallel to the show list: for "Altro,Prog" and program Prog the index is 1, so
  // counts {4, 1} give 1 view against the maximum.
  if (!(counts[static_cast<size_t>(entry - record.showList.begin())] < record.maxViews)) return false;
  if (record.version > store.version()) return false;
  if (record.id == partialDownload || record.nextPiece < record.numPieces) return false;
  return true;
}

}  // namespace

uint32_t today_as_number() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return static_cast<uint32_t>(now.wYear) * 10000u + now.wMonth * 100u + now.wDay;
}

bool choose_start_screen(cDSSStore& store, uint32_t today, DSSRecord& screen) {
  const std::vector<std::string> ids = store.pruneSplashes();
  if (store.isActive() != 0 && !ids.empty()) {
    const std::string partialDownload = store.readPartialDownload();
    const std::vector<std::string> seen = store.recentlySeen();
    const std::string* best = nullptr;
    // One past the "not seen" position, so any qualifying splash beats it.
    size_t bestPosition = seen.size() + 1;
    for (const std::string& id : ids) {
      DSSRecord record;
      if (!store.readSplash(id, record) || !qualifies(store, record, today, partialDownload)) continue;
      const auto position = static_cast<size_t>(std::find(seen.begin(), seen.end(), record.id) - seen.begin());
      if (position == seen.size()) {
        best = &id;
        break;
      }
      // Among splashes already shown, the one shown longest ago.
      if (position < bestPosition) {
        best = &id;
        bestPosition = position;
      }
    }
    if (best && store.readSplash(*best, screen)) return true;
  }
  return store.readDefaultSplash(store.programId(), screen);
}

bool choose_exit_screen(cDSSStore& store, DSSRecord& screen) {
  std::string lastSeen;
  if (store.isActive() != 0 && store.readLastSeen(lastSeen) && store.readSplash(lastSeen, screen)) return true;
  return store.readDefaultSplash(store.programId(), screen);
}

}  // namespace dss
