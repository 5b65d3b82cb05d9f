/*
 * Passes the making of print settings to one registered factory; without it, Create answers null.
 */
#include "RProjectPrintPrefs.h"

namespace {
RProjectPrintPrefs::YFactory gFactory = nullptr;
}

void RProjectPrintPrefs::SetFactory(YFactory factory) { gFactory = factory; }

RProjectPrintPrefs* RProjectPrintPrefs::Create(int32_t category, int32_t projectType) {
  return gFactory != nullptr ? gFactory(category, projectType) : nullptr;
}
