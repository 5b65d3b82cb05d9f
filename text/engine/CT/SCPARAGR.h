// A paragraph: its character records, the character specs of their runs
// and one paragraph spec; a stream is a chain of paragraphs.
#pragma once

#include <cstdint>

#include "CT/SCRECORDS.h"
#include "CT/SCSPCRUN.h"
#include "CT/SCTBOBJ.h"
#include "CT/SCTEXTCH.h"

class scTextline;
class stTextImportExport;

// The host's word function: answers 0 (replace and go on), 2 (replace and
// stop) or anything else (keep); the replacement is 0-terminated.
typedef int32_t (*scWordFunc)(const char16_t** replacement, const char16_t* word, int32_t value);

struct scApplyKeyResult {
  class scContUnit* para = nullptr;  // where the caret continues
  int32_t caretDelta = 0;
  bool changed = false;
  bool joined = false;
  bool showWholePara = false;
};

struct scCharQuery {
  int16_t code = 0;
  int32_t value = 0;
  int32_t kind = 2;  // 1 for a relative space
  int32_t width = 0;
  RefCountPtr<stSpec> spec;
  int32_t nextSpaceWidth = scLongMin;
};

class scContUnit : public scTBObj {
  scDECLARE_CLASS()

 public:
  scContUnit();  // for reading: no spec until the record is read
  // A new paragraph with one terminating record, marked scREWIDTH; linked
  // after prev when given (prev's old next is not relinked).
  scContUnit(const RefCountPtr<stSpec>& spec, scContUnit* prev, int32_t number);
  ~scContUnit() override;

  scContUnit* GetNext() const { return static_cast<scContUnit*>(Next()); }
  scContUnit* GetPrev() const { return static_cast<scContUnit*>(Prev()); }
  scContUnit* FirstPara() { return static_cast<scContUnit*>(First()); }
  scContUnit* LastPara() { return static_cast<scContUnit*>(Last()); }
  int32_t GetCount() const { return fParaCount; }
  void SetCount(int32_t number) { fParaCount = number; }
  int32_t GetContentSize() const { return fCharArray.ContentSize(); }
  const RefCountPtr<stSpec>& GetSpec() const { return fSpec; }
  const scSpecRun& GetSpecRun() const { return fSpecRun; }
  const scCharArray& GetCharArray() const { return fCharArray; }
  scTextline* GetFirstline() const { return fFirstline; }
  void SetFirstline(scTextline* line) { fFirstline = line; }
  int32_t MemSize() const { return 72 + fSpecRun.MemSize(); }

  void Read(scSet* table, void* context, scReadFunc read) override;
  void RestorePointers(scSet* table) override;
  void Write(void* context, scWriteFunc write) override;
  void Mark(uint32_t bits) override;

  void Renumber();
  void Append(scContUnit* stream);
  void InsertAfter(scContUnit* stream);
  void Unlink();
  scContUnit* CopyRange(int32_t start, int32_t end) const;
  scContUnit* CopyWhole(scContUnit* prev) const;
  int Clear(int32_t start, int32_t end);
  scContUnit* SplitAt(int32_t& offset);
  scContUnit* JoinWithPrevious(int32_t& offset);
  void AppendContent(const scContUnit* other, int32_t& offset);
  scContUnit* PasteStream(const scContUnit* stream, int32_t& offset);
  void InsertCharacter(const CharRecord& record, const RefCountPtr<stSpec>& spec, int32_t offset);
  void ApplyCharSpec(int32_t start, int32_t end, const RefCountPtr<stSpec>& spec, bool markLines,
                     bool recomputeWidths);
  void SetParaSpec(const RefCountPtr<stSpec>& spec);
  void TransformRange(int32_t start, int32_t end, int32_t mode, int32_t flag);
  scApplyKeyResult ApplyKey(scKeyRecord& key, int32_t& offset, bool selectionRemoved, const RefCountPtr<stSpec>& spec);
  scCharQuery CharacterQuery(int32_t offset) const;
  int UsesSpec(const stSpec* spec) const;
  void CollectSpecs(int32_t start, int32_t end, scSpecSet& set) const;
  RefCountPtr<stSpec> SpecBefore(int32_t offset) const;
  RefCountPtr<stSpec> FirstSpec() const { return fSpecRun.SpecAt(0); }
  void GetCharSpecRuns(int32_t start, int32_t end, scSpecList& list) const;
  void RecomputeWidthsIfMarked();
  void ComputeWidths(int32_t start, int32_t end);
  int32_t ReadText(void* context, scReadFunc read);
  void WriteText(void* context, scWriteFunc write, bool endOfParagraph) const;
  void ExportText(stTextImportExport& exporter) const;
  int ReplaceRange(const stUnivString& string, int32_t start, int32_t& end);
  void TransformWords(scWordFunc function, int32_t start, int32_t& end);
  int Equal(const scContUnit& other) const;
  void GetString(char16_t* buffer, int32_t capacity, int32_t start, int32_t end) const {
    fCharArray.GetString(buffer, capacity, start, end);
  }
  int Find(const stUnivString& pattern, int32_t start, int32_t end, uint32_t options, int32_t& foundStart,
           int32_t& foundEnd) const;

  // Word and token bounds (word characters: letters, digits, codes from 256;
  // tokens: runs of characters that are not spaces).
  int32_t WordStart(int32_t offset) const;
  int32_t WordEnd(int32_t offset) const;
  int32_t TokenStart(int32_t offset) const;
  int32_t TokenEnd(int32_t offset) const;
  uint16_t CharAt(int32_t offset) const { return fCharArray.Get(offset).character(); }

 private:
  void ReleaseLines();
  void MarkLines(int32_t start, int32_t end, uint32_t marks);
  void LinkPrevTo(scContUnit* prev);

  scTextline* fFirstline = nullptr;
  int32_t fParaCount = 0;
  RefCountPtr<stSpec> fSpec;
  scSpecRun fSpecRun;
  scCharArray fCharArray;
};

bool scIsWordChar(uint32_t ch);
bool scIsSpaceChar(uint32_t ch);
