/*
 * Turns menu commands and setter calls into changes of a settings record, and writes that record
 * to a text view. Each object reads the selection's settings once, in its constructor, and then
 * works on that copy. DoCommand edits the copy and returns true when there is something to apply;
 * the text itself changes only in ApplySettings, which some setters call at once when asked. The
 * change mask travels with the record and names the values meant. UpdateCommandUI reads the same
 * copy, so what it shows is as old as the object.
 */
#include "RTextSettingsInterfaces.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "CommandIds.h"
#include "ConvertEngineStatus.h"
#include "RCustomLineSpacingDialog.h"
#include "StringIds.h"

#include "RAlterFontAttributeAction.h"
#include "RCharacterSettingsCommand.h"
#include "RDataObject.h"
#include "RResourceManager.h"
#include "RTextCaretActions.h"
#include "RTextDocument.h"
#include "RTextView.h"
#include "RWordBallonDialog.h"
#include "TextGlobals.h"

namespace {

// CreatePointFont counts in tenths of a point, so this is a 12 point preview.
constexpr int kPreviewPointSize = 120;
constexpr uint16_t kBulletsOnTextId = kStrBulletsOnText, kBulletsOffTextId = kStrBulletsOffText;
constexpr uint16_t kHyphenationOnTextId = kStrHyphenationOnText, kHyphenationOffTextId = kStrHyphenationOffText;
// Factors closer than this count as equal: 1.5 and 1.505 are the same spacing, 1.5 and 1.52 are
// not.
constexpr float kSpacingTolerance = 0.01f;
// Indexed by the distance from the single-spacing command, so the command ids from single to
// double must be three consecutive numbers in this order.
constexpr float kSpacings[] = {1.0f, 1.5f, 2.0f};

// 0 off, 1 on, 2 for anything else.
int CheckOf(int32_t value) { return value == 0 || value == 1 ? value : 2; }

// A mixed style, 2, turns on like an off one; only 1 turns off.
void Toggle(int32_t& value, int32_t& state) {
  value = value == 1 ? 0 : 1;
  state = 1;
}

// Here mixed is held in the state and not in the value, so the state is tested too: a leftover 1
// under state 2 turns on, not off.
template <class T>
void ToggleUniform(T& value, int32_t& state) {
  value = (state == 1 && value == 1) ? 0 : 1;
  state = 1;
}

// The selection's plain text, one line.
std::string SelectionTextWithoutLineBreaks(RTextDocument& document) {
  // The engine lock is held until the function returns, over the copy, the reading of its text and
  // the deletion of the copy.
  RLock engine(gEngineLock);
  scContUnit* copy = nullptr;
  ConvertEngineStatus(SCSelectionCopy(document.GetSelection(), copy));
  // Owns the copied stream, so it is deleted on every way out; a null pointer is simply not
  // deleted.
  const std::unique_ptr<scContUnit, status (*)(scTBObj*)> stream(copy, SCTBObjDelete);
  scGlobalHandle buffer;
  std::string text;
  if (SCStreamGetText(stream.get(), buffer) == 0) {
    const char* characters = static_cast<const char*>(buffer.Lock());
    // The length is limited by the buffer's size, so text without a closing zero is not read past
    // its end.
    if (characters) text.assign(characters, strnlen(characters, buffer.Size()));
    buffer.Unlock();
  }
  // Breaks are removed and not replaced by spaces: two paragraphs "one" and "two" come out as
  // "onetwo".
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
  return text;
}

}  // namespace

// --- Character.

RCharacterSettingsInterfaceImp::RCharacterSettingsInterfaceImp(RTextView& view) : m_View(view) {
  m_View.GetTextDocument()->GetSelectionCharacterSettings(m_Settings);
}

// Changes the record only. True means that it is ready for ApplySettings; false means an unknown
// command or a dialog function that returned false.
bool RCharacterSettingsInterfaceImp::DoCommand(YCommandID commandId) {
  switch (commandId) {
    case kCmdTextBold:
      Toggle(m_Settings.m_Bold, m_Settings.m_StyleState);
      m_Settings.m_ChangeMask = RCharacterSettings::kBold;
      return true;
    case kCmdTextItalic:
      Toggle(m_Settings.m_Italic, m_Settings.m_StyleState);
      m_Settings.m_ChangeMask = RCharacterSettings::kItalic;
      return true;
    case kCmdTextUnderline:
      Toggle(m_Settings.m_Underline, m_Settings.m_StyleState);
      m_Settings.m_ChangeMask = RCharacterSettings::kUnderline;
      return true;
    case kCmdTextFont:
    case kCmdTextFontSize: return EditCharacterSettings(m_View, m_Settings);
    default: return false;
  }
}

