// libFuzzer entry for the RTF reader: any input must end in success or a
// returned status, within bounds, leaking nothing. Seeds: the RTF samples of
// the tests and documents written by the engine's RTF writer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "RTF/stRTFTransporter.h"
#include "RTF/stTextImportExport.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

// Adds up a value from the font, colour, style, spec, text and special-character events, so that
// the reader's arguments are really dereferenced. A pointer that no longer holds its object is
// then read here, where a sanitizer build can report it.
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
  // Resolving walks the spec's deltas into a record that starts from its own font name and size,
  // so a damaged spec is exercised and not just passed by.
  void SetSpec(const RefCountPtr<stSpec>* spec) override {
    stSpecRecord record("Times New Roman", 200);
    (*spec)->Resolve(record);
    touched_ += record.gsiz;
  }
  // Reading the first byte is in bounds even for an empty string, where it is the terminator.
  void Text(const char* text) override { touched_ += text[0]; }
  void SpecialCharacter(const int32_t* code) override { touched_ += *code; }

 private:
  // 64 bits wide, so that adding 32-bit values from a hostile input does not overflow, which for a
  // signed sum would itself be undefined.
  int64_t touched_ = 0;
};

struct Input {
  const uint8_t* data;
  size_t size;
  size_t position;
  // Hands out one byte for each call and 0 at the end of the data. A request for another length
  // also gets 0, which looks like the end of input.
  static int32_t Read(void* context, void* buffer, int32_t length) {
    auto* in = static_cast<Input*>(context);
    if (length != 1 || in->position >= in->size) return 0;
    *static_cast<uint8_t*>(buffer) = in->data[in->position++];
    return 1;
  }
};

// Index 1 is the one that the red spec in Written sets as gcol. Colours keep red in the low byte,
// and sizes are twentieths of a point, so 360 is 18 points.
class Fonts : public stRTFFontSource {
 public:
  uint32_t GetFontColor(uint32_t index) override { return index == 1 ? 0x0000FF : 0; }
  int32_t GetFontSize(uint32_t index) override { return index == 1 ? 360 : 240; }
};

// Returns the full length, since a smaller count makes the writer fail.
int32_t Append(void* context, const void* data, int32_t length) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(length));
  return length;
}

// A document of two paragraphs in plain, bold and a coloured font, with
// characters inside and outside Windows-1252.
std::string Written() {
  // Declared first and so destroyed last: the source and the spec handles below go before the
  // manager they came from.
  std::unique_ptr<stSpecMgr> specs(stSpecMgr::create());
  std::unique_ptr<stTextImportExport> source(stTextImportExport::create());
  auto derive = [](RefCountPtr<stSpec> spec, const stDelta& delta) {
    std::unique_ptr<stDeltaIter> deltas(stDeltaIter::create());
    deltas->Add(delta);
    return spec->Derive(*deltas);
  };
  RefCountPtr<stSpec> plain = derive(specs->GetRoot(), stDelta(stId("gsiz"), stOpSet, 240));
  RefCountPtr<stSpec> bold = derive(plain, stDelta(stId("gfns"), stOpAdd, 2));
  RefCountPtr<stSpec> red = derive(plain, stDelta(stId("gcol"), stOpSet, 1));
  source->NewParagraph(plain);
  // Braces and the backslash have a meaning in RTF and the tab is a control word, so this run goes
  // through the writer's escapes.
  for (char16_t ch : std::u16string(u"Citt\u00e0 {grassetto}\t\\ ")) source->AddChar(ch, plain);
  // The euro sign has a Windows-1252 byte to fall back on, the Chinese character has none.
  for (char16_t ch : std::u16string(u"5 \u20ac \u4e2d")) source->AddChar(ch, bold);
  source->NewParagraph(red);
  for (char16_t ch : std::u16string(u"rosso\u00a0fine")) source->AddChar(ch, red);
  Fonts fonts;
  std::string rtf;
  SCRTFWrite(specs.get(), source.get(), &fonts, &rtf, &Append);
  source.reset();
  return rtf;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  for (const auto& entry : std::filesystem::directory_iterator(ZYL_RTF_SAMPLES)) {
    std::ifstream in(entry.path(), std::ios::binary);
    zyl::testing::WriteFuzzSeed(entry.path().filename().string(),
                                std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }
  zyl::testing::WriteFuzzSeed("written.rtf", Written());
  zyl::testing::WriteFuzzSeed("unicode.rtf", std::string("{\\rtf1\\uc0 citt\\u224\\u8364 fine{\\uc2\\u20320 ab}\\u-24?}"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // New managers for each input, so that a result does not depend on the inputs run before it.
  std::unique_ptr<stSpecMgr> specs(stSpecMgr::create());
  std::unique_ptr<stAtomMgr> atoms(stAtomMgr::create());
  NullReceiver receiver;
  Input input{data, size, 0};
  int32_t rtfError = 0;
  // The status is dropped on purpose, because success and an error code are both good endings for
  // arbitrary bytes.
  SCRTFRead(specs.get(), RefCountPtr<stSpec>(), atoms.get(), &receiver, &input, &Input::Read, &rtfError);
  return 0;
}
