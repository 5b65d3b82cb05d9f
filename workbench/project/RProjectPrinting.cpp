/*
 * Holds the pointer to the registered printing service, without owning it.
 */
#include "RProjectPrinting.h"

namespace {

RProjectPrinting* gService = nullptr;

}  // namespace

void RProjectPrinting::Set(RProjectPrinting* service) { gService = service; }

RProjectPrinting* RProjectPrinting::Get() { return gService; }
