// The Windows subset this system runs on: one header for every area.
#pragma once

#include "win/base.h"
#include "win/codepage.h"
#include "win/module.h"
#include "win/resource.h"
#include "win/system.h"
#include "win/window.h"
#include "win/gdi.h"
#include "win/printing.h"
#include "win/printers.h"
#include "win/controls.h"
#include "win/commctrl.h"
#include "win/sockets.h"
