/*
 * Holds a project's panels, type record, paper and orientation, and keeps them consistent when one
 * of them changes. Setting a record derives the type, panel count and angles, and PrinterChanged
 * then divides the paper and lays out the panels, so a type change needs both steps in that order.
 * Panels exist only after Initialize, and a record set earlier just stores values. Page commands
 * become undoable switch actions that set the current panel and the shell's buttons. Panels and
 * print settings are owned here and saved as chunks of the document.
 */
#include "RProject.h"

#include <algorithm>
#include <memory>

#include "CommandIds.h"
#include "GeometryUnits.h"
#include "RAlert.h"
#include "RApplication.h"
#include "RApplicationGlobals.h"
#include "RChunkStorage.h"
#include "RComponentActions.h"
#include "RDocument.h"
#include "RMFCCommandUI.h"
#include "RMenu.h"
#include "RPanel.h"
#include "RPanelView.h"
#include "RPrinter.h"
#include "ProjectLayout.h"
#include "RProjectDocument.h"
#include "RProjectHosts.h"
#include "RProjectPrintPrefs.h"
#include "RProjectTypeList.h"
#include "RResourceManager.h"
#include "RSolidColor.h"
#include "StringIds.h"

namespace {

constexpr YChunkTag kPanelTag = MakeChunkTag("PANL");
constexpr YChunkTag kPrintPrefsTag = MakeChunkTag("PREX");
constexpr float kThumbnailWidth = 202;
constexpr float kThumbnailHeight = 213;
constexpr int32_t kPrintPrefsDataVersion = 12;
constexpr int32_t kCutOutEnvelopeType = 27;
constexpr int32_t kTemplateFeedPosition = 6;
constexpr uint32_t kPaperNotSupportedAlert = kStrPaperNotSupportedAlert;
constexpr uint32_t kDumpProjectTableAlert = kStrDumpProjectTableAlert;
constexpr uint32_t kUnreadListAlert = kStrUnreadListAlert;
constexpr uint32_t kFrontItemString = kStrFrontItem;
constexpr uint32_t kInsideItemString = kStrInsideItem;
constexpr uint32_t kBackItemString = kStrBackItem;
constexpr int32_t kLabelCategory = 6;
constexpr int32_t kRoundLabelCategory = 16;
constexpr int32_t kPrinterChangeReason = 4;
// Page buttons, in the order the status bar checks them.
constexpr int32_t kPageButtonOrder[] = {0, 2, 1};

bool IsLabelCategory(int32_t category) { return category == kLabelCategory || category == kRoundLabelCategory; }

bool IsIn(int32_t value, std::initializer_list<int32_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// Gives the orientation a category or type insists on, else the current one. In category 4, type 7
// becomes 1 and type 9 becomes 0, while an unlisted type keeps what it had.
int32_t ForcedOrientation(int32_t category, int32_t type, int32_t current) {
  switch (category) {
    case 2:
    case 17:
    case 6:
    case 16:
      return 0;
    case 5:
    case 9:
    case 14:
      return 1;
    case 4:
      if (IsIn(type, {7, 8, 13, 14, 17, 18, 79, 80, 104, 105, 107, 110, 111, 115, 128, 130, 137, 142, 143})) return 1;
      if (IsIn(type, {9, 10, 11, 12, 15, 16, 77, 78, 102, 103, 108, 109, 112, 116, 129, 131, 136, 140, 141})) return 0;
      return current;
    default:
      return current;
  }
}

}  // namespace

RCommandMap<RProject, RCommandTarget> RProject::m_CommandMap(&RProject::BuildCommandMap);

void RProject::BuildCommandMap(RCommandMap<RProject, RCommandTarget>& map) {
  map.AddRange(kCmdPageFirst, kCmdPageLast, &RProject::OnGoToPage, &RProject::OnUpdateGoToPage);
  map.AddHandler(kCmdDebugDumpProjectTable, &RProject::OnDumpProjectTable);
  map.AddHandler(kCmdDebugPrintDialogTest, &RProject::OnPrintDialogTest);
  // Gives the current panel a place in the command route.
  map.AddRoute(&RProject::GetCurrentPanelTarget);
}

RProject::RProject(RProjectDocument* document, const RProjectParams& params) : m_pDocument(document) {
  m_ProjInfo = params.fProjInfo;
  // Orientation has to be in place before SetProjInfo, which reads it to turn angles and sheet.
  m_Orientation = params.fOrientation;
  m_PaperSize = params.fPaperSize;
  // Passes the member itself, which SetProjInfo recognises and does not copy. No panels exist yet,
  // so only the derived values are set.
  SetProjInfo(m_ProjInfo);
  // Comes after SetProjInfo because the settings are created from the category and type it
  // derives.
  m_pPrintPrefs = RProject::CreatePrintPrefs();
}

RProject::~RProject() {
  delete m_pPrintPrefs;
  for (RPanel* panel : m_Panels) delete panel;
  m_Panels.Empty();
}

RCommandMapBase* RProject::GetRCommandMap() { return &m_CommandMap; }

RProjectPrintPrefs* RProject::CreatePrintPrefs() { return RProjectPrintPrefs::Create(m_Category, m_ProjectType); }

RCommandTarget* RProject::GetCurrentPanelTarget() { return GetCurrentPanel(); }

// Walks the list from its start, so the cost grows with the index; an index out of range gives
// null.
RPanel* RProject::GetPanel(int32_t index) const {
  if (index < 0 || index >= m_Panels.Count()) return nullptr;
  auto it = m_Panels.Start();
  for (int32_t i = 0; i < index; ++i) ++it;
  return *it;
}

int32_t RProject::GetPanelIndex(const RPanel* panel) const {
  int32_t index = 0;
  for (RPanel* candidate : m_Panels) {
    if (candidate == panel) return index;
    ++index;
  }
  // An unknown panel gives 0, the same answer as for the first panel.
  return 0;
}

void RProject::GetProjectParams(RProjectParams& params) const {
  params.fProjectType = m_ProjectType;
  params.fOrientation = m_Orientation;
  params.fPaperSize = m_PaperSize;
  params.fProjInfo = m_ProjInfo;
}

// Looks up the record as listed for the type, without the turns and cleared flags SetProjInfo
// applies to the project's own copy. A type outside the built-in range falls back to that copy.
const RProjInfo& RProject::GetTypeRecord() const {
  if (m_ProjectType >= 0 && m_ProjectType < RProjInfo::GetProjectTypeCount())
    return GetProjectTypeList().FindByType(m_ProjectType);
  return m_ProjInfo;
}

void RProject::Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& rect) {
  if (RPanel* panel = GetCurrentPanel()) panel->Render(surface, transform, rect);
}

