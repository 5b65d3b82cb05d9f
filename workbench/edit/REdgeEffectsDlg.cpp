/*
 * Sets up the edge effects dialog, switches its pages and manages the mask searches behind them.
 * The constructor copies the selected view's settings; OnInitDialog then binds the controls,
 * builds the preview copy and opens the page of the present effect, in that order, since each step
 * uses the one before. SetMode is the one way to change page, and it selects a cell only when
 * m_Result is that page's kind. m_pSearchResults points into the searcher named by m_ResultsType,
 * so CloseMasks must drop it before that searcher goes. The mask id and bitmap are both read
 * through SelectedMask, from remembered indices rather than from the grid.
 */
#include "REdgeEffectsDlg.h"

#include <exception>
#include <vector>

#include "BrowserRules.h"
#include "ComponentFromSearchResult.h"
#include "FrameworkErrors.h"
#include "InterfaceIds.h"
#include "MaskItemId.h"
#include "RAlert.h"
#include "RBitmapImage.h"
#include "RComponentCollection.h"
#include "RComponentDocument.h"
#include "RComponentView.h"
#include "RCompositeSelection.h"
#include "REditImageInterface.h"
#include "RImageInterface.h"
#include "RLabelFont.h"
#include "RResourceManager.h"
#include "RShadowGlowControlDoc.h"
#include "RWaitCursor.h"
#include "mfc/CDC.h"
#include "mfc/Exceptions.h"

namespace {

// Null for a null component, and also when its active view is of another class.
RComponentView* ActiveViewOf(RComponentDocument* component) {
  return component != nullptr ? dynamic_cast<RComponentView*>(component->GetActiveView()) : nullptr;
}

// Whether the view answers the interface as the class the id stands for.
template <class Interface>
bool Answers(const RComponentView* view, uint32_t id) {
  if (view == nullptr) return false;
  // The caller owns the interface object it gets, so it is freed as soon as its class has been
  // tested.
  std::unique_ptr<RInterface> found(view->GetInterface(id));
  return dynamic_cast<Interface*>(found.get()) != nullptr;
}

uint32_t DescriptionOf(int mode) {
  switch (mode) {
    case REdgeEffectsDlg::kEdgeOutline: return REdgeEffectsDlg::kOutlineText;
    case REdgeEffectsDlg::kEdgeMask: return REdgeEffectsDlg::kEdgeMaskText;
    case REdgeEffectsDlg::kFullMask: return REdgeEffectsDlg::kFullMaskText;
    default: return REdgeEffectsDlg::kSoftEdgesText;
  }
}

}  // namespace

// A double click accepts the dialog; the choice itself is recorded by the SELCHANGE handlers, as
// OnOK is given no cell.
BEGIN_MESSAGE_MAP(REdgeEffectsDlg, RBitmapBackDlg)
  ON_LBN_SELCHANGE(REdgeEffectsDlg::kPresetGrid, &REdgeEffectsDlg::OnPresetSelChange)
  ON_LBN_SELCHANGE(REdgeEffectsDlg::kMaskGrid, &REdgeEffectsDlg::OnMaskSelChange)
  ON_LBN_DBLCLK(REdgeEffectsDlg::kPresetGrid, &REdgeEffectsDlg::OnOK)
  ON_LBN_DBLCLK(REdgeEffectsDlg::kMaskGrid, &REdgeEffectsDlg::OnOK)
  ON_BN_CLICKED(REdgeEffectsDlg::kNoEffect, &REdgeEffectsDlg::OnNoEffect)
  ON_BN_CLICKED(REdgeEffectsDlg::kColorButton, &REdgeEffectsDlg::OnColor)
  ON_BN_CLICKED(REdgeEffectsDlg::kSoftEdgesRadio, &REdgeEffectsDlg::OnSoftEdges)
  ON_BN_CLICKED(REdgeEffectsDlg::kOutlineRadio, &REdgeEffectsDlg::OnOutline)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

