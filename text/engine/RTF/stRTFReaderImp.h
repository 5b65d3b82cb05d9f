// The reading implementation of an RTF conversion.
#pragma once

#include "RTF/MBRTFSTR.h"
#include "RTF/stRTFTransporter.h"

class stRTFReaderImp final : public stRTFTransporter {
 public:
  stRTFReaderImp(stSpecMgr* specs, const RefCountPtr<stSpec>& defaultSpec, stAtomMgr* atoms, clRTFCallback* receiver,
                 void* readContext, scReadFunc read);
  void Transport() override;

 private:
  // Held by value, so the stream and its state end with the reader.
  mbRTFStream stream_;
};

namespace scengine {
// Declared here because SCRTFWrite runs its transport through it too, with null for rtfError.
status TransportGuarded(stRTFTransporter& transporter, int32_t* rtfError);
}
