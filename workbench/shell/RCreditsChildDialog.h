// The about box's credits page: rich-text credit pages ("CRDT" 17304 on) shown ten
// seconds each, the next one scrolling in from below.
#pragma once

#include <cstdint>

#include "RRichEditCtrlEx.h"
#include "mfc/CDC.h"
#include "mfc/CDialog.h"
#include "mfc/CGdiObject.h"
#include "mfc/Geometry.h"

class RCreditsChildDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 1728;
  static constexpr uint32_t kFirstCreditId = 17304;
  static constexpr UINT_PTR kTimerId = 10;
  static constexpr UINT kTickMs = 50;

  RCreditsChildDialog() = default;

  // One timer tick of the animation.
  void Tick();
  // The page held in the lower half, which during the wait is the next one and not the one on
  // show.
  uint16_t GetPageNumber() const { return m_PageNumber; }
  int32_t GetTickCounter() const { return m_Ticks; }
  int32_t GetScrollOffset() const { return m_ScrollOffset; }
  int32_t GetScrollStep() const { return static_cast<int32_t>(m_ScrollStep); }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void RenderPage(uint16_t& page, const CRect& rect);

  RRichEditCtrlEx m_RichEdit;
  CBitmap m_Offscreen;
  CDC m_OffscreenDC;
  // Not null while m_Offscreen is selected into the context.
  CBitmap* m_pOldBitmap = nullptr;
  uint16_t m_PageNumber = 0;
  // Nominal milliseconds into the current page's cycle, raised by 50 a tick whatever the real
  // delay was.
  int32_t m_Ticks = 0;
  bool m_TimerRunning = false;
  // Spans both page halves, so its height is twice that of m_ViewArea.
  CRect m_OffscreenRect;
  CRect m_ViewArea;
  int m_PixelsPerInchX = 96;
  int m_PixelsPerInchY = 96;
  double m_ScrollStep = 0;
  // The bitmap row shown at the top of the view, from 0 to the view's height.
  int32_t m_ScrollOffset = 0;
  // Meant for the time RenderPage streams the text; the resource is released there afterwards, so
  // it must not be read later.
  const uint8_t* m_pStream = nullptr;
  uint32_t m_StreamPosition = 0;
  uint32_t m_StreamLength = 0;
};
