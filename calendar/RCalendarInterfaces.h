// The interfaces a calendar view hands out: the calendar (100), its date (5) and the
// spell check over the cells' texts (3).
#pragma once

#include <memory>

#include "RCalendarInterface.h"
#include "RDateTimeInterface.h"
#include "RComponentDocument.h"
#include "RSpellCheckInterface.h"
#include "RTextInterface.h"

class RCalendarDocument;
class RCalendarView;
class RComponentView;

class RCalendarInterfaceImp : public RCalendarInterface {
 public:
  explicit RCalendarInterfaceImp(const RCalendarView& view) : m_View(view) {}
  static RInterface* CreateInterface(const RCalendarView& view);

  bool EditGridAttributes() override;
  RGrid* CreateGrid() override;
  int32_t GetSelectedCell(int32_t& index) override;
  RCellContents* GetCellContents(int32_t index) override;
  bool SetCellContents(int32_t index, RCellContents* contents) override;

 private:
  const RCalendarView& m_View;
};

class RCalendarDateTimeInterfaceImp : public RDateTimeInterface {
 public:
  explicit RCalendarDateTimeInterfaceImp(RCalendarDocument& document);
  static RInterface* CreateInterface(const RCalendarView& view);

  // The date the calendar had when the interface was made.
  RDateTime GetDateTime() const override { return m_DateTime; }
  // Keeps the contents in their cells; undoable calls are sent as an action.
  void SetDateTime(const RDateTime& dateTime, bool undoable) override;
  uint32_t GetTitleFormatId() const override;

 private:
  RCalendarDocument& m_Document;
  RDateTime m_DateTime;
};

// Checks the cells' texts one after the other in a hidden text component; a cell in
// which a word was replaced takes the checked text back as an undoable change.
class RCalSpellCheckInterface : public RSpellCheckInterface {
 public:
  explicit RCalSpellCheckInterface(RCalendarDocument& document) : m_Document(document) {}
  ~RCalSpellCheckInterface() override;
  static RInterface* CreateInterface(const RCalendarView& view);
  // Whether some cell of the document holds text.
  static bool HasText(const RCalendarDocument& document);

  void StartCheck() override;
  void EndCheck() override;
  bool FindNext(RMBCString& word) override;
  void GetCurrent(RMBCString& context, int& offset) override;
  bool Replace(const RMBCString& misspelled, const RMBCString& replacement) override;

 private:
  bool MoveToCellWithText();
  void FinishCell();

  RCalendarDocument& m_Document;
  int32_t m_Position = 0;
  bool m_fReplaced = false;
  std::unique_ptr<RSpellCheckInterface> m_pInner;
  std::unique_ptr<RComponentDocument> m_pHidden;
  RComponentView* m_pHiddenView = nullptr;
  std::unique_ptr<RTextInterface> m_pText;
};
