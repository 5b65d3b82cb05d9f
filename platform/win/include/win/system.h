// The system services: memory, time, debugging output and sounds, handles, threads and
// synchronisation, registry, profiles, files and folders, processes and the shell,
// system information and locale.
//
// Per-user state (registry database, "Windows folder", "system folder") lives under the
// folder named by the environment variable ZYL_USER_DATA (default $XDG_DATA_HOME/zyl,
// else ~/.local/share/zyl); win/detail/user_folders.h gives the exact places. Texts
// are Windows-1252; paths are Linux paths and are converted to UTF-8 at the file system.
#pragma once

#include "win/base.h"
#include "win/system/crt.h"
#include "win/system/debug.h"
#include "win/system/files.h"
#include "win/system/handles.h"
#include "win/system/locale.h"
#include "win/system/memory.h"
#include "win/system/process.h"
#include "win/system/profile.h"
#include "win/system/registry.h"
#include "win/system/sync.h"
#include "win/system/system_info.h"
#include "win/system/threads.h"
#include "win/system/time.h"
