/*
 * Runs the modal image editor on a new component built from the caller's, together with a 24-bit
 * working bitmap. PrepareWorkingImage makes both from the source, at the start and again on
 * revert; StoreWorkingImage copies bitmap to component and ReloadWorkingImage goes the other way.
 * The crop page borrows the new component while shown and is driven by messages through
 * SendToPage, so it must give the component back before that is freed or handed out. OK first asks
 * the page to commit, and only then does RunImageEditor detach the component for its caller.
 */
#include "RTabbedEditImage.h"

#include <algorithm>
#include <cmath>

#include "ComponentInterfaces.h"
#include "ExportGraphic.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RComponentAttributes.h"
#include "RComponentManager.h"
#include "RImageLibrary.h"
#include "ROffscreenDrawingSurface.h"
#include "RResourceManager.h"
#include "RWaitCursor.h"
#include "mfc/DataExchange.h"

using namespace image_editor;

namespace {

constexpr int32_t kWorkingDepth = 24;

// Null before the application globals exist; PrepareWorkingImage then fails.
RComponentManager* ComponentManager() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr ? globals->m_pComponentManager : nullptr;
}

// The picture as a 24-bit bitmap the caller owns, or null.
std::unique_ptr<RBitmapImage> AsWorkingImage(std::unique_ptr<RImage> image) {
  auto* bitmap = dynamic_cast<RBitmapImage*>(image.get());
  if (bitmap == nullptr) return nullptr;
  // Ownership moves only after the cast has succeeded. For a picture that is not a bitmap, `image`
  // still holds it and frees it on return.
  image.release();
  std::unique_ptr<RBitmapImage> working(bitmap);
  if (working->GetBitDepth() != kWorkingDepth && !RImageLibrary::ChangeBitDepth(*working, kWorkingDepth))
    return nullptr;
  return working;
}

}  // namespace

BEGIN_MESSAGE_MAP(RTabbedEditImage, RBitmapBackDlg)
  ON_NOTIFY(TCN_SELCHANGE, RTabbedEditImage::kTabs, &RTabbedEditImage::OnTabSelChange)
  ON_BN_CLICKED(RTabbedEditImage::kRevert, &RTabbedEditImage::OnRevert)
  ON_BN_CLICKED(RTabbedEditImage::kSaveAs, &RTabbedEditImage::OnSaveAs)
  ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

RTabbedEditImage::RTabbedEditImage(RComponentDocument* source, uint32_t firstPage, CWnd* parent)
    : RBitmapBackDlg(kTemplateId, 10004, parent), m_CurrentPageNumber(firstPage), m_CropPage(nullptr),
      m_pSource(source) {}

// The page's crop document may still refer to the component, so it lets go before the component is
// freed.
RTabbedEditImage::~RTabbedEditImage() {
  m_CropPage.ReleasePicture();
  m_pNewComponent.reset();
  m_pWorkingImage.reset();
}

// The page gives the component back first, so that it leaves without a crop view as parent. The
// caller owns the result, and the editor holds none afterwards.
RComponentDocument* RTabbedEditImage::DetachNewImage() {
  m_CropPage.ReleasePicture();
  return m_pNewComponent.release();
}

void RTabbedEditImage::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  DDX_Control(dx, kTabs, m_Tabs);
  DDX_Control(dx, IDOK, m_OK);
  DDX_Control(dx, IDCANCEL, m_Cancel);
  DDX_Control(dx, kRevert, m_Revert);
}

