/*
 * Runs the dialog that edits a merge list in place: a list box shows the entries, and up to nine
 * fields show the one at the caret. Selection marks change in the list box first, so handlers call
 * StoreChoices to copy them into the entries before FillEntryList rebuilds the rows. The
 * constructor keeps copies of the entries, which OnCancel puts back. OnOK saves the list when its
 * entries have changed and it has a file name.
 */
#include "RMergeListDialog.h"

#include <algorithm>
#include <string>

#include "RAlert.h"
#include "RMergeData.h"
#include "StringIds.h"
#include "mfc/CFileDialog.h"
#include "win/controls/control_messages.h"

namespace {

constexpr UINT kAddressListTemplate = 1729;
constexpr UINT kCustomListTemplate = 1723;
constexpr uint32_t kFieldBreakAlert = kStrFieldBreakAlert;
constexpr uint32_t kNamelessEntryAlert = kStrNamelessEntryAlert;
constexpr uint8_t kMostFields = 9;

// An entry of the fields as typed, from which the list makes one of its kind.
class RTypedEntry : public RMergeEntry {
 public:
  explicit RTypedEntry(std::vector<RMBCString> fields) : fFields(std::move(fields)) {}
  const RMBCString& GetField(uint8_t field) const override {
    // Field numbers start at 1; 0 or a number past the last field gives the shared empty field.
    return field >= 1 && field <= fFields.size() ? fFields[field - 1] : GetEmptyField();
  }
  const RMBCString& GetDisplayName() const override { return GetField(1); }
  void Write(RStorage& storage) const override { WriteFields(storage, static_cast<uint8_t>(fFields.size())); }