REdgeEffectsDlg::REdgeEffectsDlg(RCompositeSelection* selection, IComponentInfo* componentInfo, CWnd* parent)
    : RBitmapBackDlg(kTemplateId, 10004, parent),
      m_MaskGrid(componentInfo, 4),
      m_pComponentInfo(componentInfo),
      m_pSelection(selection) {
  // With no selected view the settings keep their defaults and the dialog behaves as for a
  // component that is not a photo.
  RComponentView* view = selection != nullptr ? selection->GetSelectedView() : nullptr;
  if (view == nullptr) {
    m_fNotAnImage = true;
    return;
  }
  m_Vignette = view->GetVignetteSettings();
  m_EdgeOutline = view->GetEdgeOutlineSettings();
  m_SpecialEdge = view->GetSpecialEdgeSettings();
  // The mask pointer in the copied settings is not the dialog's, so it is not kept; the item id is
  // enough to find the mask again.
  m_SpecialEdge.fMask = nullptr;
  m_fNotAnImage = !Answers<REditImageInterface>(view, kEditImageInterfaceId);
}

// The searchers go first, while the mask grid and the collection manager can still be told. The
// preview component is not deleted here because CreatePreview handed it to the preview document.
// The document is null if the dialog was never opened, which delete accepts.
REdgeEffectsDlg::~REdgeEffectsDlg() {
  CloseMasks(kEdgeMaskCollection);
  CloseMasks(kFullMaskCollection);
  m_pPreviewComponentView = nullptr;
  m_pPreviewComponent = nullptr;
  delete m_pPreviewDocument;
  m_DialogFont.DeleteObject();
}

HBRUSH REdgeEffectsDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  if (ctlColor == CTLCOLOR_EDIT || ctlColor == CTLCOLOR_LISTBOX || ctlColor == CTLCOLOR_SCROLLBAR)
    return RBitmapBackDlg::OnCtlColor(dc, wnd, ctlColor);
  // Transparent text and a null brush let the dialog's background show through. The brush is a
  // stock object, so nobody has to delete it.
  dc->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

// ---- Initialisation ---------------------------------------------------------------------

void REdgeEffectsDlg::InitializeControls() {
  m_OK.SubclassDlgItem(IDOK, this);
  m_OK.LoadBitmaps(22206, 22204, 22205, -1, -1);
  m_Cancel.SubclassDlgItem(IDCANCEL, this);
  m_Cancel.LoadBitmaps(22212, 22210, 22211, -1, -1);
  m_NoEffectButton.SubclassDlgItem(kNoEffect, this);
  m_NoEffectButton.LoadBitmaps(22254, 22252, 22253, -1, -1);
  m_SoftEdgesRadio.SubclassDlgItem(kSoftEdgesRadio, this);
  m_OutlineRadio.SubclassDlgItem(kOutlineRadio, this);
  m_ColorButton.SubclassDlgItem(kColorButton, this);
  m_PresetGrid.SubclassDlgItem(kPresetGrid, this);
  m_MaskGrid.SubclassDlgItem(kMaskGrid, this);
  // Without a photo the outline and soft-edge radios are hidden, so the user cannot switch pages
  // with them, and their bitmaps are not loaded.
  if (m_fNotAnImage) {
    for (UINT id : {kMaskGrid, kSoftEdgesRadio, kOutlineRadio, kColorButton, kColorLabel}) ShowControl(id, false);
  } else {
    m_SoftEdgesRadio.LoadBitmaps(22294, 22293, 22295, -1, -1);
    m_OutlineRadio.LoadBitmaps(22291, 22290, 22292, -1, -1);
    m_ColorButton.LoadBitmaps(23118, 23116, 23117, 23119);
  }
  // The labels use this font without owning it, so it is a member that lasts as long as the
  // dialog. If it cannot be made, they keep the font they have.
  const bool haveFont = framework::CreateLabelFont(m_DialogFont);
  RBitmapStatic* labels[] = {&m_ColorLabel, &m_Description, &m_CurrentEffectLabel};
  const UINT labelIds[] = {kColorLabel, kDescription, kCurrentEffectLabel};
  for (int i = 0; i < 3; ++i) {
    if (!labels[i]->SubclassDlgItem(labelIds[i], this)) continue;
    if (haveFont) labels[i]->SetFont(&m_DialogFont);
    CString text;
    labels[i]->GetWindowText(text);
    // Hands the caption from the dialog template back through SetText, the same call that
    // ShowDescription uses later.
    labels[i]->SetText(text);
  }
  if (CWnd* box = GetDlgItem(kDescriptionBox)) {
    // Kept in client coordinates, as MoveWindow expects for a child window. PlaceDescriptionBox
    // starts from this rectangle each time, so repeated page changes do not add up.
    box->GetWindowRect(&m_DescriptionBoxRect);
    ScreenToClient(&m_DescriptionBoxRect);
  }
  m_PresetGrid.SizeCellsToClient(1, 4);
  m_MaskGrid.SizeCellsToClient(1, 4);
}