// Works on the view passed in, which need not be the one the record was read from. A null view or
// one that is not a text view gives false and changes nothing.
bool RCharacterSettingsInterfaceImp::ApplySettings(RView* view) {
  auto* textView = dynamic_cast<RTextView*>(view);
  if (!textView) return false;
  // Holds the text object's lock until the settings have been applied.
  RDataObjectLock lock(textView->GetTextDocument()->GetTextObject());
  textView->ApplyCharacterSettings(m_Settings);
  return true;
}

void RCharacterSettingsInterfaceImp::UpdateCommandUI(RMFCCommandUI& commandUI) {
  switch (commandUI.GetCommandId()) {
    case kCmdTextFont:
    case kCmdTextFontSize: commandUI.Enable(); return;
    // The style value goes through CheckOf, so a mixed style reaches SetCheck as 2 and not as on
    // or off.
    case kCmdTextBold: commandUI.Enable(); commandUI.SetCheck(CheckOf(m_Settings.m_Bold)); return;
    case kCmdTextItalic: commandUI.Enable(); commandUI.SetCheck(CheckOf(m_Settings.m_Italic)); return;
    case kCmdTextUnderline: commandUI.Enable(); commandUI.SetCheck(CheckOf(m_Settings.m_Underline)); return;
    default: return;
  }
}

void RCharacterSettingsInterfaceImp::GetUndoRedoStringIds(uint16_t& undoId, uint16_t& redoId) {
  undoId = 5548;
  redoId = 5549;
}

// The name is filled in even when the result is false; the result only says whether it holds for
// the whole selection. Size and colour work the same way.
bool RCharacterSettingsInterfaceImp::GetFontName(RMBCString& name) {
  name = m_Settings.m_Name;
  return m_Settings.m_NameState == 1;
}

bool RCharacterSettingsInterfaceImp::GetFontSize(int& size) {
  size = m_Settings.m_Size;
  return m_Settings.m_SizeState == 1;
}

bool RCharacterSettingsInterfaceImp::GetTextColor(RSolidColor& color) {
  color = m_Settings.m_Color;
  return m_Settings.m_ColorState == 1;
}

// Without apply the change stays in the record and the setter reports success; a later
// ApplySettings carries it to the text.
bool RCharacterSettingsInterfaceImp::Finish(bool apply) { return apply ? ApplySettings(&m_View) : true; }

bool RCharacterSettingsInterfaceImp::SetFontName(const RMBCString& name, bool apply) {
  m_Settings.m_Name = name;
  m_Settings.m_NameState = 1;
  // The mask is replaced, not added to. Setting a name and then a size, both without apply, leaves
  // a mask of 2, the size alone.
  m_Settings.m_ChangeMask = RCharacterSettings::kName;
  return Finish(apply);
}

bool RCharacterSettingsInterfaceImp::SetFontSize(int size, bool apply) {
  m_Settings.m_Size = static_cast<uint16_t>(size);
  m_Settings.m_SizeState = 1;
  m_Settings.m_ChangeMask = RCharacterSettings::kSize;
  return Finish(apply);
}

bool RCharacterSettingsInterfaceImp::SetTextColor(const RSolidColor& color, bool apply) {
  m_Settings.m_Color = color;
  m_Settings.m_ColorState = 1;
  m_Settings.m_ChangeMask = RCharacterSettings::kColor;
  return Finish(apply);
}

bool RCharacterSettingsInterfaceImp::SetBold(bool on, bool apply) {
  m_Settings.m_Bold = on ? 1 : 0;
  // The two styles not being set become 2, the mixed value, and the mask leaves them out, so this
  // call states nothing about them. SetItalic and SetUnderline do the same with their own pair.
  m_Settings.m_Italic = m_Settings.m_Underline = 2;
  m_Settings.m_StyleState = 1;
  m_Settings.m_ChangeMask = RCharacterSettings::kBold;
  return Finish(apply);
}

bool RCharacterSettingsInterfaceImp::SetItalic(bool on, bool apply) {
  m_Settings.m_Italic = on ? 1 : 0;
  m_Settings.m_Bold = m_Settings.m_Underline = 2;
  m_Settings.m_StyleState = 1;
  m_Settings.m_ChangeMask = RCharacterSettings::kItalic;
  return Finish(apply);
}

