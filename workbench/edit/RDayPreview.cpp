/*
 * Shows one grid cell enlarged in a dialog control, with its text and illustration as components,
 * and puts the result back into the cell's contents on Commit. Components keep the grid's own
 * coordinates; FitCell works out a scale and offset, and ApplyTransform brings the cell into the
 * control with them. The illustration changes hands: the constructor takes it out of the contents,
 * the preview document holds it meanwhile, and Commit gives it back. The view pointers kept here
 * own nothing, so they are cleared before what they point at goes away.
 */
#include "RDayPreview.h"

#include <algorithm>

#include "CommandIds.h"
#include "InterfaceIds.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RCellContents.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RCommandDispatch.h"
#include "RComponentView.h"
#include "RExceptionGuard.h"
#include "RGrid.h"
#include "RTextInterface.h"

namespace {

constexpr const char* kTextType = "Text";
constexpr const char* kPlaceholderType = "SquareGraphic";

RComponentManager* ComponentManager() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr ? globals->m_pComponentManager : nullptr;
}

template <class T>
std::unique_ptr<T> InterfaceOf(RComponentView* view, uint32_t id) {
  if (view == nullptr) return nullptr;
  std::unique_ptr<RInterface> found(view->GetInterface(id));
  // The pointer is released only after the cast has succeeded, so an interface of another type is
  // still deleted by its owner.
  if (dynamic_cast<T*>(found.get()) == nullptr) return nullptr;
  return std::unique_ptr<T>(static_cast<T*>(found.release()));
}

// The component's views leave their parent and go; the component stays.
void DropViews(RComponentDocument& component) {
  while (component.GetNumViews() > 0) component.DeleteRView(component.GetViewByIndex(0));
}

}  // namespace

// ---- Document and view ----------------------------------------------------------------

RControlView* RDayPreviewDocument::CreateView(CWnd* dialog, UINT controlId) {
  auto view = std::make_unique<RDayPreviewView>(dialog, controlId, this);
  // A view that found no control is deleted here, and the caller gets null instead of a
  // half-attached view.
  if (!view->IsControlAttached()) return nullptr;
  return view.release();
}

RDayPreviewView::RDayPreviewView(CWnd* dialog, UINT controlId, RDayPreviewDocument* document)
    : RControlView(dialog, controlId, document), m_pPreviewDocument(document) {}

RDayPreviewView::~RDayPreviewView() = default;

BOOL RDayPreviewView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  RComponentView* active = GetActiveComponent();
  // The active component gets a command first, except Help, which goes straight to the control
  // view. If the component does not handle it, or the guarded call fails, the command carries on
  // to the base class.
  if (id != kCmdHelp && active != nullptr) {
    BOOL handled = FALSE;
    const bool ran =
        framework::RunGuarded([&] { handled = framework::DispatchCommandMap(*active, id, code, extra, handlerInfo); });
    if (ran && handled) return TRUE;
  }
  return RControlView::OnCmdMsg(id, code, extra, handlerInfo);
}

void RDayPreviewView::ApplyTransform(R2dTransform& transform, bool includeParents, bool keepPosition) const {
  RWindowView::ApplyTransform(transform, includeParents, keepPosition);
  // A point is moved by the offset first and scaled after that, (x + offset) * scale, before the
  // window's own transform applies. FitCell computes its offset in unscaled units for this order.
  transform.PreScale(m_Scale.width, m_Scale.height);
  transform.PreTranslate(m_Offset.width, m_Offset.height);
}

void RDayPreviewView::RenderBackground(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  RWindowView::RenderBackground(surface, transform, rect);
  const RDayPreviewSource& source = m_pPreviewDocument->GetPreviewSource();
  // The grid belongs to the background, so the text and illustration components are drawn over it.
  if (source.grid != nullptr) source.grid->Render(surface, source.referenceSize, transform);
}

void RDayPreviewView::OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers) {
  RComponentView* hit = GetHitComponentView(point, false);
  // Only a click on the text starts editing here; one on the illustration or on empty space gets
  // the control view's ordinary handling.
  if (hit == nullptr || hit->GetComponentDocument()->GetComponentType() != kTextType) {
    RControlView::OnXLButtonDown(point, modifiers);
    return;
  }
  if (::IsWindowEnabled(GetSafeHwnd())) CWnd::SetFocus();
  CallEditComponent(hit, kSingleClick, point);
}

