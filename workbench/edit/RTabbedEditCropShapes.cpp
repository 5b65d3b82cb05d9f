// The crop page's outlines: the shapes menu, a shape placed on the picture, and the
// shape or free-hand outline turned into the picture's clipping path.
#include <algorithm>
#include <cmath>
#include <vector>

#include "ComponentInterfaces.h"
#include "ErrorCodes.h"
#include "RAlert.h"
#include "RBuffer.h"
#include "RComponentActions.h"
#include "RComponentAttributes.h"
#include "RDocumentMultiUndoScope.h"
#include "REditCropActions.h"
#include "REditCropView.h"
#include "RExceptionGuard.h"
#include "RImageEditActions.h"
#include "RImageLibrary.h"
#include "RPathDocument.h"
#include "RTabbedEditCrop.h"
#include "RTabbedEditImage.h"
#include "mfc/ModuleState.h"
#include "win/resource.h"

namespace {

// The first pixel column (row) that RImageLibrary::Crop keeps for a crop fraction.
int32_t CropOrigin(float fraction, int32_t size) {
  return std::clamp(static_cast<int32_t>(std::lround(fraction * static_cast<float>(size))), 0, size - 1);
}

// Twice the area the outline encloses, in square pixels (figures added by the
// alternate rule's winding, so a line or a figure folded onto itself gives none).
double EnclosedArea(const RPath& path) {
  std::vector<RIntPoint> points;
  std::vector<int> counts;
  path.CalcPath(R2dTransform::Scaling(16.0f, 16.0f), points, counts);
  double total = 0;
  size_t first = 0;
  for (int count : counts) {
    double area = 0;
    for (int i = 0; i < count; ++i) {
      const RIntPoint& a = points[first + size_t(i)];
      const RIntPoint& b = points[first + size_t((i + 1) % count)];
      area += double(a.x) * b.y - double(b.x) * a.y;
    }
    total += std::fabs(area);
    first += size_t(count);
  }
  return total / (16.0 * 16.0);
}

}  // namespace

void RTabbedEditCrop::OnShapes() {
  CWnd* button = GetDlgItem(kShapes);
  if (button == nullptr) return;
  CRect bounds;
  button->GetWindowRect(&bounds);
  m_pShapesMenu = std::make_unique<RBitmapMenu>(32, 32);
  try {
    BuildShapeMenu(*m_pShapesMenu, kShapesMenuId);
  } catch (...) {
    m_pShapesMenu.reset();
    throw;
  }
  ShowShapeMenu(*m_pShapesMenu, kShapesMenuId, CPoint(bounds.right - m_pShapesMenu->GetWidth(), bounds.bottom));
  // The menu is done with once it is closed; a chosen shape came as a command.
  m_pShapesMenu.reset();
}

void RTabbedEditCrop::BuildShapeMenu(RBitmapMenu& menu, UINT menuId) {
  if (menu.GetSafeHmenu() != nullptr) return;
  menu.CreatePopupMenu();
  CMenu loaded;
  if (!loaded.LoadMenu(menuId)) return;
  CMenu* items = loaded.GetSubMenu(0) != nullptr ? loaded.GetSubMenu(0) : &loaded;
  for (int i = 0; i < items->GetMenuItemCount(); ++i) {
    const UINT id = items->GetMenuItemID(i);
    if (id == UINT(-1) || id == 0) continue;
    const UINT state = items->GetMenuState(UINT(i), MF_BYPOSITION);
    menu.AddItem(id, state & MF_MENUBARBREAK ? MF_MENUBARBREAK : state & MF_MENUBREAK ? MF_MENUBREAK : 0);
  }
  loaded.DestroyMenu();
}

void RTabbedEditCrop::ShowShapeMenu(RBitmapMenu& menu, UINT menuId, const CPoint& point) {
  try {
    BuildShapeMenu(menu, menuId);
    menu.TrackPopupMenu(0, point.x, point.y, this);
  } catch (...) {
    // The only failure building the menu can have is memory: reported, and no menu shows.
    ReportException(kErrMemory);
  }
}

void RTabbedEditCrop::OnShapeCommand(UINT command) { LoadCropShape(command); }

