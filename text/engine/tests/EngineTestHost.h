// Fixtures for the engine tests: a host with fixed metrics, byte sinks and
// sources for the engine's read and write functions, an archive in memory,
// font and URL lists, and a capture of the debug output.
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CT/SCHOST.h"
#include "CT/SCPLATFORM.h"
#include "CT/SCSTCACH.h"
#include "SPECMGR/SPECMGR.h"

namespace enginetest {

// Every character is half an em wide; specs are numbered by their
// enumeration id through the manager.
class FixedHost : public scHostCallbacks {
 public:
  explicit FixedHost(stSpecMgr* manager = nullptr) : manager_(manager) { SCSetHostCallbacks(this); }
  // The style cache holds specs of the test's manager: it lets them go first.
  ~FixedHost() override {
    scCachedStyle::Flush(nullptr);
    SCSetHostCallbacks(nullptr);
  }
  int32_t ObjectToFileId(void*, void* object, int32_t kind) override {
    if (kind != 2) return -1;
    return object ? static_cast<stSpec*>(object)->GetId() : 0;
  }
  void* FileIdToObject(void*, int32_t id, int32_t kind) override {
    if (kind != 2 || id == 0 || !manager_) return nullptr;
    RefCountPtr<stSpec> spec = manager_->FindById(id);
    return spec ? spec.ptr() : manager_->GetRoot().ptr();
  }
  int32_t GetCharEscapement(const scFontRender*, char16_t) override { return 1024; }
  stSpecMgr* manager_;
};

// Bytes written through an scWriteFunc, read back through an scReadFunc.
struct ByteStream {
  std::vector<uint8_t> bytes;
  size_t position = 0;
  int32_t shortAfter = -1;  // a read past this many bytes comes up short

  static int32_t Write(void* context, const void* data, int32_t length) {
    auto* s = static_cast<ByteStream*>(context);
    const uint8_t* p = static_cast<const uint8_t*>(data);
    s->bytes.insert(s->bytes.end(), p, p + length);
    return length;
  }
  static int32_t Read(void* context, void* buffer, int32_t length) {
    auto* s = static_cast<ByteStream*>(context);
    size_t end = s->bytes.size();
    if (s->shortAfter >= 0) end = std::min(end, static_cast<size_t>(s->shortAfter));
    size_t available = end > s->position ? end - s->position : 0;
    size_t n = std::min(available, static_cast<size_t>(length));
    // copy_n, not memcpy: an empty stream's data() may be null even for n == 0.
    std::copy_n(s->bytes.begin() + static_cast<std::ptrdiff_t>(s->position), n, static_cast<uint8_t*>(buffer));
    s->position += n;
    return static_cast<int32_t>(n);
  }
};

inline void PutLong(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

class MemoryArchive : public stArchive {
 public:
  void Read(uint32_t length, uint8_t* out) override {
    // The framework's storage throws its end-of-data code.
    if (position + length > bytes.size()) throw static_cast<uint32_t>(61444);
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(position), length, out);
    position += length;
  }
  void Write(uint32_t length, const uint8_t* in) override { bytes.insert(bytes.end(), in, in + length); }
  std::vector<uint8_t> bytes;
  size_t position = 0;
};

class TestFontList : public stFontList {
 public:
  const char* GetFaceName(uint32_t index) override { return index < faces.size() ? faces[index] : nullptr; }
  RFont* GetRFont(uint32_t index) override {
    return index < faces.size() ? reinterpret_cast<RFont*>(&fonts[index]) : nullptr;
  }
  uint32_t FindFontFamily(const char* face) override {
    for (uint32_t i = 0; i < faces.size(); ++i)
      if (std::strcmp(faces[i], face) == 0) return i;
    return 0;
  }
  std::vector<const char*> faces{"Times New Roman", "Arial", "Courier New"};
  int fonts[3] = {};
};

class TestURLList : public stURLList {
 public:
  RURL* FindURL(uint32_t id) override { return id >= 1 && id <= 2 ? reinterpret_cast<RURL*>(&urls[id - 1]) : nullptr; }
  uint32_t GetID(const RURL* url) override {
    for (uint32_t i = 0; i < 2; ++i)
      if (reinterpret_cast<const RURL*>(&urls[i]) == url) return i + 1;
    return 0;
  }
  int urls[2] = {};
};

// Collects the engine's debug lines while alive.
class DebugCapture {
 public:
  DebugCapture() { previous_ = scplatform::SetDebugSink(&Sink); Text().clear(); }
  ~DebugCapture() { scplatform::SetDebugSink(previous_); }
  static std::string& Text() {
    static std::string text;
    return text;
  }

 private:
  static void Sink(const char* text) { Text() += text; }
  scplatform::DebugSink previous_;
};

// Specs built from deltas.
inline RefCountPtr<stSpec> Derived(const RefCountPtr<stSpec>& base, std::initializer_list<stDelta> deltas) {
  stDeltaIter* iter = stDeltaIter::create();
  for (const stDelta& d : deltas) iter->Add(d);
  RefCountPtr<stSpec> spec = base->Derive(*iter);
  delete iter;
  return spec;
}


}  // namespace enginetest
