/*
 * Moves carets and finds text boundaries by letting the engine move a selection and reading back
 * where it landed. The MoveCaret functions leave the result in the selection; the ones that take
 * `start` expect the caret's place before the move and use it to tell whether a first step got
 * anywhere. The ExtendTo functions return their result in `location` and use the selection as
 * scratch space, so a caller sets the range it wants afterwards. Sentences have no movement code
 * and are found by stepping through characters within a paragraph.
 */
#include "RTextSelectionPrimitives.h"

#include <algorithm>

#include "ConvertEngineStatus.h"
#include "RTextSelection.h"
#include "TextGlobals.h"

namespace {

constexpr int32_t kPageOverlap = 240;

// These values are passed to the engine as they are, so they cannot be renumbered.
enum : int32_t {
  kPreviousCharacter = 0,
  kNextCharacter = 1,
  kPreviousWord = 4,
  kNextWord = 5,
  kWordStart = 8,
  kWordEnd = 9,
  kLineUp = 10,
  kLineDown = 11,
  kLineStart = 14,
  kLineEnd = 15,
  kPreviousParagraph = 16,
  kNextParagraph = 17,
  kParagraphStart = 18,
  kParagraphEnd = 19,
  kColumnTextStart = 24,
  kColumnTextEnd = 25,
  kStreamEnd = 27,
};

void Move(scSelection* selection, int32_t code) { ConvertEngineStatus(SCSelectionMove(selection, code)); }

scTextLocation Mark(scSelection* selection) {
  scTextLocation mark, point;
  GetSelectionRange(selection, mark, point);
  return mark;
}

scTextLocation Point(scSelection* selection) {
  scTextLocation mark, point;
  GetSelectionRange(selection, mark, point);
  return point;
}

void CaretAt(scSelection* selection, const scTextLocation& location) { SetSelectionRange(selection, location, location); }

bool SameLocation(const scTextLocation& a, const scTextLocation& b) { return CompareLocations(a, b) == 0; }

bool NeitherEndMoved(scSelection* selection, const scTextLocation& start) {
  scTextLocation mark, point;
  GetSelectionRange(selection, mark, point);
  return SameLocation(mark, start) && SameLocation(point, start);
}

// Also true when a move went backwards, which the downward moves treat like no move at all.
bool NeitherEndAfter(scSelection* selection, const scTextLocation& start) {
  scTextLocation mark, point;
  GetSelectionRange(selection, mark, point);
  return CompareLocations(mark, start) <= 0 && CompareLocations(point, start) <= 0;
}

// The engine's class lookup is asked only for codes below 256; higher ones count as letters, and
// so as word characters.
uint16_t ClassOf(int32_t code) {
  return code >= 256 ? static_cast<uint16_t>(scLetter) : scCharClass(static_cast<uint32_t>(code));
}

bool IsWordCharacter(int32_t code) { return (ClassOf(code) & (scLetter | scDigit)) != 0; }
bool IsSpaceLike(int32_t code) { return code < 256 && (scCharClass(static_cast<uint32_t>(code)) & scSpaceLike) != 0; }

bool IsSentenceEnd(int32_t code) {
  return std::find(gSentenceEndCharacters.begin(), gSentenceEndCharacters.end(), static_cast<uint16_t>(code)) !=
         gSentenceEndCharacters.end();
}

// A location carries the code of the character before it, so after a step forward this is the
// character just passed. The cast keeps the code from being negative.
int32_t CodeBefore(const scTextLocation& location) { return static_cast<uint16_t>(location.charCode); }

// Steps forward over the spaces after the location, taking each position.
void TakeSpaces(scSelection* selection, scTextLocation& location) {
  CaretAt(selection, location);
  for (;;) {
    Move(selection, kNextCharacter);
    const scTextLocation next = Point(selection);
    // Stops when the engine cannot go further or the character just passed is no space. In "one
    // two" from offset 3 it takes 4 and 5, then passes the "t" and stops with 5.
    if (SameLocation(next, location) || !IsSpaceLike(CodeBefore(next))) break;
    location = next;
  }
  // The last step went one position too far, so the caret is set back.
  CaretAt(selection, location);
}

void MoveTo(scSelection* selection, scColumn* column, int32_t x, int32_t y) {
  scSelection* hit = selection;
  ConvertEngineStatus(SCColumnSelectAtPoint(column, scPoint{x, y}, 0, hit));
}

}  // namespace