RIntRect RProject::CalculatePaperRect(RPrinter* printer) const {
  if (m_ProjInfo.HasSheetLayout()) {
    const RSheetLayout& sheet = m_ProjInfo.fSheetLayout;
    // Measured to the far edge of the last column: offset 0.5, size 2, pitch 2.25 and three
    // columns make 2.5 + 2 * 2.25 = 7 inches. The pitch is rounded before it is multiplied, so the
    // columns stay evenly spaced. The printer is not consulted in this branch.
    const int32_t width = InchesToLocalUnitsRounded(sheet.fFirstItemOffset.x + sheet.fItemSize.width) +
                          InchesToLocalUnitsRounded(sheet.fItemPitch.width) * (sheet.fColumns - 1);
    const int32_t height = InchesToLocalUnitsRounded(sheet.fFirstItemOffset.y + sheet.fItemSize.height) +
                           InchesToLocalUnitsRounded(sheet.fItemPitch.height) * (sheet.fRows - 1);
    return RIntRect(0, 0, width, height);
  }
  return printer->CalcPaperRect(m_PaperSize, m_Orientation != 0);
}

RIntRect RProject::GetPrintableArea() const {
  return m_pDocument->GetPrinter()->GetAdjustedPrintableArea(m_PaperSize, m_Orientation);
}

