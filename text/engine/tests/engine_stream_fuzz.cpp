// libFuzzer entry for the engine's stored text stream: any input must be read and
// laid out in a column, or refused with a status, within bounds and without
// looping. Seeds: streams written by SCStreamWrite.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "CT/SCAPI.h"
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

void Seed(const char* name, const char* text) {
  scContUnit* stream = STRFromMemory(TheEngine().manager->GetRoot(), text);
  ByteStream bytes;
  if (SCStreamWrite(stream, &bytes, ByteStream::Write) == scSuccess) zyl::testing::WriteFuzzSeed(name, bytes.bytes);
  STRDelete(stream);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  int32_t counter = 0;
  TheEngine().manager->Enumerate(counter);
  Seed("empty", "");
  Seed("one", "Citt\xe0 e caff\xe8");
  Seed("paragraphs", "aaaa bbbb cccc\ndddd\n\neeee ffff\tgggg 5 \x80");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine& engine = TheEngine();
  int32_t counter = 0;
  engine.manager->Enumerate(counter);
  FuzzInput input{data, size};
  scSet* table = nullptr;
  if (SCEnumTableNew(table, 100) != scSuccess) return 0;
  scContUnit* stream = nullptr;
  status s = SCStreamRead(stream, table, &input, FuzzInput::Read);
  if (s == scSuccess) s = SCRestorePointers(nullptr, table);
  if (s != scSuccess) {
    SCEnumTableDeleteObjects(table);
    SCEnumTableDelete(table, nullptr);
    return 0;
  }
  SCEnumTableDelete(table, nullptr);
  scColumn* column = nullptr;
  if (SCColumnNew(nullptr, column, 900, 1500) != scSuccess) {
    STRDelete(stream);
    return 0;
  }
  SCColumnEnableRecompose(column, 1);
  if (SCColumnAppendStream(column, stream, nullptr) != scSuccess) STRDelete(stream);
  SCColumnDelete(column, nullptr);
  return 0;
}
