// Every class of the library.
#pragma once

#include "mfc/CCmdTarget.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDC.h"
#include "mfc/CGdiObject.h"
#include "mfc/CObject.h"
#include "mfc/CScrollBar.h"
#include "mfc/CString.h"
#include "mfc/CWinApp.h"
#include "mfc/CWinThread.h"
#include "mfc/CWnd.h"
#include "mfc/Collections.h"
#include "mfc/Exceptions.h"
#include "mfc/Geometry.h"
#include "mfc/MessageBox.h"
#include "mfc/MessageMap.h"
#include "mfc/ModuleState.h"
