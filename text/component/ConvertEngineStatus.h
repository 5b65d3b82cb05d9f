// Engine statuses as the component's thrown codes.
#pragma once

#include <cstdint>

// Throws the framework code for a failed engine status (an unsigned 32-bit value);
// returns for success and for the statuses that are not failures.
void ConvertEngineStatus(int32_t status);

// The code ConvertEngineStatus throws for `status`, 0 when it throws nothing.
uint32_t EngineStatusCode(int32_t status);
