/*
 * Walks a text range in two ways: paragraph by paragraph with a token iterator for each, or from
 * match to match of a search pattern. Both iterators keep their own ordered copy of the range, and
 * a token iterator points into the copy of the paragraph iterator that made it. Replacing text
 * changes the paragraphs themselves, so the replace methods also move the stored ends; otherwise
 * later steps would stop too early or run past the range.
 */
#include "CT/SCITER.h"

#include <string>

#include "CT/SCPARAGR.h"

namespace {
// Steps through the tokens of one paragraph between a start and a limit, with token_ as the
// current one. A limit of scLongMax means the range goes on past this paragraph.
class stTokenIterImp final : public stTokenIter {
 public:
  stTokenIterImp(scSelection* owner, scContUnit* para, int32_t start, int32_t limit)
      : owner_(owner), para_(para), start_(start), limit_(limit) {
    Reset();
  }

  void Reset() override {
    scContUnit* para = para_;
    int32_t position = SkipSpaces(para, start_);
    // No token left here: the first token of a following paragraph of the
    // owner's range.
    while (position >= para->GetContentSize() && para != owner_->fPoint.fPara && para->GetNext()) {
      para = para->GetNext();
      position = SkipSpaces(para, 0);
    }
    para_ = para;
    token_.SelectRange(para, position, para->TokenEnd(position));
  }

  int GetParagraphRange(scSelection& selection) override {
    if (!para_) return 0;
    selection.SelectRange(para_, 0, para_->GetContentSize());
    return 1;
  }

  int GetSelection(scSelection& selection) override {
    selection = token_;
    return 1;
  }

  // Answers the token's length, 0 for an empty token, or the negated length when the buffer is too
  // small. The buffer needs one unit more than the token: 5 characters require a len of at least
  // 6.
  int32_t GetToken(stUnivBuffer& buffer) override {
    int32_t length = token_.fPoint.fOffset - token_.fMark.fOffset;
    if (length == 0) return 0;
    if (buffer.len <= length) return -length;
    para_->GetString(buffer.ptr, buffer.len, token_.fMark.fOffset, token_.fPoint.fOffset);
    return length;
  }

  int SetToken(const stUnivString& string) override {
    int32_t oldEnd = token_.fPoint.fOffset;
    int32_t end = oldEnd;
    int result = para_->ReplaceRange(string, token_.fMark.fOffset, end);
    // The limit moves with the text behind it: if a token at 5 to 8 grows to end at 10, a limit of
    // 20 becomes 22. The scLongMax marker is left alone, as adding to it would overflow.
    if (end != oldEnd && limit_ != scLongMax) limit_ += end - oldEnd;
    // Hands the new end back to the paragraph iterator, whose GetRange and later token iterators
    // read it.
    if (para_ == owner_->fPoint.fPara && limit_ != scLongMax) owner_->fPoint.fOffset = limit_;
    token_.fPoint.fOffset = end;
    return result;
  }

  // Stays within the current paragraph. On 0 the current token is unchanged; a token that reaches
  // beyond the limit is refused whole, not cut.
  int Next() override {
    int32_t position = SkipSpaces(para_, token_.fPoint.fOffset);
    if (position >= para_->GetContentSize()) return 0;
    int32_t end = para_->TokenEnd(position);
    if (end > limit_) return 0;
    token_.SelectRange(para_, position, end);
    return 1;
  }

 private:
  static int32_t SkipSpaces(scContUnit* para, int32_t position) {
    while (position < para->GetContentSize() && scIsSpaceChar(para->CharAt(position))) ++position;
    return position;
  }

  // Points at the range_ member of the paragraph iterator, which must therefore outlive this
  // object.
  scSelection* owner_;
  scContUnit* para_;
  scSelection token_;
  int32_t start_;
  int32_t limit_;
};

class stContUnitIterImp final : public stContUnitIter {
 public:
  explicit stContUnitIterImp(const scSelection& range) : range_(range) {
    // The other methods take fMark as the start and fPoint as the end, so a range selected
    // backwards has to be turned round first.
    range_.Order();
    Reset();
  }
  void Reset() override { current_ = range_.fMark.fPara; }
  int NewTokenIter(stTokenIter*& tokens) override {
    tokens = nullptr;
    if (!current_) return 0;
    // Paragraphs between the first and the last get 0 and scLongMax, which means their whole
    // content.
    int32_t start = current_ == range_.fMark.fPara ? range_.fMark.fOffset : 0;
    int32_t limit = current_ == range_.fPoint.fPara ? range_.fPoint.fOffset : scLongMax;
    tokens = new stTokenIterImp(&range_, current_, start, limit);
    return 1;
  }
  int32_t Next() override {
    if (!current_ || current_ == range_.fPoint.fPara) {
      // Clearing current_ makes the end stick: NewTokenIter then answers 0 and Next -1 until
      // Reset.
      current_ = nullptr;
      return -1;
    }
    current_ = current_->GetNext();
    return current_ ? current_->GetCount() : -1;
  }
  void GetRange(scTextLocation& start, scTextLocation& end) override {
    SCFillLocation(range_.fMark, start);
    SCFillLocation(range_.fPoint, end);
  }

