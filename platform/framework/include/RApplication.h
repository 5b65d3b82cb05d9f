// The application interface through which the framework calls the main program and
// every plug-in. Plug-ins hold one static object of a subclass.
#pragma once

#include "RCommandTarget.h"
#include "RMBCString.h"

class RAction;
class RScript;
struct RApplicationGlobals;

class RApplication : public RCommandTarget {
 public:
  RApplication();
  ~RApplication() override;

  // Keeps the globals for the whole process (m_gsApplicationGlobals). True here.
  virtual bool Initialize(RApplicationGlobals* globals);
  virtual void Shutdown();
  // The action of that name rebuilt from the script, or null (here: always null).
  virtual RAction* CreateScriptAction(const RMBCString& actionName, RScript& script);
  virtual void OnXPrinterChanged(const RMBCString& printerName);
  virtual void OnXPreferencesChanged(const RMBCString& sectionName);

  // Application actions are recorded, never done here: the action goes to the
  // globals' script when one is recording and is then deleted. So an action whose Do
  // sends another application action (a replayed file-new) never recurses. Null is
  // ignored (false); otherwise true.
  bool SendAction(RAction* action);

  static RApplicationGlobals* GetApplicationGlobals() { return m_gsApplicationGlobals; }

  static RApplicationGlobals* m_gsApplicationGlobals;
};
