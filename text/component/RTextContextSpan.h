// The text around a find match or a spell-checked word, for the dialog that shows it.
#pragma once

#include "RMBCString.h"

class RTextDocument;
class scSelection;

// The text from 64 steps before the end of `range` to 64 steps after it (or the ends of
// the text; a paragraph break is one step) and the offset of the range's start in it;
// the document's selection is as it was afterwards. Throws 61457 when the text cannot
// be read.
void GetContextSpan(RTextDocument& document, const scSelection& range, RMBCString& context, int& offset);
