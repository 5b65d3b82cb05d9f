// The image editor's crop page: the picture in a crop view over a crop document of its
// own, with buttons to pick a ready-made shape ("Forme"), draw a free-hand outline,
// apply the outline as the crop ("Taglia"), remove the crop, turn the picture by 90
// degrees, zoom and undo. Every change is an undoable action of the crop document;
// the history is cleared each time the page is shown. While shown, the page lends the
// editor's new component to the crop document (which never owns it).
//
// The outline the user sees is exactly what is kept: a shape shown upright as its
// menu picture, moved, resized or turned, or the clicked polygon, at any zoom.
#pragma once

#include <cstdint>
#include <memory>

#include "CommandIds.h"
#include "RBitmapBackDlg.h"
#include "RBitmapMenu.h"
#include "RBitmapStatic.h"
#include "REditCropDocument.h"
#include "RPath.h"
#include "StringIds.h"
#include "mfc/CBitmapButton.h"
#include "mfc/CGdiObject.h"

class RComponentDocument;
class REditCropView;
class RPathDocument;
class RTabbedEditImage;

class RTabbedEditCrop : public RBitmapBackDlg, public RCropPageOwner {
 public:
  static constexpr UINT kTemplateId = 13113;
  static constexpr UINT kShapes = 1000, kFreeHand = 1001, kCropIt = 1002, kRotate = 1003, kDeleteCrop = 1004,
                        kUndo = 2000, kZoomIn = 2001, kZoomOut = 2002, kCropView = 2003;
  static constexpr UINT kShapesMenuId = 13005;
  static constexpr UINT kFirstShape = kCmdCropShapeFirst, kLastShape = kCmdCropShapeLast;
  static constexpr uint32_t kTooSmallAlert = kStrTooSmallAlert;
  static constexpr uint32_t kNewShapeUndoId = kStrNewShapeUndo;
  // Local units of the crop view per unit of a shape's path.
  static constexpr float kShapeScale = 7.2f;

  explicit RTabbedEditCrop(CWnd* parent);
  ~RTabbedEditCrop() override;

  // After every action the crop document performs or undoes.
  void UpdateButtons() override;

  // Places shape `resourceId` ("CROPPATH") as the one path component; false when the
  // resource is missing or holds no outline.
  bool LoadCropShape(UINT resourceId);
  // Applies the shape or the free-hand outline as the picture's crop; false (nothing
  // applied) when the outline has no room inside (alert 13023) or an error stopped it.
  bool OnCropIt();
  // Gives the picture component back: out of the crop document and off the crop view.
  void ReleasePicture();

  REditCropDocument* GetCropDocument() const { return m_pCropDocument.get(); }
  REditCropView* GetCropView() const { return m_pCropView; }
  RComponentDocument* GetPictureComponent() const { return m_pPictureComponent; }
  // The shape being placed, or null.
  RPathDocument* GetShape() const;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override {}
  void OnCancel() override {}

  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnDestroy();
  afx_msg void OnUndo();
  afx_msg void OnRotate();
  afx_msg void OnZoomIn();
  afx_msg void OnZoomOut();
  afx_msg void OnShapes();
  afx_msg void OnDeleteCrop();
  afx_msg void OnFreeHand();
  afx_msg void OnCropItClicked();
  afx_msg void OnShapeCommand(UINT command);
  afx_msg LRESULT OnRefreshImage(WPARAM, LPARAM);
  afx_msg LRESULT OnBeginRevert(WPARAM, LPARAM);
  afx_msg LRESULT OnEndRevert(WPARAM, LPARAM);
  afx_msg LRESULT OnWorkingImageChanged(WPARAM, LPARAM);
  afx_msg LRESULT OnCommit(WPARAM, LPARAM);
  afx_msg LRESULT OnUndoMessage(WPARAM, LPARAM);
  afx_msg LRESULT OnZoomInMessage(WPARAM, LPARAM);
  afx_msg LRESULT OnZoomOutMessage(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  RTabbedEditImage* Editor() const;
  void CreateCropView();
  // Lends the editor's new component to the crop document, under the crop view.
  void TakePicture();
  void ClearShape();
  // Selects the shape's view (when it is not) and sends the deletion of the selection.
  void DeleteShape(RPathDocument* shape);
  void CopyClipPathToWorkingImage();
  void BuildShapeMenu(RBitmapMenu& menu, UINT menuId);
  void ShowShapeMenu(RBitmapMenu& menu, UINT menuId, const CPoint& point);
  // The crop outline in the whole picture's pixels (y upwards), or an undefined path.
  RClippingPath MakeCropPath(bool& freeHand);
  void Enable(UINT id, bool enable);
  // Moves the focus from control `from` to `to` when `from` has it.
  void MoveFocus(UINT from, UINT to);

  RBitmapStatic m_Labels[8];
  RComponentDocument* m_pPictureComponent = nullptr;
  std::unique_ptr<REditCropDocument> m_pCropDocument;
  REditCropView* m_pCropView = nullptr;
  std::unique_ptr<RBitmapMenu> m_pShapesMenu;
  CBitmapButton m_Buttons[8];
  CFont m_LabelFont;
};
