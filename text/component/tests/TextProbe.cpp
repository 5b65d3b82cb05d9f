// A copy of the text plug-in with test entries: the engine calls the tests read and
// drive the text with, under C names (the engine lives inside the module, so its own
// functions must be the ones called), and runs of its dialogs, so that a dialog and the
// text components of its preview come from the same module. ProbeEngine.h looks the
// engine entries up.
#include <memory>

#include "REditTextSettingsDlg.h"
#include "RFontSizeInfo.h"
#include "RTextSettings.h"
#include "RWordBallonDialog.h"
#include "TextEngine.h"

#define PROBE_ENTRY extern "C" __attribute__((visibility("default")))

PROBE_ENTRY status ProbeSelectionInsertKeys(scSelection* selection, int32_t count, scKeyRecord* keys,
                                            scRedispList* damage) {
  return SCSelectionInsertKeys(selection, count, keys, damage);
}
PROBE_ENTRY status ProbeSelectionMove(scSelection* selection, int32_t code) { return SCSelectionMove(selection, code); }
PROBE_ENTRY status ProbeSelectionExtend(scSelection* selection, int32_t code) {
  return SCSelectionExtend(selection, code);
}
PROBE_ENTRY status ProbeSelectionGetLocations(scSelection* selection, scTextLocation& mark, scTextLocation& point) {
  return SCSelectionGetLocations(selection, mark, point);
}
PROBE_ENTRY status ProbeSelectionDelete(scSelection* selection, scRedispList* damage) {
  return SCSelectionDelete(selection, damage);
}
PROBE_ENTRY status ProbeSelectionSetCharSpec(scSelection* selection, const RefCountPtr<stSpec>& spec,
                                             scRedispList* damage) {
  return SCSelectionSetCharSpec(selection, spec, damage);
}
PROBE_ENTRY status ProbeSelectionInsertField(scSelection* selection, int32_t fieldValue,
                                             const RefCountPtr<stSpec>& spec, scRedispList* damage) {
  return SCSelectionInsertField(selection, fieldValue, spec, damage);
}
PROBE_ENTRY status ProbeColumnGetStream(scColumn* column, scContUnit*& stream) {
  return SCColumnGetStream(column, stream);
}
PROBE_ENTRY status ProbeColumnSetSelection(scContUnit* stream, const scTextLocation* mark,
                                           const scTextLocation* point, scSelection*& selection, int32_t flag) {
  return SCColumnSetSelection(stream, mark, point, selection, flag);
}
PROBE_ENTRY status ProbeColumnUpdate(scColumn* column, scRedispList* damage) { return SCColumnUpdate(column, damage); }
PROBE_ENTRY status ProbeStreamWriteText(scContUnit* stream, void* context, scWriteFunc write) {
  return SCStreamWriteText(stream, context, write);
}

PROBE_ENTRY int32_t ProbeStreamCharacters(scContUnit* stream, char16_t* out, int32_t capacity) {
  std::unique_ptr<stTextImportExport> text(stTextImportExport::create());
  if (SCStreamExport(stream, text.get()) != 0) return -1;
  text->Reset();
  int32_t count = 0;
  auto put = [&](char16_t character) {
    if (count < capacity) out[count] = character;
    ++count;
  };
  RefCountPtr<stSpec> paragraph, run;
  for (bool first = true; text->NextParagraph(paragraph) >= 0; first = false) {
    if (!first) put(u'\n');
    for (char16_t character = 0; text->NextChar(character, run) != 0;) put(character);
  }
  return count;
}

PROBE_ENTRY INT_PTR ProbeRunWordBallonDialog(RTextViewSettings* record) {
  RWordBallonDialog dialog(record);
  return dialog.DoModal();
}

// The character settings dialog through its holder; on OK the record takes its values.
PROBE_ENTRY INT_PTR ProbeRunCharacterSettingsDlg(RCharacterSettings* record, const RFontSizeInfo* sizes) {
  REditTextSettingsDlg holder(*record, sizes);
  if (!holder.DoModal()) return IDCANCEL;
  holder.GetSettings(*record);
  return IDOK;
}