// Appends a full set of panels, so it is meant to run once per project; a second call would double
// them.
void RProject::Initialize(RPrinter* printer, bool loading, bool warn) {
  RPreferPaperScope preference(printer, m_PaperSize, m_Orientation);
  // Set before the panels are created, so a panel constructor that asks for the paper finds it.
  m_PaperRect = CalculatePaperRect(printer);
  for (uint16_t index = 0; index < m_PanelCount; ++index) m_Panels.InsertAtEnd(CreatePanel(index, printer, loading));
  // Gives each panel its rectangle before its contents are initialised.
  PrinterChanged(printer, kPrinterChangeReason);
  for (RPanel* panel : m_Panels) panel->InitializeContents(loading);
  if (warn) {
    m_fPaperSupported = printer->IsPaperSupported(m_PaperSize);
    if (!m_fPaperSupported) RAlert().AlertUser(kPaperNotSupportedAlert);
  }
}

void RProject::PrinterChanged(RPrinter* printer, int32_t) {
  RPreferPaperScope preference(printer, m_PaperSize, m_Orientation);
  m_PaperRect = CalculatePaperRect(printer);
  // With the layout flag, half the panels share a sheet side. Four panels give two rectangles,
  // repeated below as r0, r1, r0, r1, so panel 2 lies where panel 0 does.
  const int32_t perSheet = m_fLayoutFlag ? m_PanelCount / 2 : m_PanelCount;
  RArray<RIntRect> rects(8);
  DividePanelRects(m_PaperRect, perSheet, m_Orientation == 0, rects);
  if (m_fLayoutFlag) {
    // The count is fixed before the loop, which would otherwise chase the list it is extending.
    const int32_t count = rects.Count();
    for (int32_t i = 0; i < count; ++i) rects.InsertAtEnd(RIntRect(*rects.GetAt(i)));
  }
  int32_t index = 0;
  for (RPanel* panel : m_Panels) {
    // A count this layout cannot divide leaves the panels without a place: they take
    // the whole sheet rather than a rectangle that is not there.
    const RIntRect rect = index < rects.Count() ? *rects.GetAt(index) : m_PaperRect;
    panel->CalculateLayout(printer, rect, m_PaperRect);
    panel->UpdateView();
    ++index;
  }
  m_fPaperSupported = printer->IsPaperSupported(m_PaperSize);
  // The settings learn of the printer after the panels have been laid out for it.
  if (m_pPrintPrefs != nullptr) {
    m_pPrintPrefs->SetPrinter(m_pDocument->GetPrinter());
    m_pPrintPrefs->OnPrinterChanged(printer, kPrinterChangeReason);
  }
}

bool RProject::SetCurrentPanel(int32_t index) {
  // The index is stored unchecked; the panel is tested for null before its view is updated.
  m_CurrentPanel = index;
  if (RPanel* panel = GetCurrentPanel()) panel->UpdateView();
  m_pDocument->GetRDocument()->InvalidateAllViews(true);
  return true;
}

void RProject::CheckPageButtons(int32_t index) const {
  // Indexes 0 to 2 check one button and clear the others; a further page clears all three.
  if (RProjectShell* shell = RProjectShell::GetShell())
    for (int32_t button : kPageButtonOrder) shell->CheckPageButton(button, index == button);
}

void RProject::SwitchToPanel(int32_t index) {
  RDocument* document = m_pDocument->GetRDocument();
  if (RPanel* current = GetCurrentPanel())
    if (RPanelView* view = current->GetPanelView()) {
      if (RComponentView* active = view->GetActiveComponent()) document->SendAction(new RDeactivateComponentAction(active));
    }
  document->SendAction(new RSwitchPanelAction(this, index));
  CheckPageButtons(index);
}

void RProject::SetActive(bool active) {
  if (active) Activate(); else Deactivate();
}

// Deactivate relies on this matching the branch in which Activate adds items; change both
// together.
bool RProject::AddsPageMenuItems() const { return !IsLabelCategory(m_Category) && m_ProjInfo.fPanelCount >= 2; }

namespace {

// The page items after the separator: front and back for two panels; front, inside
// and back for three or more, then one item for each further page a command reaches.
int32_t PageItemCount(int32_t panels) {
  // Capped at the number of page commands, so no item is made for a page that has no command.
  return panels == 2 ? 2 : std::min<int32_t>(panels, kCmdPageLast - kCmdPageFirst + 1);
}

// "&4a Pagina" for page 3: the short name its command's prompt ends with.
RMBCString FurtherPageItemText(int32_t page) {
  const std::string prompt =
      RResourceManager::GetResourceManager().GetResourceString(kCmdPageFirst + page).GetStdString();
  // The short name follows the line break; a prompt without one is used whole.
  const size_t tip = prompt.find('\n');
  return RMBCString("&" + (tip == std::string::npos ? prompt : prompt.substr(tip + 1)));
}

}  // namespace

