// The save dialog of a picture's export: the file's name and type, and below them
// (template 13102) the picture's size in screen pixels, shown locked: the two fields
// and the keep-proportions box are disabled. It opens on the type chosen last for a
// raster export; a name typed without an extension gets the chosen type's.
#pragma once

#include "RImage.h"
#include "mfc/CFileDialog.h"

class RExportGraphicDlg : public CFileDialog {
 public:
  static constexpr UINT kTemplate = 13102, kWidthEdit = 1000, kHeightEdit = 1001, kKeepProportions = 1002;
  // The help base for resources plus the template.
  static constexpr DWORD kHelpContext = 0x20000 + kTemplate;

  // `filter` in the "Name|*.ext|...||" form.
  RExportGraphicDlg(const RImage& picture, const CString& filter, CWnd* parent = nullptr);

  // The size shown, in screen pixels.
  int GetWidth() const { return m_Width; }
  int GetHeight() const { return m_Height; }

  // The 1-based type the next dialog opens on, for as long as the program runs.
  static int GetRememberedFileType();
  static void RememberFileType(int filterIndex);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnHelp();
  afx_msg void OnKeepProportions();
  afx_msg void OnWidthLeft();
  afx_msg void OnHeightLeft();
  DECLARE_MESSAGE_MAP()

 private:
  int m_Width = 0;
  int m_Height = 0;
  float m_AspectRatio = 1.0f;
  bool m_fKeepProportions = true;
  bool m_fSizeLocked = true;
};
