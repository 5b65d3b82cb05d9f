/*
 * Reads and updates splash records and per-program state in the registry under one machine-wide
 * root. open has to come first: it opens or creates the two base keys, caches the id lists and
 * fixes the program whose values are used. The other methods open subkeys below those handles and
 * close them before returning. A record filled by readSplash is what recordView later uses to
 * write the view back.
 */
#include "cDSSStore.h"

#include <algorithm>
#include <ctime>

#include "registry_values.h"
#include "win/system/files.h"
#include "win/system/registry.h"

namespace {

using namespace dss;

constexpr const char* kRootPath = "Software\\Trindle Software\\DSS";
constexpr size_t kStorageLocationLength = 259;
constexpr size_t kHotspotNameLength = 39;
// 32 points of two 16-bit coordinates take 128 bytes; the 16-bit count after them makes 130.
constexpr size_t kRegionBytes = 130;
constexpr uint32_t kDefaultDuration = 3000;

// Null becomes an empty id, and a text of 17 characters keeps its first 15.
std::string cut_id(const char* text) {
  std::string id = text ? text : "";
  if (id.size() > id_length) id.resize(id_length);
  return id;
}

// An id names one key under SSIDs or AppList: an empty one would address the parent
// itself and one with a backslash a key further down.
bool is_key_name(const std::string& id) { return !id.empty() && id.find('\\') == std::string::npos; }

// Opens the key if it already exists; null on failure.
HKEY create_key(HKEY parent, const char* path) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS) {
    return nullptr;
  }
  return key;
}

// Data shorter than 130 bytes is padded with zeros, longer data is cut. Point 3 has x at byte 12
// and y at byte 14, low byte first: 0x2C 0x01 gives 300.
DSSRegion parse_region(const std::vector<uint8_t>& bytes) {
  uint8_t raw[kRegionBytes] = {};
  std::copy_n(bytes.begin(), std::min(bytes.size(), kRegionBytes), raw);
  auto word = [&](size_t offset) { return static_cast<int16_t>(raw[offset] | (raw[offset + 1] << 8)); };
  DSSRegion region;
  for (int i = 0; i < region_slots; ++i) {
    region.x[i] = word(static_cast<size_t>(4 * i));
    region.y[i] = word(static_cast<size_t>(4 * i + 2));
  }
  // The clamp keeps later loops over the points inside the 32 slots; a negative count becomes 0.
  region.count = std::clamp<int16_t>(word(128), 0, region_slots);
  return region;
}

// The image name and the hot spots of an "ImageInfo" key.
void read_image_info(HKEY imageInfo, DSSRecord& record) {
  record.imagePath = reg::read_text(imageInfo, "ImageName").value_or("");
  std::vector<char> name(kHotspotNameLength + 1);
  for (DWORD index = 0;; ++index) {
    // RegEnumKeyExA replaces the length with the number of characters it wrote, so the full buffer
    // size has to be set again on every turn.
    DWORD length = static_cast<DWORD>(name.size());
    if (RegEnumKeyExA(imageInfo, index, name.data(), &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
      break;
    }
    HKEY hotspotKey = reg::open_key(imageInfo, std::string(name.data(), length));
    if (!hotspotKey) continue;
    DSSHotspotRecord hotspot;
    hotspot.url = reg::read_text(hotspotKey, "URL").value_or("");
    hotspot.region = parse_region(reg::read_bytes(hotspotKey, "Region").value_or(std::vector<uint8_t>{}));
    record.hotspots.push_back(std::move(hotspot));
    reg::close_key(hotspotKey);
  }
}

// A duration of 0 becomes 3000 milliseconds, so the screen does not vanish at once.
uint32_t read_duration(HKEY displayInfo) {
  const uint32_t duration = reg::read_number(displayInfo, "Duration");
  return duration ? duration : kDefaultDuration;
}

}  // namespace

cDSSStore::cDSSStore(const char* programId) : m_programId(cut_id(programId)) {}

cDSSStore::~cDSSStore() { close(); }

void cDSSStore::close() {
  reg::close_key(m_ssids);
  reg::close_key(m_root);
  m_ssids = nullptr;
  m_root = nullptr;
}

// Everything cached for the previous program is cleared first, so a failed open leaves empty
// lists, not stale ones.
void cDSSStore::open(const char* programId) {
  close();
  m_programId = cut_id(programId);
  m_storageLocation.clear();
  m_splashIds.clear();
  m_programIds.clear();
  m_recentlySeen.clear();

  m_root = create_key(HKEY_LOCAL_MACHINE, kRootPath);
  if (m_root) m_ssids = create_key(m_root, "SSIDs");
  // Afterwards either both base keys are open or both handles are null.
  if (!m_root || !m_ssids) {
    close();
    return;
  }
  m_storageLocation = reg::read_text(m_root, "StorageLocation", kStorageLocationLength).value_or("");
  m_splashIds = reg::list_subkeys(m_ssids, id_length);
  HKEY appList = reg::open_key(m_root, "AppList");
  m_programIds = reg::list_subkeys(appList, id_length);
  reg::close_key(appList);
  m_recentlySeen = reg::split_list(reg::read_text(m_root, "RecentlySeen").value_or(""), id_length);
}

