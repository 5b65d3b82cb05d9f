/*
 * Lets the user shape a headline against a live preview and then builds a component from the
 * result. The preview is a real component in a document the dialog owns: handlers change it
 * through m_pPreviewInterface and m_pPreviewComponentView and call UpdatePreview, while
 * UpdateControls carries its state back to the controls. An edited component supplies the starting
 * data through a data holder taken in the constructor, and its ready-made's name through its
 * context data. OnOK records the chosen ready-made, and CreateNewHeadline then copies the preview
 * into a new component, so it must be called while the dialog object still exists.
 */
#include "RHeadlineDlg.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <memory>

#include "ErrorCodes.h"
#include "FrameworkErrors.h"
#include "IComponentInfo.h"
#include "InterfaceIds.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RArchive.h"
#include "RComponentAttributes.h"
#include "RComponentDocument.h"
#include "RComponentManager.h"
#include "RComponentView.h"
#include "RHeadlineInterface.h"
#include "RHeadlinePreviewDocument.h"
#include "RLabelFont.h"
#include "RUIContextData.h"
#include "RWaitCursor.h"
#include "RWinColorDlg.h"
#include "mfc/CWinApp.h"
#include "mfc/DataExchange.h"
#include "mfc/Exceptions.h"

namespace {

constexpr const char* kHeadline = "Headline";
constexpr const char* kVerticalHeadline = "VerticalHeadline";
constexpr const char* kSpecialHeadline = "SpecialHeadline";
constexpr const char* kVerticalSpecialHeadline = "VerticalSpecialHeadline";
constexpr int32_t kFirstVerticalOrientation = 4;
constexpr float kPreviewHeightRatio = 0.37f;
// Outline styles whose colour is the second outline colour.
bool UsesSecondOutlineColor(int32_t style) { return style == 4 || style == 7; }

// Null for a null component as well as for a view of another class, so callers can chain it
// without a check of their own.
RComponentView* ActiveViewOf(RComponentDocument* component) {
  return component != nullptr ? dynamic_cast<RComponentView*>(component->GetActiveView()) : nullptr;
}

// Interface 70 of a component's view, the caller's; null when it offers none.
RHeadlineInterface* HeadlineInterfaceOf(RComponentView* view) {
  if (view == nullptr) return nullptr;
  // The guard deletes an interface of the wrong class. It lets go only after the cast has
  // succeeded, so nothing leaks on the null path.
  std::unique_ptr<RInterface> found(view->GetInterface(kHeadlineInterfaceId));
  auto* headline = dynamic_cast<RHeadlineInterface*>(found.get());
  if (headline != nullptr) found.release();
  return headline;
}

RComponentManager* ComponentManager() {
  RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  return globals != nullptr ? globals->m_pComponentManager : nullptr;
}

// `size` centred in `area`.
RRealRect CentredIn(const RRealRect& area, float width, float height) {
  const RRealPoint centre = area.GetCenterPoint();
  return RRealRect(centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2);
}

}  // namespace

// ---- Context data ---------------------------------------------------------------------

void RHeadlineDlg::RHeadlineContextData::Write(RArchive& archive) {
  // Read takes the fields back in exactly this order and these widths, the closing 32-bit zero
  // included; change both together.
  archive << fReserved << fFirst << fSecond;
  archive << fReadyMadeName;
  archive << uint32_t{0};
}

void RHeadlineDlg::RHeadlineContextData::Read(RArchive& archive) {
  // Everything is read into locals first, so an exception halfway leaves the members as they were.
  // InitFromComponent counts on being able to fill them another way after such a failure.
  uint16_t reserved = 0, first = 0, second = 0;
  RMBCString name;
  uint32_t ignored = 0;
  archive >> reserved >> first >> second;
  archive >> name;
  archive >> ignored;
  fReserved = reserved;
  fFirst = first;
  fSecond = second;
  fReadyMadeName = name;
}