 private:
  std::vector<RMBCString> fFields;
};

// Tabs and line ends separate fields and records in the list file, so a field cannot keep them.
bool HoldsLineOrTabBreak(const RMBCString& text) {
  return text.GetStdString().find_first_of("\t\r\n") != std::string::npos;
}

bool IsBlank(const RMBCString& text) { return text.GetStdString().find_first_not_of(' ') == std::string::npos; }

// The extension without its dot, as the file dialog takes it.
std::string BareExtension(const RMBCString& extension) {
  const std::string& text = extension.GetStdString();
  // ".txt" becomes "txt"; an extension without a dot passes unchanged.
  return !text.empty() && text.front() == '.' ? text.substr(1) : text;
}

// Runs a step on a list file; its error is shown, and false answered.
template <class Step>
bool Reported(Step step) {
  // Only a YException is caught here; other exceptions pass on to the caller.
  try {
    step();
    return true;
  } catch (YException code) {
    ReportException(code);
    return false;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(RMergeListDialog, CDialog)
  ON_LBN_SELCHANGE(RMergeListDialog::kEntryListId, &RMergeListDialog::OnEntryClicked)
  ON_BN_CLICKED(RMergeListDialog::kAddId, &RMergeListDialog::OnAdd)
  ON_BN_CLICKED(RMergeListDialog::kChangeId, &RMergeListDialog::OnChange)
  ON_BN_CLICKED(RMergeListDialog::kDeleteId, &RMergeListDialog::OnDelete)
  ON_BN_CLICKED(RMergeListDialog::kOpenId, &RMergeListDialog::OnOpen)
  ON_BN_CLICKED(RMergeListDialog::kSaveAsId, &RMergeListDialog::OnSaveAs)
  ON_BN_CLICKED(RMergeListDialog::kSelectAllId, &RMergeListDialog::OnSelectAll)
END_MESSAGE_MAP()

RMergeListDialog::RMergeListDialog(RMergeData& list, CWnd* parent)
    : CDialog(list.GetListType() == RMergeData::kAddressList ? kAddressListTemplate : kCustomListTemplate, parent),
      fList(list),
      fFieldCount(std::min(list.GetStoredFieldCount(), kMostFields)),
      fFileNameBefore(list.GetFileName()) {
  // Copies are needed because the list deletes its own entries when they are replaced, removed or
  // read anew.
  for (auto it = list.GetMergeListStart(); it != list.GetMergeListEnd(); ++it)
    fEntriesBefore.emplace_back(list.CreateEntry(**it));
}

RMergeListDialog::~RMergeListDialog() = default;

BOOL RMergeListDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int field = 1; field <= kMostFields; ++field) {
    const bool used = field <= fFieldCount;
    if (used) SetDlgItemText(kFirstCaptionId + field - 1, fList.GetFieldCaption(static_cast<uint8_t>(field)));
    // Control ids run in step with the field numbers: field 3 uses the first caption id plus 2 and
    // the first field id plus 2.
    for (int id : {kFirstCaptionId + field - 1, kFirstFieldId + field - 1}) {
      if (HWND control = ::GetDlgItem(GetSafeHwnd(), id)) ::ShowWindow(control, used ? SW_SHOW : SW_HIDE);
    }
  }
  FillEntryList();
  ShowFields(0);
  return TRUE;
}

void RMergeListDialog::FillEntryList() {
  SendDlgItemMessage(kEntryListId, LB_RESETCONTENT);
  int row = 0;
  for (auto it = fList.GetMergeListStart(); it != fList.GetMergeListEnd(); ++it, ++row) {
    SendDlgItemMessage(kEntryListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>((*it)->GetDisplayName().GetBuffer()));
    // LB_SETSEL takes the mark first and the row second. Rows must stand in list order, because a
    // row number serves as the entry's index everywhere in this dialog.
    SendDlgItemMessage(kEntryListId, LB_SETSEL, (*it)->IsSelected() ? TRUE : FALSE, row);
  }
}

// An index without an entry, such as -1 or 0 in an empty list, clears the fields.
void RMergeListDialog::ShowFields(int32_t index) {
  const RMergeEntry* entry = fList.GetEntry(index);
  // EditedIndex reads the caret back, so it must move along with the fields, above all after the
  // rows were rebuilt.
  if (entry != nullptr) SendDlgItemMessage(kEntryListId, LB_SETCARETINDEX, index);
  for (uint8_t field = 1; field <= fFieldCount; ++field)
    SetDlgItemText(kFirstFieldId + field - 1, entry != nullptr ? entry->GetField(field).GetBuffer() : "");
}

// Several rows can be selected at once, so the caret, not the selection, tells which entry is
// edited. In an empty list the lookup fails and the answer is -1.
int32_t RMergeListDialog::EditedIndex() const {
  const auto index = static_cast<int32_t>(SendDlgItemMessage(kEntryListId, LB_GETCARETINDEX));
  return fList.GetEntry(index) != nullptr ? index : -1;
}

// LB_GETSEL answers above 0 for a selected row; 0 and the negative error value both count as not
// selected.
void RMergeListDialog::StoreChoices() {
  int row = 0;
  for (auto it = fList.GetMergeListStart(); it != fList.GetMergeListEnd(); ++it, ++row) {
    (*it)->SetSelected(SendDlgItemMessage(kEntryListId, LB_GETSEL, row) > 0);
  }
}

// Builds a new entry from the typed text. On bad input it alerts the user, moves the focus to the
// field concerned and returns null, with the list still untouched.
std::unique_ptr<RMergeEntry> RMergeListDialog::EntryFromFields() {
  std::vector<RMBCString> fields;
  for (uint8_t field = 1; field <= fFieldCount; ++field) {
    CString text;
    GetDlgItemText(kFirstFieldId + field - 1, text);
    fields.emplace_back(text.GetString());
    if (HoldsLineOrTabBreak(fields.back())) {
      RAlert().AlertUser(kFieldBreakAlert);
      GotoDlgCtrl(GetDlgItem(kFirstFieldId + field - 1));
      return nullptr;
    }
  }
  // The list turns the typed fields into an entry of its own kind; the temporary one ends with
  // this statement.
  std::unique_ptr<RMergeEntry> entry(fList.CreateEntry(RTypedEntry(std::move(fields))));
  // The name is taken from the finished entry, since its kind decides how the display name is
  // made.
  if (IsBlank(entry->GetDisplayName())) {
    RAlert().AlertUser(kNamelessEntryAlert);
    GotoDlgCtrl(GetDlgItem(kFirstFieldId));
    return nullptr;
  }
  return entry;
}

void RMergeListDialog::OnEntryClicked() {
  StoreChoices();
  ShowFields(EditedIndex());
}

void RMergeListDialog::OnAdd() {
  StoreChoices();
  std::unique_ptr<RMergeEntry> entry = EntryFromFields();
  if (entry == nullptr) return;
  entry->SetSelected(true);
  // The list owns the entry from here on, even if the insertion fails.
  fList.InsertMergeEntry(entry.release());
  fEntriesChanged = true;
  FillEntryList();
  // New entries go to the end, so with three entries before, the new one has index 3.
  ShowFields(fList.GetMergeListCount() - 1);
}

void RMergeListDialog::OnChange() {
  StoreChoices();
  const int32_t index = EditedIndex();
  if (index < 0) return;
  std::unique_ptr<RMergeEntry> entry = EntryFromFields();
  if (entry == nullptr) return;
  // The replacement takes over the old entry's mark, which StoreChoices has just brought up to
  // date; this must happen before ReplaceEntry deletes the old entry.
  entry->SetSelected(fList.GetEntry(index)->IsSelected());
  fList.ReplaceEntry(index, entry.release());
  fEntriesChanged = true;
  FillEntryList();
  ShowFields(index);
}

void RMergeListDialog::OnDelete() {
  StoreChoices();
  const int32_t index = EditedIndex();
  if (index < 0) return;
  fList.DeleteEntry(index);
  fEntriesChanged = true;
  FillEntryList();
  // Shows the entry that moved up, or the one before when the last was deleted: removing index 2
  // of three shows index 1, and removing the only entry gives -1 and clears the fields.
  ShowFields(index < fList.GetMergeListCount() ? index : index - 1);
}

void RMergeListDialog::OnSelectAll() {
  const auto rows = static_cast<int>(SendDlgItemMessage(kEntryListId, LB_GETCOUNT));
  // An empty list has no valid range, since its last row would be -1.
  if (rows > 0) SendDlgItemMessage(kEntryListId, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, rows - 1));
  // Selecting rows by message sends no LBN_SELCHANGE, so the marks are stored here.
  StoreChoices();
}

