/*
 * Fills in a sample text, runs the modal settings dialog on the record and reports whether the
 * record differs afterwards.
 */
#include "RCharacterSettingsCommand.h"

#include <cstring>
#include <string>

#include "ConvertEngineStatus.h"
#include "REditTextSettingsDlg.h"
#include "RResourceManager.h"
#include "RTextDocument.h"
#include "RTextView.h"
#include "StringIds.h"
#include "TextGlobals.h"

namespace {

constexpr uint32_t kSampleStringId = kStrSampleText;

// The selected text as plain text.
RMBCString SelectedText(RTextDocument& document) {
  RLock lock(gEngineLock);
  scContUnit* stream = nullptr;
  ConvertEngineStatus(SCSelectionCopy(document.GetSelection(), stream));
  scGlobalHandle buffer;
  const int32_t status = SCStreamGetText(stream, buffer);
  // Freed before the status is checked, so a failed read cannot leave the stream behind.
  SCTBObjDelete(stream);
  ConvertEngineStatus(status);
  const char* text = static_cast<const char*>(buffer.Lock());
  // Copies up to the first zero byte or the buffer's size, whichever comes first; a null pointer
  // gives an empty string.
  const std::string copied(text ? text : "", text ? strnlen(text, buffer.Size()) : 0);
  buffer.Unlock();
  return RMBCString(copied.c_str());
}

}  // namespace

bool EditCharacterSettings(RTextView& view, RCharacterSettings& settings) {
  RTextDocument& document = *view.GetTextDocument();
  if (document.IsActive()) settings.m_SampleText = SelectedText(document);
  if (settings.m_SampleText.IsEmpty())
    settings.m_SampleText = RResourceManager::GetResourceManager().GetResourceString(kSampleStringId);
  // Taken after the sample is filled in, so the sample alone does not count as a change.
  const RCharacterSettings before = settings;
  RDocument* top = document.GetTopLevelDocument();
  REditTextSettingsDlg dialog(settings, top ? top->GetFontSizeInfo() : nullptr);
  if (!dialog.DoModal()) return false;
  dialog.GetSettings(settings);
  return settings.IsDifferent(before);
}
