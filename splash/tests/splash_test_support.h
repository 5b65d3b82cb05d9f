// Fixtures of the splash tests: the private ZYL_USER_DATA folder, registry writers
// for the splash store, and JPEG files made at test time with Debian's cjpeg.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/base.h"
#include "zyl_testing/scoped_user_data.h"

namespace splash_test {

using zyl::testing::ScopedUserData;

// Runs a command through the shell; true when it exits with 0.
bool RunCommand(const std::string& command);
std::vector<uint8_t> ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A binary PPM of a fixed colourful pattern (or flat colour), for cjpeg.
void WritePpm(const std::string& path, int width, int height);
void WriteFlatPpm(const std::string& path, int width, int height, uint8_t red, uint8_t green, uint8_t blue);
// cjpeg `options` over the PPM into `jpeg`; false when cjpeg is missing or fails.
bool MakeJpeg(const std::string& ppm, const std::string& jpeg, const std::string& options);

// The parts of a .bmp file written by djpeg.
struct Bmp {
  int32_t width = 0;
  int32_t height = 0;
  int bitCount = 0;
  std::vector<uint8_t> palette;  // blue, green, red, 0 per entry
  std::vector<uint8_t> pixels;
};
bool ReadBmp(const std::string& path, Bmp& bmp);

// Registry writers under HKEY_LOCAL_MACHINE\Software\Trindle Software\DSS.
std::string RootPath();
void SetNumber(const std::string& keyPath, const char* name, uint32_t value);
void SetText(const std::string& keyPath, const char* name, const std::string& value);
void SetBinary(const std::string& keyPath, const char* name, const std::vector<uint8_t>& bytes);
bool KeyExists(const std::string& keyPath);
void DeleteTree(const std::string& keyPath);
bool ValueExists(const std::string& keyPath, const char* name);
uint32_t GetNumber(const std::string& keyPath, const char* name);
std::string GetText(const std::string& keyPath, const char* name);
std::vector<uint8_t> GetBinary(const std::string& keyPath, const char* name);
std::vector<uint8_t> Counts(std::initializer_list<uint32_t> counts);
// A region value: the vertices then the count, as the store keeps it.
std::vector<uint8_t> Region(std::initializer_list<POINT> vertices);

// A splash that passes every rule for `program` between the given dates.
struct SplashSpec {
  std::string id;
  std::string image;
  std::string showList;
  std::string skipList;
  uint32_t startDate = 20000101;
  uint32_t stopDate = 20991231;
  uint32_t maxViews = 5;
  uint32_t duration = 0;
  std::vector<uint8_t> numViews;  // one count per show-list entry
  uint16_t numPieces = 1;
  uint16_t nextPiece = 1;
  uint32_t version = 256;
};
void AddSplash(const SplashSpec& spec);
void AddProgram(const std::string& program, uint32_t active);
void AddDefault(const std::string& program, const std::string& id, const std::string& image, uint32_t duration);
std::string SplashPath(const std::string& id);
// A hot spot under the "ImageInfo" key at `imageInfoPath`.
void AddHotspot(const std::string& imageInfoPath, const std::string& name, const std::string& url,
                std::initializer_list<POINT> vertices);

}  // namespace splash_test