// An error while building the preview or choosing the page is reported and ends the dialog as
// cancelled, so none of the types caught here leaves the handler. The controls must be bound
// before InitMode, which fills the grids.
BOOL REdgeEffectsDlg::OnInitDialog() {
  RWaitCursor wait;
  RBitmapBackDlg::OnInitDialog();
  InitializeControls();
  try {
    CreatePreview();
    InitMode();
  } catch (YException code) {
    ReportException(code);
    EndDialog(IDCANCEL);
  } catch (CException* e) {
    e->Delete();
    RAlert().AlertUser(kErrMemory);
    EndDialog(IDCANCEL);
  } catch (const std::exception&) {
    RAlert().AlertUser(kErrMemory);
    EndDialog(IDCANCEL);
  }
  return TRUE;
}

// Copies the selected component into a document of its own, so that effects can be tried without
// touching the original.
void REdgeEffectsDlg::CreatePreview() {
  // Stored in the member at once, so the destructor frees the document even when a later step
  // throws.
  m_pPreviewDocument = new RShadowGlowControlDoc;
  m_pPreviewView = m_pPreviewDocument->CreateView(this, kPreview, 0);
  if (m_pPreviewView == nullptr) throw YException(kErrResourceNotFound);
  m_pPreviewDocument->AddRView(m_pPreviewView);
  RComponentView* selected = m_pSelection != nullptr ? m_pSelection->GetSelectedView() : nullptr;
  RComponentDocument* original = selected != nullptr ? selected->GetComponentDocument() : nullptr;
  // With nothing selected the preview stays empty and m_pPreviewComponentView stays null, which
  // the choice handlers test for.
  if (original == nullptr) return;
  const RComponentCollection holding(std::vector<RComponentDocument*>{original});
  RComponentCollection copy(holding, original->GetParentDocument(), m_pPreviewView);
  if (copy.Count() == 0) throw YException(kErrResourceNotFound);
  // The unique_ptr holds the copy until AddComponent has returned; a throw before that frees it
  // instead of leaking it.
  std::unique_ptr<RComponentDocument> component(copy.TakeAt(0));
  RComponentView* view = ActiveViewOf(component.get());
  if (view == nullptr) throw YException(kErrResourceNotFound);
  const RRealSize size = view->GetReferenceSize();
  // Places the copy at the origin in its reference size, for example (0, 0, 200, 100) for a size
  // of 200 by 100, whatever its place on the page.
  view->SetBoundingRect(RRealVectorRect(RRealRect(0, 0, size.width, size.height)));
  m_pPreviewDocument->AddComponent(component.get());
  m_pPreviewComponent = component.release();
  m_pPreviewComponentView = view;
  view->FitFullSoftEffectsInsideParent();
}

