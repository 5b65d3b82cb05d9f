/*
 * Replays or records the making of a project: the parameters come from a caller or a script, Do
 * makes the document from them, and WriteScript puts them into a script.
 */
#include "RFileNewAction.h"

#include "RApplicationGlobals.h"
#include "RCalimorApplication.h"
#include "RCalimorDocument.h"
#include "RScript.h"

RFileNewAction::RFileNewAction(const RProjectParams& params) : RAction(kActionName), m_Params(params) {}

RFileNewAction::RFileNewAction(RScript& script) : RAction(kActionName, script) { m_Params.Read(script); }

RFileNewAction::~RFileNewAction() = default;

bool RFileNewAction::Do() {
  try {
    RApplicationGlobals* globals = RApplication::GetApplicationGlobals();
    // Missing globals, or an application of another class, make the action refuse.
    auto* application = globals != nullptr ? dynamic_cast<RCalimorApplication*>(globals->m_pApplication) : nullptr;
    if (application == nullptr) return false;
    RCalimorDocument* document = application->CreateProjectDocument(m_Params, false);
    if (document == nullptr) return false;
    document->InitialUpdate();
    return true;
  } catch (...) {
    // A project that cannot be made is not made: the action refuses.
    return false;
  }
}

bool RFileNewAction::WriteScript(RScript& script) const {
  // Writing goes through a copy, so the stored parameters stay as they are.
  RProjectParams copy(m_Params);
  copy.Write(script);
  return true;
}
