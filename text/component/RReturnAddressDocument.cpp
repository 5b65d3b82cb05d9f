/*
 * Sets up a return-address block and produces its first text. The constructor overrides the
 * attributes such a block must not vary. InsertInitialText gets the address from
 * BuildReturnAddressText, which fills a resource format from the user's preferences, then turns it
 * into an engine stream and pastes that at the selection in the default spec.
 */
#include "RReturnAddressDocument.h"

#include <new>

#include "ConvertEngineStatus.h"
#include "RConfiguration.h"
#include "RNameAddress.h"
#include "RResourceManager.h"
#include "RReturnAddressView.h"
#include "StringIds.h"

namespace {

constexpr uint32_t kReturnAddressFormatStringId = kStrReturnAddressFormat;

RMBCString Preference(const RCalimorUserPreferences& preferences, const char* name) {
  RMBCString value;
  // A failed lookup gives an empty string, whatever the call may have left in the value.
  if (!preferences.GetStringValue(name, value)) value.Empty();
  return value;
}

}  // namespace

RReturnAddressDocument::RReturnAddressDocument(RApplication* application, const RComponentAttributes& attributes,
                                               const RMBCString& type, uint8_t flag)
    : RTextDocument(application, attributes, type, flag) {
  // The base class was built with the caller's attributes, so the corrected copy has to be set
  // afterwards.
  RComponentAttributes fixed = attributes;
  fixed.SetFlippable(false);
  fixed.SetRotatable(false);
  fixed.SetZLayer(0);
  SetComponentAttributes(fixed);
  SetNewTextFlag(false);
}

RReturnAddressDocument::~RReturnAddressDocument() = default;

RComponentView* RReturnAddressDocument::CreateView(const RVectorRect<float>& rect, RView* parent) {
  try {
    return new RReturnAddressView(rect, this, parent);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void RReturnAddressDocument::InsertInitialText() {
  RMBCString text;
  BuildReturnAddressText(*this, text);
  scContUnit* stream = nullptr;
  ConvertEngineStatus(SCStreamNewFromText(stream, text, GetDefaultSpec()));
  const int32_t pasted = SCSelectionPaste(GetSelection(), stream, GetDefaultSpec(), nullptr);
  // The stream is deleted before the paste status is checked, because ConvertEngineStatus throws
  // on an error and would skip the deletion.
  SCTBObjDelete(stream);
  ConvertEngineStatus(pasted);
}

void BuildReturnAddressText(RTextDocument&, RMBCString& text) {
  const RCalimorUserPreferences preferences(RCalimorUserPreferences::kReadOnly);
  const RMBCString format = RResourceManager::GetResourceManager().GetResourceString(kReturnAddressFormatStringId);
  RNameAddress::FormatNameAddress(text, format, Preference(preferences, RCalimorUserPreferences::kFirstName),
                                  Preference(preferences, RCalimorUserPreferences::kLastName),
                                  Preference(preferences, RCalimorUserPreferences::kAddress),
                                  Preference(preferences, RCalimorUserPreferences::kCity),
                                  Preference(preferences, RCalimorUserPreferences::kState),
                                  Preference(preferences, RCalimorUserPreferences::kZipCode),
                                  Preference(preferences, RCalimorUserPreferences::kCountry));
}