bool RCharacterSettingsInterfaceImp::SetUnderline(bool on, bool apply) {
  m_Settings.m_Underline = on ? 1 : 0;
  m_Settings.m_Bold = m_Settings.m_Italic = 2;
  m_Settings.m_StyleState = 1;
  m_Settings.m_ChangeMask = RCharacterSettings::kUnderline;
  return Finish(apply);
}

// --- Paragraph.

RParagraphSettingsInterfaceImp::RParagraphSettingsInterfaceImp(RTextView& view) : m_View(view) {
  m_View.GetTextDocument()->GetSelectionParagraphSettings(m_Settings);
}

// Gives 2 when the alignment is mixed or not set, otherwise 1 for a match and 0 for none.
int RParagraphSettingsInterfaceImp::IsAlign(int32_t alignment) const {
  if (m_Settings.m_AlignmentState != 1) return 2;
  return m_Settings.m_Alignment == alignment ? 1 : 0;
}

bool RParagraphSettingsInterfaceImp::SetAlign(int32_t alignment, bool apply) {
  m_Settings.m_Alignment = alignment;
  m_Settings.m_AlignmentState = 1;
  m_Settings.m_ChangeMask = RParagraphSettings::kAlignment;
  return apply ? ApplySettings(&m_View) : true;
}

bool RParagraphSettingsInterfaceImp::DoCommand(YCommandID commandId) {
  if (commandId >= kCmdTextAlignLeft && commandId <= kCmdTextJustify) {
    // The alignment is the distance from the left command, so the ids must run in the order left
    // 0, centre 1, right 2, justify 3.
    const int32_t alignment = static_cast<int32_t>(commandId - kCmdTextAlignLeft);
    // Choosing the alignment that the whole selection already has is no change. With a mixed
    // selection the same command goes through.
    if (m_Settings.m_AlignmentState == 1 && m_Settings.m_Alignment == alignment) return false;
    SetAlign(alignment, false);
    return true;
  }
  if (commandId == kCmdTextBullets) {
    // Bullets on only part of the selection are turned on for all of it first; a second toggle of
    // the record turns them off.
    ToggleUniform(m_Settings.m_Bullets, m_Settings.m_BulletsState);
    m_Settings.m_ChangeMask = RParagraphSettings::kBullets;
    return true;
  }
  if (commandId == kCmdTextDropCap) {
    ToggleUniform(m_Settings.m_DropCap, m_Settings.m_DropCapState);
    m_Settings.m_ChangeMask = RParagraphSettings::kDropCap;
    return true;
  }
  return false;
}

bool RParagraphSettingsInterfaceImp::ApplySettings(RView* view) {
  auto* textView = dynamic_cast<RTextView*>(view);
  if (!textView) return false;
  RDataObjectLock lock(textView->GetTextDocument()->GetTextObject());
  // Passes on the view's own answer, unlike the character version, which returns true after
  // applying.
  return textView->ApplyParagraphSettings(m_Settings);
}

void RParagraphSettingsInterfaceImp::UpdateCommandUI(RMFCCommandUI& commandUI) {
  const YCommandID command = commandUI.GetCommandId();
  if (command >= kCmdTextAlignLeft && command <= kCmdTextJustify) {
    commandUI.Enable();
    // Comparing with 1 folds the mixed answer, 2, into unchecked, so a mixed selection checks none
    // of the four alignments.
    commandUI.SetCheck(IsAlign(static_cast<int32_t>(command - kCmdTextAlignLeft)) == 1 ? 1 : 0);
  } else if (command == kCmdTextBullets) {
    // The caption names what the command will do next: with bullets on throughout it offers to
    // turn them off, otherwise on.
    commandUI.SetText(RResourceManager::GetResourceManager().GetResourceString(HasBullets() ? kBulletsOffTextId
                                                                                             : kBulletsOnTextId));
    commandUI.Enable();
  } else if (command == kCmdTextDropCap) {
    commandUI.Enable();
    commandUI.SetCheck(m_Settings.m_DropCapState == 1 && m_Settings.m_DropCap == 1 ? 1 : 0);
  }
}

void RParagraphSettingsInterfaceImp::GetUndoRedoStringIds(uint16_t& undoId, uint16_t& redoId) {
  undoId = 15006;
  redoId = 15007;
}

// --- Line spacing.

RLineSpacingSettingsInterfaceImp::RLineSpacingSettingsInterfaceImp(RTextView& view) : m_View(view) {
  m_View.GetTextDocument()->GetSelectionLineSpaceSettings(m_Settings);
}