// The extra one is the separator: a two-panel project adds 3 entries.
int32_t RProject::AddedPageMenuItemCount() const { return 1 + PageItemCount(m_ProjInfo.fPanelCount); }

void RProject::Activate() {
  RProjectShell* shell = RProjectShell::GetShell();
  if (shell == nullptr) return;
  // Buttons left over from another project are hidden before the ones for this project are shown.
  for (int32_t button : kPageButtonOrder) shell->ShowPageButton(button, false);
  if (IsLabelCategory(m_Category)) {
    shell->ShowLabelNavigator(this, true);
  } else if (m_ProjInfo.fPanelCount >= 2) {
    if (RMenu* menu = shell->GetPageMenu()) {
      RResourceManager& resources = RResourceManager::GetResourceManager();
      menu->AppendSeperator();
      if (m_ProjInfo.fPanelCount == 2) {
        menu->AppendItem(kCmdPageFirst, resources.GetResourceString(kFrontItemString));
        menu->AppendItem(kCmdPageBack, resources.GetResourceString(kBackItemString));
      } else {
        menu->AppendItem(kCmdPageFirst, resources.GetResourceString(kFrontItemString));
        menu->AppendItem(kCmdPageInside, resources.GetResourceString(kInsideItemString));
        menu->AppendItem(kCmdPageBack, resources.GetResourceString(kBackItemString));
        // Pages 0 to 2 have their items already, so three panels add nothing here.
        for (int32_t page = 3; page < PageItemCount(m_ProjInfo.fPanelCount); ++page)
          menu->AppendItem(kCmdPageFirst + page, FurtherPageItemText(page));
      }
    }
    // Stands outside the menu test, so the buttons appear even when the shell has no page menu.
    if (m_ProjInfo.fPanelCount == 2) {
      shell->ShowPageButton(0, true);
      shell->ShowPageButton(1, true);
    } else {
      for (int32_t button : kPageButtonOrder) shell->ShowPageButton(button, true);
    }
  }
  shell->OnProjectActivated(true);
}

void RProject::Deactivate() {
  RProjectShell* shell = RProjectShell::GetShell();
  if (shell == nullptr) return;
  // Takes entries off the end of the menu, which undoes Activate only while nothing has been
  // appended after it and the record's panel count is unchanged. The item count test stops the
  // loop on a menu that has become empty.
  if (AddsPageMenuItems())
    if (RMenu* menu = shell->GetPageMenu())
      for (int32_t i = AddedPageMenuItemCount(); i > 0 && menu->GetItemCount() > 0; --i)
        menu->RemoveItemByIndex(menu->GetItemCount() - 1);
  shell->OnProjectActivated(false);
  if (IsLabelCategory(m_Category)) shell->ShowLabelNavigator(this, false);
}

void RProject::OnXDisplayChange() {
  for (RPanel* panel : m_Panels) panel->OnXDisplayChange();
}

bool RProject::CanInsertComponent(const RMBCString& componentType) const {
  struct Excluded {
    const char* type;
    uint32_t bit;
  };
  static constexpr Excluded kExcluded[] = {
      {"Yearly Calendar", 0x400000}, {"Monthly Calendar", 0x400000}, {"Weekly Calendar", 0x400000},
      {"Daily Calendar", 0x400000},  {"Backdrop", 0x80},             {"SpecialHeadline", 0x8000},
      {"Border", 0x20000},           {"MiniBorder", 0x40000},
  };
  // A set bit forbids the type, and types not in the table are allowed. The sign record's mask
  // 0x408200 holds 0x400000 and 0x8000, which bars the calendars and SpecialHeadline but leaves
  // Backdrop.
  for (const Excluded& excluded : kExcluded)
    if (componentType == excluded.type) return (m_ProjInfo.fExclusionMask & excluded.bit) == 0;
  return true;
}