// A mark without a stream gets the one of the current selection, so a location built from a
// paragraph and an offset alone will do.
void SetSelectionRange(scSelection* selection, const scTextLocation& mark, const scTextLocation& point) {
  scContUnit* stream = mark.stream;
  if (!stream) {
    RefCountPtr<stSpec> spec;
    ConvertEngineStatus(SCSelectionGetSpec(selection, stream, spec));
  }
  ConvertEngineStatus(SCColumnSetSelection(stream, &mark, &point, selection, 0));
}

void GetSelectionRange(scSelection* selection, scTextLocation& mark, scTextLocation& point) {
  ConvertEngineStatus(SCSelectionGetLocations(selection, mark, point));
}

// Takes the mark as the start and the point as the end without comparing them.
void CollapseSelection(scSelection* selection, bool toStart) {
  scTextLocation mark, point;
  GetSelectionRange(selection, mark, point);
  CaretAt(selection, toStart ? mark : point);
}

void MoveCaretLeft(scSelection* selection) { Move(selection, kPreviousCharacter); }
void MoveCaretRight(scSelection* selection) { Move(selection, kNextCharacter); }

// Goes to the start of the current word first, and to the previous word only if the caret was
// already there. In "one two" offset 6 leads to 4, and 4 leads to 0.
void MoveCaretWordLeft(scSelection* selection, const scTextLocation& start) {
  Move(selection, kWordStart);
  if (NeitherEndMoved(selection, start)) {
    Move(selection, kPreviousWord);
    CollapseSelection(selection, true);
  }
}

void MoveCaretWordRight(scSelection* selection, const scTextLocation& start) {
  Move(selection, kNextWord);
  Move(selection, kWordStart);
  // With no later word to go to, the caret would not have advanced; it goes to the end of the
  // current word instead.
  if (CompareLocations(Point(selection), start) <= 0) Move(selection, kWordEnd);
}

// When the caret cannot go up, as on the first line, an extension still takes the rest of the line
// to its start; a plain move stays put.
void MoveCaretLineUp(scSelection* selection, const scTextLocation& start, bool extending) {
  Move(selection, kLineUp);
  if (NeitherEndMoved(selection, start) && extending) {
    Move(selection, kLineStart);
    CollapseSelection(selection, true);
  }
}

// The counterpart at the last line: an extension that gets no further down runs to the line's end.
void MoveCaretLineDown(scSelection* selection, const scTextLocation& start, bool extending) {
  Move(selection, kLineDown);
  if (NeitherEndAfter(selection, start) && extending) {
    Move(selection, kLineEnd);
    CollapseSelection(selection, false);
  }
}

// Like the word step: first to the start of this paragraph, and from there to the one before.
void MoveCaretParagraphUp(scSelection* selection, const scTextLocation& start) {
  Move(selection, kParagraphStart);
  if (NeitherEndMoved(selection, start)) {
    Move(selection, kPreviousParagraph);
    CollapseSelection(selection, true);
  }
}

void MoveCaretParagraphDown(scSelection* selection, const scTextLocation& start) {
  Move(selection, kNextParagraph);
  Move(selection, kParagraphStart);
  // No paragraph follows, so the caret goes to the end of this one.
  if (NeitherEndAfter(selection, start)) {
    Move(selection, kParagraphEnd);
    CollapseSelection(selection, false);
  }
}

void MoveCaretLineStart(scSelection* selection) { Move(selection, kLineStart); }
void MoveCaretLineEnd(scSelection* selection) { Move(selection, kLineEnd); }
void MoveCaretTextStart(scSelection* selection) { Move(selection, kColumnTextStart); }
void MoveCaretTextEnd(scSelection* selection) { Move(selection, kColumnTextEnd); }

// Keeps the caret's desired x over the jump. From baseline 5000 with a page of 3000 the target is
// 5000 - 3000 + 240 = 2240, so a strip of the old page remains; near the top it stops at 0.
void MoveCaretPageUp(scSelection* selection, scColumn* column, const scTextLocation& location, int32_t pageHeight) {
  MoveTo(selection, column, location.desiredX, std::max(location.lineBaseline - pageHeight + kPageOverlap, 0));
}

void MoveCaretPageDown(scSelection* selection, scColumn* column, const scTextLocation& location, int32_t pageHeight) {
  MoveTo(selection, column, location.desiredX,
         location.lineBaseline - location.fontValue2 - kPageOverlap + pageHeight);
}

bool SelectAllText(scSelection* selection) {
  Move(selection, kStreamEnd);
  const scTextLocation end = Point(selection);
  if (end.paraNumber == 0 && end.offset == 0) return false;
  // Copied from the end so that the start keeps its stream, then set to the first position.
  scTextLocation start = end;
  start.paraNumber = 0;
  start.offset = 0;
  SetSelectionRange(selection, start, end);
  return true;
}

