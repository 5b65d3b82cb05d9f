/*
 * Keeps the one process-wide shell pointer, null until it is set.
 */
#include "RProjectHosts.h"

namespace {
RProjectShell* gShell = nullptr;
}

RProjectShell* RProjectShell::GetShell() { return gShell; }
void RProjectShell::SetShell(RProjectShell* shell) { gShell = shell; }
