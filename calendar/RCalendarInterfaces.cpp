/*
 * Gives callers access to a calendar document through small objects that a calendar view creates
 * on request. Changes to cells, and date changes made with undo, go to the document as actions,
 * while a date change without undo runs its action on the spot. The spell check borrows a hidden
 * text component: the cells' texts are loaded into it one at a time, checked there and written
 * back only if a word was replaced. StartCheck must come before FindNext, and EndCheck, which the
 * destructor also calls, finishes the cell in progress and frees the hidden component.
 */
#include "RCalendarInterfaces.h"

#include <new>

#include "ComponentTypes.h"
#include "InterfaceIds.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCalendarActions.h"
#include "RCalendarDocument.h"
#include "RCalendarView.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RSelectCellDataMoveDlg.h"
#include "RTextInterface.h"

namespace {

constexpr float kHiddenTextSide = 32000.0f;

// Text, an illustration or a circled date in any cell.
bool HasCellContents(const RCalendarDocument& document) {
  // Circles are flag bits in the grid, apart from the contents array, so they count even when
  // there is no array: one circled date and no text still gives true.
  for (uint32_t flags : document.GetGrid().GetCellFlags())
    if (flags & kCellCircled) return true;
  const RCellContentArray* contents = document.GetCellContentArray();
  if (contents == nullptr) return false;
  for (const RCellContents* entry : *contents)
    if (entry != nullptr && (entry->HasText() || entry->HasIllustration())) return true;
  return false;
}

}  // namespace

// ---- Calendar (100) -----------------------------------------------------------------

RInterface* RCalendarInterfaceImp::CreateInterface(const RCalendarView& view) {
  return new (std::nothrow) RCalendarInterfaceImp(view);
}

bool RCalendarInterfaceImp::EditGridAttributes() {
  return m_View.GetCalendarDocument().EditGridAttributes(m_View.GetReferenceSize());
}

RGrid* RCalendarInterfaceImp::CreateGrid() {
  const RCalendarDocument& document = m_View.GetCalendarDocument();
  const RMBCString& type = document.GetComponentType();
  // Only these three kinds hand out a grid; any other type gets null. The caller receives a clone,
  // not the grid the document works with.
  if (type != kDailyCalendarComponent && type != kWeeklyCalendarComponent && type != kMonthlyCalendarComponent)
    return nullptr;
  return document.GetGrid().Clone();
}

int32_t RCalendarInterfaceImp::GetSelectedCell(int32_t& index) {
  return m_View.GetCalendarDocument().GetSelection(index);
}

RCellContents* RCalendarInterfaceImp::GetCellContents(int32_t index) {
  return m_View.GetCalendarDocument().GetCellContents(index);
}

bool RCalendarInterfaceImp::SetCellContents(int32_t index, RCellContents* contents) {
  RCalendarDocument& document = m_View.GetCalendarDocument();
  // The call takes over contents whatever the outcome: a bad index or a document without a
  // contents array deletes it here, otherwise the action receives it. The caller must not delete
  // it afterwards.
  if (!document.IsCellIndex(index) || document.GetCellContentArray() == nullptr) {
    delete contents;
    return false;
  }
  return document.SendAction(new RChangeCellContentsAction(&document, index, contents));
}

// ---- Date (5) -----------------------------------------------------------------------

RCalendarDateTimeInterfaceImp::RCalendarDateTimeInterfaceImp(RCalendarDocument& document) : m_Document(document) {
  document.GetDateTime(m_DateTime);
}

RInterface* RCalendarDateTimeInterfaceImp::CreateInterface(const RCalendarView& view) {
  return new (std::nothrow) RCalendarDateTimeInterfaceImp(view.GetCalendarDocument());
}

void RCalendarDateTimeInterfaceImp::SetDateTime(const RDateTime& dateTime, bool undoable) {
  // A calendar shows the years 1 to 9999, the dates it can store; another changes nothing.
  const int32_t year = dateTime.GetDate().GetYear();
  if (year < 1 || year > 9999) return;
  // The user is asked only for an undoable change in a calendar that holds something; otherwise
  // the contents keep their cells. Cancelling the dialog leaves the date as it was.
  int32_t mode = kMoveKeepCells;
  if (undoable && HasCellContents(m_Document)) {
    RSelectCellDataMoveDlg dialog(m_Document.GetComponentType());
    if (dialog.DoModal() != IDOK) return;
    mode = dialog.GetMoveMode();
  }
  auto action = std::make_unique<RSetDateTimeAction>(&m_Document, dateTime, mode);
  // SendAction takes the action over, hence the release. In the other branch the action runs once
  // and is destroyed on return, so the document gets nothing to undo.
  if (undoable) {
    m_Document.SendAction(action.release());
  } else {
    action->Do();
  }
}

