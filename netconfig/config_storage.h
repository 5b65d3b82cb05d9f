// The configuration record in a settings file or under a registry key.
//
// Settings file: [Browser] "Application", "URL"; [Email] "Address", "Mail Server",
// "User Name"; [Interface] "last DUN connection", "last dialer (other)", "we set auto
// dial", "override default timeout".
// Registry: sub-keys "Browser" and "Email" of the location with the same string
// values (written with their terminating zero); the [Interface] fields are not kept.
#pragma once

#include "comm_cfg.h"
#include "win/base.h"

namespace netweave {

// Overwrites every field (a missing key gives an empty text); always 1.
int readRecordFromFile(CommCfgRecord& record, const char* file);
// Creates the file's folder with its missing parents first. 0 when a folder or a value
// cannot be written.
int writeRecordToFile(const CommCfgRecord& record, const char* file);
// Needs both sub-keys (else 0 and nothing changes). Takes each value that is a string
// of at most 256 bytes; a field whose value is missing keeps what it held.
int readRecordFromRegistry(CommCfgRecord& record, HKEY key, const char* location);
// 0 when a key or a value cannot be written.
int writeRecordToRegistry(const CommCfgRecord& record, HKEY key, const char* location);

}  // namespace netweave
