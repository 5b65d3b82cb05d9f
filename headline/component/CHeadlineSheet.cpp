/*
 * Places a text field and a preview strip in room made above a property sheet's tabs. Each change
 * in the field is checked for its line count, reported to the owner and copied to m_Text, from
 * which GetText answers. The preview is a private document: ShowPreview stores a record in it and
 * invalidates the strip, and OnPaint later renders it there. Until OnInitDialog has created that
 * document, or when its allocation fails, both leave the strip empty.
 */
#include "CHeadlineSheet.h"

#include <new>

#include "ComponentTypes.h"
#include "FrameworkUIHelpers.h"
#include "R2dTransform.h"
#include "RComponentView.h"
#include "RDcDrawingSurface.h"
#include "RHeadlineDocument.h"
#include "REditHeadlineDlg.h"
#include "mfc/CDC.h"
#include "mfc/DataExchange.h"
#include "win/system.h"

namespace {

constexpr float kUnitsPerInch = 1440.0f;
constexpr UINT kRefusedBeep = 64;

}  // namespace

BEGIN_MESSAGE_MAP(CHeadlineSheet, CPropertySheet)
  ON_WM_PAINT()
  ON_EN_UPDATE(CHeadlineSheet::kTextField, &CHeadlineSheet::OnTextUpdate)
END_MESSAGE_MAP()

CHeadlineSheet::CHeadlineSheet(const RMBCString& text) : m_Text(text.GetBuffer()) {}

CHeadlineSheet::~CHeadlineSheet() = default;

void CHeadlineSheet::DoDataExchange(CDataExchange* dx) {
  CPropertySheet::DoDataExchange(dx);
  DDX_Text(dx, kTextField, m_Text);
}

BOOL CHeadlineSheet::OnInitDialog() {
  // Room above the tabs for the text and the preview: the window grows by the top
  // area (half above, half below) and its controls move down by it.
  CRect window;
  GetWindowRect(&window);
  window.InflateRect(0, kTopArea / 2);
  SetWindowPos(nullptr, window.left, window.top, window.Width(), window.Height(),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  // Runs before the field and label exist, so only controls already on the sheet move and the new
  // ones are placed straight into the freed 110 pixels.
  MoveChildWindows(this, 0, kTopArea, false);
  CPropertySheet::OnInitDialog();

  CRect client;
  GetClientRect(&client);
  const int width = client.Width();
  const CRect field(8, 17, width - 8, 54);
  const CRect label(0, 0, width - 8, 16);
  // Runs from y 54 to 109, just inside the 110 pixels freed above the tabs.
  m_PreviewRect = CRect(8, 54, width - 8, 54 + kPreviewHeight);

  m_TextField.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                     field, this, kTextField);
  // Limits what the user can enter; Windows does not cut text set by the program, so a longer
  // initial text stays whole.
  m_TextField.SendMessage(EM_LIMITTEXT, kMaximumCharacters, 0);
  m_Label.Create("Headline Text:", WS_CHILD | WS_VISIBLE, label, this, kTextLabel);
  SetTitle("Headline", PSH_PROPTITLE);
  UpdateData(FALSE);
  m_TextField.SetFocus();
  CreatePreview();
  if (m_pOwner != nullptr) m_pOwner->ApplyAll();
  return FALSE;
}

void CHeadlineSheet::CreatePreview() {
  try {
    m_pPreview = std::make_unique<RHeadlineDocument>(nullptr, RComponentAttributes(), kHeadlineComponent, 0);
  } catch (const std::bad_alloc&) {
    return;
  }
  CClientDC screen(nullptr);
  // At 96 dpi a pixel is 15 units, so the 55-pixel strip becomes a view 825 units high.
  const float xScale = kUnitsPerInch / static_cast<float>(screen.GetDeviceCaps(LOGPIXELSX));
  const float yScale = kUnitsPerInch / static_cast<float>(screen.GetDeviceCaps(LOGPIXELSY));
  const RRealRect local(0.0f, 0.0f, static_cast<float>(m_PreviewRect.Width()) * xScale,
                        static_cast<float>(m_PreviewRect.Height()) * yScale);
  if (RComponentView* view = m_pPreview->CreateView(RRealVectorRect(local), nullptr)) m_pPreview->AddRView(view);
}

void CHeadlineSheet::ShowPreview(const YHeadlineData& data) {
  if (!m_pPreview) return;
  m_pPreview->SetHeadlineData(data);
  InvalidateRect(&m_PreviewRect, TRUE);
}

void CHeadlineSheet::OnPaint() {
  // Constructed even when there is no preview, since it validates the window; otherwise Windows
  // would keep sending WM_PAINT.
  CPaintDC dc(this);
  if (!m_pPreview) return;
  RDcDrawingSurface surface;
  if (!surface.Initialize(dc.GetSafeHdc())) return;
  const RIntSize dpi = surface.GetDPI();
  const float xScale = static_cast<float>(dpi.width) / kUnitsPerInch;
  const float yScale = static_cast<float>(dpi.height) / kUnitsPerInch;
  const RRealSize size(static_cast<float>(m_PreviewRect.Width()) / xScale,
                       static_cast<float>(m_PreviewRect.Height()) / yScale);
  R2dTransform transform;
  transform.PreScale(xScale, yScale);
  // The offset is given in document units, hence the division: at 96 dpi the left edge, 8 pixels,
  // becomes 120 units.
  transform.PreTranslate(static_cast<float>(m_PreviewRect.left) / xScale, static_cast<float>(m_PreviewRect.top) / yScale);
  m_pPreview->Render(surface, transform, RIntRect(0, 0, static_cast<int32_t>(size.width), static_cast<int32_t>(size.height)),
                     size);
  surface.DetachDCs();
}

void CHeadlineSheet::OnTextUpdate() {
  if (m_TextField.SendMessage(EM_GETLINECOUNT, 0, 0) > kMaximumLines && m_TextField.SendMessage(EM_CANUNDO, 0, 0)) {
    ::MessageBeep(kRefusedBeep);
    m_TextField.SendMessage(EM_UNDO, 0, 0);
  }
  // Emptied after each update so that the undo above takes back just the change that passed 32
  // lines, not earlier typing as well.
  m_TextField.SendMessage(EM_EMPTYUNDOBUFFER, 0, 0);
  if (m_pOwner != nullptr) m_pOwner->MarkAttributesModified();
  UpdateData(TRUE);
}