void RProject::Write(RChunkStorage& storage) {
  // Chunks follow the panel order, and Read matches them to panels by that order alone.
  for (RPanel* panel : m_Panels) {
    storage.AddChunk(kPanelTag);
    panel->Write(storage);
    storage.SelectParentChunk();
  }
  if (m_pPrintPrefs != nullptr) {
    // The document's list goes with the settings: its file and the entries chosen.
    m_pPrintPrefs->SetMergeData(m_pDocument != nullptr ? m_pDocument->GetMergeData(false) : nullptr);
    storage.AddChunk(kPrintPrefsTag);
    // The version applies to the current chunk, so it is set after AddChunk and before the
    // settings are written.
    storage.SetCurrentChunkCurrentDataVersion(kPrintPrefsDataVersion);
    m_pPrintPrefs->Write(storage);
    storage.SelectParentChunk();
  }
}

void RProject::Read(RChunkStorage& storage, EReadReason reason, int32_t readOption) {
  RChunkStorage::RChunkSearcher searcher = storage.Start(kPanelTag, false);
  for (RPanel* panel : m_Panels) {
    // Every panel needs its chunk: a file with fewer is damaged.
    if (searcher.AtEnd()) throw YException(kErrDamagedFile);
    panel->Read(storage, reason, readOption);
    ++searcher;
  }
  // Panel chunks beyond the number of panels are ignored, but the storage must return to the
  // parent before the settings are looked for.
  if (!searcher.AtEnd()) storage.SelectParentChunk();
  if (m_pPrintPrefs == nullptr) return;
  if (!storage.Start(kPrintPrefsTag, false).AtEnd()) {
    // Read into a temporary object first, so an exception while reading frees it and leaves the
    // present settings untouched.
    std::unique_ptr<RProjectPrintPrefs> stored(CreatePrintPrefs());
    if (stored != nullptr) {
      stored->SetMergeData(m_pDocument != nullptr ? m_pDocument->GetMergeData(false) : nullptr);
      stored->Read(storage);
      m_pPrintPrefs->CopySettingsFrom(*stored);
      const std::string unreadList = stored->GetUnreadListFile();
      // Shown only when a document is read with option 0, not for other reads that pass through
      // here.
      if (!unreadList.empty() && reason == kReadDocument && readOption == 0)
        RAlert().AlertUser(RAlert::FormatAlertString(kUnreadListAlert, RMBCString(unreadList)));
    }
    storage.SelectParentChunk();
  }
  // Comes last so that it overrides whatever feed position the file held.
  if (m_ProjectType == kCutOutEnvelopeType) m_pPrintPrefs->SetFeedPosition(kTemplateFeedPosition);
}

// Draws panel 0 whatever the current panel is, and gives null when there are no panels.
RBitmapImage* RProject::CreateThumbnail(bool) {
  RPanel* panel = GetPanel(0);
  if (panel == nullptr) return nullptr;
  return panel->CreateBitmap(RRealSize(kThumbnailWidth, kThumbnailHeight), RColor(RSolidColor(kWhite)), 8);
}

void RProject::ReadPanelData(RChunkStorage& storage, EReadReason reason, int32_t readOption) {
  for (RPanel* panel : m_Panels) panel->ReadExtraData(storage, reason, readOption);
}

void RProject::ChangePaperSize(int32_t paperSize) { ChangeProjectTypeAndPaperSize(m_ProjectType, paperSize, 0); }

RRealSize RProject::GetScaledPanelSize(int32_t which, int32_t paperSize) const {
  // Anything other than 1 or 2 means the sheet's item size. An item of 7.26 by 9.9 with the scale
  // pair (1, 1.3) gives 7.26 by 12.87.
  const RRealSize size = which == 1   ? m_ProjInfo.fPanel1Size
                         : which == 2 ? m_ProjInfo.fPanel2Size
                                      : m_ProjInfo.fSheetLayout.fItemSize;
  const RRealSize scale = GetPaperScale(paperSize);
  return RRealSize(size.width * scale.width, size.height * scale.height);
}

