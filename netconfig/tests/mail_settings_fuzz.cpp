// libFuzzer entry for the settings files of the mail and the online cards: any bytes as
// the program's settings file are read into the mail record and the connection
// settings, written back and read again, without a sanitizer report or a hang. Seeds:
// the files the program's own writers make.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "cCommParams.h"
#include "config_storage.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

namespace fs = std::filesystem;

const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern = (fs::temp_directory_path() / "settings-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    if (std::getenv("ZYL_USER_DATA") == nullptr) ::setenv("ZYL_USER_DATA", pattern.c_str(), 1);
    return pattern;
  }();
  return folder;
}

void RemoveFolder() {
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteSeeds() {
  const std::string path = Folder() + "/seed.ini";
  CommCfgRecord record{};
  std::strcpy(record.emailAddress, "anna.\xE8@example.com");
  std::strcpy(record.userName, "Anna Citter\xE0\r\n[Interface]");
  std::strcpy(record.mailServer, "127.0.0.1");
  std::strcpy(record.browserApplication, "/usr/bin/browser");
  std::strcpy(record.browserURL, "http://127.0.0.1/");
  std::strcpy(record.weSetAutoDial, "1");
  netweave::writeRecordToFile(record, path.c_str());
  cCommParams params;
  params.writeParams(path.c_str(), nullptr);
  zyl::testing::WriteFuzzSeed("settings.ini", ReadFile(path));
  fs::remove(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Folder();
  std::atexit(RemoveFolder);
  if (zyl::testing::FuzzSeedsWanted()) WriteSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = Folder() + "/settings.ini";
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  CommCfgRecord record{};
  netweave::readRecordFromFile(record, path.c_str());
  cCommParams params;
  params.readParams(path.c_str(), nullptr);
  const std::string again = Folder() + "/again.ini";
  netweave::writeRecordToFile(record, again.c_str());
  params.writeParams(again.c_str(), nullptr);
  CommCfgRecord reread{};
  netweave::readRecordFromFile(reread, again.c_str());
  cCommParams rereadParams;
  rereadParams.readParams(again.c_str(), nullptr);
  fs::remove(again);
  return 0;
}