bool RTabbedEditCrop::LoadCropShape(UINT resourceId) {
  if (m_pCropDocument == nullptr || m_pCropView == nullptr) return false;
  HMODULE module = AfxGetResourceHandle();
  HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(resourceId), "CROPPATH");
  if (found == nullptr) return false;
  HGLOBAL loaded = ::LoadResource(module, found);
  const void* bytes = loaded != nullptr ? ::LockResource(loaded) : nullptr;
  const DWORD size = ::SizeofResource(module, found);
  if (bytes == nullptr || size == 0) return false;
  const RBuffer buffer(bytes, size);
  const std::unique_ptr<RBitmapImage> picture = RImageLibrary::ImportImage(buffer, kImportWithClippingPath);
  if (picture == nullptr || picture->GetRPath() == nullptr || !picture->GetRPath()->IsDefined()) return false;
  const RClippingPath& outline = *picture->GetRPath();
  const RRealSize pathSize = outline.GetPathSize();
  // Upright as its menu picture: the outline's y grows upwards, the view's downwards.
  R2dTransform toLocal(1, 0, 0, -1, 0, pathSize.height);
  toLocal.PostScale(kShapeScale, kShapeScale);
  const RRealSize shapeSize(pathSize.width * kShapeScale, pathSize.height * kShapeScale);
  RComponentAttributes attributes = MakeDefaultComponentAttributes("Path");
  attributes.SetClipToParent(true);
  attributes.SetRotatable(false);
  auto shape = std::make_unique<RPathDocument>(nullptr, attributes, "Path", 0);
  RComponentView* shapeView = shape->CreateView(RRealVectorRect(shapeSize), m_pCropView);
  shape->AddRView(shapeView);
  shape->SetPath(outline, toLocal, false);
  shape->GetPath().SetPathSize(shapeSize);
  RCompositeSelection& selection = m_pCropView->GetSelection();
  if (RPathDocument* existing = GetShape()) {
    if (RComponentView* old = ActiveComponentView(existing); old != nullptr && !selection.IsSelected(old))
      selection.Select(old, false);
    m_pCropDocument->SendAction(
        new RReplaceComponentAction(&selection, existing, shape.release(), kNewShapeUndoId, true, true));
  } else {
    RDocumentMultiUndoScope bracket(*m_pCropDocument);
    m_pCropView->EndPointEditing();
    m_pCropView->SetDrawMode(REditCropView::kNormalMode);
    OnDeleteCrop();
    m_pCropDocument->SendAction(new RNewComponentAction(shape.release(), m_pCropDocument.get(), &selection,
                                                        kNewShapeUndoId));
    shapeView->FitInsideParent();
    // On the picture: shrunk about its centre when larger than the picture less a
    // unit each side, then moved to the picture's top-left corner.
    RComponentView* pictureView = ActiveComponentView(m_pPictureComponent);
    if (pictureView != nullptr) {
      const RRealRect picture = pictureView->GetBoundingRect().GetBoundingRect();
      RRealVectorRect placed = shapeView->GetBoundingRect();
      const RRealRect now = placed.GetBoundingRect();
      const float scale = std::min({1.0f, (picture.Width() - 2.0f) / now.Width(), (picture.Height() - 2.0f) / now.Height()});
      if (scale < 1.0f && scale > 0.0f) {
        const RRealPoint centre = placed.GetCenterPoint();
        R2dTransform transform = placed.GetTransform();
        transform.PostScaleAboutPoint(centre.x, centre.y, scale, scale);
        placed.SetTransform(transform);
      }
      const RRealRect fitted = placed.GetBoundingRect();
      placed.Offset(RRealPoint(picture.left + 1.0f - fitted.left, picture.top + 1.0f - fitted.top));
      shapeView->SetBoundingRect(placed);
    }
    bracket.Commit(kNewShapeUndoId, kNewShapeUndoId);
  }
  m_pCropView->Invalidate(true);
  return true;
}

