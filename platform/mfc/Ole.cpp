/*
 * Does no OLE work: starting and registering simply report success, and revoking does nothing.
 */
#include "mfc/Ole.h"

IMPLEMENT_DYNAMIC(COleObjectFactory, CCmdTarget)

BOOL AfxOleInit() { return TRUE; }

BOOL PASCAL COleObjectFactory::RegisterAll() { return TRUE; }

void PASCAL COleObjectFactory::RevokeAll() {}

BOOL PASCAL COleObjectFactory::UpdateRegistryAll(BOOL) { return TRUE; }
