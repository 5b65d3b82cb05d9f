// A live, locked sample of a text block in a dialog's placeholder control: a "Text"
// component made through the component manager inside a control document bound to
// the control. The dialog changes the sample through the component view.
#pragma once

#include <memory>

#include "RControlDocument.h"
#include "RControlView.h"

class CDialog;
class CWnd;
class RComponentAttributes;
class RMBCString;
class RTextView;
class RView;

class RTextBlockPreviewView : public RControlView {
 public:
  RTextBlockPreviewView(CWnd* dialog, UINT controlId, RControlDocument* document);

  // The sample takes no clicks and no drops.
  void OnXLButtonDown(const RRealPoint& point, YModifierKey modifiers) override;
  void OnXLButtonDoubleClick(const RRealPoint& point, YModifierKey modifiers) override;
  uint32_t OnXDragEnter(RDataTransferSource& source, uint32_t keyFlags, const RRealPoint& point) override;
  uint32_t OnXDragOver(RDataTransferSource& source, uint32_t keyFlags, const RRealPoint& point) override;

 private:
  CDialog* m_pDialog;
};

class RTextBlockPreviewDocument : public RControlDocument {
 public:
  RControlView* CreateView(CWnd* dialog, UINT controlId) override;
};

class RTextBlockPreview {
 public:
  RTextBlockPreview() = default;
  ~RTextBlockPreview() { Destroy(); }
  RTextBlockPreview(const RTextBlockPreview&) = delete;
  RTextBlockPreview& operator=(const RTextBlockPreview&) = delete;

  // Makes the sample over the control, filled with string 15036 when there is one.
  // False when the dialog has no such control or the component cannot be made.
  bool Create(CWnd* dialog, UINT controlId);
  void Destroy();
  RTextBlockPreviewView* GetPreviewView() const;
  // The sample's text view, or null before Create.
  RTextView* GetTextView() const;

 private:
  RView* CreateComponent(const RMBCString& type, const RComponentAttributes& attributes, const RRealRect& rect);

  CWnd* m_pDialog = nullptr;
  RView* m_pComponentView = nullptr;
  std::unique_ptr<RTextBlockPreviewDocument> m_pDocument;
};
