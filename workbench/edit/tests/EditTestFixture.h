// What the editing views' tests share: the picture and headline plug-ins loaded
// through a component manager, a host window holding one control of a chosen size,
// the crop document with its view over that control, and pictures and picture
// components made in memory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "RApplicationGlobals.h"
#include "RBitmapImage.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RCursor.h"
#include "REditCropDocument.h"
#include "REditCropView.h"
#include "RPathDocument.h"
#include "zyl_testing/temporary_folder.h"
#include "win/window.h"

namespace edit_test {

inline constexpr UINT kControlId = 1000;

// Counts what the crop document tells its page.
class CountingPage : public RCropPageOwner {
 public:
  void UpdateButtons() override { ++updates; }
  int updates = 0;
};

class EditTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the resource library the one dialogs and pictures are looked up in, until
  // TearDown.
  void UseResourceLibrary();
  // A host window with one static control of the size (client pixels) at (10, 10).
  HWND MakeHost(int width, int height);
  // One more static control of the host.
  HWND AddControl(UINT id, int x, int y, int width, int height);
  // The crop document and its view over the host's control.
  void MakeCropView(int width, int height);
  // A 24-bit picture whose pixel (x, y) from the top is `color(x, y)`.
  static RBitmapImage MakeBitmap(int32_t width, int32_t height,
                                 const std::function<RSolidColor(int32_t, int32_t)>& color);
  // A picture component of the picture placed in the crop view (not undoable).
  RComponentView* AddPicture(const RBitmapImage& picture);
  // A path component of the path with its view in `parent`, placed in `owner`.
  static RPathDocument* AddPath(const RPath& path, const RRealRect& bounds, RView* parent, RDocument* owner);
  // Client pixels of the crop view for a local point.
  POINT DevicePoint(const RRealPoint& local) const;
  void Click(const RRealPoint& local);
  // Keeps a PNG of the window when EDIT_TEST_PNG_DIR names a folder.
  static void KeepPicture(HWND window, const std::string& name);

  zyl::testing::TemporaryFolder m_Folder;
  RApplicationGlobals m_Globals;
  RApplicationGlobals* m_pPrevious = nullptr;
  RComponentManager m_Manager{&m_Globals};
  RCursor m_Cursor;
  HWND m_Host = nullptr;
  HINSTANCE m_PreviousResources = nullptr;
  bool m_fResourcesSet = false;
  CountingPage m_Page;
  std::unique_ptr<REditCropDocument> m_pDocument;
  REditCropView* m_pView = nullptr;
};

}  // namespace edit_test
