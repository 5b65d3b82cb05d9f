// The text view's command map: the editing commands (cut, copy, paste, delete,
// select all) and the ranges of commands that its interfaces serve.
#include <utility>

#include "CommandIds.h"
#include "RCaret.h"
#include "RClipboardDataSource.h"
#include "RClipboardDataTarget.h"
#include "RMFCCommandUI.h"
#include "RTextApplication.h"
#include "RTextCaretActions.h"
#include "RTextDocument.h"
#include "RTextEditActions.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextGlobals.h"
#include "win/window.h"

namespace {

// The command ranges whose commands go through the view's interfaces.
constexpr std::pair<YCommandID, YCommandID> kInterfaceRanges[] = {
    {kCmdPageColor, kCmdFixedColorLast},
    {kCmdTextFont, kCmdTextUnderline},
    {kCmdTextAlignLeft, kCmdTextWordWrap},
    {kCmdTextBlockShapes, kCmdTextWordBalloons},
    {kCmdTextTopPlacement, kCmdTextFullPlacement},
    {kCmdTextLineSpacingSingle, kCmdTextLineSpacingCustom},
    {kCmdTextAvoidance, kCmdTextAvoidance},
};

}  // namespace

// The map is a static member, so one table serves every text view, and BuildCommandMap is the one
// place where the view's own commands are tied to their handlers.
RCommandMap<RTextView, RComponentView> RTextView::m_CommandMap(&RTextView::BuildCommandMap);

void RTextView::BuildCommandMap(RCommandMap<RTextView, RComponentView>& map) {
  map.AddHandlerAndUpdater(kCmdEditCut, &RTextView::OnCut, &RTextView::OnUpdateNeedsSelection);
  map.AddHandlerAndUpdater(kCmdEditCopy, &RTextView::OnCopy, &RTextView::OnUpdateNeedsSelection);
  map.AddHandlerAndUpdater(kCmdEditPaste, &RTextView::OnPaste, &RTextView::OnUpdatePaste);
  map.AddHandlerAndUpdater(kCmdEditClear, &RTextView::OnDelete, &RTextView::OnUpdateNeedsSelection);
  map.AddHandlerAndUpdater(kCmdEditDeleteSelection, &RTextView::OnDelete, &RTextView::OnUpdateNeedsSelection);
  map.AddHandlerAndUpdater(kCmdEditSelectAll, &RTextView::OnSelectAll, &RTextView::OnUpdateSelectAll);
  map.AddHandlerAndUpdater(kCmdTextInsertMergeField, &RTextView::OnInsertMergeField,
                           &RTextView::OnUpdateInsertMergeField);
  // Every command in a range shares one pair of handlers, which find the serving interface from
  // the command id. A command that no interface table knows ends up disabled by
  // OnUpdateInterfaceCommand.
  for (const auto& [first, last] : kInterfaceRanges)
    map.AddRange(first, last, &RTextView::OnInterfaceCommand, &RTextView::OnUpdateInterfaceCommand);
}

RCommandMapBase* RTextView::GetRCommandMap() { return &m_CommandMap; }

void RTextView::OnCut() { GetTextDocument()->SendAction(new RCutTextAction(GetTextDocument())); }

void RTextView::OnCopy() {
  RClipboardDataTarget clipboard;
  GetTextDocument()->SendAction(new RCopyTextAction(GetTextDocument(), &clipboard));
}

// The first offered format that the view accepts wins, so the order of the source decides: plain
// text offered before rich text is taken as plain text. When nothing fits, format is left
// untouched. Paste, its updater and OnXDrop share this choice.
bool RTextView::FindDropFormat(RDataTransferSource& source, YDataFormat& format) {
  source.BeginEnumFormats();
  for (YDataFormat offered = 0; source.GetNextFormat(offered);) {
    if (offered == TextComponentFormat() || offered == RichTextFormat() || offered == kPlainTextFormat) {
      format = offered;
      return true;
    }
  }
  return false;
}

void RTextView::OnPaste() {
  RAutoCaret hidden;
  RClipboardDataSource clipboard;
  YDataFormat format = 0;
  if (!FindDropFormat(clipboard, format)) {
    MessageBeep(0);
    return;
  }
  GetTextDocument()->SendAction(new RPasteTextAction(GetTextDocument(), &clipboard, format, false));
}

// The command runs as a forward Delete key, so typed characters still in the buffer are applied
// before anything is removed.
void RTextView::OnDelete() { DeleteKey(true, kModifierNone); }

void RTextView::OnSelectAll() { GetTextDocument()->SendAction(new RSelectAllTextAction(GetTextDocument())); }

void RTextView::OnUpdateNeedsSelection(RMFCCommandUI& commandUI) {
  RLock engine(gEngineLock);
  scSelection* selection = GetTextDocument()->GetSelection();
  commandUI.Enable(selection && SelectionHasText(selection));
}

void RTextView::OnUpdatePaste(RMFCCommandUI& commandUI) {
  RClipboardDataSource clipboard;
  YDataFormat format = 0;
  commandUI.Enable(FindDropFormat(clipboard, format));
}

// The answer comes from really selecting all the text and comparing the ranges before and after;
// the saver then puts the user's selection back.
void RTextView::OnUpdateSelectAll(RMFCCommandUI& commandUI) {
  // Enabled first, so a document without a selection leaves the command available when the method
  // returns early.
  commandUI.Enable();
  RLock engine(gEngineLock);
  RTextDocument& document = *GetTextDocument();
  RDataObjectLock data(document.GetTextObject());
  scSelection* selection = document.GetSelection();
  if (!selection) return;
  RSelectionSaver saver(selection);
  scTextLocation mark, point;
  GetSelectionRange(selection, mark, point);
  // The range must be read before this call, which overwrites the live selection.
  if (!SelectAllText(selection)) {
    commandUI.Disable();
    return;
  }
  scTextLocation allMark, allPoint;
  GetSelectionRange(selection, allMark, allPoint);
  // A selection may run backwards, with its mark at the end of the text and its point at the
  // start. Both directions count as everything selected, hence the second, crossed comparison.
  const bool same = (CompareLocations(mark, allMark) == 0 && CompareLocations(point, allPoint) == 0) ||
                    (CompareLocations(mark, allPoint) == 0 && CompareLocations(point, allMark) == 0);
  if (same) commandUI.Disable();
}
