// The text view's merge data, its insert-field command and the frame change that lays
// its text out again.
#include "CommandIds.h"
#include "ConvertEngineStatus.h"
#include "RAddCharactersAction.h"
#include "RCommandMapBase.h"
#include "RComponentDocument.h"
#include "RDocument.h"
#include "RMFCCommandUI.h"
#include "RMergeData.h"
#include "RTextDocument.h"
#include "RTextSelection.h"
#include "RTextSelectionPrimitives.h"
#include "RTextView.h"
#include "TextEngine.h"
#include "TextGlobals.h"
#include "win/codepage.h"

bool RTextView::HasMergeFields() {
  RLock lock(gEngineLock);
  RTextDocument& document = *GetTextDocument();
  RSelectionSaver saver(document.GetSelection());
  if (!SelectAllText(document.GetSelection())) return false;
  return document.SelectionHasMergeField();
}

bool RTextView::Associate(RMergeEntry* entry) {
  RLock lock(gEngineLock);
  if (!RComponentView::Associate(entry)) return false;
  bool fits = false;
  try {
    SetMergePreview(true);
    ConvertEngineStatus(SCColumnRecompose(m_pColumn, nullptr));
    fits = GetReferenceSize().height >= static_cast<float>(GetTextHeight());
  } catch (...) {
    // Text that cannot be composed with the merged values does not fit.
    fits = false;
  }
  SetMergePreview(false);
  SCColumnRecompose(m_pColumn, nullptr);
  return fits;
}

void RTextView::SetFrame(EFrameType type) {
  RComponentView::SetFrame(type);
  if (m_pColumn != nullptr) UpdateAvoidanceAndLayout();
  EnableRenderCache(false);
}

namespace {

// Codes a field dialog gives: 1 to 9 name a field, 10 ends a line, the others are
// characters of the list's format (Windows-1252).
constexpr unsigned char kLastFieldCode = 9;
constexpr unsigned char kLineEndCode = 10;
constexpr uint16_t kReturnKey = 13;

RMergeData* ProjectMergeData(RTextView& view, bool create) {
  RComponentDocument* document = view.GetComponentDocument();
  RDocument* top = document != nullptr ? document->GetTopLevelDocument() : nullptr;
  return top != nullptr ? top->GetMergeData(create) : nullptr;
}

// Keeps what an updater says of a command's item without showing it anywhere.
class RProbeCommandUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    m_bEnableChanged = TRUE;
    fEnabled = on != FALSE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCSTR) override {}

  bool fEnabled = true;
};

// The project decides whether it offers merge fields at all (its own insert-field
// command, which an online card disables).
bool ProjectOffersMergeFields(RTextView& view) {
  RComponentDocument* document = view.GetComponentDocument();
  RDocument* top = document != nullptr ? document->GetTopLevelDocument() : nullptr;
  RCommandMapBase* map = top != nullptr ? top->GetRCommandMap() : nullptr;
  if (map == nullptr) return true;
  RProbeCommandUI probe;
  probe.m_nID = kCmdInsertMergeField;
  RMFCCommandUI commandUI(probe);
  return !map->UpdateCommand(commandUI, top) || probe.fEnabled;
}

}  // namespace

void RTextView::OnInsertMergeField() {
  if (!ProjectOffersMergeFields(*this)) return;
  RMergeData* list = ProjectMergeData(*this, true);
  RArray<unsigned char> codes;
  if (list == nullptr || !list->ChooseField(codes)) return;
  std::vector<scKeyRecord> keys;
  for (int32_t i = 0; i < codes.Count(); ++i) {
    const unsigned char code = codes[i];
    if (code >= 1 && code <= kLastFieldCode) {
      scKeyRecord field;
      field.keyCode = scField;
      field.value = code;
      keys.push_back(field);
    } else if (code == kLineEndCode) {
      keys.push_back(MakeKeyRecord(kReturnKey));
    } else {
      char16_t character = 0;
      const char byte = static_cast<char>(code);
      if (MultiByteToWideChar(1252, 0, &byte, 1, &character, 1) == 1)
        keys.push_back(MakeKeyRecord(static_cast<uint16_t>(character)));
    }
  }
  if (!keys.empty()) InsertKeys(keys);
}

void RTextView::OnUpdateInsertMergeField(RMFCCommandUI& commandUI) { commandUI.Enable(ProjectOffersMergeFields(*this)); }
