// Specs: nodes of a tree that store only their own attribute changes and
// resolve to a full stSpecRecord; the spec manager owns one tree and streams
// it as the spec-manager block.
#pragma once

#include <cstdint>

#include "SPECMGR/RefCount.h"
#include "SPECMGR/stDelta.h"
#include "SPECMGR/stLists.h"
#include "SPECMGR/stSpecRecord.h"
#include "SPECMGR/stString.h"

enum stIOOp : int32_t { op_none = 0, op_read = 1, op_write = 2 };

class stInputOutput {
 public:
  virtual void SetIOContext(int32_t op, stFontList* fonts, stURLList* urls) = 0;
  virtual void ClearIOContext() = 0;
  virtual void Enumerate(int32_t& counter) = 0;
  virtual int32_t GetId() const = 0;
  virtual void Read(stArchive& archive) = 0;
  virtual void Write(stArchive& archive) = 0;

 protected:
  ~stInputOutput() = default;
};

class stSpec;
class stSpecMgr;

class stDeltaIter {
 public:
  static stDeltaIter* create();
  virtual ~stDeltaIter() = default;
  virtual void Add(const stDelta& delta) = 0;  // replaces the delta of the same id
  virtual void Reset() = 0;
  virtual int Next(stDelta& delta) = 0;  // 0 once past the end
};

class stChildIter {
 public:
  virtual ~stChildIter() = default;
  virtual void Reset() = 0;
  virtual int Next(RefCountPtr<stSpec>& child) = 0;
};

class stNameIter {
 public:
  virtual ~stNameIter() = default;
  virtual void Reset() = 0;
  virtual int Next(stName& name) = 0;  // whether the entry's first word is not 0
};

class stSpec : public RefCount, public stInputOutput {
 public:
  void SetIOContext(int32_t op, stFontList* fonts, stURLList* urls) override = 0;
  void ClearIOContext() override = 0;
  void Enumerate(int32_t& counter) override = 0;
  int32_t GetId() const override = 0;
  void Read(stArchive& archive) override = 0;
  void Write(stArchive& archive) override = 0;
  virtual void Resolve(stSpecRecord& record, int partial = 0) const = 0;
  virtual stDeltaIter* NewDeltaIter() const = 0;
  virtual void SetDeltas(stDeltaIter& deltas) = 0;
  virtual stChildIter* NewChildIter() const = 0;
  virtual RefCountPtr<stSpec> GetParent() const = 0;
  virtual RefCountPtr<stSpec> Derive(stDeltaIter& deltas) = 0;
  virtual void SetName(const stName& name) = 0;
  virtual stName GetName() const = 0;
  virtual void SetNameAll(const stName& name) = 0;
  virtual int32_t GetNameIndex() const = 0;
  virtual stSpecMgr* GetManager() const = 0;
};

class stSpecMgr : public stInputOutput {
 public:
  static constexpr uint32_t specMgrMagic = 0xBACAACAB;
  static constexpr uint32_t version = 4096;

  // A tree of one root without deltas; default record "Times New Roman", 200.
  static stSpecMgr* create();
  virtual ~stSpecMgr() = default;
  virtual void ClearNames() = 0;
  virtual void Collapse() = 0;
  virtual stNameIter* NewNameIter() = 0;
  virtual int IsNameFree(const stName& name) const = 0;
  virtual void SetDefaultRecord(const stSpecRecord& record) = 0;
  virtual RefCountPtr<stSpec> GetRoot() const = 0;
  virtual RefCountPtr<stSpec> FindByName(const stName& name) const = 0;
  virtual RefCountPtr<stSpec> FindByAttributes(stDeltaIter& deltas) const = 0;
  virtual RefCountPtr<stSpec> FindById(int32_t id) const = 0;
  virtual const stSpecRecord& GetDefaultRecord() const = 0;
};

// Queries of line breaking and composition.
int32_t stPointSize(const RefCountPtr<stSpec>& spec);
stTabStop stNextTabStop(const RefCountPtr<stSpec>& spec, int32_t position);

struct stDropCapInfo {
  int16_t on = 0;
  int32_t size = 0;
  int32_t width = 0;
  int32_t horizontalOffset = 0;
  int32_t depth = 0;
  int32_t horizontalGap = 0;
  int32_t verticalGap = 0;
  const char* faceName = nullptr;
  uint32_t fontIndex = 0;
};
int stDropCap(const RefCountPtr<stSpec>& paraSpec, const RefCountPtr<stSpec>& charSpec, stDropCapInfo& info);
// Asked by line composition; always 0.
int stSpecQuery(const RefCountPtr<stSpec>& spec, int32_t value1, int32_t value2);
