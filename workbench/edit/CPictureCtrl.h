// CPictureCtrl: a static control showing a 256-colour bitmap resource under the screen
// palette, optionally leaving out the colour of its top-left pixel, stippled when the
// control is disabled; it can keep the parent's background behind the picture.
#pragma once

#include <cstdint>

#include "mfc/CStatic.h"

class CPictureCtrl : public CStatic {
 public:
  CPictureCtrl() = default;
  ~CPictureCtrl() override;

  // A bitmap that does not load leaves none (the control then draws nothing and keeps
  // its size); true either way.
  bool SetBitmap(uint32_t resourceId);
  void SetTransparent(bool transparent) { m_Transparent = transparent ? 1 : 0; }
  void SetAutoSize(bool autoSize) { m_AutoSize = autoSize ? 1 : 0; }
  bool HasBitmap() const { return m_hBitmap != nullptr; }
  uint32_t GetBitmapId() const { return m_ResourceId; }
  // With true, the next paint first copies what the parent draws behind the control and
  // keeps it as the control's background from then on.
  void SetCaptureBackground(bool capture) { m_CaptureBackground = capture ? 1 : 0; }

 protected:
  afx_msg void OnPaint();
  afx_msg void OnEnable(BOOL enable);
  DECLARE_MESSAGE_MAP()

 private:
  void DrawPlain(HDC dc);
  void DrawTransparent(HDC dc);
  void DrawDisabled(HDC dc);
  void CaptureBackground(HDC like);
  void DrawBackground(HDC dc);

  HBITMAP m_hBitmap = nullptr;
  HBITMAP m_hBackground = nullptr;
  uint8_t m_CaptureBackground = 0;
  uint8_t m_Transparent = 0;
  uint8_t m_AutoSize = 1;
  int32_t m_Width = 0;
  int32_t m_Height = 0;
  uint32_t m_ResourceId = 0;
};