 private:
  scSelection range_;
  scContUnit* current_ = nullptr;
};

class stFindIterImp final : public stFindIter {
 public:
  stFindIterImp(const scSelection& range, const stUnivString& pattern, uint32_t options)
      : pattern_(pattern.ptr ? std::u16string(pattern.ptr, static_cast<size_t>(pattern.len)) : std::u16string()),
        range_(range), options_(options) {
    range_.Order();
    Reset();
  }

  void Reset() override {
    // The search starts from an empty match at the end it will move away from.
    const scTextMarker& at = Backwards() ? range_.fPoint : range_.fMark;
    match_.SetCaret(at.fPara, at.fOffset);
  }

  int GetSelection(scSelection& selection) override {
    selection = match_;
    return 1;
  }

  int Next() override {
    const stUnivString pattern{pattern_.data(), static_cast<int32_t>(pattern_.size())};
    int32_t foundStart = 0, foundEnd = 0;
    if (!Backwards()) {
      for (scContUnit* p = match_.fMark.fPara; p; p = p->GetNext()) {
        // The search resumes at the end of the last match, so matches do not overlap and text just
        // put in by Replace is not searched again.
        int32_t from = p == match_.fPoint.fPara ? match_.fPoint.fOffset : 0;
        int32_t to = p == range_.fPoint.fPara ? range_.fPoint.fOffset : p->GetContentSize();
        if (p->Find(pattern, from, to, options_, foundStart, foundEnd)) {
          match_.SelectRange(p, foundStart, foundEnd);
          return 1;
        }
        if (p == range_.fPoint.fPara) break;
      }
      return 0;
    }
    for (scContUnit* p = match_.fMark.fPara; p; p = p->GetPrev()) {
      int32_t from = p == range_.fMark.fPara ? range_.fMark.fOffset : 0;
      // Going backwards, the start of the last match is the upper bound: after a match at 4 to 7
      // the same paragraph is searched up to 4.
      int32_t to = p == match_.fMark.fPara ? match_.fMark.fOffset : p->GetContentSize();
      if (p->Find(pattern, from, to, options_, foundStart, foundEnd)) {
        match_.SelectRange(p, foundStart, foundEnd);
        return 1;
      }
      if (p == range_.fMark.fPara) break;
    }
    return 0;
  }

  int Replace(const stUnivString& string) override {
    scContUnit* para = match_.fMark.fPara;
    int32_t oldEnd = match_.fPoint.fOffset;
    int32_t end = oldEnd;
    int result = para->ReplaceRange(string, match_.fMark.fOffset, end);
    // The range's end offset counts within its last paragraph, so a replacement in an earlier one
    // leaves it valid.
    if (para == range_.fPoint.fPara) range_.fPoint.fOffset += end - oldEnd;
    match_.fPoint.fOffset = end;
    return result;
  }

  void GetRange(scTextLocation& start, scTextLocation& end) override {
    SCFillLocation(range_.fMark, start);
    SCFillLocation(range_.fPoint, end);
  }

 private:
  bool Backwards() const { return (options_ & scFindBackwards) != 0; }
  std::u16string pattern_;
  scSelection range_;
  scSelection match_;
  uint32_t options_;
};
}  // namespace

stContUnitIter* SCNewContUnitIter(const scSelection& range) { return new stContUnitIterImp(range); }

stFindIter* SCNewFindIter(const scSelection& range, const stUnivString& pattern, uint32_t options) {
  return new stFindIterImp(range, pattern, options);
}

// Accepts any paragraph of the stream, since both ends are looked up from it. The range runs from
// offset 0 of the first paragraph to the content end of the last.
scSelection SCStreamRange(scContUnit* stream) {
  scSelection range;
  scContUnit* first = stream->FirstPara();
  scContUnit* last = stream->LastPara();
  range.SetCaret(first, 0);
  scSelection end;
  end.SetCaret(last, last->GetContentSize());
  range.fPoint = end.fPoint;
  return range;
}