// ---- Dialog ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(RHeadlineDlg, RBitmapBackDlg)
  ON_EN_CHANGE(RHeadlineDlg::kText, &RHeadlineDlg::OnTextChange)
  ON_EN_KILLFOCUS(RHeadlineDlg::kText, &RHeadlineDlg::OnTextKillFocus)
  ON_MESSAGE(RHeadlineFont::kFontChangedMessage, &RHeadlineDlg::OnFontChanged)
  ON_BN_CLICKED(RHeadlineDlg::kFaceButton, &RHeadlineDlg::OnFaceColor)
  ON_BN_CLICKED(RHeadlineDlg::kOutlineButton, &RHeadlineDlg::OnOutlineColor)
  ON_BN_CLICKED(RHeadlineDlg::kDepthButton, &RHeadlineDlg::OnDepthColor)
  ON_LBN_SELCHANGE(RHeadlineDlg::kReadyMades, &RHeadlineDlg::OnReadyMadeSelChange)
  ON_LBN_DBLCLK(RHeadlineDlg::kReadyMades, &RHeadlineDlg::OnReadyMadeDoubleClick)
  ON_WM_TIMER()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

RHeadlineDlg::RHeadlineDlg(RComponentDocument* edited)
    : RBitmapBackDlg(kTemplateId, 10004, AfxGetMainWnd()), m_pEditedComponent(edited) {
  // Without an edited component there is no holder, and the preview keeps the default data of a
  // new headline.
  if (edited == nullptr) return;
  std::unique_ptr<RHeadlineInterface> headline(HeadlineInterfaceOf(ActiveViewOf(edited)));
  if (headline != nullptr) m_pInitialHolder = headline->CreateDataHolder();
}

RHeadlineDlg::~RHeadlineDlg() {
  // The interface works on the preview's component: it goes before the document.
  delete m_pPreviewInterface;
  m_pPreviewInterface = nullptr;
  m_pPreviewComponentView = nullptr;
  m_pPreviewComponent = nullptr;
  // The preview's component was handed to this document by CreatePreview, so its pointer is only
  // cleared above, not deleted.
  delete m_pPreviewDocument;
  // Already null when CreatePreview has used the holder; still set if the dialog was never shown
  // or its preview failed earlier.
  delete m_pInitialHolder;
  m_DialogFont.DeleteObject();
}

// Follows the preview's current orientation, so the answer can change when a ready-made is
// applied. It is false until CreatePreview has run.
bool RHeadlineDlg::IsVertical() const {
  return m_pPreviewInterface != nullptr && m_pPreviewInterface->GetOrientation() >= kFirstVerticalOrientation;
}

void RHeadlineDlg::DoDataExchange(CDataExchange* dx) {
  RBitmapBackDlg::DoDataExchange(dx);
  DDX_Text(dx, kText, m_Text);
}

void RHeadlineDlg::InitializeControls() {
  m_TextBox.SubclassDlgItem(kText, this);
  const bool haveFont = framework::CreateLabelFont(m_DialogFont);
  // Controls and ids are paired by position and the loop count is written out, so a further label
  // needs all three changed. The button arrays below work the same way.
  RBitmapStatic* labels[] = {&m_Prompt, &m_FaceLabel, &m_OutlineLabel, &m_ShadowLabel};
  const UINT labelIds[] = {kPrompt, kFaceLabel, kOutlineLabel, kShadowLabel};
  for (int i = 0; i < 4; ++i) {
    if (!labels[i]->SubclassDlgItem(labelIds[i], this)) continue;
    if (haveFont) labels[i]->SetFont(&m_DialogFont);
    CString text;
    labels[i]->GetWindowText(text);
    labels[i]->SetText(text);
  }
  m_OK.SubclassDlgItem(IDOK, this);
  m_OK.LoadBitmaps(22197, 22195, 22196, -1, -1);
  m_Cancel.SubclassDlgItem(IDCANCEL, this);
  m_Cancel.LoadBitmaps(22209, 22207, 22208, -1, -1);
  RBitmapColorButton* buttons[] = {&m_FaceButton, &m_OutlineButton, &m_DepthButton};
  const UINT buttonIds[] = {kFaceButton, kOutlineButton, kDepthButton};
  for (int i = 0; i < 3; ++i) {
    buttons[i]->SubclassDlgItem(buttonIds[i], this);
    buttons[i]->LoadBitmaps(23118, 23116, 23117, 23119);
  }
  m_ReadyMades.SubclassDlgItem(kReadyMades, this);
}

