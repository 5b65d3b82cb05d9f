// Collection files written for one test into a folder of its own, opened read-only as
// the collection manager opens them, and the alerts shown meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkErrors.h"
#include "RAlert.h"
#include "RArray.h"
#include "RChunkStorage.h"
#include "collection_writer.h"

namespace art_test {

using collection_tool::Collection;
using collection_tool::EKind;
using collection_tool::Item;

inline Item NamedItem(const std::string& name, uint32_t id = 0, uint16_t category = 0) {
  Item item;
  item.name = name;
  item.id = id;
  item.category = category;
  return item;
}

inline Collection MakeCollection(EKind kind, std::vector<Item> items, uint32_t id = 1) {
  Collection collection;
  collection.kind = kind;
  collection.id = id;
  collection.date = "01152001";
  collection.items = std::move(items);
  return collection;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class CollectionFolder {
 public:
  CollectionFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "art-test-XXXXXX").string();
    fPath = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~CollectionFolder() {
    fStorages.Empty();
    fOpen.clear();
    std::error_code ignored;
    if (!fPath.empty()) std::filesystem::remove_all(fPath, ignored);
  }
  CollectionFolder(const CollectionFolder&) = delete;
  CollectionFolder& operator=(const CollectionFolder&) = delete;

  // Writes the collection, opens it and appends it to the storages.
  RChunkStorage* Add(const Collection& collection) {
    const std::string path = fPath + "/" + std::to_string(fOpen.size()) + ".col";
    EXPECT_TRUE(collection_tool::WriteCollectionFile(collection, path));
    fPaths.push_back(path);
    fOpen.push_back(std::make_unique<RChunkStorage>(RMBCString(path.c_str()), RChunkStorage::kOpenRead));
    fStorages.InsertAtEnd(fOpen.back().get());
    return fOpen.back().get();
  }

  // A file of `bytes` in the folder, not opened; its path.
  std::string WriteRaw(const std::vector<uint8_t>& bytes) {
    const std::string path = fPath + "/raw" + std::to_string(fRawCount++);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  RArray<RChunkStorage*>& Storages() { return fStorages; }
  const std::string& PathOf(size_t index) const { return fPaths[index]; }

 private:
  std::string fPath;
  int fRawCount = 0;
  std::vector<std::string> fPaths;
  std::vector<std::unique_ptr<RChunkStorage>> fOpen;
  RArray<RChunkStorage*> fStorages{64};
};

// The texts of the alerts shown while it lives; each answers OK.
class AlertRecorder {
 public:
  AlertRecorder() {
    Texts().clear();
    RAlert::SetPresenter(Record);
  }
  ~AlertRecorder() { RAlert::SetPresenter(nullptr); }
  const std::vector<std::string>& Shown() const { return Texts(); }

 private:
  static std::vector<std::string>& Texts() {
    static std::vector<std::string> texts;
    return texts;
  }
  static int Record(const char* text, const char*, UINT) {
    Texts().push_back(text);
    return 1;
  }
};

// The damaged-collection code thrown by `action`, or 0 when it throws none.
template <class F>
uint32_t ThrownCode(F action) {
  try {
    action();
  } catch (YException code) {
    return code;
  }
  return 0;
}

}  // namespace art_test