uint32_t RCalendarDateTimeInterfaceImp::GetTitleFormatId() const { return m_Document.GetDateFormatId(); }

// ---- Spell check (3) ----------------------------------------------------------------

RInterface* RCalSpellCheckInterface::CreateInterface(const RCalendarView& view) {
  return new (std::nothrow) RCalSpellCheckInterface(view.GetCalendarDocument());
}

bool RCalSpellCheckInterface::HasText(const RCalendarDocument& document) {
  const RCellContentArray* contents = document.GetCellContentArray();
  if (contents == nullptr) return false;
  for (const RCellContents* entry : *contents) {
    if (entry->HasText()) return true;
  }
  return false;
}

RCalSpellCheckInterface::~RCalSpellCheckInterface() { EndCheck(); }

void RCalSpellCheckInterface::StartCheck() {
  // A check still under way is finished first, so its replacements reach the document before the
  // members are used again.
  EndCheck();
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  RComponentManager* manager = globals != nullptr ? globals->m_pComponentManager : nullptr;
  if (manager == nullptr) return;
  m_pHidden.reset(manager->CreateNewComponent(kTextComponent, nullptr, nullptr, RComponentAttributes(),
                                              RRealVectorRect(RRealRect(0, 0, kHiddenTextSide, kHiddenTextSide)),
                                              false));
  // On a failure from here on m_pInner stays null, and FindNext then returns false at once.
  if (m_pHidden == nullptr) return;
  m_pHiddenView = dynamic_cast<RComponentView*>(m_pHidden->GetActiveView());
  if (m_pHiddenView == nullptr) return;
  m_pText.reset(dynamic_cast<RTextInterface*>(m_pHiddenView->GetInterface(kTextInterfaceId)));
  m_Position = 0;
  MoveToCellWithText();
}

bool RCalSpellCheckInterface::MoveToCellWithText() {
  const RCellContentArray* contents = m_Document.GetCellContentArray();
  if (contents == nullptr || m_pText == nullptr) return false;
  // Leaves m_Position on the cell being checked, which FinishCell needs for writing back. With
  // text only in entries 2 and 5, the first call stops at 2, FinishCell moves on to 3 and the next
  // call stops at 5.
  for (; m_Position < contents->Count(); ++m_Position) {
    const RCellContents* entry = (*contents)[m_Position];
    if (!entry->HasText()) continue;
    m_pText->SetDataFromHolder(entry->GetText());
    m_pInner.reset(dynamic_cast<RSpellCheckInterface*>(m_pHiddenView->GetInterface(kSpellCheckInterfaceId)));
    if (m_pInner == nullptr) continue;
    m_fReplaced = false;
    m_pInner->StartCheck();
    return true;
  }
  return false;
}

void RCalSpellCheckInterface::FinishCell() {
  if (m_pInner == nullptr) return;
  m_pInner->EndCheck();
  m_pInner.reset();
  const RCellContentArray* contents = m_Document.GetCellContentArray();
  if (m_fReplaced && contents != nullptr && m_Position < contents->Count()) {
    const RCellContents* entry = (*contents)[m_Position];
    // Copying the whole entry keeps its other contents while the text is replaced. The action
    // takes the cell index from the entry, since m_Position is only a place in the array.
    auto checked = std::make_unique<RCellContents>(*entry);
    checked->SetText(m_pText->CreateDataHolder());
    m_Document.SendAction(new RChangeCellContentsAction(&m_Document, entry->GetCellIndex(), checked.release()));
  }
  m_fReplaced = false;
  ++m_Position;
}

bool RCalSpellCheckInterface::FindNext(RMBCString& word) {
  while (m_pInner != nullptr) {
    if (m_pInner->FindNext(word)) return true;
    // The cell has no more words. If no later cell can be checked, m_pInner stays null and the
    // loop ends.
    FinishCell();
    MoveToCellWithText();
  }
  return false;
}

void RCalSpellCheckInterface::GetCurrent(RMBCString& context, int& offset) {
  if (m_pInner != nullptr) m_pInner->GetCurrent(context, offset);
}

bool RCalSpellCheckInterface::Replace(const RMBCString& misspelled, const RMBCString& replacement) {
  if (m_pInner == nullptr || !m_pInner->Replace(misspelled, replacement)) return false;
  // Set only after a replacement that succeeded, so unchanged cells send no action.
  m_fReplaced = true;
  return true;
}

void RCalSpellCheckInterface::EndCheck() {
  // FinishCell still reads m_pText, so it runs first; the text interface and the view pointer then
  // go before the hidden component they came from.
  FinishCell();
  m_pText.reset();
  m_pHiddenView = nullptr;
  m_pHidden.reset();
}
