// Reading a data-transfer source back in the tests: a buffer as bytes, and the
// formats a source offers in its order.
#pragma once

#include <string>
#include <vector>

#include "RBuffer.h"
#include "RDataTransfer.h"

inline std::string AsString(const RBuffer& buffer) {
  return std::string(reinterpret_cast<const char*>(buffer.GetBuffer()), buffer.GetBufferSize());
}

inline std::vector<YDataFormat> Formats(RDataTransferSource& source) {
  std::vector<YDataFormat> formats;
  YDataFormat format = 0;
  source.BeginEnumFormats();
  while (source.GetNextFormat(format)) formats.push_back(format);
  return formats;
}
