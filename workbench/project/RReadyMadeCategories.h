// The fixed table of ready-made themes: an id and an English name per row, in the
// order the theme list is filled.
#pragma once

#include <cstdint>

#include "RMBCString.h"

struct RReadyMadeCategory {
  int32_t fId;
  RMBCString fName;
};

int32_t GetReadyMadeCategoryCount();
const RReadyMadeCategory& GetReadyMadeCategoryAt(int32_t position);
// The first row with the id or the name; null when none has it.
const RReadyMadeCategory* FindReadyMadeCategory(int32_t id);
const RReadyMadeCategory* FindReadyMadeCategory(const RMBCString& name);