bool RLineSpacingSettingsInterfaceImp::DoCommand(YCommandID commandId) {
  if (commandId == kCmdTextLineSpacingCustom) return AskForSpacing();
  if (commandId < kCmdTextLineSpacingSingle || commandId > kCmdTextLineSpacingDouble) return false;
  const float factor = kSpacings[commandId - kCmdTextLineSpacingSingle];
  // A uniform spacing within the tolerance is left alone. The mask needs no step here, since a new
  // record's mask already names the factor, its only value.
  if (m_Settings.m_State == 1 && std::fabs(m_Settings.m_Factor - factor) < kSpacingTolerance) return false;
  m_Settings.m_Factor = factor;
  m_Settings.m_State = 1;
  return true;
}

bool RLineSpacingSettingsInterfaceImp::AskForSpacing() {
  const CString text = SelectionTextWithoutLineBreaks(*m_View.GetTextDocument()).c_str();
  // Declared ahead of the dialog, so the font outlives the dialog that holds a pointer to it.
  CFont font;
  CFont* preview = nullptr;
  // The interface object belongs to this function and is deleted when it returns.
  std::unique_ptr<RInterface> character(m_View.GetInterface(kCharacterSettingsInterfaceId));
  if (auto* settings = dynamic_cast<RCharacterSettingsInterface*>(character.get())) {
    RMBCString face;
    // The result is ignored on purpose of the preview alone: a mixed selection still offers
    // whatever face name its record holds.
    settings->GetFontName(face);
    // With no face name, or when the font cannot be created, the dialog gets a null preview font.
    if (!face.IsEmpty() && font.CreatePointFont(kPreviewPointSize, face.GetBuffer())) preview = &font;
  }
  RCustomLineSpacingDialog dialog(m_Settings.m_Factor, preview, &text, nullptr);
  if (dialog.DoModal() != IDOK) return false;
  const float factor = dialog.GetLineSpacing();
  if (std::fabs(factor - m_Settings.m_Factor) < kSpacingTolerance) return false;
  m_Settings.m_Factor = factor;
  m_Settings.m_State = 1;
  return true;
}

bool RLineSpacingSettingsInterfaceImp::ApplySettings(RView* view) {
  auto* textView = dynamic_cast<RTextView*>(view);
  if (!textView) return false;
  RDataObjectLock lock(textView->GetTextDocument()->GetTextObject());
  return textView->ApplyLineSpaceSettings(m_Settings);
}

void RLineSpacingSettingsInterfaceImp::UpdateCommandUI(RMFCCommandUI& commandUI) {
  const YCommandID command = commandUI.GetCommandId();
  // Any command that arrives here is enabled. Only the three fixed spacings can be checked, so the
  // custom command is always shown unchecked.
  commandUI.Enable();
  bool checked = false;
  if (command >= kCmdTextLineSpacingSingle && command <= kCmdTextLineSpacingDouble)
    checked = m_Settings.m_State == 1 &&
              std::fabs(m_Settings.m_Factor - kSpacings[command - kCmdTextLineSpacingSingle]) < kSpacingTolerance;
  commandUI.SetCheck(checked ? 1 : 0);
}

void RLineSpacingSettingsInterfaceImp::GetUndoRedoStringIds(uint16_t& undoId, uint16_t& redoId) {
  undoId = 15023;
  redoId = 15024;
}

bool RLineSpacingSettingsInterfaceImp::GetLineSpacing(float& factor) {
  factor = m_Settings.m_Factor;
  return m_Settings.m_State == 1;
}

bool RLineSpacingSettingsInterfaceImp::SetLineSpacing(float factor) {
  m_Settings.m_Factor = factor;
  m_Settings.m_State = 1;
  m_Settings.m_ChangeMask = RLineSpaceSettings::kFactor;
  return true;
}

// --- Text block.

RTextViewSettingsInterfaceImp::RTextViewSettingsInterfaceImp(RTextView& view) : m_View(view) {
  RTextViewSettings own;
  m_View.GetTextBlockSettings(own);
  // Merging into a record whose states are all 0 copies every value and marks it uniform, whatever
  // states the view filled in.
  m_Settings.Merge(own);
}

int RTextViewSettingsInterfaceImp::IsPlaced(int32_t placement) const {
  if (m_Settings.m_States[RTextViewSettings::kPlacement] != 1) return 2;
  return m_Settings.m_Placement == placement ? 1 : 0;
}

bool RTextViewSettingsInterfaceImp::SetPlacement(int32_t placement) {
  m_Settings.m_Placement = placement;
  m_Settings.m_States[RTextViewSettings::kPlacement] = 1;
  // Bit shifts 1 by the value's place in the enum, so the placement, at 0, gives a mask of 1.
  m_Settings.m_ChangeMask = RTextViewSettings::Bit(RTextViewSettings::kPlacement);
  return true;
}

