// libFuzzer entry for the rich edit control's RTF reader (pasted and streamed-in
// RTF): any input must end in runs or a refusal, within bounds. Seeds: documents
// written by the control's own RTF writer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "richedit_internal.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

namespace re = win::commctrl::richedit;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  re::Run plain{"Citt\xe0 e caff\xe8: 5 \x80\rsecondo", {}, {}};
  re::Run bold = plain;
  bold.text = "{grassetto}\\";
  bold.format.bold = true;
  bold.format.autoColor = false;
  bold.format.color = RGB(200, 10, 30);
  bold.format.face = "Times New Roman";
  bold.para.alignment = PFA_CENTER;
  bold.para.tabs = {720, 1440};
  zyl::testing::WriteFuzzSeed("plain", re::WriteRtf({plain}));
  zyl::testing::WriteFuzzSeed("formats", re::WriteRtf({plain, bold}));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<re::Run> runs;
  re::ReadRtf(std::string(reinterpret_cast<const char*>(data), size), runs);
  return 0;
}