void RDayPreviewView::FitCell() {
  const RDayPreviewSource& source = m_pPreviewDocument->GetPreviewSource();
  if (source.grid == nullptr || source.contents == nullptr) return;
  const RRealRect cell = source.grid->GetItemRect(source.referenceSize, kGridCellWithLabel, source.contents->GetCellIndex());
  // Identity is set before the size check, so an empty cell or control ends up with a plain
  // mapping and not with a former one.
  m_Scale = RRealSize(1.0f, 1.0f);
  m_Offset = RRealSize(0.0f, 0.0f);
  const RRealSize client = GetSize();
  if (cell.Width() <= 0 || cell.Height() <= 0 || client.width <= 0 || client.height <= 0) return;
  // The smaller ratio lets the whole cell fit. A 100 by 100 cell at (300, 50) in a 400 by 200
  // control gives min(4, 2) = 2, spare room of 50 and 0 units, and the offset (-250, -50). The
  // cell's left edge lands at (300 - 250) * 2 = 100 and its right edge at 300, leaving 100 on both
  // sides.
  const float scale = std::min(client.width / cell.Width(), client.height / cell.Height());
  m_Scale = RRealSize(scale, scale);
  // Centred: the spare room shared on both sides, in the cell's own units.
  const float spareX = (client.width - cell.Width() * scale) / 2 / scale;
  const float spareY = (client.height - cell.Height() * scale) / 2 / scale;
  m_Offset = RRealSize(spareX - cell.left, spareY - cell.top);
}

// ---- Preview object -------------------------------------------------------------------

RDayPreview::RDayPreview(CWnd* dialog, UINT controlId, const RDayPreviewSource& source)
    : m_pDocument(std::make_unique<RDayPreviewDocument>()) {
  // The source goes in before anything is created, because FitCell and ItemRect read it back from
  // the document.
  m_pDocument->SetPreviewSource(source);
  m_pView = dynamic_cast<RDayPreviewView*>(m_pDocument->CreateControlView(dialog, controlId));
  // Without a view no component is made; MakeComponent, SetIllustration and Refresh test the
  // pointer for this case.
  if (m_pView == nullptr) return;
  m_pDocument->AddRView(m_pView);
  m_pView->FitCell();

  RComponentDocument* text = MakeComponent(kTextType, kGridTextArea);
  m_pTextView = text != nullptr ? dynamic_cast<RComponentView*>(text->GetActiveView()) : nullptr;
  // A new text block comes with a sample text: an empty cell's note starts empty.
  if (auto textInterface = InterfaceOf<RTextInterface>(m_pTextView, kTextInterfaceId)) {
    if (source.contents != nullptr && source.contents->HasText())
      textInterface->SetDataFromHolder(source.contents->GetText());
    else
      textInterface->ClearData();
  }
  if (auto defaults = InterfaceOf<RTextDefaultsInterface>(m_pTextView, kTextDefaultsInterfaceId)) {
    defaults->SetDocumentFlag(false);
    defaults->SetViewFlag(true);
    defaults->SetDefaultFontSize(240);
    defaults->SetDefaultIndents(0, 0);
  }
  if (source.contents != nullptr && source.contents->HasIllustration())
    SetIllustration(source.contents->ReleaseIllustration());
}

RDayPreview::~RDayPreview() {
  m_pTextView = nullptr;
  m_pIllustrationView = nullptr;
  m_pDocument.reset();
}

RRealRect RDayPreview::ItemRect(int32_t item) const {
  const RDayPreviewSource& source = m_pDocument->GetPreviewSource();
  // The empty rectangle is the signal on which MakeComponent and SetIllustration give up.
  if (source.grid == nullptr || source.contents == nullptr) return RRealRect(0, 0, 0, 0);
  return source.grid->GetItemRect(source.referenceSize, item, source.contents->GetCellIndex());
}

