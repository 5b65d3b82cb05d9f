// libFuzzer entry for label definition files: any bytes read as a label file are a
// valid record or refused with the framework's error, and a valid record writes and
// reads back equal. Seeds: label records written by the record itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "FrameworkErrors.h"
#include "RBufferStream.h"
#include "RProjectParams.h"
#include "RStorage.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

// The record serialises itself through a storage laid over the stream. Seed making and the round
// trip share this path, so seeds have the format the target reads.
void Write(RProjectParams& params, RBufferStream& bytes) {
  RStorage storage(&bytes);
  params.Write(storage);
}

// Both counts come from the grid, so they agree with the layout: 3 across and 10 down give 30
// panels.
RProjectParams LabelSheet(int32_t across, int32_t down) {
  RProjectParams params(43, 0, 0, RProjInfo::GetSignDefault());
  RProjInfo& info = params.fProjInfo;
  info.fProjectType = 43;
  info.fKindName = "Adesivi";
  // The last byte of the name lies outside ASCII, so each seed carries such a character.
  info.fDisplayName = "Etichette \x80";
  info.fPanelCount = across * down;
  info.fMaxItemCount = across * down;
  info.fSheetLayout = RSheetLayout(RRealSize(2.625f, 1.0f), across, down, RRealSize(2.75f, 1.0f),
                                   RRealPoint(0.1875f, 0.5f), RRealSize(2.625f, 1.0f), RRealRect(0, 0, 8.5f, 11.0f),
                                   RRealRect(0, 0, 8.5f, 11.0f));
  return params;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  int index = 0;
  for (const auto& [across, down] : {std::pair{3, 10}, std::pair{1, 1}, std::pair{2, 7}}) {
    RProjectParams params = LabelSheet(across, down);
    RBufferStream bytes;
    Write(params, bytes);
    zyl::testing::WriteFuzzSeed("label-" + std::to_string(index++), bytes.GetBuffer(), bytes.GetSize());
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RProjectParams params(0, 0, 0, RProjInfo::GetSignDefault());
  try {
    RBufferStream bytes(data, static_cast<YStreamLength>(size));
    RStorage storage(&bytes);
    params.Read(storage);
  } catch (YException) {
    // Only the framework's own exception counts as a refusal; another type escapes and libFuzzer
    // reports it as a crash.
    return 0;
  }
  // A read that did not throw must leave a valid record; the trap turns a breach into a crash.
  if (!params.IsValid()) __builtin_trap();
  RBufferStream again;
  Write(params, again);
  RProjectParams copy(0, 0, 0, RProjInfo::GetSignDefault());
  RBufferStream written(again.GetBuffer(), again.GetSize());
  RStorage storage(&written);
  // This read stands outside the try block, so a refusal of the record's own output ends the run
  // as a failure.
  copy.Read(storage);
  // Equal here means valid, with the same project type and panel count; other fields are not
  // compared.
  if (!copy.IsValid() || copy.fProjectType != params.fProjectType ||
      copy.fProjInfo.fPanelCount != params.fProjInfo.fPanelCount) {
    __builtin_trap();
  }
  return 0;
}
