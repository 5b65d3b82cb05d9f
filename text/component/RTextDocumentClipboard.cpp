// The text document's copy and paste: the selection (or, for a block not being
// edited, its whole text) in the text's formats.
#include "FrameworkErrors.h"
#include "RTextApplication.h"
#include "RTextDocument.h"
#include "RTextEditActions.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "TextGlobals.h"

namespace {

constexpr YException kNothingPasted = 61463;

bool IsTextFormat(YDataFormat format) {
  return format == TextComponentFormat() || format == RichTextFormat() || format == kPlainTextFormat;
}

}  // namespace

void RTextDocument::GetDataFormatsSupportedForCopy(RArray<YDataFormat>& formats) {
  {
    RLock engine(gEngineLock);
    // An inactive block with no column, or with an empty one, offers nothing at all, because the
    // early return also skips the base class's formats. An active block gets past this test
    // whatever its text or selection.
    if (!IsActive() && (!GetColumn() || SCColumnIsEmpty(GetColumn()) != 0)) return;
  }
  formats.InsertAtEnd(TextComponentFormat());
  formats.InsertAtEnd(RichTextFormat());
  formats.InsertAtEnd(kPlainTextFormat);
  RComponentDocument::GetDataFormatsSupportedForCopy(formats);
}

bool RTextDocument::Copy(YDataFormat format, RDataTransferTarget& target) {
  if (!IsTextFormat(format)) return RComponentDocument::Copy(format, target);
  RLock engine(gEngineLock);
  if (!GetSelection()) return false;
  // Must be set up before SelectAllText, so that what it puts back is the selection as it was
  // before the copy widened it to the whole text.
  RSelectionSaver saver(GetSelection());
  if (!IsActive()) SelectAllText();
  RCopyTextAction copy(this, &target);
  copy.SetFormat(format);
  copy.Do();
  return true;
}

bool RTextDocument::Paste(YDataFormat format, RDataTransferSource& source) {
  RLock engine(gEngineLock);
  RPasteTextAction paste(this, &source, format, false);
  // A paste that brings nothing in is reported by exception and not by the return value, so
  // callers see only true. The steps below run only after a successful paste.
  if (!paste.Do()) throw YException(kNothingPasted);
  SetNewTextFlag(false);
  if (!IsActive()) SelectAllText();
  return true;
}