bool RTextViewSettingsInterfaceImp::DoCommand(YCommandID commandId) {
  using S = RTextViewSettings;
  int32_t* states = m_Settings.m_States;
  if (commandId == kCmdTextWordWrap) {
    // The command switches the hyphenation value, turning it on when it is mixed or not set.
    ToggleUniform(m_Settings.m_Hyphenation, states[S::kHyphenation]);
    return true;
  }
  if (commandId >= kCmdTextTopPlacement && commandId <= kCmdTextFullPlacement) {
    const int32_t placement = static_cast<int32_t>(commandId - kCmdTextTopPlacement);
    // IsPlaced gives 2 for a mixed placement, so only a uniform match ends here without a change.
    if (IsPlaced(placement) == 1) return false;
    return SetPlacement(placement);
  }
  if (commandId == kCmdTextAvoidance) {
    int32_t& mode = m_Settings.m_WrapMode;
    // Steps through 0, 1, 2 and back to 0. A mode that is mixed or not set starts at 0. The mode
    // is a reference, so this writes into the record.
    mode = (states[S::kWrapMode] != 1 || mode == 2) ? 0 : mode + 1;
    states[S::kWrapMode] = 1;
    m_Settings.m_ChangeMask = S::Bit(S::kWrapMode);
    return true;
  }
  if (commandId >= kCmdTextShapeNone && commandId <= kCmdTextShapeLast) {
    const auto shape = static_cast<int16_t>(commandId - kCmdTextShapeNone);
    if (states[S::kShape] == 1 && m_Settings.m_Shape == shape) return false;
    m_Settings.m_Shape = shape;
    return true;
  }
  if (commandId == kCmdTextBlockShape || commandId == kCmdTextWordBalloons) {
    // The dialog edits the record in place, so a copy is kept to compare with. OK without a real
    // difference returns false, and a changed mask alone does not count as one.
    const RTextViewSettings before = m_Settings;
    return RWordBallonDialog(&m_Settings).DoModal() == IDOK && m_Settings.IsDifferent(before);
  }
  return false;
}

bool RTextViewSettingsInterfaceImp::ApplySettings(RView* view) {
  auto* textView = dynamic_cast<RTextView*>(view);
  if (!textView) return false;
  RDataObjectLock lock(textView->GetTextDocument()->GetTextObject());
  return textView->ApplyTextBlockSettings(m_Settings);
}

void RTextViewSettingsInterfaceImp::UpdateCommandUI(RMFCCommandUI& commandUI) {
  using S = RTextViewSettings;
  const YCommandID command = commandUI.GetCommandId();
  if (command == kCmdTextWordWrap) {
    commandUI.Enable();
    // Only hyphenation that is uniformly on gets the caption for turning it off.
    const bool on = m_Settings.m_States[S::kHyphenation] == 1 && m_Settings.m_Hyphenation == 1;
    commandUI.SetText(
        RResourceManager::GetResourceManager().GetResourceString(on ? kHyphenationOffTextId : kHyphenationOnTextId));
  } else if (command == kCmdTextShapeMenu || (command >= kCmdTextBlockShapes && command <= kCmdTextShapeLast) ||
             command == kCmdTextWordBalloons) {
    commandUI.Enable();
  } else if (command >= kCmdTextTopPlacement && command <= kCmdTextFullPlacement) {
    commandUI.Enable();
    commandUI.SetCheck(IsPlaced(static_cast<int32_t>(command - kCmdTextTopPlacement)) == 1 ? 1 : 0);
  } else if (command == kCmdTextAvoidance) {
    commandUI.Enable();
    int check = 0;
    // Mode 0 gives check 1 and mode 1 gives check 2; mode 2, mixed and not set all give 0.
    if (m_Settings.m_States[S::kWrapMode] == 1 && m_Settings.m_WrapMode != 2) check = m_Settings.m_WrapMode == 0 ? 1 : 2;
    commandUI.SetCheck(check);
  }
}

void RTextViewSettingsInterfaceImp::GetUndoRedoStringIds(uint16_t& undoId, uint16_t& redoId) {
  undoId = 15029;
  redoId = 15030;
}

bool RTextViewSettingsInterfaceImp::SelectAll() {
  RTextDocument& document = *m_View.GetTextDocument();
  // Goes to the document as an action and leaves the record alone, so the settings here still
  // describe the selection as it was when the object was made.
  return document.SendAction(new RSelectAllTextAction(&document));
}
