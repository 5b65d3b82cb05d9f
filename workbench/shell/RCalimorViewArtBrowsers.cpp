// The art, backdrop, border, line and frame browsers run from the main view: each is
// built on the document, run modally, and after OK asked for its component, which comes
// back below the document and the current panel's view.
#include <memory>

#include "RBackdropBrowserDlg.h"
#include "RBordersBrowser.h"
#include "RCalimorDocument.h"
#include "RCalimorView.h"
#include "RComponentDocument.h"
#include "RGrcBrowser.h"
#include "RComponentView.h"
#include "RFrameBrowserDlg.h"
#include "RLinesBrowser.h"
#include "RPanelView.h"
#include "RWaitCursor.h"

namespace {

// The chosen component's view (the caller owns the component), placed below the
// document and its current panel's view; null for no component.
RComponentView* PlaceChosen(RComponentDocument* chosen, RCalimorDocument* document) {
  std::unique_ptr<RComponentDocument> component(chosen);
  auto* view = component != nullptr ? dynamic_cast<RComponentView*>(component->GetActiveView()) : nullptr;
  if (view == nullptr) return nullptr;
  if (document != nullptr) {
    component->SetParentDocument(document);
    if (RPanelView* panelView = document->GetActivePanelView()) view->SetParentView(panelView);
  }
  component.release();
  return view;
}

RComponentDocument* DocumentOf(RComponentView* view) {
  return view != nullptr ? view->GetComponentDocument() : nullptr;
}

}  // namespace

RComponentView* RCalimorView::ChooseArt(RComponentView* old, int32_t page, int32_t graphicType, bool fixedType) {
  RCalimorDocument* document = GetCalimorDocument();
  RGrcBrowser browser(document, DocumentOf(old), graphicType, fixedType ? 1 : 0, page);
  if (browser.DoModal() != IDOK) return nullptr;
  RWaitCursor wait;
  return PlaceChosen(browser.CreateSelectedComponent(), document);
}

RComponentView* RCalimorView::ChooseBackdrop(RComponentView* old, int32_t kind, int32_t) {
  RCalimorDocument* document = GetCalimorDocument();
  RComponentDocument* replaced = DocumentOf(old);
  if (replaced != nullptr && replaced->GetComponentType() != "Backdrop" && replaced->GetComponentType() != "Zyl Photo")
    replaced = nullptr;
  RBackdropBrowserDlg browser(document, kind, replaced);
  if (browser.DoModal() != IDOK) return nullptr;
  RWaitCursor wait;
  return PlaceChosen(browser.CreateSelectedComponent(), document);
}

RComponentView* RCalimorView::ChooseBorder(RComponentView* old, int32_t miniBorder) {
  RCalimorDocument* document = GetCalimorDocument();
  RBordersBrowser browser(document, DocumentOf(old), miniBorder != 0);
  if (browser.DoModal() != IDOK) return nullptr;
  RWaitCursor wait;
  return PlaceChosen(browser.CreateSelectedComponent(), document);
}

RComponentView* RCalimorView::ChooseLine(RComponentView* old, bool vertical) {
  RCalimorDocument* document = GetCalimorDocument();
  RLinesBrowser browser(document, DocumentOf(old), vertical);
  if (browser.DoModal() != IDOK) return nullptr;
  RWaitCursor wait;
  return PlaceChosen(browser.CreateSelectedComponent(), document);
}

RComponentView* RCalimorView::ChoosePhotoFrame(RComponentView* old) {
  RCalimorDocument* document = GetCalimorDocument();
  RFrameBrowserDlg browser(document, DocumentOf(old));
  if (browser.DoModal() != IDOK) return nullptr;
  RWaitCursor wait;
  return PlaceChosen(browser.CreateSelectedComponent(), document);
}
