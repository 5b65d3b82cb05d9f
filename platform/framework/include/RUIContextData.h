// A small byte store that a component document keeps for the user interface that made
// it (the art browser's context records): written at its end, read from the
// start on.
#pragma once

#include "RArchive.h"
#include "RBuffer.h"

class RUIContextData : public RArchive {
 public:
  // Reads at the read position; a read that the store cannot fill whole throws
  // kErrEndOfData and moves nothing.
  void Read(YStreamLength length, void* bytes) override;
  // Appends the bytes.
  void Write(YStreamLength length, const void* bytes) override;

  void Rewind() { fReadPosition = 0; }
  void Empty();
  YStreamLength GetSize() const { return fBytes.GetBufferSize(); }

  // Stored form: the bytes as an RBuffer (size, then bytes); reading rewinds.
  void WriteData(RArchive& archive) const { archive << fBytes; }
  void ReadData(RArchive& archive);

 private:
  RBuffer fBytes;
  YStreamPosition fReadPosition = 0;
};
