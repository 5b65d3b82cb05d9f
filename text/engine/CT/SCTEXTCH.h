// The characters of a paragraph: 8-byte records in a handle array, always
// ended by exactly one record of character 0.
#pragma once

#include <cstdint>

#include "CT/SCFILEIO.h"
#include "CT/SCMEMARR.h"
#include "SPECMGR/SPECMGR.h"

class scSpecRun;
class stTextImportExport;
struct scKeyRecord;

// Engine character codes below 32 and a few above.
enum : uint16_t {
  scEndOfPara = 0,
  scCaretLeft = 1,
  scCaretRight = 2,
  scCaretUp = 3,
  scCaretDown = 4,
  scReturn = 5,
  scBackSpace = 6,
  scForwardDelete = 7,
  scTabSpace = 9,
  scHardReturn = 10,
  scVertTab = 11,
  scField = 12,
  scQuadCenter = 19,
  scQuadLeft = 20,
  scQuadRight = 21,
  scQuadJustify = 22,
  scFixAbsSpace = 23,
  scFixRelSpace = 24,
  scFillSpace = 25,
  scNoBreakHyph = 26,
  scDiscHyphen = 27,
  scEnSpace = 30,
  scEmSpace = 31,
  scSpace = 32,
  scNoBreakSpace = 160,
};

struct CharRecord {
  uint32_t word0 = 0;  // character (bits 0-15), flags (16-23), field id (24-31)
  int32_t width = 0;  // escapement, or the size of a 23 or 24 space

  enum : uint32_t {
    kDiscHyphen = 1u << 16,
    kDisplay = 1u << 17,
    kHyphMask = 7u << 18,
    kKernCorrection = 1u << 21,
    kDropCap = 1u << 22,
    kLineEnd = 1u << 23,
    kFlagMask = 0x00FF0000,
  };

  uint16_t character() const { return static_cast<uint16_t>(word0); }
  void setCharacter(uint16_t ch) { word0 = (word0 & 0xFFFF0000) | ch; }
  uint8_t fieldId() const { return static_cast<uint8_t>(word0 >> 24); }
  void setFieldId(uint8_t id) { word0 = (word0 & 0x00FFFFFF) | static_cast<uint32_t>(id) << 24; }
  bool has(uint32_t flag) const { return (word0 & flag) != 0; }
  void set(uint32_t flag, bool on) { word0 = on ? (word0 | flag) : (word0 & ~flag); }
  // Clears every flag; a field keeps its field id.
  void clear() { word0 = character() == scField ? (word0 & 0xFF00FFFF) : character(); }
};
static_assert(sizeof(CharRecord) == 8);

// Class bits of codes below 256; codes from 256 up have none.
enum : uint16_t {
  scPlainText = 0x001,
  scSpaceLike = 0x002,
  scHangPunct = 0x004,
  scDigit = 0x008,
  scLetter = 0x010,
  scAccent = 0x020,
  scSymbol = 0x040,
  scLowerCase = 0x080,
  scUpperCase = 0x100,
};
uint16_t scCharClass(uint32_t ch);
bool scIsVisible(uint32_t ch);
uint16_t scToLower(uint16_t ch);
uint16_t scToUpper(uint16_t ch);

enum scTransformMode : int32_t {
  scLowerCaseMode = 1,
  scUpperCaseMode = 2,
  scCapitalizeMode = 3,
  scSetDisplayMode = 4,
  scClearDisplayMode = 5,
  scToggleCaseMode = 6,
};

enum scFindOptions : uint32_t { scFindExact = 1, scFindBackwards = 2 };

// What applying one key did to the records.
struct scCharKeyResult {
  int32_t caretDelta = 0;
  int32_t countChange = 0;
  bool changed = false;
};

class scCharArray : public scHandleArray {
  scDECLARE_CLASS()

 public:
  scCharArray();
  scCharArray(const scCharArray& other);
  scCharArray& operator=(const scCharArray& other);

  int Equal(const scAbstractArray& other) const override;
  int32_t ContentSize() const { return fNumItems - 1; }
  int32_t MemSize() const { return 0; }
  CharRecord Get(int32_t index) const;
  void Put(int32_t index, const CharRecord& record);

  void RemoveRecords(int32_t from, int32_t to);
  void CopyRecords(scCharArray& destination, int32_t from, int32_t to) const;
  void InsertRecords(const scCharArray& source, int32_t at);
  void InsertRecord(const CharRecord& record, int32_t at);
  int32_t ReplaceWithString(const char16_t* string, int32_t length, int32_t from, int32_t to);
  void GetString(char16_t* buffer, int32_t capacity, int32_t from, int32_t to) const;
  int SetString(const char16_t* string, int32_t length, int32_t from, int32_t to);
  void TransformRange(int32_t from, int32_t to, int32_t mode);
  scCharKeyResult ApplyKey(scKeyRecord& key, scSpecRun& run, int32_t caret, bool selectionRemoved,
                           const RefCountPtr<stSpec>& spec);
  void ComputeWidths(const scSpecRun& run, int32_t from, int32_t to);
  // Appends characters read a byte at a time; a line feed ends the
  // paragraph. Answers the last callback result.
  int32_t ReadText(void* context, scReadFunc read, bool doubleByte);
  void WriteText(void* context, scWriteFunc write, bool endOfParagraph) const;
  void ExportText(stTextImportExport& exporter, const scSpecRun& run) const;
  int Find(const char16_t* pattern, int32_t length, int32_t from, int32_t to, uint32_t options,
           int32_t& found) const;

  // Stored form: u32 count of records (with the terminator), then each
  // record's first word as u32; widths are not stored.
  void WriteRecords(void* context, scWriteFunc write) const;
  void ReadRecords(void* context, scReadFunc read);

  void CheckTerminator() const;
};