// The caller has to close the returned key.
HKEY cDSSStore::openProgramKey() {
  if (!is_key_name(m_programId)) return nullptr;
  return reg::open_key(m_root, "AppList\\" + m_programId);
}

HKEY cDSSStore::openSplashKey(const std::string& id) {
  if (!is_key_name(id)) return nullptr;
  return reg::open_key(m_ssids, id);
}

void cDSSStore::writeLastRun() {
  HKEY program = openProgramKey();
  if (!program) return;
  reg::write_number(program, "LastRun", static_cast<uint32_t>(std::time(nullptr)));
  reg::close_key(program);
}

uint32_t cDSSStore::isActive() {
  HKEY program = openProgramKey();
  const uint32_t active = reg::read_number(program, "Active");
  reg::close_key(program);
  return active;
}

void cDSSStore::toggleActive() {
  HKEY program = openProgramKey();
  if (!program) return;
  // Any value other than 0 counts as active: 0 becomes 1, while 1 or 5 becomes 0.
  reg::write_number(program, "Active", reg::read_number(program, "Active") == 0 ? 1 : 0);
  reg::close_key(program);
}

std::string cDSSStore::readPartialDownload() {
  return reg::read_text(m_root, "PartialDownload", id_length).value_or("");
}

// True only if DisplayInfo, ImageInfo and ImagePieces could all be opened; on false the record may
// be partly filled. The id comes from the ID value, not from the key name used to find it.
bool cDSSStore::readSplash(const std::string& keyName, DSSRecord& record) {
  record = DSSRecord{};
  HKEY splash = openSplashKey(keyName);
  if (!splash) return false;

  record.id = reg::read_text(splash, "ID", id_length).value_or("");
  record.version = reg::read_low16(splash, "Version");
  record.showList = reg::split_list(reg::read_text(splash, "ShowAppList").value_or(""), id_length);
  record.skipList = reg::split_list(reg::read_text(splash, "SkipAppList").value_or(""), id_length);
  record.notRetrievingImage = reg::read_low16(splash, "NotRetrievingImage");
  record.neverDisplay = reg::read_low16(splash, "NeverDisplay");

  bool complete = false;
  if (HKEY displayInfo = reg::open_key(splash, "DisplayInfo")) {
    record.startDate = reg::read_number(displayInfo, "StartDate");
    record.stopDate = reg::read_number(displayInfo, "StopDate");
    record.maxViews = reg::read_number(displayInfo, "MaxViews");
    record.duration = read_duration(displayInfo);
    reg::close_key(displayInfo);
    if (HKEY imageInfo = reg::open_key(splash, "ImageInfo")) {
      read_image_info(imageInfo, record);
      reg::close_key(imageInfo);
      if (HKEY pieces = reg::open_key(splash, "ImagePieces")) {
        record.numPieces = reg::read_low16(pieces, "NumPieces");
        record.nextPiece = reg::read_low16(pieces, "NextPiece");
        reg::close_key(pieces);
        complete = true;
      }
    }
  }
  reg::close_key(splash);
  return complete;
}

// A default splash needs only ImageInfo; without DisplayInfo it lasts 3000 milliseconds. Dates,
// view limit, program lists and piece numbers keep their initial values, and isDefault makes
// recordView ignore it.
bool cDSSStore::readDefaultSplash(const std::string& programId, DSSRecord& record) {
  record = DSSRecord{};
  record.isDefault = true;
  const std::string id = cut_id(programId.c_str());
  if (!is_key_name(id)) return false;
  HKEY defaultKey = reg::open_key(m_root, "AppList\\" + id + "\\Default");
  if (!defaultKey) return false;
  record.id = reg::read_text(defaultKey, "ID", id_length).value_or("");
  record.version = reg::read_low16(defaultKey, "Version");
  record.duration = kDefaultDuration;
  if (HKEY displayInfo = reg::open_key(defaultKey, "DisplayInfo")) {
    record.duration = read_duration(displayInfo);
    reg::close_key(displayInfo);
  }
  bool complete = false;
  if (HKEY imageInfo = reg::open_key(defaultKey, "ImageInfo")) {
    read_image_info(imageInfo, record);
    reg::close_key(imageInfo);
    complete = true;
  }
  reg::close_key(defaultKey);
  return complete;
}

