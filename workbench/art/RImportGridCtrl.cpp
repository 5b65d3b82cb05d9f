/*
 * Shows picture files as grid items and turns one into an image component on request. SetFiles
 * splits the paths into one folder and the file names, and the results handed to the grid use
 * those stored names; CreateComponentForItem joins folder and name again by index. A failed load
 * ends in the placeholder for a thumbnail and in an alert for a picture to place.
 */
#include "RImportGridCtrl.h"

#include <memory>

#include "ComponentTypes.h"
#include "ErrorCodes.h"
#include "InterfaceIds.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RImageInterface.h"
#include "RWaitCursor.h"

uint32_t GetPictureErrorStringId(uint32_t code) {
  switch (code) {
    case kErrPathInvalid:
    case kErrPathNotFound: return 13014;
    case kErrFileOpen:
    case kErrFileRead: return 13013;
    case kErrDiskFull: return 13015;
    case kErrUnsupportedFormat: return 13011;
    case kErrMemory: return 13010;
    case kErrUnsupportedCompression: return 13012;
    case kErrSilentFailure: return 0;
    default: return 13016;
  }
}

void ReportPictureError(uint32_t code) {
  if (const uint32_t id = GetPictureErrorStringId(code)) RAlert().AlertUser(id);
}

RImportGridCtrl::RImportGridCtrl(IComponentInfo* owner, uint32_t gridStyle) : RBackdropGridCntrl(owner, gridStyle) {
  try {
    m_Placeholder.Initialize(kPlaceholderBitmap);
  } catch (YException) {
    // Without the resource library thumbnails that do not load stay empty.
  }
}

void RImportGridCtrl::SetFiles(const CStringArray& paths) {
  // The results go first, since they refer to the names removed next.
  m_OwnResults.Empty();
  m_FileNames.RemoveAll();
  m_Folder.Empty();
  const int count = static_cast<int>(paths.GetSize());
  if (count > 0) {
    const CString& first = paths[0];
    const int slash = first.ReverseFind('/');
    // The slash stays with the folder: "/a/b/x.png" gives "/a/b/" here and "x.png" below. Without
    // a slash ReverseFind gives -1, so the folder is empty and the entire path is the name.
    m_Folder = first.Left(slash + 1);
  }
  for (int i = 0; i < count; ++i) {
    const CString& path = paths[i];
    m_FileNames.Add(path.Mid(path.ReverseFind('/') + 1));
  }
  // The names live in the stored array, which no longer changes.
  for (int i = 0; i < count; ++i) m_OwnResults.InsertAtEnd(SearchResult{nullptr, 0, m_FileNames[i].GetString(), 0});
  SetSearchResults(&m_OwnResults);
}

RComponentDocument* RImportGridCtrl::CreateComponentForItem(int index, bool thumbnail) {
  if (index < 0 || index >= m_FileNames.GetSize()) return nullptr;
  RWaitCursor wait;
  const CString path = m_Folder + m_FileNames[index];
  RApplicationGlobals* globals = RApplication::m_gsApplicationGlobals;
  if (!globals || !globals->m_pComponentManager) return nullptr;
  // Held here until release() hands it to the caller, so the early returns below free it.
  std::unique_ptr<RComponentDocument> component(globals->m_pComponentManager->CreateNewComponent(
      kImageComponent, nullptr, nullptr, RComponentAttributes(), RRealVectorRect(RRealRect(0, 0, 1, 1)), false));
  auto* view = component ? dynamic_cast<RComponentView*>(component->GetActiveView()) : nullptr;
  if (!view) return nullptr;
  // Declared after the component, so it is freed before it.
  std::unique_ptr<RInterface> found(view->GetInterface(kImageInterfaceId));
  auto* image = dynamic_cast<RImageInterface*>(found.get());
  if (!image) return nullptr;

  uint32_t code = 0;
  bool loaded = false;
  if (thumbnail) {
    const CSize cell = GetCellSize();
    try {
      loaded = image->ReplaceImageFile(RMBCString(path.GetString()), RIntSize(cell.cx, cell.cy), 0);
    } catch (YException thrown) {
      // For a thumbnail the code goes no further; a throw and a plain false both lead to the
      // placeholder.
      code = thrown;
    }
  } else {
    loaded = image->LoadImageFile(RMBCString(path.GetString()), code);
  }
  if (loaded) return component.release();
  // A thumbnail is drawn on every repaint: it shows the placeholder and never alerts.
  if (thumbnail) {
    if (!m_Placeholder.IsInitialized()) return nullptr;
    image->SetImage(m_Placeholder, true, false);
    return component.release();
  }
  // A load can fail without setting a code; 0 then becomes kErrUnknownException, so the lookup has
  // an error to work with.
  ReportPictureError(code != 0 ? code : kErrUnknownException);
  return nullptr;
}
