// A main view stand-in for the combo boxes: a font size table and a record of what
// was applied.
#pragma once

#include <string>
#include <vector>

#include "RFontSizeInfo.h"
#include "RShellViewTarget.h"

class StubView : public RShellViewTarget {
 public:
  RFontSizeInfo sizes;
  RView* panelView = nullptr;
  std::vector<std::string> appliedNames;
  std::vector<int> appliedSizes;

  RView* GetCurrentPanelView() override { return panelView; }
  const RFontSizeInfo* GetFontSizeInfo() override { return &sizes; }
  void ApplyFontName(const RMBCString& name) override { appliedNames.emplace_back(name.GetBuffer()); }
  void ApplyFontSize(int size) override { appliedSizes.push_back(size); }
  CWnd* GetTargetWindow() override { return nullptr; }
};
