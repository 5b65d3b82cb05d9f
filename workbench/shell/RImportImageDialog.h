// The import picture dialog: the system's open dialog with a child part (template
// 13101 of the resource library) that shows a preview of the selected file, switches
// it off, opens the picture in the image editor before it is taken ("&Modifica
// immagine") and writes its palette to a file ("Esporta PLTT"). The dialog builds a new,
// unplaced "Image" component around the picture and hands it to the caller. While the
// user browses only reduced previews are loaded; the whole picture is loaded for OK,
// editing and the palette.
#pragma once

#include <cstdint>
#include <memory>

#include "RBitmapImage.h"
#include "RImagePreviewCtrl.h"
#include "RMBCString.h"
#include "StringIds.h"
#include "win/base.h"

class CWnd;
class RCalimorDocument;
class RComponentDocument;
class RComponentView;
class RImageInterface;

class RImportImageDialog {
 public:
  static constexpr UINT kTemplateId = 13101;
  static constexpr uint32_t kDefaultPictureId = 13100;
  static constexpr uint32_t kFilterStringId = kStrFilter;
  static constexpr uint32_t kTitleStringId = kStrImportPictureTitle;
  static constexpr uint32_t kImportFailedStringId = kStrImportFailed;
  static constexpr DWORD kHelpContext = 144172;
  enum : int { kEditId = 1000, kPreviewSwitchId = 1001, kPreviewId = 1002, kPreviewFrameId = 1003, kPaletteId = 1004 };

  // `document` will hold the picture; `replaced` is the picture component whose picture
  // is being replaced, or null. Neither is taken.
  RImportImageDialog(RCalimorDocument* document, RComponentDocument* replaced);
  virtual ~RImportImageDialog();
  RImportImageDialog(const RImportImageDialog&) = delete;
  RImportImageDialog& operator=(const RImportImageDialog&) = delete;

  // The new picture component (the caller's), or null when the user cancelled or no
  // whole picture was loaded.
  virtual RComponentDocument* DoModal(CWnd* parent);

  // The open dialog's hook; it reaches the running dialog (one at a time).
  static UINT_PTR CALLBACK HookProc(HWND hook, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  // At the hook's WM_INITDIALOG: the preview, an empty picture component and its
  // picture interface; throws 0 when the component cannot be made.
  virtual void CreatePictureComponent();
  virtual LRESULT OnHookCommand(WPARAM wParam, LPARAM lParam);
  // A dialog that sticks out of the desktop when shown is centred on it.
  virtual void CenterOnDesktop(WPARAM wParam, LPARAM lParam);
  virtual void OnSelectionChange();
  virtual void OnFileOK();

  void CreatePreviewControl();
  // The open dialog over its owner, the first time it shows: only then has it grown to
  // hold the child part.
  void CenterOverOwnerOnce();
  // The component's picture in the preview while the switch is on, else the default
  // picture.
  void UpdatePreview(RComponentDocument* component);
  // True when the component holds the whole picture, not a preview.
  bool HasFullPicture() const;
  // Loads the whole picture unless it is there; "Impossibile importare immagine." and
  // false when it is not there afterwards.
  bool LoadFullPicture();
  // A reduced preview of the current file, shown; a failure shows the default picture
  // and is thrown on.
  void LoadPreview();
  void OpenImageEditor();
  void ExportPalette();
  // The file under the open dialog's selection.
  RMBCString AskFilePath() const;
  bool IsPreviewOn() const;
  void Forget();

  RCalimorDocument* m_pDocument;
  RComponentDocument* m_pReplaced;
  std::unique_ptr<RComponentDocument> m_pPictureComponent;
  RComponentView* m_pPictureView = nullptr;
  std::unique_ptr<RImageInterface> m_pImageInterface;
  RMBCString m_FilePath;
  int32_t m_PreviewWidth = 0;
  int32_t m_PreviewHeight = 0;
  RBitmapImage m_DefaultPicture;
  HWND m_hHook = nullptr;
  bool m_fCentred = false;
  RImagePreviewCtrl m_Preview;
};
