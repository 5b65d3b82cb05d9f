// The headline editor: the sheet and its five tabs over one headline record. Leaving
// a tab applies it to the edited headline at once; Apply shows the whole set in the
// sheet's preview; OK makes the result.
#pragma once

#include "CAttribTab.h"
#include "CBehindEffectsTab.h"
#include "CEffectsTab.h"
#include "CHeadlineSheet.h"
#include "COutlineTab.h"
#include "CShapeTab.h"
#include "YHeadlineData.h"

class RHeadlinePersistantObject;

class REditHeadlineDlg {
 public:
  REditHeadlineDlg(const YHeadlineData& data, RHeadlinePersistantObject& headline);
  REditHeadlineDlg(const REditHeadlineDlg&) = delete;
  REditHeadlineDlg& operator=(const REditHeadlineDlg&) = delete;

  // True after OK, with the result collected from the tabs and the text.
  bool RunModal();
  void GetResult(YHeadlineData& data) const { data = m_Result; }

  // The record the dialog was made with, filled from every tab and the text, to the
  // preview.
  void ApplyAll();
  // Tab `number`'s block and the text to the edited headline; every tab reloaded from
  // what the headline made of them.
  void ApplyTab(int number);
  void OnTabCommand(int first, int second) { m_AttribTab.OnTabCommand(first, second); }
  void MarkAttributesModified();

  CHeadlineSheet& GetSheet() { return m_Sheet; }

 private:
  void CollectTab(int number, YHeadlineData& data) const;

  CAttribTab m_AttribTab;
  CHeadlineSheet m_Sheet;
  CShapeTab m_ShapeTab;
  COutlineTab m_OutlineTab;
  CEffectsTab m_EffectsTab;
  CBehindEffectsTab m_BehindTab;
  RHeadlinePersistantObject& m_Headline;
  YHeadlineData m_Original;
  YHeadlineData m_Result;
};
