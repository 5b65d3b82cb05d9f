/*
 * Takes an RTF read from raw arguments to a status. SCRTFRead checks its pointers, builds a reader
 * around an mbRTFStream and hands it to TransportGuarded, which turns exceptions into status
 * codes. The writer's entry function goes through the same guard.
 */
#include "RTF/stRTFReaderImp.h"

#include <memory>

#include "CT/SCENTRY.h"

stRTFReaderImp::stRTFReaderImp(stSpecMgr* specs, const RefCountPtr<stSpec>& defaultSpec, stAtomMgr* atoms,
                               clRTFCallback* receiver, void* readContext, scReadFunc read)
    : stream_(specs, defaultSpec, atoms, receiver, readContext, read) {}

void stRTFReaderImp::Transport() { stream_.Read(); }

stRTFTransporter* stRTFTransporter::createReader(stSpecMgr* specs, const RefCountPtr<stSpec>& defaultSpec,
                                                 stAtomMgr* atoms, clRTFCallback* receiver, void* readContext,
                                                 scReadFunc read) {
  return new stRTFReaderImp(specs, defaultSpec, atoms, receiver, readContext, read);
}

namespace scengine {

// Runs one transport; a syntax error (an integer) becomes scERRfile.
status TransportGuarded(stRTFTransporter& transporter, int32_t* rtfError) {
  if (rtfError) *rtfError = 0;
  return Guard([&] {
    try {
      transporter.Transport();
    } catch (int32_t code) {
      // Only an int32_t lands here; other exceptions go straight to Guard. The code is saved
      // before SCRaise leaves the block.
      if (rtfError) *rtfError = code;
      SCRaise(scERRfile);
    }
  });
}

}  // namespace scengine

status SCRTFRead(stSpecMgr* specs, const RefCountPtr<stSpec>& defaultSpec, stAtomMgr* atoms, clRTFCallback* receiver,
                 void* readContext, scReadFunc read, int32_t* rtfError) {
  // Cleared before the argument check, so an early return leaves 0 and not an old code.
  if (rtfError) *rtfError = 0;
  if (!specs || !atoms || !receiver || !read) return scERRinvalid;
  std::unique_ptr<stRTFTransporter> reader;
  // Creation allocates and may throw, so it needs a guard of its own.
  status result = scengine::Guard(
      [&] { reader.reset(stRTFTransporter::createReader(specs, defaultSpec, atoms, receiver, readContext, read)); });
  if (result != scSuccess) return result;
  return scengine::TransportGuarded(*reader, rtfError);
}
