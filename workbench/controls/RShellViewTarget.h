// What the bars' combo boxes need of the main view; the main view implements it. The
// combos reach the view only through this, so they stay free of the project model.
#pragma once

#include "RMBCString.h"

class CWnd;
class RFontSizeInfo;
class RView;

class RShellViewTarget {
 public:
  virtual ~RShellViewTarget() = default;
  // The panel view of the project's current panel; null when the document, the project,
  // the panel or its view is missing.
  virtual RView* GetCurrentPanelView() = 0;
  // The document's font size table; null without a document.
  virtual const RFontSizeInfo* GetFontSizeInfo() = 0;
  virtual void ApplyFontName(const RMBCString& name) = 0;
  // In 1/1440 inch.
  virtual void ApplyFontSize(int size) = 0;
  // The view's window, given the focus back when the user leaves a combo.
  virtual CWnd* GetTargetWindow() = 0;

  // The main window's active child frame's active view, when it is one; else null.
  static RShellViewTarget* GetActive();
};
