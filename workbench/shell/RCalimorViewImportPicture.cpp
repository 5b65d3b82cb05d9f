// The import picture dialog run from the main view.
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RImportImageDialog.h"
#include "mfc/CWinApp.h"

// Runs the import dialog, starting from the replaced view's component if there is one, and returns
// the active view of the picture it yields, or null when it yields none.
RComponentView* RCalimorView::ImportPicture(RComponentView* replaced) {
  RImportImageDialog dialog(GetCalimorDocument(), replaced != nullptr ? replaced->GetComponentDocument() : nullptr);
  RComponentDocument* picture = dialog.DoModal(AfxGetMainWnd());
  return picture != nullptr ? dynamic_cast<RComponentView*>(picture->GetActiveView()) : nullptr;
}