// Records just the scales; sizes and offsets stay empty until SetPaperSize fills in the offsets.
void RProject::GetPanelRects(YPanelPrintableAreaScaleCollection& rects) const {
  rects.Empty();
  for (RPanel* panel : m_Panels) rects.InsertAtEnd(RPanelPrintableAreaScale{RRealSize(0, 0), panel->GetScale(), {}});
}

// Entries are matched to panels by order, and panels past the last entry are left alone.
// Components are scaled by current over recorded scale: 1.0 against 0.8 enlarges them by 1.25.
// Recorded scales must not be zero.
void RProject::SetPanelRects(const YPanelPrintableAreaScaleCollection& rects) {
  auto entry = rects.Start();
  for (RPanel* panel : m_Panels) {
    if (entry == rects.End()) break;
    const RRealSize current = panel->GetScale();
    const RRealSize ratio(current.width / (*entry).fScale.width, current.height / (*entry).fScale.height);
    panel->OffsetAndScaleComponents((*entry).fOffset, ratio);
    ++entry;
  }
}

void RProject::SetPanelScale(float scale) {
  for (RPanel* panel : m_Panels) panel->SetScale(RRealSize(scale, scale));
}

void RProject::ChangeProjectType(int32_t type) { ChangeProjectTypeAndPaperSize(type, m_PaperSize, 1); }

void RProject::ValidateTypeAndPaperSize(int32_t& type, int32_t& paperSize) const {
  ValidateProjectTypeAndPaperSize(type, paperSize);
}

void RProject::ChangeProjectTypeAndPaperSize(int32_t type, int32_t paperSize, int32_t mode) {
  // Takes both values by reference and may replace them, so the comparison below uses the
  // corrected ones.
  ValidateTypeAndPaperSize(type, paperSize);
  if (mode == 0 || mode == 1) {
    // The order makes the type change happen on whichever of the two sizes ranks higher: before
    // moving to a lower rank, after moving to a higher one.
    if (GetPaperSizeRank(paperSize) < GetPaperSizeRank(m_PaperSize)) {
      SetProjectType(type);
      SetPaperSize(paperSize);
    } else {
      SetPaperSize(paperSize);
      SetProjectType(type);
    }
  }
  m_pDocument->GetRDocument()->InvalidateAllViews(true);
}

RPanel* RProject::CreatePanel(uint16_t index, RPrinter* printer, bool loading) {
  return new RPanel(index, printer, this, m_pDocument, loading);
}

// Copies the record and derives the project's state from it, adjusting the stored copy for the
// orientation. It may be called with the project's own record to derive everything again, and it
// does not lay out the panels.
void RProject::SetProjInfo(const RProjInfo& info) {
  if (&info != &m_ProjInfo) m_ProjInfo = info;
  m_ProjectType = m_ProjInfo.fProjectType;
  m_Category = m_ProjInfo.fCategory;
  m_fLayoutFlag = m_ProjInfo.HasLayoutFlag();
  m_PanelCount = m_ProjInfo.fPanelCount;
  // Must precede the angle and sheet adjustments, which depend on the final orientation.
  m_Orientation = ForcedOrientation(m_Category, m_ProjectType, m_Orientation);
  if (IsLabelCategory(m_Category)) {
    const RSheetLayout& sheet = m_ProjInfo.fSheetLayout;
    // Labels get one panel per cell, so 3 columns of 10 rows make 30. The clamp keeps the product
    // within 1 and the 16-bit count's maximum.
    m_PanelCount = static_cast<uint16_t>(std::clamp(sheet.fColumns * sheet.fRows, 1, 0xFFFF));
  }
  if (m_Orientation == 0 && m_ProjInfo.HasFlag(RProjInfo::kRotatePanel1Flag | RProjInfo::kRotatePanel1KeptFlag))
    m_ProjInfo.fPanel1Rotation = 90.0f;
  if (m_Orientation == 1 && m_ProjInfo.HasFlag(RProjInfo::kTurnWideSheetFlag)) {
    m_ProjInfo.fSheetLayout.Turn();
    m_ProjInfo.fPanel0Rotation = m_ProjInfo.fPanel1Rotation = m_ProjInfo.fPanel2Rotation = 90.0f;
  }
  // Cleared because the turn is now in the stored record; otherwise deriving from that record
  // again, as SetPaperSize does, would turn the sheet back. kRotatePanel1KeptFlag survives and can
  // still be tested.
  m_ProjInfo.fFlags &= ~(RProjInfo::kTurnWideSheetFlag | RProjInfo::kRotatePanel1Flag);
  if (m_Panels.Count() > 0) {
    RPrinter* printer = m_pDocument->GetPrinter();
    // Panels are added when the new type needs more, but surplus ones are not removed. The old and
    // the new are then initialised with their index.
    for (int32_t index = m_Panels.Count(); index < m_PanelCount; ++index)
      m_Panels.InsertAtEnd(CreatePanel(static_cast<uint16_t>(index), printer, false));
    int32_t index = 0;
    for (RPanel* panel : m_Panels) panel->Initialize(index++);
  }
  // Placed after the turns above so that this angle is the one that stays.
  if (m_ProjectType == 77 || m_ProjectType == 78) m_ProjInfo.fPanel2Rotation = 180.0f;
}