BOOL RTabbedEditImage::OnInitDialog() {
  RWaitCursor wait;
  RBitmapBackDlg::OnInitDialog();
  m_Cancel.LoadBitmaps(22212, 22210, 22211, -1, -1);
  m_OK.LoadBitmaps(22206, 22204, 22205, -1, -1);
  m_Revert.LoadBitmaps(22260, 22258, 22259, -1, -1);
  // A missing source, a declined question or a failed conversion closes the editor as if
  // cancelled, and RunImageEditor returns null.
  if (!PrepareWorkingImage(true)) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  ShowOkAndRevert(false, false);
  try {
    const RMBCString text = RResourceManager::GetResourceManager().GetResourceString(kTabTextId);
    m_Tabs.InsertItem(TCIF_TEXT, 0, text.GetBuffer(), -1, 0);
    CRect tabs;
    m_Tabs.GetWindowRect(&tabs);
    // Each tab takes about a fifth of the control: one 405 pixels wide gives tabs of 80.
    m_Tabs.SetItemSize(CSize((tabs.Width() - 5) / 5, 0));
  } catch (...) {
    // The only failure laying out the tabs can have is memory: said, and the editor closes.
    RAlert().AlertUser(kLowMemoryAlert);
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Setting the current tab from code sends no TCN_SELCHANGE, so the page has to be opened
  // explicitly.
  SelectPage(m_CurrentPageNumber);
  m_Tabs.SetCurSel(0);
  return TRUE;
}

// Builds the new component and the working image from the source, dropping earlier ones. `ask` is
// false on revert, so the question about converting a vector picture is not put twice. The page
// must not hold the old component when this runs.
bool RTabbedEditImage::PrepareWorkingImage(bool ask) {
  std::unique_ptr<RImageInterface> source = ImageInterfaceOf(m_pSource);
  RComponentManager* manager = ComponentManager();
  if (source == nullptr || manager == nullptr) return false;
  const bool vector = !source->IsBitmapImage();
  if (vector && ask && RAlert().QueryUser(kVectorQuestionId) != kAlertYes) return false;
  RImage* current = source->GetImage();
  if (current == nullptr) return false;
  const auto* bitmap = dynamic_cast<const RBitmapImage*>(current);
  // Read from the source's picture; one that is not a bitmap counts as having no frame path.
  m_fFramePath = bitmap != nullptr && bitmap->GetFramePath() != nullptr;
  const RRealVectorRect bounds(current->GetSizeInLogicalUnits());
  RComponentAttributes attributes = m_pSource->GetComponentAttributes();
  attributes.SetSelectable(false);
  // The old component is freed before its successor is made, which is why OnRevert sends
  // kBeginRevert first.
  m_pNewComponent.reset();
  m_pNewComponent.reset(manager->CreateNewComponent("Image", nullptr, nullptr, attributes, bounds, false));
  if (m_pNewComponent == nullptr) return false;
  m_pWorkingImage.reset();
  if (vector) {
    // The caller's picture stays as it is: the new component converts its own copy.
    std::unique_ptr<RImageInterface> copy = ImageInterfaceOf(m_pNewComponent.get());
    if (copy == nullptr) return false;
    copy->SetImage(*current, false, false);
    if (!copy->ConvertToBitmap()) return false;
    m_pWorkingImage = AsWorkingImage(copy->GetEditableImage());
  } else {
    m_pWorkingImage = AsWorkingImage(source->GetEditableImage());
  }
  if (m_pWorkingImage == nullptr) return false;
  source.reset();
  // The component receives the 24-bit picture too, so both start out with the same image.
  StoreWorkingImage();
  return true;
}

void RTabbedEditImage::StoreWorkingImage() {
  if (m_pWorkingImage == nullptr) return;
  if (std::unique_ptr<RImageInterface> image = ImageInterfaceOf(m_pNewComponent.get()))
    image->SetImage(*m_pWorkingImage, false, false);
}

// The fresh picture is fetched and converted before the old one is replaced, so a failure leaves
// the working image as it was.
void RTabbedEditImage::ReloadWorkingImage() {
  std::unique_ptr<RImageInterface> image = ImageInterfaceOf(m_pNewComponent.get());
  if (image == nullptr) return;
  std::unique_ptr<RBitmapImage> fresh = AsWorkingImage(image->GetEditableImage());
  image.reset();
  if (fresh == nullptr) return;
  m_pWorkingImage = std::move(fresh);
  // The page shows the working picture: it must not keep the one just freed.
  SendToPage(kWorkingImageChanged);
}

// Takes ownership of `image`. Passing the current one must return early, because resetting the
// pointer to the object it already holds would delete that object.
void RTabbedEditImage::SetWorkingImage(RBitmapImage* image) {
  if (image == m_pWorkingImage.get()) return;
  m_pWorkingImage.reset(image);
  SendToPage(kWorkingImageChanged);
}

// Gives 0 when there is no page window. OnOK reads that as a refusal, so the editor doesn't close
// without a page to commit.
LRESULT RTabbedEditImage::SendToPage(UINT message) {
  if (m_pCurrentPage == nullptr || m_pCurrentPage->GetSafeHwnd() == nullptr) return 0;
  return m_pCurrentPage->SendMessage(message, 0, 0);
}

// Every page number leads to the crop page, so once it is open SelectPage finds it current and
// returns.
CDialog* RTabbedEditImage::PageFor(uint32_t) { return &m_CropPage; }

void RTabbedEditImage::SelectPage(uint32_t page) {
  CDialog* next = PageFor(page);
  if (next == m_pCurrentPage) return;
  CDialog* previous = m_pCurrentPage;
  // Hiding makes the old page store its crop and give the component back before the next page is
  // shown.
  if (previous != nullptr && previous->GetSafeHwnd() != nullptr) previous->ShowWindow(SW_HIDE);
  CRect tabs;
  m_Tabs.GetWindowRect(&tabs);
  CRect margins(0, 0, 0, 0);
  // Enlarging an empty rectangle gives the tab control's borders as negative left and top values.
  // Subtracting them finds the display area: a control at 100, 50 with margins of -4 and -24 puts
  // the page at 104, 74.
  m_Tabs.AdjustRect(TRUE, &margins);
  CPoint corner(tabs.left - margins.left, tabs.top - margins.top);
  ScreenToClient(&corner);
  m_pCurrentPage = next;
  m_CurrentPageNumber = 0;
  // The window is created on first use only. If that fails, the previous page is shown again, or
  // nothing when there was none.
  if (next->GetSafeHwnd() == nullptr && !next->Create(RTabbedEditCrop::kTemplateId, this)) {
    RAlert().AlertUser(kLowMemoryAlert);
    m_pCurrentPage = previous;
    next = previous;
    if (next == nullptr || next->GetSafeHwnd() == nullptr) return;
  }
  ::SetWindowPos(next->GetSafeHwnd(), HWND_TOP, corner.x, corner.y, 0, 0, SWP_NOSIZE);
  // Showing the page is what makes it borrow the new component.
  next->ShowWindow(SW_SHOW);
}

void RTabbedEditImage::OnTabSelChange(NMHDR*, LRESULT* result) {
  // GetCurSel gives -1 when no tab is selected, which counts as the first.
  SelectPage(static_cast<uint32_t>(std::max(0, m_Tabs.GetCurSel())));
  *result = 0;
  // While the tabs themselves have the focus it stays there, so the arrow keys can go on moving
  // between them; otherwise it goes to the page's first control.
  if (CWnd::GetFocus() != &m_Tabs && m_pCurrentPage != nullptr && m_pCurrentPage->GetSafeHwnd() != nullptr) {
    if (HWND first = ::GetWindow(m_pCurrentPage->GetSafeHwnd(), GW_CHILD)) ::SetFocus(first);
  }
}

// The page applies a pending outline and answers nonzero when closing is allowed. On 0 the dialog
// stays open.
void RTabbedEditImage::OnOK() {
  if (SendToPage(kCommit) != 0) EndDialog(IDOK);
}

BOOL RTabbedEditImage::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_CHAR) {
    if (msg->wParam == 26 && ::GetKeyState(VK_CONTROL) < 0) SendToPage(kUndo);
    else if (msg->wParam == '+') SendToPage(kZoomIn);
    else if (msg->wParam == '-') SendToPage(kZoomOut);
    // Characters that get this far stop here, whether or not they were one of the three keys.
    return TRUE;
  }
  // The page paints whatever it has pending before the message goes on.
  if (msg->message == WM_PAINT && m_pCurrentPage != nullptr && m_pCurrentPage->GetSafeHwnd() != nullptr)
    m_pCurrentPage->UpdateWindow();
  return RBitmapBackDlg::PreTranslateMessage(msg);
}

