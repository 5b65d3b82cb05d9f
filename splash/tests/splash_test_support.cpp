/*
 * Prepares the registry state and image files that the splash tests start from, and reads the
 * results back. The Add functions lay out whole store entries by passing key paths to the Set
 * functions, which create the keys as needed. The Get functions share one query helper that turns
 * a missing key or value into empty bytes. Numbers inside binary values are little-endian on both
 * the writing and the reading side. For images, a generated PPM goes through cjpeg, and a BMP is
 * split into its header fields, palette and pixels.
 */
#include "splash_test_support.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "win/system/registry.h"

namespace splash_test {

// A command the shell cannot find ends with a nonzero status, so a missing tool also gives false.
bool RunCommand(const std::string& command) { return std::system(command.c_str()) == 0; }

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {

// `pixel` is called row by row from the top and returns red, green and blue, each from 0 to 255,
// to match the maximum in the header.
void WritePpmWith(const std::string& path, int width, int height, auto pixel) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto [red, green, blue] = pixel(x, y);
      out.put(static_cast<char>(red)).put(static_cast<char>(green)).put(static_cast<char>(blue));
    }
  }
}

// The caller makes sure that four bytes are there from `at`. The top byte is widened to unsigned
// first, since shifting it as an int could reach the sign bit.
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// Opens the key or creates it along with its missing parents, so a writer can name a deep path at
// once. The caller closes the handle.
HKEY Create(const std::string& keyPath) {
  HKEY key = nullptr;
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  return key;
}

// Asks for the size first, then reads into a buffer of that size. `found` tells a value of zero
// length from a missing one, as both return no bytes.
std::vector<uint8_t> Query(const std::string& keyPath, const char* name, bool* found = nullptr) {
  HKEY key = nullptr;
  std::vector<uint8_t> bytes;
  if (found) *found = false;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return bytes;
  DWORD size = 0;
  if (RegQueryValueExA(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
    bytes.resize(size);
    RegQueryValueExA(key, name, nullptr, nullptr, bytes.data(), &size);
    if (found) *found = true;
  }
  RegCloseKey(key);
  return bytes;
}

}  // namespace

void WritePpm(const std::string& path, int width, int height) {
  WritePpmWith(path, width, height, [&](int x, int y) {
    // Red rises from left to right and green from top to bottom: at width 5, x = 2 gives 2 * 255 /
    // 4 = 127. A side of one pixel divides by 1 instead of 0.
    return std::tuple{(x * 255) / (width > 1 ? width - 1 : 1), (y * 255) / (height > 1 ? height - 1 : 1),
                      ((x + y) * 37) % 256};
  });
}

void WriteFlatPpm(const std::string& path, int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
  WritePpmWith(path, width, height, [&](int, int) { return std::tuple{red, green, blue}; });
}

bool MakeJpeg(const std::string& ppm, const std::string& jpeg, const std::string& options) {
  // The paths are quoted to survive spaces; `options` is not, so that the shell splits it into
  // separate arguments.
  return RunCommand("cjpeg " + options + " -outfile '" + jpeg + "' '" + ppm + "'");
}

bool ReadBmp(const std::string& path, Bmp& bmp) {
  const std::vector<uint8_t> b = ReadFile(path);
  // 54 bytes are the 14 of the file header and the 40 of the usual info header, which covers each
  // fixed offset read below.
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return false;
  const uint32_t offset = le32(b, 10);
  const uint32_t headerSize = le32(b, 14);
  bmp.width = static_cast<int32_t>(le32(b, 18));
  bmp.height = static_cast<int32_t>(le32(b, 22));
  bmp.bitCount = b[28] | (b[29] << 8);
  // The palette fills the gap between the headers and the pixels: with a 40-byte info header and
  // pixels at 1078, it is 1024 bytes, or 256 entries of four.
  const size_t paletteStart = 14 + headerSize;
  // Keeps both copies below inside the file. On this failure the size and bit count in `bmp` have
  // already been overwritten.
  if (offset > b.size() || paletteStart > offset) return false;
  bmp.palette.assign(b.begin() + static_cast<long>(paletteStart), b.begin() + offset);
  bmp.pixels.assign(b.begin() + offset, b.end());
  return true;
}

std::string RootPath() { return "Software\\Trindle Software\\DSS"; }
std::string SplashPath(const std::string& id) { return RootPath() + "\\SSIDs\\" + id; }

void SetNumber(const std::string& keyPath, const char* name, uint32_t value) {
  HKEY key = Create(keyPath);
  RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4);
  RegCloseKey(key);
}