// Chooses the first page by a fixed precedence: soft edge, edge mask, outline, full mask, then a
// mask of kind 0. m_Result is set before SetMode, which otherwise would select no cell.
void REdgeEffectsDlg::InitMode() {
  const bool alphaMask = m_pPreviewComponentView != nullptr && m_pPreviewComponentView->HasAlphaMask();
  if (m_Vignette.fOn) {
    m_Result = m_InitialKind = kVignette;
    // The match is exact: 0.5 finds cell 3, while a width outside the table leaves both indices at
    // -1 and the page opens with no cell selected.
    for (int i = 0; i < int(kPresetCount); ++i)
      if (kVignetteWidths[i] == m_Vignette.fWidth) m_VignetteIndex = m_InitialIndex = i;
    SetMode(kVignette);
  } else if (alphaMask && m_SpecialEdge.fKind == kEdgeMask) {
    m_Result = m_InitialKind = kEdgeMask;
    // SetMode has to come first, because it runs the search whose results SelectComponentMask
    // looks through.
    if (SetMode(kEdgeMask)) SelectComponentMask(kEdgeMask);
  } else if (m_EdgeOutline.fOn) {
    m_Result = m_InitialKind = kEdgeOutline;
    m_OutlineIndex = m_InitialIndex = static_cast<int>(m_EdgeOutline.fWidth);
    SetMode(kEdgeOutline);
  } else if (alphaMask && m_SpecialEdge.fKind == kFullMask) {
    m_Result = m_InitialKind = kFullMask;
    if (SetMode(kFullMask)) SelectComponentMask(kFullMask);
  } else if (alphaMask && m_SpecialEdge.fKind == 0) {
    // Kind 0 does not tell which collection the mask came from, so both are searched for its id.
    FindMask();
  } else {
    SetMode(kVignette);
  }
}

bool REdgeEffectsDlg::SelectComponentMask(int kind) {
  // An index at or past the count is taken as no match. The members are written only after that
  // test, so a miss leaves m_Result as it was and FindMask can try the other collection.
  const int index = FindSearchResultById(m_pSearchResults, m_SpecialEdge.fMaskItemValue);
  if (m_pSearchResults == nullptr || index >= m_pSearchResults->Count()) return false;
  m_Result = m_InitialKind = kind;
  m_InitialIndex = index;
  (kind == kEdgeMask ? m_EdgeMaskIndex : m_FullMaskIndex) = index;
  m_MaskGrid.SetCurSel(index);
  return true;
}

// Looks for the mask's id among the edge masks, then among the full masks. A hit has already set
// m_Result and the index, so the SetMode that follows searches again and selects the same cell. A
// miss in both opens the soft-edge page with nothing chosen.
void REdgeEffectsDlg::FindMask() {
  if (SearchMasks(kEdgeMaskCollection) && SelectComponentMask(kEdgeMask)) {
    SetMode(kEdgeMask);
    m_SpecialEdge.fKind = kEdgeMask;
    return;
  }
  CloseMasks(kEdgeMaskCollection);
  if (SearchMasks(kFullMaskCollection) && SelectComponentMask(kFullMask)) {
    SetMode(kFullMask);
    m_SpecialEdge.fKind = kFullMask;
    return;
  }
  CloseMasks(kFullMaskCollection);
  SetMode(kVignette);
}

// ---- Pages ------------------------------------------------------------------------------