// Returns an empty path when the user cancels, which the callers take as a reason to stop.
RMBCString RMergeListDialog::PickListFile(bool open) {
  const std::string extension = BareExtension(fList.GetFileExtension(false));
  CFileDialog dialog(open ? TRUE : FALSE, extension.c_str(), open ? nullptr : fList.GetFileName().GetBuffer(),
                     OFN_HIDEREADONLY | (open ? OFN_FILEMUSTEXIST : OFN_OVERWRITEPROMPT),
                     fList.GetFileFilter(!open).GetBuffer(), this);
  if (dialog.DoModal() != IDOK) return RMBCString();
  return RMBCString(dialog.GetPathName().GetString());
}

void RMergeListDialog::OnOpen() {
  const RMBCString path = PickListFile(true);
  // A failed read puts the former entries back, so the rows on screen still match the list.
  if (path.IsEmpty() || !Reported([&] { fList.ReadFile(path); })) return;
  // The list now equals the file; Cancel still returns to the entries from before the dialog
  // opened.
  fEntriesChanged = false;
  FillEntryList();
  ShowFields(0);
}

void RMergeListDialog::OnSaveAs() {
  StoreChoices();
  const RMBCString path = PickListFile(false);
  if (path.IsEmpty() || !Reported([&] { fList.SaveFile(path); })) return;
  // The saved file is now the list's own, so OK has nothing left to write.
  fEntriesChanged = false;
}

// Changing only the selection marks does not set fEntriesChanged, so it does not rewrite the file.
void RMergeListDialog::OnOK() {
  StoreChoices();
  // The dialog stays open on a failed save: nothing typed is lost.
  if (fEntriesChanged && !fList.GetFileName().IsEmpty() && !Reported([&] { fList.SaveFile(fList.GetFileName()); }))
    return;
  CDialog::OnOK();
}

// Puts back the entries and the file name from when the dialog was created; a file already written
// by OnSaveAs stays as it is.
void RMergeListDialog::OnCancel() {
  fList.DeleteAllEntries();
  // Each release hands its entry to the list, leaving null pointers behind that the clear below
  // removes.
  for (std::unique_ptr<RMergeEntry>& entry : fEntriesBefore) fList.InsertMergeEntry(entry.release());
  fEntriesBefore.clear();
  fList.SetFileName(fFileNameBefore);
  CDialog::OnCancel();
}