// Passes mouse notices from child windows on to the visible page. Create and destroy notices are
// left out because their second parameter is a window handle, not a position.
void RTabbedEditImage::OnParentNotify(UINT event, LPARAM position) {
  const UINT kind = LOWORD(event);
  if (kind == WM_CREATE || kind == WM_DESTROY) return;
  if (m_pCurrentPage == nullptr || m_pCurrentPage->GetSafeHwnd() == nullptr || !m_pCurrentPage->IsWindowVisible())
    return;
  CRect page;
  m_pCurrentPage->GetWindowRect(&page);
  ScreenToClient(&page);
  CRect client;
  GetClientRect(&client);
  // Moves the point from the editor's client area to the page's corner. Both halves are signed
  // 16-bit values, since a point left of or above the page is negative: with the page at 20, 40, a
  // click at 15, 60 becomes -5, 20.
  const int x = static_cast<int16_t>(LOWORD(position)) - page.left + client.left;
  const int y = static_cast<int16_t>(HIWORD(position)) - page.top + client.top;
  m_pCurrentPage->SendMessage(WM_PARENTNOTIFY, event, MAKELPARAM(static_cast<int16_t>(x), static_cast<int16_t>(y)));
}

// Once shown with `lock`, the buttons ignore further calls until OnRevert clears the flag. This
// keeps them visible when the page is shown again and reports an empty history for a picture that
// has already been changed.
void RTabbedEditImage::ShowOkAndRevert(bool show, bool lock) {
  if (m_fButtonsLocked) return;
  for (UINT id : {UINT(IDOK), kRevert}) {
    if (CWnd* button = GetDlgItem(id)) button->ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
  if (show && lock) m_fButtonsLocked = true;
}

void RTabbedEditImage::OnSaveAs() {
  // The component holds the latest edits, so the working image is rebuilt from it before the
  // export reads it.
  ReloadWorkingImage();
  SendToPage(kRefreshImage);
  if (std::unique_ptr<RBitmapImage> picture = MakeExportImage()) ExportGraphic(*picture, this);
  ReloadWorkingImage();
}

// The order matters: the page lets go of the component, the component is rebuilt from the source,
// and the page then takes the new one.
void RTabbedEditImage::OnRevert() {
  if (m_pCurrentPage == nullptr || m_pCurrentPage->GetSafeHwnd() == nullptr) return;
  RWaitCursor wait;
  SendToPage(kBeginRevert);
  PrepareWorkingImage(false);
  SendToPage(kEndRevert);
  // Cleared before the call below, which would otherwise do nothing.
  m_fButtonsLocked = false;
  ShowOkAndRevert(false, false);
}

// Turns the edit record's crop fractions into a pixel rectangle inside the working image, at least
// one pixel wide and high. With a width of 200, a left of 0.25 and a width of 0.5 give columns 50
// to 150.
RIntRect RTabbedEditImage::GetCropPixelRect() const {
  if (m_pWorkingImage == nullptr) return RIntRect();
  const int32_t w = m_pWorkingImage->GetWidthInPixels(), h = m_pWorkingImage->GetHeightInPixels();
  RImageEditRecord record;
  if (std::unique_ptr<REditImageInterface> edit = EditImageInterfaceOf(m_pNewComponent.get()); edit && edit->GetEditRecord())
    record = *edit->GetEditRecord();
  const float values[] = {record.cropLeft, record.cropTop, record.cropWidth, record.cropHeight};
  // A fraction that is infinite or not a number can't be rounded, so the whole picture is used.
  if (!std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); }))
    return RIntRect(0, 0, w, h);
  // Rounded as the picture component rounds its crop, so the rectangle is the part it
  // shows and its clipping path fits.
  auto pixels = [](float fraction, int32_t size) {
    return int32_t(std::lround(std::clamp(fraction, 0.0f, 1.0f) * float(size)));
  };
  // A left of 1.0 would round to the full width, past the last column: at 200 pixels it becomes
  // 199, which leaves a width of 1.
  const int32_t left = std::clamp(pixels(record.cropLeft, w), 0, w - 1);
  const int32_t top = std::clamp(pixels(record.cropTop, h), 0, h - 1);
  const int32_t width = std::clamp(pixels(record.cropWidth, w), 1, w - left);
  const int32_t height = std::clamp(pixels(record.cropHeight, h), 1, h - top);
  return RIntRect(left, top, left + width, top + height);
}

