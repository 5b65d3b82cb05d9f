// RHostDialog: a dialog on a bitmap background that hosts child dialogs in the places
// of placeholder controls and shows one of them at a time.
#pragma once

#include <cstdint>

#include "RBitmapBackDlg.h"
#include "RBitmapButton.h"
#include "mfc/Collections.h"

class RControlInfo {
 public:
  RControlInfo(CDialog* child, int32_t templateId, int32_t placeholderId, bool owns = false)
      : m_TemplateId(templateId), m_pChild(child), m_PlaceholderId(placeholderId), m_Owns(owns ? 1 : 0) {}
  virtual ~RControlInfo();
  RControlInfo(const RControlInfo&) = delete;
  RControlInfo& operator=(const RControlInfo&) = delete;

  int32_t m_TemplateId = -1;
  CDialog* m_pChild = nullptr;
  int32_t m_PlaceholderId = -1;
  uint32_t m_Owns = 0;
};

class RHostDialog : public RBitmapBackDlg {
 public:
  RHostDialog(UINT templateId, CWnd* parent = nullptr);
  ~RHostDialog() override;

  // Hosts `child` (null: a plain dialog is made for it) at the placeholder; returns the
  // entry's index.
  int AddChild(CDialog* child, int32_t templateId, int32_t placeholderId);
  // Shows the live children of `templateId`; with `hideOthers` every other is hidden.
  void ShowChild(int32_t templateId, bool hideOthers = true);
  int GetChildCount() const { return static_cast<int>(m_Children.GetSize()); }
  RControlInfo* GetChild(int index) const { return m_Children[index]; }

 protected:
  BOOL OnInitDialog() override;

 private:
  CTypedPtrArray<CPtrArray, RControlInfo*> m_Children;
  RBitmapButton m_OkButton;
};
