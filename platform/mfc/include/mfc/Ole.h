// The compound-document and automation start-up calls. This system has no
// component object model to join: each call succeeds and does nothing.
#pragma once

#include "mfc/CCmdTarget.h"

BOOL AfxOleInit();

class COleObjectFactory : public CCmdTarget {
  DECLARE_DYNAMIC(COleObjectFactory)
 public:
  static BOOL PASCAL RegisterAll();
  static void PASCAL RevokeAll();
  static BOOL PASCAL UpdateRegistryAll(BOOL registerTypes = TRUE);
};