void RProject::SetProjectType(int32_t type) {
  SetProjInfo(GetProjectTypeList().FindByType(type));
  // The new record can change the sheet and the number of panels, so the rectangles are computed
  // again.
  PrinterChanged(m_pDocument->GetPrinter(), kPrinterChangeReason);
}

void RProject::SetPaperSize(int32_t paperSize) {
  // Remembered before the layout runs, since the warning at the end is given only when support is
  // lost by this change.
  const bool wasSupported = m_fPaperSupported;
  if (paperSize == m_PaperSize) return;
  m_PaperSize = paperSize;
  RPrinter* printer = m_pDocument->GetPrinter();
  // Scales and sizes of the old layout are taken now, because the update below overwrites them.
  YPanelPrintableAreaScaleCollection oldRects;
  GetPanelRects(oldRects);
  RArray<RRealSize> oldSizes(8);
  for (RPanel* panel : m_Panels) {
    const RIntRect rect = panel->GetPanelRect(false);
    oldSizes.InsertAtEnd(RRealSize(static_cast<float>(rect.Width()), static_cast<float>(rect.Height())));
  }
  {
    RPreferPaperScope preference(printer, m_PaperSize, m_Orientation);
    m_PaperRect = CalculatePaperRect(printer);
    // Derives the record again from the project's own copy; the flags cleared on the first pass
    // keep the sheet from turning twice.
    SetProjInfo(m_ProjInfo);
    m_pDocument->UpdateForPrinter(printer, kPrinterChangeReason);
    YPanelPrintableAreaScaleCollection newRects;
    GetPanelRects(newRects);
    auto oldEntry = oldRects.Start();
    auto newEntry = newRects.Start();
    int32_t index = 0;
    for (RPanel* panel : m_Panels) {
      // Panels without an entry from the old layout have nothing to be scaled from, so the loop
      // ends there.
      if (index >= oldSizes.Count() || oldEntry == oldRects.End() || newEntry == newRects.End()) break;
      const RIntRect rect = panel->GetPanelRect(false);
      const float nw = static_cast<float>(rect.Width()), nh = static_cast<float>(rect.Height());
      const RRealSize old = *oldSizes.GetAt(index);
      // Old size over new: going from 10000 by 8000 to 12500 by 16000 gives rx = 0.8 and ry = 0.5.
      const float rx = old.width / nw, ry = old.height / nh;
      // In that example the larger ratio, 0.8, is chosen, and the old area grows to 12500 by
      // 10000, which fits the new panel.
      const float s = (rx < 1.0f || AreFloatsEqual(rx, 1.0f)) ? std::max(rx, ry) : std::min(rx, ry);
      RPanelPrintableAreaScale& entry = *newEntry;
      // SetPanelRects divides the current scale by this one, so multiplying by s here enlarges the
      // components by 1 / s, or 1.25 for 0.8.
      entry.fScale = RRealSize(entry.fScale.width * s, entry.fScale.height * s);
      // Half the space left over centres the contents. In the example nothing is left across and
      // 6000 down, giving an offset of 3000 times the old scale.
      entry.fOffset = RRealSize((nw - old.width / s) * 0.5f * (*oldEntry).fScale.width,
                                (nh - old.height / s) * 0.5f * (*oldEntry).fScale.height);
      ++oldEntry;
      ++newEntry;
      ++index;
    }
    SetPanelRects(newRects);
  }
  if (wasSupported && !m_fPaperSupported) RAlert().AlertUser(kPaperNotSupportedAlert);
}

