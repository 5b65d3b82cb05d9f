// Iterators that let the host walk text without knowing the engine's data:
// paragraphs of a range, space-delimited tokens of a paragraph, and the
// matches of a pattern. Each keeps its position as a selection; the text
// must not change while one is in use, except through its own SetToken or
// Replace. Strings are counted UTF-16.
#pragma once

#include <cstdint>

#include "CT/SCRECORDS.h"
#include "CT/SCSELECT.h"
#include "SPECMGR/stString.h"

class scContUnit;

class stTokenIter {
 public:
  virtual ~stTokenIter() = default;
  virtual void Reset() = 0;
  virtual int GetParagraphRange(scSelection& selection) = 0;
  virtual int GetSelection(scSelection& selection) = 0;
  // 0 for an empty token, -n when the capacity does not exceed the token's
  // length n, else n units copied (no terminator written).
  virtual int32_t GetToken(stUnivBuffer& buffer) = 0;
  virtual int SetToken(const stUnivString& string) = 0;
  virtual int Next() = 0;
};

class stContUnitIter {
 public:
  virtual ~stContUnitIter() = default;
  virtual void Reset() = 0;
  virtual int NewTokenIter(stTokenIter*& tokens) = 0;
  virtual int32_t Next() = 0;  // the new paragraph's number, or -1
  virtual void GetRange(scTextLocation& start, scTextLocation& end) = 0;
};

class stFindIter {
 public:
  virtual ~stFindIter() = default;
  virtual void Reset() = 0;
  virtual int GetSelection(scSelection& selection) = 0;
  virtual int Next() = 0;
  virtual int Replace(const stUnivString& string) = 0;
  virtual void GetRange(scTextLocation& start, scTextLocation& end) = 0;
};

// Ranges are ordered selections; the stream is given by its first paragraph.
stContUnitIter* SCNewContUnitIter(const scSelection& range);
stFindIter* SCNewFindIter(const scSelection& range, const stUnivString& pattern, uint32_t options);
// The whole stream: offset 0 of the first paragraph to the end of the last.
scSelection SCStreamRange(scContUnit* stream);