void SetText(const std::string& keyPath, const char* name, const std::string& value) {
  HKEY key = Create(keyPath);
  // The stored size includes the closing zero, so "A,B" takes four bytes; GetText cuts the text at
  // that zero.
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

void SetBinary(const std::string& keyPath, const char* name, const std::vector<uint8_t>& bytes) {
  HKEY key = Create(keyPath);
  RegSetValueExA(key, name, 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
  RegCloseKey(key);
}

bool KeyExists(const std::string& keyPath) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// The result is ignored, so a test may delete a key that does not exist yet.
void DeleteTree(const std::string& keyPath) { RegDeleteTreeA(HKEY_LOCAL_MACHINE, keyPath.c_str()); }

bool ValueExists(const std::string& keyPath, const char* name) {
  bool found = false;
  Query(keyPath, name, &found);
  return found;
}

// A missing value and one shorter than four bytes both read as 0; ValueExists tells whether a
// value is there.
uint32_t GetNumber(const std::string& keyPath, const char* name) {
  const auto bytes = Query(keyPath, name);
  return bytes.size() >= 4 ? le32(bytes, 0) : 0;
}

std::string GetText(const std::string& keyPath, const char* name) {
  const auto bytes = Query(keyPath, name);
  std::string text(bytes.begin(), bytes.end());
  if (const size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return text;
}

std::vector<uint8_t> GetBinary(const std::string& keyPath, const char* name) { return Query(keyPath, name); }

std::vector<uint8_t> Counts(std::initializer_list<uint32_t> counts) {
  std::vector<uint8_t> bytes;
  for (uint32_t count : counts) {
    // Lowest byte first: a count of 300 becomes 44, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<uint8_t>(count >> shift));
  }
  return bytes;
}

std::vector<uint8_t> Region(std::initializer_list<POINT> vertices) {
  // 32 slots of four bytes, x then y in 16 bits each, come before the count at byte 128, so at
  // most 32 vertices fit. Unused slots stay zero.
  std::vector<uint8_t> bytes(130, 0);
  size_t slot = 0;
  for (const POINT& vertex : vertices) {
    bytes[4 * slot] = static_cast<uint8_t>(vertex.x);
    bytes[4 * slot + 1] = static_cast<uint8_t>(vertex.x >> 8);
    bytes[4 * slot + 2] = static_cast<uint8_t>(vertex.y);
    bytes[4 * slot + 3] = static_cast<uint8_t>(vertex.y >> 8);
    ++slot;
  }
  bytes[128] = static_cast<uint8_t>(slot);
  return bytes;
}

void AddSplash(const SplashSpec& spec) {
  const std::string key = SplashPath(spec.id);
  SetText(key, "ID", spec.id);
  SetNumber(key, "Version", spec.version);
  SetText(key, "ShowAppList", spec.showList);
  SetText(key, "SkipAppList", spec.skipList);
  SetNumber(key, "NotRetrievingImage", 0);
  SetNumber(key, "NeverDisplay", 0);
  // An empty list leaves the value unwritten, and one from an earlier call for the same id stays
  // in place.
  if (!spec.numViews.empty()) SetBinary(key, "NumViews", spec.numViews);
  SetNumber(key + "\\DisplayInfo", "StartDate", spec.startDate);
  SetNumber(key + "\\DisplayInfo", "StopDate", spec.stopDate);
  SetNumber(key + "\\DisplayInfo", "MaxViews", spec.maxViews);
  SetNumber(key + "\\DisplayInfo", "Duration", spec.duration);
  SetText(key + "\\ImageInfo", "ImageName", spec.image);
  SetNumber(key + "\\ImagePieces", "NumPieces", spec.numPieces);
  SetNumber(key + "\\ImagePieces", "NextPiece", spec.nextPiece);
}

// Touches only "Active", so a second call switches a program on or off and keeps its default and
// "LastSeen".
void AddProgram(const std::string& program, uint32_t active) {
  SetNumber(RootPath() + "\\AppList\\" + program, "Active", active);
}

void AddDefault(const std::string& program, const std::string& id, const std::string& image, uint32_t duration) {
  const std::string key = RootPath() + "\\AppList\\" + program + "\\Default";
  SetText(key, "ID", id);
  SetNumber(key, "Version", 1);
  SetNumber(key + "\\DisplayInfo", "Duration", duration);
  SetText(key + "\\ImageInfo", "ImageName", image);
}

// Each hot spot is a subkey of its own, so several can share one image under different names.
void AddHotspot(const std::string& imageInfoPath, const std::string& name, const std::string& url,
                std::initializer_list<POINT> vertices) {
  SetText(imageInfoPath + "\\" + name, "URL", url);
  SetBinary(imageInfoPath + "\\" + name, "Region", Region(vertices));
}

}  // namespace splash_test
