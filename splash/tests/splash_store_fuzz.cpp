// libFuzzer entry for the splash store: the input is a list of registry values
// written into the store's tree, which the start and exit screens are then chosen
// from. Any value of any type and length must be read within bounds.
//
// Input: entries of one selector byte (key = bits 0-3, value name = the next byte
// modulo the names, type = bits 4-5: text, number, binary), one length byte, then
// that many bytes of the value. Seeds: stores laid out as the downloader writes them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "DSSRecord.h"
#include "cDSSStore.h"
#include "splash_choice.h"
#include "win/system.h"
#include "zyl_testing/fuzz_seeds.h"
#include "zyl_testing/scoped_user_data.h"

namespace {

const char* const kRoot = "Software\\Trindle Software\\DSS";
const char* const kKeys[] = {
    "",
    "\\SSIDs\\S1",
    "\\SSIDs\\S1\\DisplayInfo",
    "\\SSIDs\\S1\\ImageInfo",
    "\\SSIDs\\S1\\ImageInfo\\H1",
    "\\SSIDs\\S1\\ImagePieces",
    "\\SSIDs\\S2",
    "\\SSIDs\\S2\\DisplayInfo",
    "\\SSIDs\\S2\\ImageInfo",
    "\\SSIDs\\S2\\ImagePieces",
    "\\AppList\\Uno",
    "\\AppList\\Uno\\Default",
    "\\AppList\\Uno\\Default\\DisplayInfo",
    "\\AppList\\Uno\\Default\\ImageInfo",
    "\\AppList\\Uno\\Default\\ImageInfo\\H1",
    "\\AppList\\Due",
};
const char* const kNames[] = {"StorageLocation", "PartialDownload", "RecentlySeen", "ID", "Version", "ShowAppList",
                              "SkipAppList", "NotRetrievingImage", "NeverDisplay", "NumViews", "StartDate",
                              "StopDate", "MaxViews", "Duration", "ImageName", "URL", "Region", "NumPieces",
                              "NextPiece", "Active", "LastRun", "LastSeen"};
constexpr size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];
const DWORD kTypes[] = {REG_SZ, REG_DWORD, REG_BINARY, REG_BINARY};

void Entry(std::vector<uint8_t>& out, size_t key, size_t name, int type, const std::vector<uint8_t>& value) {
  out.push_back(uint8_t(key | type << 4));
  out.push_back(uint8_t(name));
  out.push_back(uint8_t(value.size()));
  out.insert(out.end(), value.begin(), value.end());
}

std::vector<uint8_t> Text(const std::string& text) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}
std::vector<uint8_t> Number(uint32_t v) { return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; }

// A splash S1 for program "Uno" with a hot spot, and Uno's default.
std::vector<uint8_t> Store() {
  std::vector<uint8_t> s;
  Entry(s, 0, 2, 0, Text("S2,S1"));
  Entry(s, 1, 3, 0, Text("S1"));
  Entry(s, 1, 4, 1, Number(256));
  Entry(s, 1, 5, 0, Text("Uno,Due"));
  Entry(s, 1, 7, 1, Number(1));
  Entry(s, 1, 9, 2, {3, 0, 0, 0, 1, 0, 0, 0});
  Entry(s, 2, 10, 1, Number(20000101));
  Entry(s, 2, 11, 1, Number(20991231));
  Entry(s, 2, 12, 1, Number(5));
  Entry(s, 3, 14, 0, Text("/nonexistent/s1.jpg"));
  Entry(s, 4, 15, 0, Text("http://example.it/a"));
  std::vector<uint8_t> region(130, 0);
  region[0] = 1, region[2] = 2, region[4] = 30, region[128] = 3;
  Entry(s, 4, 16, 2, region);
  Entry(s, 5, 17, 1, Number(1));
  Entry(s, 10, 19, 1, Number(1));
  Entry(s, 10, 21, 0, Text("S1"));
  Entry(s, 11, 3, 0, Text("D1"));
  Entry(s, 12, 13, 1, Number(2000));
  Entry(s, 13, 14, 0, Text("/nonexistent/default.jpg"));
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static zyl::testing::ScopedUserData folder;
  if (zyl::testing::FuzzSeedsWanted()) zyl::testing::WriteFuzzSeed("store", Store());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RegDeleteTreeA(HKEY_LOCAL_MACHINE, kRoot);
  for (size_t at = 0; at + 3 <= size;) {
    const size_t key = data[at] & 15, name = data[at + 1] % kNameCount, length = data[at + 2];
    const DWORD type = kTypes[(data[at] >> 4) & 3];
    at += 3;
    if (length > size - at || key >= kKeyCount) break;
    HKEY handle = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, (std::string(kRoot) + kKeys[key]).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &handle, nullptr) == ERROR_SUCCESS) {
      RegSetValueExA(handle, kNames[name], 0, type, data + at, DWORD(length));
      RegCloseKey(handle);
    }
    at += length;
  }
  cDSSStore store;
  store.open("Uno");
  DSSRecord record;
  std::vector<uint32_t> counts;
  if (store.readSplash("S1", record)) store.readNumViews(record, counts);
  dss::choose_start_screen(store, 20240601, record);
  dss::choose_exit_screen(store, record);
  return 0;
}