// On false, id keeps its previous value.
bool cDSSStore::readLastSeen(std::string& id) {
  HKEY program = openProgramKey();
  const auto text = reg::read_text(program, "LastSeen", id_length);
  reg::close_key(program);
  if (!text || text->empty()) return false;
  id = *text;
  return true;
}

// NumViews holds one 32-bit count, low byte first, for each showList entry in the same order. With
// three programs, the bytes 02 00 00 00 00 01 00 00 give 2, 256 and 0. A missing value, or one
// longer than the list allows, returns false with the counts all zero.
bool cDSSStore::readNumViews(const DSSRecord& record, std::vector<uint32_t>& counts) {
  counts.assign(record.showList.size(), 0);
  HKEY splash = openSplashKey(record.id);
  const auto bytes = reg::read_bytes(splash, "NumViews");
  reg::close_key(splash);
  if (!bytes || bytes->size() > 4 * counts.size()) return false;
  for (size_t i = 0; i < bytes->size(); ++i) counts[i / 4] |= static_cast<uint32_t>((*bytes)[i]) << (8 * (i % 4));
  return true;
}

// Removes splashes whose notRetrievingImage is 0 and whose image file cannot be found; a record
// that cannot be read completely is kept. The ids are collected first because deleteSplash erases
// from the list this loop walks.
std::vector<std::string> cDSSStore::pruneSplashes() {
  std::vector<std::string> doomed;
  for (const std::string& id : m_splashIds) {
    DSSRecord record;
    if (!readSplash(id, record)) continue;
    if (record.notRetrievingImage == 0 && GetFileAttributesA(record.imagePath.c_str()) == INVALID_FILE_ATTRIBUTES) {
      doomed.push_back(id);
    }
  }
  for (const std::string& id : doomed) deleteSplash(id);
  return m_splashIds;
}

void cDSSStore::deleteSplash(const std::string& id) {
  // readPartialDownload gives an empty text when there is no value, so an empty id would match it
  // below.
  if (id.empty()) return;
  std::erase(m_splashIds, id);

  // The list is read afresh from the registry and written back only if the id was in it; the
  // cached copy takes over the result either way.
  std::vector<std::string> seen = reg::split_list(reg::read_text(m_root, "RecentlySeen").value_or(""), id_length);
  if (std::erase(seen, id) > 0) writeRecentlySeen(seen);
  m_recentlySeen = seen;

  if (readPartialDownload() == id) RegDeleteValueA(m_root, "PartialDownload");
  if (is_key_name(id) && m_ssids) RegDeleteTreeA(m_ssids, id.c_str());
}

void cDSSStore::markNeverDisplay(DSSRecord& record) {
  if (HKEY splash = openSplashKey(record.id)) {
    reg::write_number(splash, "NeverDisplay", 1);
    reg::close_key(splash);
  }
  // The record is marked even if the key could not be opened, so the caller still sees the flag.
  record.neverDisplay = 1;
}

void cDSSStore::writeRecentlySeen(const std::vector<std::string>& ids) {
  reg::write_text(m_root, "RecentlySeen", reg::join_list(ids));
}

void cDSSStore::recordView(const DSSRecord& record) {
  if (record.isDefault) return;

  // Moves the id to the end, so the newest comes last without duplicates: A, B, C becomes B, C, A
  // when A is shown.
  std::erase(m_recentlySeen, record.id);
  m_recentlySeen.push_back(record.id);
  writeRecentlySeen(m_recentlySeen);

  if (HKEY program = openProgramKey()) {
    reg::write_text(program, "LastSeen", record.id);
    reg::close_key(program);
  }

  HKEY splash = openSplashKey(record.id);
  if (!splash) return;
  if (HKEY displayInfo = reg::open_key(splash, "DisplayInfo")) {
    // The limit is stored just as the record holds it; nothing is counted down here.
    reg::write_number(displayInfo, "MaxViews", record.maxViews);
    reg::close_key(displayInfo);
  }

  std::vector<uint32_t> counts;
  // The program's position in showList selects its count. A program not in the list, or counts
  // that could not be read, leave NumViews as it was.
  const auto entry = std::find(record.showList.begin(), record.showList.end(), m_programId);
  if (entry != record.showList.end() && readNumViews(record, counts)) {
    ++counts[static_cast<size_t>(entry - record.showList.begin())];
    std::vector<uint8_t> bytes;
    // Reverses the decoding in readNumViews and writes four bytes for every entry: with three
    // programs, a stored value of 8 bytes grows to 12.
    for (uint32_t count : counts) {
      for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(count >> shift));
    }
    reg::write_binary(splash, "NumViews", bytes);
  }
  reg::close_key(splash);
}
