// Names and addresses laid out by a format: %f first name, %l last name, %a address,
// %c city, %s province or state, %z postal code; every other character is copied (a
// '%' before any other character too). The country is taken for formats that may
// name it one day; no placeholder shows it.
#pragma once

#include <cstdint>

#include "RArray.h"
#include "RMBCString.h"

class RNameAddress {
 public:
  // The format with each placeholder replaced by its value.
  static void FormatNameAddress(RMBCString& output, const RMBCString& format, const RMBCString& first,
                                const RMBCString& last, const RMBCString& address, const RMBCString& city,
                                const RMBCString& state, const RMBCString& zip, const RMBCString& country);
  // The format as bytes with each placeholder replaced by its one-byte code (merge
  // field codes).
  static void FormatNameAddress(RArray<unsigned char>& output, const RMBCString& format, uint8_t first,
                                uint8_t last, uint8_t address, uint8_t city, uint8_t state, uint8_t zip,
                                uint8_t country);
};
