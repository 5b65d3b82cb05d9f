// The splash store: the registry tree under HKEY_LOCAL_MACHINE
// "Software\Trindle Software\DSS" that this module shares with the downloader which
// fetches and registers the splash screens. Every registry failure is silent: a
// missing key or value reads as empty or 0 and a failed write is ignored.
//
// Tree (numbers are REG_DWORD, read as the first 32 bits of the value; "low 16"
// numbers keep their low 16 bits; texts are REG_SZ):
//   DSS                 "StorageLocation" text, "PartialDownload" id being fetched,
//                       "RecentlySeen" ids joined by "," (least recently shown first)
//   DSS\SSIDs\<id>      "ID", "Version" (low 16), "ShowAppList", "SkipAppList"
//                       (ids joined by ","), "NotRetrievingImage" (low 16),
//                       "NeverDisplay" (low 16), "NumViews" (binary: one
//                       little-endian 32-bit count per ShowAppList entry)
//     DisplayInfo       "StartDate", "StopDate" (yyyymmdd), "MaxViews", "Duration" (ms)
//     ImageInfo         "ImageName" (JPEG path); one subkey per hot spot with "URL"
//                       and "Region" (below)
//     ImagePieces       "NumPieces", "NextPiece" (low 16)
//   DSS\AppList\<program>  "Active", "LastRun" (seconds since 1970), "LastSeen" id;
//     Default           "ID", "Version", DisplayInfo ("Duration"), ImageInfo
//
// "Region" (binary, little-endian): 32 slots of x, y as signed 16-bit numbers (bytes
// 0..127), then a signed 16-bit vertex count (bytes 128..129), clamped to 0..32.
// Missing bytes read as 0; bytes beyond 130 are ignored.
//
// Subkeys of SSIDs and AppList are listed in enumeration order; a name of 16
// characters or more ends the listing there.
#pragma once

#include <string>
#include <vector>

#include "DSSRecord.h"
#include "win/base.h"

class cDSSStore {
 public:
  static constexpr uint16_t kVersion = 256;

  explicit cDSSStore(const char* programId = "");
  ~cDSSStore();
  cDSSStore(const cDSSStore&) = delete;
  cDSSStore& operator=(const cDSSStore&) = delete;

  // Keeps the id (cut to 15 characters), creates or opens the root and "SSIDs", and
  // reads the listings anew. Without the root or "SSIDs" no splash is listed.
  void open(const char* programId);
  void writeLastRun();
  uint32_t isActive();
  void toggleActive();
  std::string readPartialDownload();

  bool readSplash(const std::string& keyName, DSSRecord& record);
  bool readDefaultSplash(const std::string& programId, DSSRecord& record);
  bool readLastSeen(std::string& id);
  // The view counts of the record's show list; false when "NumViews" is missing or
  // holds more than four bytes per show-list entry. Counts it lacks read as 0.
  bool readNumViews(const DSSRecord& record, std::vector<uint32_t>& counts);

  // Deletes the splashes whose image file is gone (unless "NotRetrievingImage") and
  // returns the ids that remain.
  std::vector<std::string> pruneSplashes();
  void deleteSplash(const std::string& id);
  void markNeverDisplay(DSSRecord& record);
  void recordView(const DSSRecord& record);

  const std::string& programId() const { return m_programId; }
  const std::vector<std::string>& splashIds() const { return m_splashIds; }
  const std::vector<std::string>& recentlySeen() const { return m_recentlySeen; }
  const std::vector<std::string>& programList() const { return m_programIds; }
  const std::string& storageLocation() const { return m_storageLocation; }
  uint16_t version() const { return kVersion; }

 private:
  void close();
  // The program's key under AppList, or null when it does not exist.
  HKEY openProgramKey();
  // The splash's key under SSIDs by its id, or null.
  HKEY openSplashKey(const std::string& id);
  void writeRecentlySeen(const std::vector<std::string>& ids);

  std::string m_programId;
  HKEY m_root = nullptr;
  HKEY m_ssids = nullptr;
  std::string m_storageLocation;
  std::vector<std::string> m_splashIds;
  std::vector<std::string> m_programIds;
  std::vector<std::string> m_recentlySeen;
};
