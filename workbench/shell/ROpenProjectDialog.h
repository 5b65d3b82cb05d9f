// The program's open dialog: the common open dialog with a preview area beside it
// that shows the thumbnail of the selected file 400 ms after the selection stops
// changing. A symbolic link previews, and is chosen as, the file it points to.
#pragma once

#include <memory>

#include "RMBCString.h"
#include "win/base.h"

class RBitmapImage;
class RFileFormatCollection;

class ROpenProjectDialog {
 public:
  explicit ROpenProjectDialog(RFileFormatCollection& formats);
  ~ROpenProjectDialog();
  ROpenProjectDialog(const ROpenProjectDialog&) = delete;
  ROpenProjectDialog& operator=(const ROpenProjectDialog&) = delete;

  // Non-zero with the chosen path; 0 with an empty path on cancel.
  BOOL Run(RMBCString& path);

  static constexpr int kPreviewControl = 1000;
  static constexpr UINT_PTR kPreviewTimer = 42;
  static constexpr UINT kPreviewDelayMs = 400;

 private:
  static UINT_PTR CALLBACK HookProcedure(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
  UINT_PTR Handle(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
  void StopTimer(HWND child);
  void KeepOnDesktop(HWND child);
  void DrawPreview(HWND child);
  // The thumbnail of the path's format, else the resource library's blank page.
  std::unique_ptr<RBitmapImage> LoadPreviewImage();
  static void DrawImage(HDC dc, const RECT& area, const RBitmapImage& image);

  char m_Path[MAX_PATH + 1] = {};
  UINT_PTR m_Timer = 0;
  std::unique_ptr<RBitmapImage> m_pPreview;
  RFileFormatCollection& m_Formats;
};