BOOL RHeadlineDlg::OnInitDialog() {
  RWaitCursor wait;
  RBitmapBackDlg::OnInitDialog();
  InitializeControls();
  try {
    // Comes first because the steps below read the preview: UpdateControls and InitFromComponent
    // use m_pPreviewInterface without a null check. CreatePreview either sets it or throws.
    CreatePreview();
    if (!m_FontChooser.CreateChild(this)) throw YException(kErrResourceNotFound);
    PlaceFontChooser();
    const RMBCString type = m_pEditedComponent != nullptr ? m_pEditedComponent->GetComponentType() : RMBCString(kHeadline);
    m_ReadyMades.SizeCellsToClient(1, 4);
    // A SpecialHeadline passes (true, false), a VerticalSpecialHeadline (false, true), and other
    // types, a new headline included, (true, true).
    m_ReadyMades.FillReadyMades(type != kVerticalSpecialHeadline, type != kSpecialHeadline);
    UpdateControls();
    m_TextBox.SetMaxLines(IsVertical() ? 1 : 3);
    if (m_pEditedComponent != nullptr)
      InitFromComponent(*m_pEditedComponent);
    else
      m_ReadyMades.SetCurSel(0);
    UpdatePreview();
  } catch (YException) {
    RAlert().AlertUser(kLowMemoryAlert);
    EndDialog(IDCANCEL);
  } catch (CException* e) {
    // MFC throws its exceptions as pointers, and the catcher has to delete them.
    e->Delete();
    RAlert().AlertUser(kLowMemoryAlert);
    EndDialog(IDCANCEL);
  } catch (const std::exception&) {
    RAlert().AlertUser(kLowMemoryAlert);
    EndDialog(IDCANCEL);
  }
  // Reached after a failure too: EndDialog only marks the dialog for closing, and it goes once
  // this handler has returned.
  m_TextBox.SetFocus();
  m_TextBox.SendMessage(EM_SETSEL, 0, -1);
  m_TextBox.SendMessage(EM_SCROLLCARET, 0, 0);
  // FALSE tells the dialog manager that the focus has been set here; TRUE would move it to the
  // first control in tab order.
  return FALSE;
}

void RHeadlineDlg::CreatePreview() {
  m_pPreviewDocument = new RHeadlinePreviewDocument;
  m_pPreviewView = dynamic_cast<RHeadlinePreviewView*>(m_pPreviewDocument->CreateControlView(this, kPreview));
  RComponentManager* manager = ComponentManager();
  // OnInitDialog catches this, shows the alert and cancels the dialog.
  if (m_pPreviewView == nullptr || manager == nullptr) throw YException(kErrUnknownException);
  m_pPreviewDocument->AddRView(m_pPreviewView);
  const RRealRect area = m_pPreviewView->GetUseableArea(true);
  // The full width at the preview's proportions, made smaller to stand wholly inside a
  // shallow area: a shape that fills its rectangle (an arch) shows whole.
  const float width = area.Width(), height = kPreviewHeightRatio * width;
  // An area 400 wide and 100 high asks for a height of 148; the scale of about 0.68 brings the
  // shape to 270 by 100. The second test also avoids dividing by zero.
  const float scale = height > area.Height() && height > 0.0f ? area.Height() / height : 1.0f;
  const RRealRect rect = CentredIn(area, width * scale, height * scale);
  RComponentAttributes attributes = RComponentAttributes::GetDefaultComponentAttributes(kHeadline);
  attributes.SetSelectable(false);
  // Held by the guard until the document takes it, so an exception in between frees it.
  std::unique_ptr<RComponentDocument> component(manager->CreateNewComponent(
      kHeadline, m_pPreviewDocument, m_pPreviewView, attributes, RRealVectorRect(rect), false));
  RComponentView* view = ActiveViewOf(component.get());
  // Shadow and glow are kept on the component's view and not reached through the headline
  // interface, so they are copied separately from the data holder.
  if (RComponentView* edited = ActiveViewOf(m_pEditedComponent); edited != nullptr && view != nullptr) {
    view->SetShadowSettings(edited->GetShadowSettings());
    view->SetGlowSettings(edited->GetGlowSettings());
  }
  RHeadlineInterface* headline = HeadlineInterfaceOf(view);
  if (headline == nullptr) throw YException(kErrUnknownException);
  m_pPreviewInterface = headline;
  m_pPreviewComponentView = view;
  if (m_pInitialHolder != nullptr) {
    m_pPreviewInterface->SetDataFromHolder(m_pInitialHolder);
    delete m_pInitialHolder;
    // Cleared so that the destructor does not delete the holder a second time.
    m_pInitialHolder = nullptr;
  }
  // The pointer is kept before release gives up ownership in the next call. From then on the
  // dialog only borrows the component.
  m_pPreviewComponent = component.get();
  m_pPreviewDocument->AddComponent(component.release());
}

