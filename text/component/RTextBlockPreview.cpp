/*
 * Builds a small document tree inside a dialog control and fills it with sample text. Create makes
 * the control document and its view, measures the control, has the component manager make a text
 * component of that size, and sets the sample through the component's text interface. The document
 * owns the tree, while the component view is a plain pointer into it. Failures after the document
 * is made go through Destroy, so no half-built preview stays behind.
 */
#include "RTextBlockPreview.h"

#include "InterfaceIds.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RComponentAttributes.h"
#include "RComponentManager.h"
#include "RDcDrawingSurface.h"
#include "RResourceManager.h"
#include "RTextDocument.h"
#include "RTextInterfaces.h"
#include "RTextView.h"
#include "StringIds.h"
#include "TextGlobals.h"
#include "mfc/CDialog.h"

namespace {

constexpr uint32_t kPreviewTextStringId = kStrPreviewText;

}  // namespace

// m_pDialog is null when the window passed in is not a CDialog.
RTextBlockPreviewView::RTextBlockPreviewView(CWnd* dialog, UINT controlId, RControlDocument* document)
    : RControlView(dialog, controlId, document), m_pDialog(dynamic_cast<CDialog*>(dialog)) {}

// The empty bodies do not call the base class, so its mouse handling is skipped as well.
void RTextBlockPreviewView::OnXLButtonDown(const RRealPoint&, YModifierKey) {}

void RTextBlockPreviewView::OnXLButtonDoubleClick(const RRealPoint&, YModifierKey) {}

uint32_t RTextBlockPreviewView::OnXDragEnter(RDataTransferSource&, uint32_t, const RRealPoint&) { return 0; }

uint32_t RTextBlockPreviewView::OnXDragOver(RDataTransferSource&, uint32_t, const RRealPoint&) { return 0; }

RControlView* RTextBlockPreviewDocument::CreateView(CWnd* dialog, UINT controlId) {
  auto view = std::make_unique<RTextBlockPreviewView>(dialog, controlId, this);
  // A view that found no control is deleted here, and Create sees the null.
  if (!view->IsControlAttached()) return nullptr;
  return view.release();
}

bool RTextBlockPreview::Create(CWnd* dialog, UINT controlId) {
  // Dropping an earlier sample first lets Create be called again on the same object.
  Destroy();
  m_pDialog = dialog;
  m_pDocument = std::make_unique<RTextBlockPreviewDocument>();
  RControlView* view = m_pDocument->CreateControlView(dialog, controlId);
  if (!view) {
    Destroy();
    return false;
  }
  // The view has to be added before CreateComponent runs, because GetPreviewView looks it up as
  // view 0 of the document.
  m_pDocument->AddRView(view);

  CWnd* control = dialog->GetDlgItem(static_cast<int>(controlId));
  CRect bounds;
  control->GetWindowRect(&bounds);
  RDefaultDrawingSurface surface;
  const RIntSize dpi = surface.GetDPI();
  // The window rectangle includes the frame, so a frame width comes off each side; the rest is
  // turned from pixels into 1440ths of an inch. A control 206 pixels wide with 3-pixel frames at
  // 96 dpi gives 200 * 1440 / 96 = 3000. A dpi of zero or less counts as 96.
  const int32_t width = bounds.Width() - 2 * GetSystemMetrics(SM_CXDLGFRAME);
  const int32_t height = bounds.Height() - 2 * GetSystemMetrics(SM_CYDLGFRAME);
  const RRealSize size(static_cast<float>(width) * 1440 / static_cast<float>(dpi.width > 0 ? dpi.width : 96),
                       static_cast<float>(height) * 1440 / static_cast<float>(dpi.height > 0 ? dpi.height : 96));

  RComponentAttributes attributes;
  attributes.SetSelectable(false);
  attributes.SetLocked(true);
  attributes.SetCanChangeLockState(false);
  m_pComponentView = CreateComponent(kTextComponent, attributes, RRealRect(0, 0, size.width, size.height));
  RTextView* text = GetTextView();
  // Null means that no component was made or that its active view is not a text view.
  if (!text) {
    Destroy();
    return false;
  }
  text->GetTextDocument()->SetMoreTextArrowsFlag(false);

  const RMBCString sample = RResourceManager::GetResourceManager().GetResourceString(kPreviewTextStringId);
  std::unique_ptr<RInterface> holder(text->GetInterface(kTextInterfaceId));
  // The holder owns the interface for this scope. An empty sample string leaves the new
  // component's text alone.
  if (auto* textInterface = dynamic_cast<RTextInterface*>(holder.get()); textInterface && !sample.IsEmpty()) {
    textInterface->ClearData();
    textInterface->SetText(sample);
  }
  return true;
}

RView* RTextBlockPreview::CreateComponent(const RMBCString& type, const RComponentAttributes& attributes,
                                          const RRealRect& rect) {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  if (!globals || !globals->m_pComponentManager) return nullptr;
  RTextBlockPreviewView* view = GetPreviewView();
  RComponentDocument* component = globals->m_pComponentManager->CreateNewComponent(
      type, m_pDocument.get(), view, attributes, RRealVectorRect(rect), false);
  if (!component) return nullptr;
  m_pDocument->AddComponent(component);
  return component->GetActiveView();
}

RTextBlockPreviewView* RTextBlockPreview::GetPreviewView() const {
  if (!m_pDocument || m_pDocument->GetNumViews() == 0) return nullptr;
  return dynamic_cast<RTextBlockPreviewView*>(m_pDocument->GetViewByIndex(0));
}

RTextView* RTextBlockPreview::GetTextView() const { return dynamic_cast<RTextView*>(m_pComponentView); }

void RTextBlockPreview::Destroy() {
  // The pointer leads into the document's tree, so it is cleared before the tree is deleted.
  m_pComponentView = nullptr;
  m_pDocument.reset();
}
