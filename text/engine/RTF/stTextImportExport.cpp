/*
 * Collects paragraphs of styled 16-bit text and hands them back in the order they were started.
 * One index, current_, serves both phases: the adding calls work on the paragraph it names, and
 * after Reset the reader steps it with NextParagraph and drains each paragraph with NextChar. Each
 * paragraph keeps its own read position, which Reset leaves alone and RewindParagraph sets to 0.
 */
#include "RTF/stTextImportExport.h"

#include "CT/SCSPCRUN.h"
#include "Lib/scarray.h"

namespace {
const char kPath[] = "RTF\\STTIE";

struct stPara {
  RefCountPtr<stSpec> paraspec_;
  scSizeableArrayD<char16_t> ch_;
  scSpecRun run_;
  int32_t readPosition_ = 0;

  void Validate() const {
    scAssert(paraspec_.ptr() != nullptr, "paraspec_.ptr()", kPath, 60);
    run_.Validate("stPara::validate");
  }
  void Add(const char16_t* units, int32_t n, const RefCountPtr<stSpec>& spec) {
    if (n <= 0) return;
    // A run is added only where the spec changes: "ab" in one spec followed by "c" in another adds
    // the second run at position 2.
    if (!(run_.SpecAt(ch_.NumItems()) == spec)) run_.AppendRun(spec, ch_.NumItems());
    for (int32_t i = 0; i < n; ++i) ch_.Append(units[i]);
  }
};

class stTIEImp final : public stTextImportExport {
 public:
  void NewParagraph(const RefCountPtr<stSpec>& paraSpec) override {
    Finish();
    stPara para;
    para.paraspec_ = paraSpec;
    if (paraSpec) para.run_.AppendRun(paraSpec, 0);
    paras_.Append(para);
    current_ = paras_.NumItems() - 1;
  }
  void SetParagraphSpec(const RefCountPtr<stSpec>& paraSpec) override {
    stPara& para = Current();
    // The run appended below starts at position 0, so it has to come before runs that begin
    // further on.
    scAssert(para.ch_.NumItems() == 0, "ch_.NumItems() == 0", kPath, 90);
    para.paraspec_ = paraSpec;
    para.run_.AppendRun(paraSpec, 0);
  }
  void AddString(const stUnivString& string, const RefCountPtr<stSpec>& spec) override {
    Current().Add(string.ptr, string.len, spec);
  }
  void AddBytes(const uint8_t* bytes, int32_t length, const RefCountPtr<stSpec>& spec) override {
    for (int32_t i = 0; i < length; ++i) {
      char16_t unit = bytes[i];
      Current().Add(&unit, 1, spec);
    }
  }
  void AddChar(uint32_t ch, const RefCountPtr<stSpec>& spec) override {
    char16_t unit = static_cast<char16_t>(ch & 0xFFFF);
    Current().Add(&unit, 1, spec);
  }
  int32_t NextParagraph(RefCountPtr<stSpec>& paraSpec) override {
    if (current_ + 1 >= paras_.NumItems()) {
      // Parking the index past the end makes NextChar answer 0 and a repeated call answer -1
      // again; text added now opens a new paragraph.
      current_ = paras_.NumItems();
      return -1;
    }
    ++current_;
    stPara& para = paras_[current_];
    paraSpec = para.paraspec_;
    para.Validate();
    return current_;
  }
  int32_t NextChar(char16_t& ch, RefCountPtr<stSpec>& spec) override {
    if (current_ < 0 || current_ >= paras_.NumItems()) return 0;
    stPara& para = paras_[current_];
    if (para.readPosition_ >= para.ch_.NumItems()) return 0;
    ch = para.ch_[para.readPosition_];
    spec = para.run_.SpecAt(para.readPosition_);
    // The first character answers 1, which leaves 0 free to mean the end.
    return ++para.readPosition_;
  }
  void Reset() override { current_ = -1; }
  void RewindParagraph() override {
    if (current_ >= 0 && current_ < paras_.NumItems()) paras_[current_].readPosition_ = 0;
  }

 private:
  // Adding needs a paragraph; text added before the first one starts it.
  stPara& Current() {
    if (current_ < 0 || current_ >= paras_.NumItems()) NewParagraph(RefCountPtr<stSpec>());
    return paras_[current_];
  }
  void Finish() {
    if (current_ < 0 || current_ >= paras_.NumItems()) return;
    stPara& para = paras_[current_];
    // A paragraph left without a run takes its paragraph spec from position 0, so even an empty
    // one has a run.
    if (para.run_.RealRuns() == 0) para.run_.AppendRun(para.paraspec_, 0);
    para.Validate();
  }

  int32_t current_ = -1;
  scSizeableArrayD<stPara> paras_;
};
}  // namespace

stTextImportExport* stTextImportExport::create() { return new stTIEImp; }
