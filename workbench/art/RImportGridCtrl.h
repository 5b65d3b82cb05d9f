// The thumbnail grid over picture files of one folder: each file a result of its own,
// drawn through an image component; a file that does not load as a thumbnail shows the
// placeholder picture.
#pragma once

#include <cstdint>

#include "RBackdropGridCntrl.h"
#include "RBitmapImage.h"
#include "mfc/Collections.h"

class RImportGridCtrl : public RBackdropGridCntrl {
 public:
  RImportGridCtrl(IComponentInfo* owner, uint32_t gridStyle);

  // Full paths of the files shown, all in one folder.
  void SetFiles(const CStringArray& paths);
  const CString& GetFolder() const { return m_Folder; }
  // A thumbnail that does not load shows the placeholder; a picture to place that does
  // not load is reported and gives none.
  RComponentDocument* CreateComponentForItem(int index, bool thumbnail) override;

  static constexpr uint32_t kPlaceholderBitmap = 13127;

 private:
  RArray<SearchResult> m_OwnResults{64};
  CString m_Folder;
  CStringArray m_FileNames;
  RBitmapImage m_Placeholder;
};

// The message of a picture that does not load: a string id, 0 for none.
uint32_t GetPictureErrorStringId(uint32_t code);
// Shows it.
void ReportPictureError(uint32_t code);
