// Caret and selection steps on an engine selection, built on the engine's
// movement codes: moving collapses the selection to a caret and moves it; the
// extensions widen a location to a word, sentence or paragraph boundary.
#pragma once

#include "TextEngine.h"

class scSelection;

void CollapseSelection(scSelection* selection, bool toStart);
void MoveCaretLeft(scSelection* selection);
void MoveCaretRight(scSelection* selection);
void MoveCaretWordLeft(scSelection* selection, const scTextLocation& start);
void MoveCaretWordRight(scSelection* selection, const scTextLocation& start);
void MoveCaretLineUp(scSelection* selection, const scTextLocation& start, bool extending);
void MoveCaretLineDown(scSelection* selection, const scTextLocation& start, bool extending);
void MoveCaretParagraphUp(scSelection* selection, const scTextLocation& start);
void MoveCaretParagraphDown(scSelection* selection, const scTextLocation& start);
void MoveCaretLineStart(scSelection* selection);
void MoveCaretLineEnd(scSelection* selection);
void MoveCaretTextStart(scSelection* selection);
void MoveCaretTextEnd(scSelection* selection);
void MoveCaretPageUp(scSelection* selection, scColumn* column, const scTextLocation& location, int32_t pageHeight);
void MoveCaretPageDown(scSelection* selection, scColumn* column, const scTextLocation& location, int32_t pageHeight);
// False (the caret stays) for an empty text.
bool SelectAllText(scSelection* selection);
void PlaceCaretAtTextEnd(scSelection* selection);
bool SelectionHasText(scSelection* selection);

void ExtendToWordStart(scSelection* selection, scTextLocation& location);
void ExtendToWordEnd(scSelection* selection, scTextLocation& location, bool includeSpaces);
void ExtendToSentenceStart(scSelection* selection, scTextLocation& location);
void ExtendToSentenceEnd(scSelection* selection, scTextLocation& location, bool includeSpaces);
void ExtendToParagraphStart(scSelection* selection, scTextLocation& location);
void ExtendToParagraphEnd(scSelection* selection, scTextLocation& location, bool includeSpaces);

// The selection set to the two locations (flag 0 keeps their desired x).
void SetSelectionRange(scSelection* selection, const scTextLocation& mark, const scTextLocation& point);
void GetSelectionRange(scSelection* selection, scTextLocation& mark, scTextLocation& point);
