/*
 * Supplies command target defaults: no command map, and two ready-made handlers for updating
 * command state.
 */
#include "RCommandTarget.h"

#include "RMFCCommandUI.h"

RCommandMapBase* RCommandTarget::GetRCommandMap() { return nullptr; }

void RCommandTarget::AlwaysEnableCommand(RMFCCommandUI& commandUI) { commandUI.Enable(); }

void RCommandTarget::DisableCommand(RMFCCommandUI& commandUI) { commandUI.Disable(); }