void REdgeEffectsDlg::ShowControl(UINT id, bool show) {
  if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Loads the page's cells first and changes m_Mode only when that worked. The lines at the end run
// either way: after a failure they put the radio buttons and the description back to the page
// still shown.
bool REdgeEffectsDlg::SetMode(int mode) {
  bool shown = false;
  if (mode == kVignette || mode == kEdgeOutline) {
    m_PresetGrid.RemoveAll();
    const UINT first = mode == kVignette ? kFirstVignettePreset : kFirstOutlinePreset;
    // The range includes both ends: soft edges load presets 4650 to 4657, outlines 4600 to 4607.
    shown = m_PresetGrid.LoadPresets(first, first + kPresetCount - 1);
    if (shown) {
      if (mode == kEdgeOutline) m_ColorButton.SetColor(RColor(m_EdgeOutline.fColor));
      m_PresetGrid.SetTopIndex(0);
      const int cell = mode == kVignette ? m_VignetteIndex : m_OutlineIndex;
      // A cell is selected only on the page of the chosen kind. With a soft edge chosen, the
      // outline page opens with none selected, even if an outline cell was chosen earlier.
      m_PresetGrid.SetCurSel(m_Result == mode ? cell : -1);
      ShowControl(kPresetGrid, true);
      ShowControl(kMaskGrid, false);
    }
  } else if (mode == kEdgeMask || mode == kFullMask) {
    // Closes the other mask type, so the two are not held open together. The preset pages close
    // neither, which keeps a chosen mask readable while they are shown.
    CloseMasks(mode == kEdgeMask ? kFullMaskCollection : kEdgeMaskCollection);
    shown = SearchMasks(mode == kEdgeMask ? kEdgeMaskCollection : kFullMaskCollection);
    if (shown) {
      m_MaskGrid.SetTopIndex(0);
      const int cell = mode == kEdgeMask ? m_EdgeMaskIndex : m_FullMaskIndex;
      m_MaskGrid.SetCurSel(m_Result == mode ? cell : -1);
      ShowControl(kMaskGrid, true);
      ShowControl(kPresetGrid, false);
    }
  }
  if (shown) m_Mode = mode;
  CheckRadio(m_Mode);
  ShowDescription(DescriptionOf(m_Mode));
  PlaceDescriptionBox(m_Mode);
  return shown;
}

// Only the checked button keeps WS_TABSTOP, so the Tab key lands on it and passes over the other.
// Every mode but kEdgeOutline checks the soft-edge button.
void REdgeEffectsDlg::CheckRadio(int mode) {
  RBitmapRadioButton& checked = mode == kEdgeOutline ? m_OutlineRadio : m_SoftEdgesRadio;
  RBitmapRadioButton& other = mode == kEdgeOutline ? m_SoftEdgesRadio : m_OutlineRadio;
  if (other.GetSafeHwnd() != nullptr) {
    other.SetCheck(false);
    other.ModifyStyle(WS_TABSTOP, 0);
    other.Invalidate();
  }
  if (checked.GetSafeHwnd() != nullptr) {
    checked.SetCheck(true);
    checked.ModifyStyle(0, WS_TABSTOP);
    checked.Invalidate();
  }
}

void REdgeEffectsDlg::ShowDescription(uint32_t textId) {
  if (m_Description.GetSafeHwnd() == nullptr) return;
  // The label is drawn over the background with a null brush, which erases nothing. Hiding it
  // makes the dialog repaint that area, so the old text does not show under the new.
  m_Description.ShowWindow(SW_HIDE);
  m_Description.SetText(CString(RResourceManager::GetResourceManager().GetResourceString(textId).GetBuffer()));
  m_Description.ShowWindow(SW_SHOW);
}

void REdgeEffectsDlg::PlaceDescriptionBox(int mode) {
  const bool outline = mode == kEdgeOutline;
  ShowControl(kColorLabel, outline);
  ShowControl(kColorButton, outline);
  if (outline) m_ColorButton.EnableWindow(!m_fNotAnImage);
  CWnd* box = GetDlgItem(kDescriptionBox);
  if (box == nullptr) return;
  RECT place = m_DescriptionBoxRect;
  // Outside the outline page the box is made as wide as the preset grid: with its left edge at 10
  // and a grid client width of 400, its right edge is 410. The outline page uses the recorded
  // rectangle unchanged.
  if (!outline && m_PresetGrid.GetSafeHwnd() != nullptr) {
    RECT client;
    m_PresetGrid.GetClientRect(&client);
    place.right = place.left + (client.right - client.left);
  }
  box->MoveWindow(&place);
}

// ---- Mask searches ----------------------------------------------------------------------

bool REdgeEffectsDlg::SearchMasks(CollectionType type) {
  RWaitCursor wait;
  RCollectionManager& manager = RCollectionManager::TheCollectionManager();
  // True while this call itself owes the manager a close. It is cleared once a searcher exists,
  // because CloseMasks then makes that close.
  bool opened = false;
  try {
    RArray<RChunkStorage*>& collections = manager.OpenCollectionsOfType(type);
    opened = true;
    if (collections.Count() == 0) {
      manager.CloseCollectionsOfType(type);
      return false;
    }
    // The searcher stands for this open: the previous search's open is closed with its
    // searcher, so every open gets its one close.
    CloseMasks(type);
    const RArray<SearchResult>* results = nullptr;
    if (type == kEdgeMaskCollection) {
      m_pEdgeMaskSearcher = std::make_unique<RCollectionSearcher<REdgeMaskSearchCollection>>(collections);
      opened = false;
      results = m_pEdgeMaskSearcher->Search(false);
    } else {
      m_pFullMaskSearcher = std::make_unique<RCollectionSearcher<RFullMaskSearchCollection>>(collections);
      opened = false;
      results = m_pFullMaskSearcher->Search(false);
    }
    m_pSearchResults = results;
    m_ResultsType = int(type);
    // An empty search still leaves its searcher open; a later CloseMasks, at the latest in the
    // destructor, closes it.
    if (results == nullptr || results->Count() == 0) return false;
    m_MaskGrid.SetSearchResults(results);
    return true;
  } catch (YException) {
  } catch (CException* e) {
    e->Delete();
  } catch (const std::exception&) {
  }
  // After an exception, an open that no searcher took over is closed here; both types are then
  // closed, so no results are left in the grid or in m_pSearchResults.
  if (opened) manager.CloseCollectionsOfType(type);
  CloseMasks(kEdgeMaskCollection);
  CloseMasks(kFullMaskCollection);
  return false;
}

// The grid and m_pSearchResults let go of the results before the searcher that holds them is
// deleted, and the collections it was built on are closed last. No searcher means no open to
// close, so a repeated call does nothing.
void REdgeEffectsDlg::CloseMasks(CollectionType type) {
  const bool edge = type == kEdgeMaskCollection;
  if (edge ? m_pEdgeMaskSearcher == nullptr : m_pFullMaskSearcher == nullptr) return;
  if (m_ResultsType == int(type)) {
    m_pSearchResults = nullptr;
    m_ResultsType = -1;
    if (m_MaskGrid.GetSafeHwnd() != nullptr) m_MaskGrid.SetSearchResults(nullptr);
  }
  if (edge)
    m_pEdgeMaskSearcher.reset();
  else
    m_pFullMaskSearcher.reset();
  RCollectionManager::TheCollectionManager().CloseCollectionsOfType(type);
}

const SearchResult* REdgeEffectsDlg::SelectedMask() const {
  // The chosen cell, remembered: the caller asks after the dialog's window is gone.
  int cell = -1;
  // Kind and result type must agree, because the same index in the other list names another mask.
  // If edge mask 5 was chosen and full masks have since been searched, the answer is null.
  if (m_Result == kEdgeMask && m_ResultsType == int(kEdgeMaskCollection)) cell = m_EdgeMaskIndex;
  if (m_Result == kFullMask && m_ResultsType == int(kFullMaskCollection)) cell = m_FullMaskIndex;
  if (m_pSearchResults == nullptr || cell < 0 || cell >= m_pSearchResults->Count()) return nullptr;
  return &(*m_pSearchResults)[cell];
}

// Zero stands for no mask chosen. Unlike MakeMaskBitmap, this lets the exception of a failed read
// through to the caller.
uint32_t REdgeEffectsDlg::GetMaskItemId() const {
  const SearchResult* mask = SelectedMask();
  if (mask == nullptr) return 0;
  return ReadMaskItemId(*mask);
}

// Builds a temporary component from the search result and copies its picture. Each failure,
// exceptions included, ends in null, so callers must expect it.
RBitmapImage* REdgeEffectsDlg::MakeMaskBitmap() const {
  const SearchResult* mask = SelectedMask();
  if (mask == nullptr) return nullptr;
  try {
    std::unique_ptr<RComponentDocument> component(
        CreateComponentFromSearchResult(*mask, m_pComponentInfo, false, 0, RRealSize(0.0f, 0.0f)));
    RComponentView* view = ActiveViewOf(component.get());
    if (view == nullptr) return nullptr;
    std::unique_ptr<RInterface> found(view->GetInterface(kImageInterfaceId));
    auto* image = dynamic_cast<RImageInterface*>(found.get());
    auto* bitmap = image != nullptr ? dynamic_cast<RBitmapImage*>(image->GetImage()) : nullptr;
    if (bitmap == nullptr || !bitmap->IsInitialized()) return nullptr;
    // The picture belongs to the temporary component, which is destroyed on return, so the caller
    // gets a copy.
    return new RBitmapImage(*bitmap);
  } catch (YException) {
  } catch (CException* e) {
    e->Delete();
  } catch (const std::exception&) {
  }
  return nullptr;
}
