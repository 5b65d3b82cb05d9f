// libFuzzer entry for the RTF reader: any input must end in success or a
// returned status, within bounds, leaking nothing.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "RTF/stRTFTransporter.h"

namespace {

class NullReceiver : public clRTFCallback {
 public:
  void Release() override {}
  void BeginDocument() override {}
  void EndDocument() override {}
  void Version(int32_t) override {}
  void CharacterSet(int32_t) override {}
  void BeginFontTable() override {}
  void FontEntry(const rtfFont& font) override { touched_ += font.Number(); }
  void EndFontTable() override {}
  void BeginColorTable() override {}
  void ColorEntry(const rtfColor& color) override { touched_ += color.Red(); }
  void EndColorTable() override {}
  void BeginStyleSheet() override {}
  void StyleEntry(const rtfStyle& style) override { touched_ += style.Number(); }
  void EndStyleSheet() override {}
  void StyleReference(const rtfStyle&) override {}
  void SetSpec(const RefCountPtr<stSpec>* spec) override {
    stSpecRecord record("Times New Roman", 200);
    (*spec)->Resolve(record);
    touched_ += record.gsiz;
  }
  void Text(const char* text) override { touched_ += text[0]; }
  void SpecialCharacter(const int32_t* code) override { touched_ += *code; }

 private:
  int64_t touched_ = 0;
};

struct Input {
  const uint8_t* data;
  size_t size;
  size_t position;
  static int32_t Read(void* context, void* buffer, int32_t length) {
    auto* in = static_cast<Input*>(context);
    if (length != 1 || in->position >= in->size) return 0;
    *static_cast<uint8_t*>(buffer) = in->data[in->position++];
    return 1;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::unique_ptr<stSpecMgr> specs(stSpecMgr::create());
  std::unique_ptr<stAtomMgr> atoms(stAtomMgr::create());
  NullReceiver receiver;
  Input input{data, size, 0};
  int32_t rtfError = 0;
  SCRTFRead(specs.get(), RefCountPtr<stSpec>(), atoms.get(), &receiver, &input, &Input::Read, &rtfError);
  return 0;
}
