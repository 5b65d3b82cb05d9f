/*
 * Makes the merge-list button at run time, runs the list editor and keeps the caption's counts
 * current. The list belongs to the project's document and is looked up afresh on each use, so no
 * pointer to it is kept between calls.
 */
#include "RMergeChoiceButton.h"

#include <cstdio>

#include "RMergeData.h"
#include "RMergeListDialog.h"
#include "RProject.h"
#include "RProjectDocument.h"
#include "RResourceManager.h"
#include "StringIds.h"
#include "mfc/CDialog.h"

namespace {

constexpr uint32_t kCaptionFormat = kStrMergeChoiceCaption;
// Right of the copies' spin, in dialog units: every print dialog leaves it free.
constexpr RECT kPlace = {52, 90, 140, 105};

// Gives null when the project has no document, or when it has no list and none is created.
RMergeData* ListOf(RProject& project, bool create) {
  RProjectDocument* document = project.GetDocument();
  return document != nullptr ? document->GetMergeData(create) : nullptr;
}

}  // namespace

void RMergeChoiceButton::Place(CDialog& dialog, RProject& project) {
  if (ListOf(project, false) == nullptr && !project.HasMergeFields()) return;
  RECT place = kPlace;
  dialog.MapDialogRect(&place);
  // If creation fails the object has no window, and UpdateCaption then returns early.
  if (!Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, place, &dialog, kId)) return;
  if (CFont* font = dialog.GetFont()) SetFont(font);
  UpdateCaption(project);
}

bool RMergeChoiceButton::EditList(RProject& project) {
  RMergeData* list = ListOf(project, false);
  bool edited = false;
  if (list == nullptr) {
    // Making the list runs the editor already.
    edited = ListOf(project, true) != nullptr;
  } else {
    RMergeListDialog editor(*list, GetParent());
    edited = editor.DoModal() == IDOK;
  }
  // Runs after a cancelled edit too, so the caption matches the list as it now stands.
  UpdateCaption(project);
  return edited;
}

void RMergeChoiceButton::UpdateCaption(RProject& project) {
  if (GetSafeHwnd() == nullptr) return;
  const RMergeData* list = ListOf(project, false);
  const RMBCString format = RResourceManager::GetResourceManager().GetResourceString(kCaptionFormat);
  char caption[256];
  // The format string must take two integers, first the chosen entries and then the total; without
  // a list both are 0.
  std::snprintf(caption, sizeof caption, format.GetBuffer(), list != nullptr ? list->CountSelected() : 0,
                list != nullptr ? list->GetMergeListCount() : 0);
  SetWindowText(caption);
}