RClippingPath RTabbedEditCrop::MakeCropPath(bool& freeHand) {
  freeHand = false;
  RTabbedEditImage* editor = Editor();
  RComponentView* pictureView = ActiveComponentView(m_pPictureComponent);
  const RBitmapImage* shown = ComponentBitmap(m_pPictureComponent);
  const RBitmapImage* whole = editor != nullptr ? editor->GetWorkingImage() : nullptr;
  std::unique_ptr<REditImageInterface> edit = EditImageInterfaceOf(m_pPictureComponent);
  if (pictureView == nullptr || shown == nullptr || whole == nullptr || edit == nullptr || !edit->GetEditRecord())
    return RClippingPath();
  const RImageEditRecord record = *edit->GetEditRecord();
  edit.reset();
  // The crop view's units to the shown picture's pixels (y down), as the picture
  // component is placed; then to the whole picture's pixels, y upwards.
  R2dTransform viewToPixels = pictureView->GetBoundingRect().GetTransform();
  const RRealSize placed = pictureView->GetBoundingRect().GetUntransformedSize();
  if (!viewToPixels.Invert() || !(placed.width > 0.0f) || !(placed.height > 0.0f)) return RClippingPath();
  viewToPixels.PostScale(float(shown->GetWidthInPixels()) / placed.width, float(shown->GetHeightInPixels()) / placed.height);
  const bool cropped = record.cropLeft != 0 || record.cropTop != 0 || record.cropWidth != 1 || record.cropHeight != 1;
  if (cropped)
    viewToPixels.PostTranslate(float(CropOrigin(record.cropLeft, whole->GetWidthInPixels())),
                               float(CropOrigin(record.cropTop, whole->GetHeightInPixels())));
  viewToPixels.PostMultiply(R2dTransform(1, 0, 0, -1, 0, float(whole->GetHeightInPixels())));

  if (RPathDocument* shape = GetShape()) {
    RComponentView* shapeView = ActiveComponentView(shape);
    if (shapeView == nullptr || !shape->GetPath().IsDefined()) return RClippingPath();
    // As the path component draws itself: its path size stretched to the view's size,
    // then the view's placement.
    const RRealSize pathSize = shape->GetPath().GetPathSize();
    const RRealSize size = shapeView->GetBoundingRect().GetUntransformedSize();
    R2dTransform shapeToPixels = R2dTransform::Scaling(pathSize.width > 0 ? size.width / pathSize.width : 1.0f,
                                                       pathSize.height > 0 ? size.height / pathSize.height : 1.0f);
    shapeToPixels.PostMultiply(shapeView->GetBoundingRect().GetTransform());
    shapeToPixels.PostMultiply(viewToPixels);
    return RClippingPath(shape->GetPath(), shapeToPixels);
  }
  RPath outline;
  if (m_pCropView == nullptr || !m_pCropView->GetFreeHandPath(outline, false)) return RClippingPath();
  freeHand = true;
  // The outline's corners have their y negated.
  return RClippingPath(outline, R2dTransform::Scaling(1.0f, -1.0f) * viewToPixels);
}

bool RTabbedEditCrop::OnCropIt() {
  if (m_pCropDocument == nullptr || m_pPictureComponent == nullptr) return true;
  bool freeHand = false;
  RClippingPath path = MakeCropPath(freeHand);
  if (!path.IsDefined()) return true;
  const RRealRect bounds = path.CalcBoundingRect();
  // An outline a pixel wide or high, or one that encloses no pixel (a line), keeps
  // nothing.
  if (bounds.Width() <= 1.0f || bounds.Height() <= 1.0f || EnclosedArea(path) < 2.0) {
    RAlert().AlertUser(kTooSmallAlert);
    ClearShape();
    return false;
  }
  const RBitmapImage* whole = Editor()->GetWorkingImage();
  path.SetPathSize(RRealSize(float(whole->GetWidthInPixels()), float(whole->GetHeightInPixels())));
  bool accepted = false;
  // A crop that fails is reported and undone, and the page stays open.
  framework::RunGuarded([&] {
    RDocumentMultiUndoScope bracket(*m_pCropDocument);
    if (freeHand) m_pCropView->EndPointEditing();
    if (!m_pCropDocument->SendAction(new RApplyClipPathAction(m_pPictureComponent, &path))) return;
    if (RPathDocument* shape = GetShape()) DeleteShape(shape);
    bracket.Commit(kEditImageUndoStringId, kEditImageUndoStringId);
    accepted = true;
  });
  m_pCropView->Invalidate(true);
  return accepted;
}
