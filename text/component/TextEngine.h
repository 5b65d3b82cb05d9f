// The text engine's headers for the component. The window layer maps the name
// GetClassInfo to its narrow form, which would rename the engine's own member of
// that name: the window header is taken first and the mapping dropped.
#pragma once

#include "win/window.h"
#undef GetClassInfo

#include "CT/SCAPI.h"
#include "CT/SCENTRY.h"
#include "CT/SCHOST.h"
#include "CT/SCRECORDS.h"
#include "CT/SCREGION.h"
#include "CT/SCSET.h"
#include "CT/SCSTCACH.h"
#include "CT/SCTEXTCH.h"
#include "CT/SCTEXTLI.h"
#include "CT/SCTYPES.h"
#include "SPECMGR/SPECMGR.h"
#include "SPECMGR/stLists.h"
#include "RTF/stTextImportExport.h"
