#include "RCalimorMainframe.h"

#include "RStandaloneDocument.h"
#include "mfc/FrameIds.h"

namespace {

constexpr UINT kCloseAllCommand = 8055;
constexpr DWORD kStatusBarStyle = 0x50008220;

}  // namespace

IMPLEMENT_DYNCREATE(RCalimorMainframe, RMainframe)

BEGIN_MESSAGE_MAP(RCalimorMainframe, RMainframe)
  ON_WM_CREATE()
  ON_COMMAND(kCloseAllCommand, &RCalimorMainframe::OnCloseAll)
END_MESSAGE_MAP()

int RCalimorMainframe::OnCreate(LPCREATESTRUCT cs) {
  if (RMainframe::OnCreate(cs) == -1) return -1;
  static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
  if (!m_StatusBar.Create(this, kStatusBarStyle, AFX_IDW_STATUS_BAR)) return -1;
  m_StatusBar.SetIndicators(indicators, 4);
  return 0;
}

void RCalimorMainframe::OnCloseAll() {
  for (;;) {
    RStandaloneDocument* document = GetActiveStandaloneDocument();
    if (document == nullptr) return;
    document->OnFileClose();
    if (GetActiveStandaloneDocument() == document) return;
  }
}
