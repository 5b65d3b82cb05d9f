/*
 * Gives a window the role of showing a document inside a frame. Creation attaches the view to the
 * document named in the creation context, painting runs OnPrepareDC and then OnDraw, and focus or
 * a mouse click makes the view the frame's active one. Destruction runs in the reverse direction:
 * OnDestroy clears the frame's pointer, PostNcDestroy deletes the object, and the destructor
 * leaves the document. Views therefore have to be created on the heap.
 */
#include "mfc/CView.h"

#include "mfc/CDC.h"
#include "mfc/CDocument.h"
#include "mfc/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_MOUSEACTIVATE, &CView::OnMouseActivate)
  ON_MESSAGE(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage)
END_MESSAGE_MAP()

CView::~CView() {
  if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const { return AfxGetParentFrame(this); }

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
  // A class name given by the caller is kept. The fallback redraws the whole view on a resize and
  // paints the window background colour.
  if (cs.lpszClass == nullptr)
    cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, ::LoadCursorA(nullptr, IDC_ARROW),
                                       reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
  cs.style |= WS_CLIPSIBLINGS;
  return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  auto* context = static_cast<CCreateContext*>(cs->lpCreateParams);
  // The context arrives as the creation parameter given to CWnd::CreateEx. Without one, the view
  // simply starts with no document.
  if (context != nullptr && context->m_pCurrentDoc != nullptr) context->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnDestroy() {
  CFrameWnd* frame = GetParentFrame();
  // The frame has to let go of the view here, because PostNcDestroy deletes the object soon
  // afterwards.
  if (frame != nullptr && frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
  CWnd::OnDestroy();
}

// Views belong to their window: the object goes with it, leaving its document.
void CView::PostNcDestroy() { delete this; }

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

void CView::OnPrepareDC(CDC*, void*) {}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView* sender, LPARAM, CObject*) {
  // A view that made the change itself is skipped. OnInitialUpdate passes null as sender, so the
  // first update repaints.
  if (sender != this) Invalidate(TRUE);
}

void CView::OnActivateView(BOOL activate, CView* activateView, CView*) {
  if (!activate || activateView != this || m_hWnd == nullptr) return;
  HWND focus = ::GetFocus();
  // Focus already on a child of the view, such as an edit control, is left there.
  if (focus != m_hWnd && !::IsChild(m_hWnd, focus)) SetFocus();
}

void CView::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  CFrameWnd* frame = GetParentFrame();
  if (frame != nullptr && frame->GetActiveView() != this) frame->SetActiveView(this, TRUE);
}

LRESULT CView::OnMouseActivate(WPARAM, LPARAM) {
  // The default answer is fetched first, because a refusal to activate must leave the active view
  // unchanged.
  const LRESULT result = Default();
  if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT) return result;
  CFrameWnd* frame = GetParentFrame();
  if (frame == nullptr) return result;
  // The active view that lost the focus to another window takes it back.
  const HWND focus = ::GetFocus();
  if (frame->GetActiveView() == this && focus != m_hWnd && !::IsChild(m_hWnd, focus))
    OnActivateView(TRUE, this, this);
  else
    frame->SetActiveView(this, TRUE);
  return result;
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) {
  if (CWnd::OnCmdMsg(id, code, extra, handlerInfo)) return TRUE;
  // The document gets just the commands that the view's own handlers left.
  return m_pDocument != nullptr && m_pDocument->OnCmdMsg(id, code, extra, handlerInfo);
}
