/*
 * Provides the default hooks of the application object and the hand-over of actions to the script
 * recorder. Initialize must run first, since SendAction finds the script through the static
 * globals pointer; until then nothing is recorded.
 */
#include "RApplication.h"

#include <memory>

#include "RAction.h"
#include "RApplicationGlobals.h"
#include "RScript.h"

RApplicationGlobals* RApplication::m_gsApplicationGlobals = nullptr;

RApplication::RApplication() = default;

RApplication::~RApplication() = default;

bool RApplication::Initialize(RApplicationGlobals* globals) {
  m_gsApplicationGlobals = globals;
  return true;
}

void RApplication::Shutdown() {}

RAction* RApplication::CreateScriptAction(const RMBCString&, RScript&) { return nullptr; }

void RApplication::OnXPrinterChanged(const RMBCString&) {}

void RApplication::OnXPreferencesChanged(const RMBCString&) {}

// Takes ownership: a non-null action is deleted on return, recorded or not, so the caller must not
// use it again.
bool RApplication::SendAction(RAction* action) {
  if (action == nullptr) return false;
  std::unique_ptr<RAction> owned(action);
  RScript* script = m_gsApplicationGlobals != nullptr ? m_gsApplicationGlobals->m_pScript : nullptr;
  if (script != nullptr && script->IsRecording()) script->RecordAction(*owned);
  return true;
}
