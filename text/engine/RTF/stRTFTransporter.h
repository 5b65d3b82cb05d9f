// One RTF conversion: a reader that turns RTF bytes into events for a
// receiver, or a writer that drives a receiver through the events of a
// stream of paragraphs. Transport throws an rtfErrorCodes integer on a
// syntax error, -1 for an unbalanced brace, and passes on what the host's
// functions and the receiver throw; the entry functions below catch it.
#pragma once

#include <cstdint>

#include "CT/SCFILEIO.h"
#include "CT/SCTYPES.h"
#include "RTF/clRTFCallback.h"
#include "SPECMGR/ATOMMGR.h"
#include "SPECMGR/SPECMGR.h"

class stTextImportExport;

// What the writer needs of the document's font list: the colour and the
// size of a character font, by the font-list index a spec names (gcol).
class stRTFFontSource {
 public:
  virtual ~stRTFFontSource() = default;
  // Red in the low byte, then green and blue.
  virtual uint32_t GetFontColor(uint32_t index) = 0;
  // In engine units.
  virtual int32_t GetFontSize(uint32_t index) = 0;
};

class stRTFTransporter {
 public:
  // The reader's receiver and managers belong to the caller and must
  // outlive it.
  static stRTFTransporter* createReader(stSpecMgr* specs, const RefCountPtr<stSpec>& defaultSpec, stAtomMgr* atoms,
                                        clRTFCallback* receiver, void* readContext, scReadFunc read);
  static stRTFTransporter* createWriter(stSpecMgr* specs, stAtomMgr* atoms, clRTFCallback* receiver,
                                        stTextImportExport* source, stRTFFontSource* fonts);
  virtual ~stRTFTransporter() = default;
  virtual void Transport() = 0;
};

// Entry functions: they return 0 or a status and never throw. A syntax
// error of the input is scERRfile, with its rtfErrorCodes value in
// *rtfError when asked for.
status SCRTFRead(stSpecMgr* specs, const RefCountPtr<stSpec>& defaultSpec, stAtomMgr* atoms, clRTFCallback* receiver,
                 void* readContext, scReadFunc read, int32_t* rtfError = nullptr);
status SCRTFWrite(stSpecMgr* specs, stTextImportExport* source, stRTFFontSource* fonts, void* writeContext,
                  scWriteFunc write);