// Without a clipping path the export is a plain copy of the working image. With one, the kept part
// is drawn through the path onto white, so pixels outside the outline come out white.
std::unique_ptr<RBitmapImage> RTabbedEditImage::MakeExportImage() {
  if (m_pWorkingImage == nullptr) return nullptr;
  const RBitmapImage* shown = ComponentBitmap(m_pNewComponent.get());
  const RClippingPath* path = shown != nullptr ? shown->GetRPath() : nullptr;
  if (path == nullptr || !path->IsDefined()) return std::make_unique<RBitmapImage>(*m_pWorkingImage);
  // The component's own picture is the kept part; its clipping path is in its pixels.
  const int32_t w = shown->GetWidthInPixels(), h = shown->GetHeightInPixels();
  RBitmapImage kept(*shown);
  auto ground = std::make_unique<RBitmapImage>();
  ground->Initialize(w, h, shown->GetBitDepth());
  ROffscreenDrawingSurface surface;
  surface.SetImage(ground.get());
  surface.SetFillColor(RColor(RSolidColor(kWhite)));
  surface.FillRectangle(RIntRect(0, 0, w, h));
  // The path's y grows upwards and the surface's downwards, so y becomes h - y: at a height of
  // 100, 0 maps to 100 and 100 to 0.
  kept.RenderAsObject(surface, RIntRect(0, 0, w, h), nullptr, *path,
                      R2dTransform(1, 0, 0, -1, 0, static_cast<float>(h)));
  // The surface draws into `ground`, so it lets go before the bitmap is handed to the caller.
  surface.ReleaseImage();
  return ground;
}

// Returns a new component that the caller owns, or null when the editor was cancelled or could not
// start. It is detached while the editor still exists, since the editor's destructor frees
// whatever it still holds.
RComponentDocument* RunImageEditor(RComponentDocument* component, uint32_t firstPage) {
  RTabbedEditImage editor(component, firstPage, nullptr);
  if (editor.DoModal() != IDOK) return nullptr;
  RWaitCursor wait;
  return editor.DetachNewImage();
}
