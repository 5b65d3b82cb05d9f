// libFuzzer entry for the engine's stored column (with its stream): any input must
// be read back or refused with a status, within bounds and without looping.
// Seeds: columns written by SCTBObjWrite.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "CT/SCAPI.h"
#include "CT/SCCOLUMN.h"
#include "CT/SCSET.h"
#include "CT/SCSTREAM.h"
#include "EngineTestHost.h"
#include "FuzzInput.h"
#include "zyl_testing/fuzz_seeds.h"

using namespace enginetest;

namespace {

struct Engine {
  std::unique_ptr<stSpecMgr> manager{stSpecMgr::create()};
  FixedHost host{manager.get()};
};

// Kept to the end of the process: the engine's style cache, a static of its own,
// may be gone before an engine destroyed at exit would flush it.
Engine& TheEngine() {
  static Engine* engine = new Engine;
  return *engine;
}

void Seed(const char* name, const char* text, int32_t width) {
  scColumn* column = nullptr;
  if (SCColumnNew(nullptr, column, width, 3000) != scSuccess) return;
  SCColumnEnableRecompose(column, 1);
  scContUnit* stream = STRFromMemory(TheEngine().manager->GetRoot(), text);
  ByteStream bytes;
  if (SCColumnAppendStream(column, stream, nullptr) != scSuccess) {
    STRDelete(stream);
  } else if (SCTBObjWrite(column, &bytes, ByteStream::Write) == scSuccess) {
    zyl::testing::WriteFuzzSeed(name, bytes.bytes);
  }
  SCColumnDelete(column, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  int32_t counter = 0;
  TheEngine().manager->Enumerate(counter);
  Seed("narrow", "aaaa bbbb cccc\ndddd", 700);
  Seed("wide", "Citt\xe0 e caff\xe8\n5 \x80", 3000);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int32_t counter = 0;
  TheEngine().manager->Enumerate(counter);
  FuzzInput input{data, size};
  scSet* table = nullptr;
  if (SCEnumTableNew(table, 100) != scSuccess) return 0;
  scTBObj* object = nullptr;
  status s = SCTBObjRead(object, table, &input, FuzzInput::Read);
  if (s == scSuccess) s = SCRestorePointers(nullptr, table);
  if (s != scSuccess) {
    SCEnumTableDeleteObjects(table);
    SCEnumTableDelete(table, nullptr);
    return 0;
  }
  SCEnumTableDelete(table, nullptr);
  SCTBObjDelete(object);
  return 0;
}
