// The character specs of a paragraph as runs: each run is a spec and the
// offset of its first character; the last run is always the end marker (no
// spec, offset 0x7FFFFFFF).
#pragma once

#include <cstdint>

#include "CT/SCFILEIO.h"
#include "Lib/scarray.h"
#include "SPECMGR/SPECMGR.h"

constexpr int32_t scEndOfRuns = 0x7FFFFFFF;

class scSpecRunEntry {
 public:
  scSpecRunEntry() = default;
  scSpecRunEntry(const RefCountPtr<stSpec>& spec, int32_t offset) : spec_(spec), offset_(offset) {}
  const RefCountPtr<stSpec>& spec() const { return spec_; }
  int32_t offset() const { return offset_; }
  void setSpec(const RefCountPtr<stSpec>& spec) { spec_ = spec; }
  void setOffset(int32_t offset) { offset_ = offset; }

 private:
  RefCountPtr<stSpec> spec_;
  int32_t offset_ = scEndOfRuns;
};

class scSpecRun : public scSizeableArrayD<scSpecRunEntry> {
 public:
  using scSizeableArrayD<scSpecRunEntry>::Insert;
  scSpecRun();  // only the end marker
  explicit scSpecRun(const RefCountPtr<stSpec>& spec);

  int32_t RunIndex(int32_t offset) const;  // -1 when no run covers it
  RefCountPtr<stSpec> SpecAt(int32_t offset) const;
  const scSpecRunEntry& RunAt(int32_t offset) const;
  void AppendRun(const RefCountPtr<stSpec>& spec, int32_t offset);
  void ApplySpec(const RefCountPtr<stSpec>& spec, int32_t start, int32_t end);
  void Clear(int32_t start, int32_t end);
  void Insert(int32_t offset, int32_t length, const scSpecRun& other);
  void BumpOffset(int32_t offset, int32_t amount);
  void Copy(scSpecRun& destination, int32_t start, int32_t end) const;
  void SetContentSize(int32_t size);
  int Contains(const stSpec* spec) const;
  int Equal(const scSpecRun& other) const;
  int32_t RealRuns() const { return NumItems() - 1; }
  int32_t MemSize() const { return 8 * NumItems() + 4; }

  // Stored form: u32 count of real runs, then per run u32 spec file id
  // (host file callback, kind 2) and u32 offset. A read count is bounded by
  // the paragraph's content size.
  void Write(void* context, scWriteFunc write) const;
  void Read(void* context, scReadFunc read, int32_t contentSize);

  void Validate(const char* label) const;

 private:
  void Merge(int flag);
  void Normalise(int32_t index);
  void Reset();
};