void PlaceCaretAtTextEnd(scSelection* selection) {
  Move(selection, kStreamEnd);
  CollapseSelection(selection, false);
}

bool SelectionHasText(scSelection* selection) {
  scTextLocation mark, point;
  GetSelectionRange(selection, mark, point);
  return !SameLocation(mark, point);
}

void ExtendToWordStart(scSelection* selection, scTextLocation& location) {
  CaretAt(selection, location);
  Move(selection, kWordStart);
  location = Mark(selection);
}

void ExtendToWordEnd(scSelection* selection, scTextLocation& location, bool includeSpaces) {
  CaretAt(selection, location);
  Move(selection, kWordEnd);
  location = Point(selection);
  if (includeSpaces) TakeSpaces(selection, location);
}

void ExtendToParagraphStart(scSelection* selection, scTextLocation& location) {
  CaretAt(selection, location);
  Move(selection, kParagraphStart);
  location = Mark(selection);
}

void ExtendToParagraphEnd(scSelection* selection, scTextLocation& location, bool includeSpaces) {
  CaretAt(selection, location);
  Move(selection, kParagraphEnd);
  location = Point(selection);
  if (includeSpaces) TakeSpaces(selection, location);
}

// Walks back from the location and keeps in it the best start found so far, the place after a
// space. A sentence end counts only when a space follows it: in "Hi. Go on" from 9 the candidates
// are 7 and then 4, and the full stop before that space confirms 4. A point inside "3.5" therefore
// does not split a sentence.
void ExtendToSentenceStart(scSelection* selection, scTextLocation& location) {
  CaretAt(selection, location);
  Move(selection, kParagraphStart);
  const scTextLocation paragraphStart = Mark(selection);
  CaretAt(selection, location);
  // A location right after a space is already a candidate, so a caret at the start of a sentence
  // stays there.
  bool afterSpace = IsSpaceLike(CodeBefore(location));
  bool pending = false;
  scTextLocation p = location;
  while (CompareLocations(p, paragraphStart) > 0) {
    Move(selection, kPreviousCharacter);
    const scTextLocation previous = p;
    p = Point(selection);
    if (SameLocation(p, previous)) break;
    const int32_t code = CodeBefore(p);
    if (IsWordCharacter(code)) {
      afterSpace = false;
    } else if (IsSpaceLike(code)) {
      // In a row of spaces the first one met going back sets the candidate, which leaves the whole
      // row to the sentence before.
      if (!afterSpace || pending) location = p;
      afterSpace = true;
      pending = false;
    } else if (IsSentenceEnd(code)) {
      if (afterSpace) {
        CaretAt(selection, location);
        return;
      }
    } else if (!afterSpace) {
      // Punctuation such as an opening quote belongs to the sentence: the space in front of it
      // moves the candidate once more.
      location = p;
      pending = true;
    }
  }
  // No earlier sentence end was found, so the sentence starts with its paragraph.
  location = paragraphStart;
  CaretAt(selection, location);
}

void ExtendToSentenceEnd(scSelection* selection, scTextLocation& location, bool includeSpaces) {
  CaretAt(selection, location);
  Move(selection, kParagraphEnd);
  const scTextLocation paragraphEnd = Point(selection);
  CaretAt(selection, location);
  // A location just behind an end mark counts as having seen it, so it does not run on into the
  // next sentence.
  bool seenEnd = IsSentenceEnd(CodeBefore(location));
  scTextLocation p = location;
  while (CompareLocations(p, paragraphEnd) < 0) {
    Move(selection, kNextCharacter);
    const scTextLocation previous = p;
    p = Point(selection);
    if (SameLocation(p, previous)) break;
    // An end mark holds until a word character cancels it, so a closing quote between the mark and
    // the space does no harm. From 1 in "Hi. Go" the space is passed at 4; the result is 4 with
    // spaces and 3 without.
    const int32_t code = CodeBefore(p);
    if (IsWordCharacter(code)) {
      seenEnd = false;
    } else if (IsSentenceEnd(code)) {
      seenEnd = true;
    } else if (IsSpaceLike(code) && seenEnd) {
      if (includeSpaces) {
        location = p;
        TakeSpaces(selection, location);
      } else {
        location = previous;
        CaretAt(selection, location);
      }
      return;
    }
  }
  location = p;
  CaretAt(selection, location);
}