void RHeadlineDlg::PlaceFontChooser() {
  CWnd* information = GetDlgItem(kInformation);
  if (information == nullptr) return;
  CRect place;
  information->GetWindowRect(&place);
  ScreenToClient(&place);
  // The hidden control serves as a marker for the chooser's position. Inserting the chooser behind
  // it in the window order also gives it that place in the tab order. The zero sizes are ignored
  // because of SWP_NOSIZE.
  m_FontChooser.SetWindowPos(information, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  information->ShowWindow(SW_HIDE);
  m_FontChooser.ShowWindow(SW_SHOW);
}

void RHeadlineDlg::InitFromComponent(RComponentDocument& edited) {
  RUIContextData& store = edited.GetUIContextData();
  // The store is read from its start, wherever an earlier reader or writer left its position.
  store.Rewind();
  RMBCString wanted;
  try {
    m_ContextData.Read(store);
    wanted = m_ContextData.fReadyMadeName;
  } catch (YException) {
    // When the stored data cannot be read, the name is built from the number in the preview, which
    // already carries the edited headline's data. The number 0x00020005 gives fFirst 2, fSecond 5
    // and the name HEADLINE_READYMADE005.
    const uint32_t number = m_pPreviewInterface->GetReadyMadeNumber();
    m_ContextData.fFirst = static_cast<uint16_t>(number >> 16);
    m_ContextData.fSecond = static_cast<uint16_t>(number & 0xFFFF);
    char name[64];
    std::snprintf(name, sizeof name, "%s%03d", "HEADLINE_READYMADE", static_cast<int16_t>(number & 0xFFFF));
    wanted = name;
  }
  m_ContextData.fSecond = 0;
  if (!wanted.IsEmpty()) m_ReadyMades.SelectReadyMade(wanted);
  // With no entry selected, a vertical headline at least opens the list at its vertical entries.
  if (m_ReadyMades.GetCurSel() < 0 && IsVertical()) m_ReadyMades.SetTopIndex(m_ReadyMades.GetFirstVerticalIndex());
}

void RHeadlineDlg::ShowPair(UINT button, UINT label, bool show) {
  for (UINT id : {button, label})
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void RHeadlineDlg::UpdateColorButtons() {
  // The two flags set here are kept for UpdateControls, which reads a colour only for a button
  // that is shown. The depth button serves three sources, and one of them is enough to show it.
  m_fOutlineShown = m_pPreviewInterface->GetOutlineStyle() > 1;
  ShowPair(kOutlineButton, kOutlineLabel, m_fOutlineShown);
  m_fDepthShown = m_pPreviewComponentView->HasShadow() || m_pPreviewInterface->GetShadowMode() > 0 ||
                  m_pPreviewInterface->GetEffect() > 0;
  ShowPair(kDepthButton, kShadowLabel, m_fDepthShown);
}

void RHeadlineDlg::UpdateControls() {
  // Must come first, since the flags it sets decide which colours are read below.
  UpdateColorButtons();
  m_Text = static_cast<const char*>(m_pPreviewInterface->GetHeadlineText());
  m_FaceColor = m_pPreviewInterface->GetFillColor();
  m_FaceButton.SetColor(m_FaceColor);
  if (m_fOutlineShown) {
    m_OutlineColor = UsesSecondOutlineColor(m_pPreviewInterface->GetOutlineStyle())
                         ? m_pPreviewInterface->GetOutlineSecondColor()
                         : m_pPreviewInterface->GetOutlineColor();
    m_OutlineButton.SetColor(RColor(m_OutlineColor));
  }
  if (m_fDepthShown) {
    // The later source wins: the view's shadow over the shadow mode, and that over the effect.
    // OnDepthColor gives the view's shadow the same precedence when it writes.
    m_DepthColor = m_pPreviewInterface->GetEffectColor();
    if (m_pPreviewInterface->GetShadowMode() > 0) m_DepthColor = m_pPreviewInterface->GetShadowColor();
    if (m_pPreviewComponentView->HasShadow()) m_DepthColor = RColor(m_pPreviewComponentView->GetShadowSettings().fColor);
    m_DepthButton.SetColor(m_DepthColor);
  }
  m_FontChooser.ShowHeadlineFont(*m_pPreviewInterface);
  UpdateData(FALSE);
}

void RHeadlineDlg::UpdatePreview() {
  if (m_pPreviewInterface == nullptr) return;
  RWaitCursor wait;
  const bool multiLine = m_TextBox.GetLineCount() > 1;
  const bool vertical = IsVertical();
  // The rectangle is set again only when the text changes between one line and several or the
  // orientation flips; other changes keep the present one.
  if (multiLine != m_fMultiLine || vertical != m_fVertical) {
    m_fMultiLine = multiLine;
    m_fVertical = vertical;
    const RRealRect area = m_pPreviewView->GetUseableArea(true);
    const float areaWidth = area.Width(), areaHeight = area.Height();
    float width = areaWidth, height = kPreviewHeightRatio * areaHeight;
    if (multiLine) width = areaWidth - 1.0f, height = areaHeight - 1.0f;
    if (vertical) {
      // In an area of 300 by 200, a single line is 300 by 74 and turns into 74 by 300. That is too
      // tall, so the scale 200 / 300 makes it about 49 by 200.
      std::swap(width, height);
      if (width > areaWidth || height > areaHeight) {
        const float scale = std::min(areaWidth / width, areaHeight / height);
        width *= scale;
        height *= scale;
      }
    }
    m_pPreviewComponentView->SetBoundingRect(RRealVectorRect(CentredIn(area, width, height)));
  }
  // The order matters: the changed attributes are committed, then the rendering made from the old
  // ones is dropped, and only then is the view made to paint at once.
  m_pPreviewInterface->CommitAttributes();
  m_pPreviewComponentView->InvalidateRenderCache();
  m_pPreviewView->UpdateWindow();
}

void RHeadlineDlg::OnTextChange() {
  // Each change restarts the wait, so the preview is redrawn once typing pauses and not for every
  // key.
  if (m_Timer != 0) KillTimer(m_Timer);
  m_Timer = SetTimer(kTextTimer, kTextTimerMilliseconds, nullptr);
}

void RHeadlineDlg::ApplyTypedText() {
  // A window timer keeps firing until it is killed. Killing it here also drops a pending one when
  // the loss of focus gets in first.
  if (m_Timer != 0) KillTimer(m_Timer);
  m_Timer = 0;
  if (m_pPreviewInterface == nullptr) return;
  const CString before = m_Text;
  UpdateData(TRUE);
  // m_Text holds the text last exchanged with the control, so leaving the box without a change
  // costs no redraw.
  if (m_Text == before) return;
  m_pPreviewInterface->SetHeadlineText(RMBCString(static_cast<const char*>(m_Text)));
  UpdatePreview();
}

void RHeadlineDlg::OnTimer(UINT_PTR id) {
  if (id != kTextTimer) {
    RBitmapBackDlg::OnTimer(id);
    return;
  }
  ApplyTypedText();
}

void RHeadlineDlg::OnTextKillFocus() { ApplyTypedText(); }

LRESULT RHeadlineDlg::OnFontChanged(WPARAM, LPARAM) {
  if (m_pPreviewInterface == nullptr) return 1;
  m_FontChooser.ApplyHeadlineFont(*m_pPreviewInterface);
  // A headline altered by hand no longer matches the ready-made, so the selection goes and OnOK
  // then stores an empty name.
  m_ReadyMades.SetCurSel(-1);
  UpdatePreview();
  return 1;
}

bool RHeadlineDlg::ChooseColor(const RColor& start, RColor& chosen) {
  RWinColorDlg dialog(this, 0);
  dialog.SetColor(start);
  const bool ok = dialog.DoModal() == 1;
  // After a cancel, `chosen` and the ready-made selection both stay untouched.
  if (!ok) return false;
  chosen = dialog.SelectedColor();
  m_ReadyMades.SetCurSel(-1);
  return true;
}

void RHeadlineDlg::OnFaceColor() {
  if (m_pPreviewInterface == nullptr) return;
  RColor chosen;
  if (ChooseColor(m_FaceColor, chosen)) {
    m_FaceColor = chosen;
    m_FaceButton.SetColor(m_FaceColor);
    m_pPreviewInterface->SetFillColor(m_FaceColor);
    UpdatePreview();
  }
  // Runs after a cancel as well; hiding and showing the chooser makes it paint anew once the
  // colour dialog has gone.
  m_FontChooser.ShowWindow(SW_HIDE);
  m_FontChooser.ShowWindow(SW_SHOW);
}

void RHeadlineDlg::OnOutlineColor() {
  if (m_pPreviewInterface == nullptr) return;
  RColor chosen;
  if (ChooseColor(RColor(m_OutlineColor), chosen)) {
    // The member keeps only the solid colour, which is what the interface is given, while the
    // button shows the choice itself.
    m_OutlineColor = chosen.GetSolidColor(0);
    m_OutlineButton.SetColor(chosen);
    // The same test as in UpdateControls, so the colour written here is the one read back there.
    // Styles 4 and 7 take the second colour.
    if (UsesSecondOutlineColor(m_pPreviewInterface->GetOutlineStyle()))
      m_pPreviewInterface->SetOutlineSecondColor(m_OutlineColor);
    else
      m_pPreviewInterface->SetOutlineColor(m_OutlineColor);
    UpdatePreview();
  }
  m_FontChooser.ShowWindow(SW_HIDE);
  m_FontChooser.ShowWindow(SW_SHOW);
}

void RHeadlineDlg::OnDepthColor() {
  if (m_pPreviewInterface == nullptr) return;
  RColor chosen;
  if (ChooseColor(m_DepthColor, chosen)) {
    m_DepthColor = chosen;
    if (m_pPreviewComponentView->HasShadow()) {
      // The settings are changed in a copy and set back whole, so the shadow's other values are
      // kept.
      RSoftShadowSettings shadow = m_pPreviewComponentView->GetShadowSettings();
      shadow.fColor = chosen.GetSolidColor(0);
      m_pPreviewComponentView->SetShadowSettings(shadow);
    } else {
      // Both colours are set, so whichever of the two UpdateControls picks next, it finds the
      // chosen one.
      m_pPreviewInterface->SetEffectColor(chosen);
      m_pPreviewInterface->SetShadowColor(chosen);
    }
    m_DepthButton.SetColor(chosen);
    UpdatePreview();
  }
  m_FontChooser.ShowWindow(SW_HIDE);
  m_FontChooser.ShowWindow(SW_SHOW);
}

void RHeadlineDlg::OnReadyMadeSelChange() {
  const int selected = m_ReadyMades.GetCurSel();
  if (selected < 0 || m_pPreviewInterface == nullptr) return;
  try {
    m_ReadyMades.ApplyReadyMade(selected, m_pPreviewInterface, m_pPreviewComponentView);
  } catch (YException code) {
    // A damaged ready-made applies nothing.
    ReportException(code);
  }
  // Puts the user's words back over whatever text the ready-made brought. m_Text is up to date,
  // because moving the focus to the list has already run OnTextKillFocus.
  m_pPreviewInterface->SetHeadlineText(RMBCString(static_cast<const char*>(m_Text)));
  // Tested after the ready-made has been applied, since that may have changed the orientation.
  if (IsVertical()) m_pPreviewInterface->SetJustification(1);
  // Goes before UpdatePreview because it writes the text box, whose lines UpdatePreview then
  // counts.
  UpdateControls();
  UpdatePreview();
}

void RHeadlineDlg::OnReadyMadeDoubleClick() { OnOK(); }

void RHeadlineDlg::OnOK() {
  m_ContextData.fFirst = 0;
  m_ContextData.fSecond = 0;
  const int selected = m_ReadyMades.GetCurSel();
  // An empty name records that no ready-made is selected; InitFromComponent then selects none when
  // the headline is next edited.
  m_ContextData.fReadyMadeName = selected >= 0 ? m_ReadyMades.GetReadyMadeName(selected) : RMBCString();
  EndDialog(IDOK);
}

void RHeadlineDlg::OnDestroy() {
  // The chooser still exists here, because a parent gets its destroy message before its child
  // windows are destroyed.
  if (m_FontChooser.GetSafeHwnd() != nullptr) m_FontChooser.EndDialog(IDOK);
  RBitmapBackDlg::OnDestroy();
}

RComponentDocument* RHeadlineDlg::CreateNewHeadline(RDocument* document) {
  RComponentManager* manager = ComponentManager();
  if (m_pPreviewInterface == nullptr || manager == nullptr) return nullptr;
  // Orientation decides between the two plain types, so an edited Headline given a vertical
  // ready-made comes back as VerticalHeadline. The two special types are kept whatever the
  // orientation.
  RMBCString type = IsVertical() ? kVerticalHeadline : kHeadline;
  if (m_pEditedComponent != nullptr) {
    const RMBCString& edited = m_pEditedComponent->GetComponentType();
    if (edited == kSpecialHeadline || edited == kVerticalSpecialHeadline) type = edited;
  }
  // Used only when the document offers no IComponentInfo to ask for a default size.
  RRealSize size(1000.0f, 500.0f);
  if (auto* info = dynamic_cast<IComponentInfo*>(document)) size = info->GetDefaultObjectSize(type);
  RComponentDocument* component =
      manager->CreateNewComponent(type, document, nullptr, RComponentAttributes::GetDefaultComponentAttributes(type),
                                  RRealVectorRect(RRealRect(0, 0, size.width, size.height)), false);
  RComponentView* view = ActiveViewOf(component);
  if (view == nullptr) {
    delete component;
    return nullptr;
  }
  if (RComponentView* edited = ActiveViewOf(m_pEditedComponent)) view->CopyViewAttributes(*edited);
  // Set after CopyViewAttributes so that the preview's shadow and glow, which the user may have
  // recoloured, win over those of the edited view.
  view->SetShadowSettings(m_pPreviewComponentView->GetShadowSettings());
  view->SetGlowSettings(m_pPreviewComponentView->GetGlowSettings());
  std::unique_ptr<RHeadlineInterface> headline(HeadlineInterfaceOf(view));
  // The holder stays owned here and is freed on return; SetDataFromHolder gets only a borrowed
  // pointer, as in CreatePreview.
  std::unique_ptr<RComponentDataHolder> holder(m_pPreviewInterface->CreateDataHolder());
  if (headline != nullptr && holder != nullptr) headline->SetDataFromHolder(holder.get());
  // Stores the name recorded by OnOK with the new component, where InitFromComponent looks for it
  // on the next edit.
  m_ContextData.Write(component->GetUIContextData());
  return component;
}
