// The engine's entry functions. Each returns 0 or a status (eStatusTypes,
// or an unsigned code a host callback threw); none lets an exception out.
// Objects an entry function creates belong to the caller until an entry
// function deletes them.
#pragma once

#include <cstdint>

#include "CT/SCFILEIO.h"
#include "CT/SCITER.h"
#include "CT/SCPARAGR.h"
#include "CT/SCRECORDS.h"
#include "CT/SCTYPES.h"
#include "CT/scGlobalHandle.h"
#include "RTF/stTextImportExport.h"

class scTBObj;

status SCEngineInit(intptr_t hostValue);
status SCEngineFini();

// Lists and sets (a null list or set may be deleted).
status SCRedispListNew(scRedispList*& list);
status SCRedispListDelete(scRedispList* list);
status SCSpecListNew(scSpecList*& list, scContUnit* stream);
status SCSpecListDelete(scSpecList* list);
status SCSpecArrayNew(scSpecSet*& set);
status SCSpecArrayDelete(scSpecSet* set);

status SCSpecChanged(const RefCountPtr<stSpec>& spec, int32_t changeFlags, scRedispList* damage);

// Streams (named by their first paragraph).
status SCTBObjDelete(scTBObj* object);  // a stream; null does nothing
status SCStreamDelete(scContUnit* stream, scRedispList* damage);  // 1 for null
status SCStreamCopy(scContUnit* stream, scContUnit*& copy);
status SCStreamSplit(scContUnit* stream, scContUnit* para, scContUnit*& second);
status SCStreamCompare(scContUnit* a, scContUnit* b);  // value: 0 equal, 1 not
status SCStreamGetCharCount(scContUnit* stream, int32_t& count);
status SCStreamGetCharSpecs(scContUnit* stream, scSpecList& list);
status SCStreamGetParaSpecs(scContUnit* stream, scSpecList& list);
status SCParaGetSpecs(scContUnit* para, scSpecSet& set);
status SCStreamGetText(scTBObj* object, scGlobalHandle& buffer);
status SCStreamNewFromText(scContUnit*& stream, const char* text, const RefCountPtr<stSpec>& spec);
status SCStreamWriteText(scContUnit* stream, void* context, scWriteFunc write);
status SCStreamReadText(scContUnit*& stream, void* context, scReadFunc read);
status SCStreamExport(scContUnit* stream, stTextImportExport* exporter);
status SCStreamTransform(scContUnit* stream, scWordFunc function, scRedispList* damage);

// Import and export objects.
status SCTextImportExportNew(stTextImportExport*& object);
status SCTextImportExportDelete(stTextImportExport* object);

// Iterators.
status SCStreamNewContUnitIter(scContUnit* stream, stContUnitIter*& iterator);
status SCSelectionNewContUnitIter(scSelection* selection, stContUnitIter*& iterator);
status SCStreamNewFindIter(scContUnit* stream, const stUnivString& pattern, uint32_t options, stFindIter*& iterator);
status SCSelectionNewFindIter(scSelection* selection, const stUnivString& pattern, uint32_t options,
                              stFindIter*& iterator);