// Page commands are numbered in page order, so the distance from the first one is the panel index.
void RProject::OnGoToPage(YCommandID commandId) { SwitchToPanel(static_cast<int32_t>(commandId - kCmdPageFirst)); }

void RProject::OnUpdateGoToPage(RMFCCommandUI& commandUI) {
  const int32_t page = static_cast<int32_t>(commandUI.GetCommandId() - kCmdPageFirst);
  // Pages the project lacks are disabled, and a single-panel project has them all disabled.
  if (GetPanelCount() >= 2 && page < GetPanelCount()) {
    commandUI.Enable();
    commandUI.SetCheck(page == m_CurrentPanel ? 1 : 0);
  } else {
    commandUI.Disable();
  }
}

void RProject::OnPrintDialogTest() {
  // Starts again from the listed record, dropping earlier adjustments to the stored copy before
  // they are derived anew.
  SetProjInfo(GetProjectTypeList().FindByType(m_ProjectType));
  PrinterChanged(m_pDocument->GetPrinter(), kPrinterChangeReason);
}

void RProject::OnDumpProjectTable() { RAlert().AlertUser(kDumpProjectTableAlert); }

// Captures the current panel as the one to return to, so the action has to be created before the
// switch is made.
RSwitchPanelAction::RSwitchPanelAction(RProject* project, int32_t newIndex)
    : RUndoableAction("RSwitchPanelAction", 5512, 5513),
      m_pProject(project),
      m_OldIndex(project->GetCurrentPanelIndex()),
      m_NewIndex(newIndex) {}

bool RSwitchPanelAction::Do() {
  RProjectShell* shell = RProjectShell::GetShell();
  // When the navigator shows the label, the page buttons are left alone and the result of the base
  // Do is not consulted.
  if (shell != nullptr && shell->ShowLabelInNavigator(m_NewIndex)) {
    const bool switched = m_pProject->SetCurrentPanel(m_NewIndex);
    RUndoableAction::Do();
    return switched;
  }
  if (!m_pProject->SetCurrentPanel(m_NewIndex)) {
    // A refused switch goes back to the old panel and reports failure, before the base action is
    // carried out.
    m_pProject->SetCurrentPanel(m_OldIndex);
    return false;
  }
  if (!RUndoableAction::Do()) return false;
  if (shell != nullptr)
    for (int32_t button : {0, 2, 1}) shell->CheckPageButton(button, m_NewIndex == button);
  return true;
}

void RSwitchPanelAction::Undo() {
  RUndoableAction::Undo();
  m_pProject->SetCurrentPanel(m_OldIndex);
  RProjectShell* shell = RProjectShell::GetShell();
  if (shell == nullptr) return;
  // Mirrors Do: the buttons are set only if the navigator did not take the old index.
  if (!shell->ShowLabelInNavigator(m_OldIndex))
    for (int32_t button : {0, 2, 1}) shell->CheckPageButton(button, m_OldIndex == button);
}

// No guides by default; a project type that has them overrides this and tests PrintsGuides itself.
std::vector<RCutGuide> RProject::GetPrintGuides(const RPanel&, RPrinter*) const { return {}; }

void RProject::RenderPrintGuides(RDrawingSurface& surface, const R2dTransform& transform, RPrinter* printer,
                                 const RIntRect&) {
  // Guides are asked for the current panel alone, and nothing is drawn without one.
  if (const RPanel* panel = GetCurrentPanel()) DrawCutGuides(surface, transform, GetPrintGuides(*panel, printer));
}

bool RProject::PrintsGuides() const { return m_pPrintPrefs != nullptr && m_pPrintPrefs->HasGuides(); }

int32_t SelectByPaperRegion(int32_t a, int32_t b) {
  const RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
  // Anything but region 1, including globals that do not exist yet, selects b.
  return globals != nullptr && globals->m_PaperRegion == 1 ? a : b;
}