RComponentDocument* RDayPreview::MakeComponent(const RMBCString& type, int32_t item) {
  RComponentManager* manager = ComponentManager();
  const RRealRect area = ItemRect(item);
  if (manager == nullptr || m_pView == nullptr || area.IsEmpty()) return nullptr;
  RComponentAttributes attributes = RComponentAttributes::GetDefaultComponentAttributes(type);
  RComponentDocument* component =
      manager->CreateNewComponent(type, m_pDocument.get(), m_pView, attributes, RRealVectorRect(area), false);
  if (component == nullptr) return nullptr;
  m_pDocument->AddComponent(component);
  // A new component keeps itself inside its parent's own area, which the preview's scale
  // and offset do not count: it goes back to the cell's item.
  if (auto* view = dynamic_cast<RComponentView*>(component->GetActiveView())) view->SetBoundingRect(RRealVectorRect(area));
  return component;
}

RComponentDocument* RDayPreview::GetIllustration() const {
  return m_pIllustrationView != nullptr ? m_pIllustrationView->GetComponentDocument() : nullptr;
}

// Takes ownership: on a failing path the illustration is deleted, so the caller must not use it
// afterwards. Null just clears the present one. The component already shown must not be passed in,
// since the first step deletes it.
void RDayPreview::SetIllustration(RComponentDocument* illustration) {
  RemoveIllustration();
  if (illustration == nullptr) return;
  const RRealRect area = ItemRect(kGridIllustrationArea);
  if (m_pView == nullptr || area.IsEmpty()) {
    delete illustration;
    return;
  }
  // Views the component brings along belong to other parents. They go first, so the view created
  // below is its only one.
  DropViews(*illustration);
  RComponentView* view = illustration->CreateView(RRealVectorRect(area), m_pView);
  if (view == nullptr) {
    delete illustration;
    return;
  }
  illustration->AddRView(view);
  m_pDocument->AddComponent(illustration);
  m_pIllustrationView = view;
}

bool RDayPreview::ChooseIllustration(RView* chooser) {
  if (chooser == nullptr) return false;
  // The chooser needs a component view to work on. The placeholder supplies it, and once a choice
  // is made that same component becomes the illustration.
  RComponentDocument* placeholder = MakeComponent(kPlaceholderType, kGridIllustrationArea);
  auto* placeholderView = placeholder != nullptr ? dynamic_cast<RComponentView*>(placeholder->GetActiveView()) : nullptr;
  if (placeholderView == nullptr) {
    // The placeholder is deleted only when the document has let go of it; otherwise the document
    // would keep a dangling pointer.
    if (placeholder != nullptr && m_pDocument->RemoveComponent(placeholder)) delete placeholder;
    return false;
  }
  uint32_t undoStringId = 0;
  RComponentView* chosen =
      chooser->EditComponent(placeholderView, kSingleClick, RRealPoint(0, 0), undoStringId, 0);
  // The placeholder leaves the document on both outcomes, so it is owned here: deleted when
  // nothing was chosen, else handed to SetIllustration. The earlier illustration stays until that
  // call, so a cancelled choice changes nothing.
  m_pDocument->RemoveComponent(placeholder);
  if (chosen == nullptr) {
    delete placeholder;
    return false;
  }
  SetIllustration(placeholder);
  return true;
}

void RDayPreview::RemoveIllustration() {
  // The component is fetched before the view pointer is cleared, because GetIllustration reaches
  // it through that view.
  RComponentDocument* illustration = GetIllustration();
  m_pIllustrationView = nullptr;
  if (illustration == nullptr) return;
  m_pDocument->RemoveComponent(illustration);
  delete illustration;
}

void RDayPreview::Refresh() {
  if (m_pView != nullptr) m_pView->Invalidate(true);
}

// Meant as the last step: it takes the illustration out of the preview, so a second call would
// pass null to the contents.
void RDayPreview::Commit() {
  RCellContents* contents = m_pDocument->GetPreviewSource().contents;
  if (contents == nullptr) return;
  if (auto textInterface = InterfaceOf<RTextInterface>(m_pTextView, kTextInterfaceId))
    contents->SetText(textInterface->CreateDataHolder());
  RComponentDocument* illustration = GetIllustration();
  m_pIllustrationView = nullptr;
  if (illustration != nullptr) {
    // Once removed, the component no longer depends on the preview document. Its views are dropped
    // as well, since they sit in the preview's window and the component is to outlast it.
    m_pDocument->RemoveComponent(illustration);
    DropViews(*illustration);
  }
  // Null is passed on too, so an illustration removed in the preview also disappears from the
  // cell.
  contents->SetIllustration(illustration);
}
