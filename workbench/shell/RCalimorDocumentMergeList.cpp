// The document's merge list: made empty of the kind a file names, or on first need of
// the kind the user chooses, then filled in the list editor (a list file opened, or
// entries typed into the empty list).
#include "RAddressMergeData.h"
#include "RCalimorDocument.h"
#include "RCustomMergeData.h"
#include "RMergeListDialog.h"
#include "RSelectListTypeDialog.h"
#include "mfc/CWinApp.h"

namespace {

// An empty list of the kind; null for any other kind.
std::unique_ptr<RMergeData> MakeMergeList(int kind) {
  switch (kind) {
    case RMergeData::kAddressList:
      return std::make_unique<RAddressMergeData>();
    case RMergeData::kCustomList:
      return std::make_unique<RCustomMergeData>();
    default:
      return nullptr;
  }
}

}  // namespace

void RCalimorDocument::CreateMergeList(uint16_t kind) {
  m_MergeListKind = kind;
  m_pMergeData = MakeMergeList(kind);
}

RMergeData* RCalimorDocument::GetMergeData(bool create) {
  if (create && m_pMergeData == nullptr) {
    RSelectListTypeDialog dialog(AfxGetMainWnd());
    if (dialog.DoModal() != IDOK) return nullptr;
    std::unique_ptr<RMergeData> list = MakeMergeList(dialog.m_ListType);
    if (list == nullptr) return nullptr;
    RMergeListDialog editor(*list, AfxGetMainWnd());
    if (editor.DoModal() != IDOK) return nullptr;
    m_MergeListKind = static_cast<uint16_t>(dialog.m_ListType);
    m_pMergeData = std::move(list);
  }
  return m_pMergeData.get();
}
