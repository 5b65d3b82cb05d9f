#include "RImageEditActions.h"

#include "ComponentInterfaces.h"
#include "REditCropActions.h"
#include "REditCropView.h"
#include "RImageLibrary.h"
#include "RTabbedEditImage.h"

namespace {

REditCropView* CropViewOf(RComponentView* view) {
  return view != nullptr ? dynamic_cast<REditCropView*>(view->GetParentView()) : nullptr;
}

}  // namespace

RApplyClipPathAction::RApplyClipPathAction(RComponentDocument* picture, const RPath* path)
    : RUndoableAction("RApplyClipPathAction", kEditImageUndoStringId, kEditImageUndoStringId), m_pPicture(picture) {
  if (path != nullptr) m_NewPath = RClippingPath(*path);
  if (RComponentView* view = ActiveComponentView(picture)) m_SavedBounds = view->GetBoundingRect();
}

RApplyClipPathAction::~RApplyClipPathAction() = default;

bool RApplyClipPathAction::Do() {
  if (!RUndoableAction::Do()) return false;
  try {
    RComponentView* view = ActiveComponentView(m_pPicture);
    std::unique_ptr<REditImageInterface> edit = EditImageInterfaceOf(m_pPicture);
    if (edit == nullptr) return false;
    edit->GetClippingPath(m_OldPath);
    if (m_NewPath.IsDefined()) {
      if (edit->SetClippingPath(&m_NewPath) == 0) return false;
      m_pPicture->InvalidateAllViews(true);
    } else {
      // A path that came with the picture's file stays: nothing to do then.
      const RBitmapImage* bitmap = ComponentBitmap(m_pPicture);
      if (bitmap == nullptr || bitmap->PathFromImport()) return false;
      edit->SetClippingPath(nullptr);
    }
    edit.reset();
    if (REditCropView* cropView = CropViewOf(view)) cropView->FitImage(false);
    return true;
  } catch (...) {
    // An edit that cannot be applied makes the action refuse: nothing was recorded.
    return false;
  }
}

void RApplyClipPathAction::Undo() {
  RUndoableAction::Undo();
  try {
    if (std::unique_ptr<REditImageInterface> edit = EditImageInterfaceOf(m_pPicture))
      edit->SetClippingPath(m_OldPath.IsDefined() ? &m_OldPath : nullptr);
    if (RComponentView* view = ActiveComponentView(m_pPicture)) {
      view->SetBoundingRect(m_SavedBounds);
      view->Invalidate(true);
    }
  } catch (...) {
    // An undo never throws into the editor's history: the picture stays as far as it came back.
  }
}

RRotateImageAction::RRotateImageAction(RTabbedEditImage* editor, float angle)
    : RUndoableAction("RRotateImageAction", kEditImageUndoStringId, kEditImageUndoStringId),
      m_pEditor(editor),
      m_Angle(angle) {}

RRotateImageAction::~RRotateImageAction() = default;

bool RRotateImageAction::Do() {
  if (!RUndoableAction::Do()) return false;
  if (RComponentView* view = ActiveComponentView(m_pEditor->GetNewComponent())) m_SavedBounds = view->GetBoundingRect();
  return RotateWorkingImage(m_Angle);
}

void RRotateImageAction::Undo() {
  RUndoableAction::Undo();
  try {
    m_pEditor->ReloadWorkingImage();
    RotateWorkingImage(-m_Angle);
    if (RComponentView* view = ActiveComponentView(m_pEditor->GetNewComponent())) view->SetBoundingRect(m_SavedBounds);
  } catch (...) {
    // An undo never throws into the editor's history: the picture stays as far as it came back.
  }
}

bool RRotateImageAction::RotateWorkingImage(float angle) {
  try {
    RBitmapImage* source = m_pEditor->GetWorkingImage();
    RComponentDocument* component = m_pEditor->GetNewComponent();
    RComponentView* view = ActiveComponentView(component);
    if (source == nullptr || view == nullptr) return false;
    RClippingPath path;
    if (std::unique_ptr<REditImageInterface> edit = EditImageInterfaceOf(component)) edit->GetClippingPath(path);
    auto turned = std::make_unique<RBitmapImage>();
    RBitmapImage mask;
    if (!RImageLibrary::Rotate(*source, *turned, mask, angle)) return false;
    if (path.IsDefined()) {
      // The whole picture's rectangle turned about its centre: the path turns with the
      // pixels (the opposite sense, as it grows upwards) and moves with the turned
      // rectangle's corner to the origin.
      const float w = float(source->GetWidthInPixels()), h = float(source->GetHeightInPixels());
      RRealVectorRect rect(RRealRect(0, 0, w, h));
      const RRealPoint centre = rect.GetCenterPoint();
      R2dTransform turn = rect.GetTransform();
      turn.PostRotateAboutPoint(centre.x, centre.y, angle);
      rect.SetTransform(turn);
      const RRealRect bounds = rect.GetBoundingRect();
      R2dTransform follow;
      follow.PostRotateAboutPoint(centre.x, centre.y, -angle);
      follow.PostTranslate(-bounds.left, -bounds.top);
      RClippingPath moved(path, follow);
      moved.SetPathSize(RRealSize(float(turned->GetWidthInPixels()), float(turned->GetHeightInPixels())));
      turned->SetRPath(moved);
    }
    m_pEditor->SetWorkingImage(turned.release());
    m_pEditor->StoreWorkingImage();
    RRealSize size = m_pEditor->GetWorkingImage()->GetSizeInLogicalUnits();
    if (std::unique_ptr<RImageInterface> image = ImageInterfaceOf(component); image && image->GetImage())
      size = image->GetImage()->GetSizeInLogicalUnits();
    if (REditCropView* cropView = CropViewOf(view)) {
      view->Resize(RRealSize(size.width * cropView->GetImageScaleFactor(), size.height * cropView->GetImageScaleFactor()));
      cropView->FitImage(false);
    } else {
      view->Resize(size);
    }
    if (RView* parent = view->GetParentView()) {
      parent->UpdateScrollBars(2);
      parent->Invalidate(true);
    }
    return true;
  } catch (...) {
    // A rotation that cannot be applied makes the action refuse: nothing was recorded.
    return false;
  }
}
