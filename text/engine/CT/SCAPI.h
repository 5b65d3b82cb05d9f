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
#include "CT/SCSELECT.h"
#include "CT/SCTYPES.h"
#include "CT/scGlobalHandle.h"
#include "RTF/stTextImportExport.h"

// Base of both streams and columns; functions taking it find out the kind at run time.
class scTBObj;

// Keeps hostValue in the engine's state. A start that fails part of the way on a fresh engine
// leaves it not started, and SCEngineFini then fails its assertion.
status SCEngineInit(intptr_t hostValue);
// Needs a completed SCEngineInit; a second call in a row fails the assertion, as the first has
// already cleared the flag.
status SCEngineFini();

// Lists and sets (a null list or set may be deleted).
status SCRedispListNew(scRedispList*& list);
status SCRedispListDelete(scRedispList* list);
status SCSpecListNew(scSpecList*& list, scContUnit* stream);
status SCSpecListDelete(scSpecList* list);
status SCSpecArrayNew(scSpecSet*& set);
status SCSpecArrayDelete(scSpecSet* set);

// Hands the layout a plain pointer, so the caller's reference must keep the spec alive during the
// call.
status SCSpecChanged(const RefCountPtr<stSpec>& spec, int32_t changeFlags, scRedispList* damage);

// Streams (named by their first paragraph).
status SCTBObjDelete(scTBObj* object);  // a stream; null does nothing
// Accepts any paragraph of the stream and deletes the whole of it. Columns that showed it stay
// alive, without lines or stream, and their selection loses both ends. The damage list receives
// nothing, so the caller redraws those columns itself.
status SCStreamDelete(scContUnit* stream, scRedispList* damage);  // 1 for null
status SCStreamCopy(scContUnit* stream, scContUnit*& copy);
// Afterwards para heads the second stream, and second equals para; on failure second is null.
status SCStreamSplit(scContUnit* stream, scContUnit* para, scContUnit*& second);
// Errors share this return value with the answer, so compare it with 0 and 1 rather than taking
// every nonzero value as unequal.
status SCStreamCompare(scContUnit* a, scContUnit* b);  // value: 0 equal, 1 not
// The count is 0 when the call fails, so check the status to tell that from an empty stream.
status SCStreamGetCharCount(scContUnit* stream, int32_t& count);
status SCStreamGetCharSpecs(scContUnit* stream, scSpecList& list);
status SCStreamGetParaSpecs(scContUnit* stream, scSpecList& list);
// The list must be bound to this stream (-10 otherwise).
status SCStreamSetCharSpecs(scContUnit* stream, const scSpecList& list, scRedispList* damage);
status SCStreamSetParaSpecs(scContUnit* stream, const scSpecList& list, scRedispList* damage);
// Covers the one paragraph given, not its stream; para must not be null.
status SCParaGetSpecs(scContUnit* para, scSpecSet& set);
// Raises scERRwrongKind for null and for a column, although the parameter type admits both.
status SCStreamGetText(scTBObj* object, scGlobalHandle& buffer);
status SCStreamNewFromText(scContUnit*& stream, const char* text, const RefCountPtr<stSpec>& spec);
status SCStreamWriteText(scContUnit* stream, void* context, scWriteFunc write);
// Reads without a spec for the new text; SCColumnReadText is the way to supply one.
status SCStreamReadText(scContUnit*& stream, void* context, scReadFunc read);
// The exporter is dereferenced at once and must not be null.
status SCStreamExport(scContUnit* stream, stTextImportExport* exporter);
// Runs the function over the words of each paragraph in turn, then reformats from the first
// paragraph. The stream must not be null.
status SCStreamTransform(scContUnit* stream, scWordFunc function, scRedispList* damage);

// Import and export objects.
status SCTextImportExportNew(stTextImportExport*& object);
status SCTextImportExportDelete(stTextImportExport* object);

// Iterators.
status SCStreamNewContUnitIter(scContUnit* stream, stContUnitIter*& iterator);
// A null selection gives scERRinvalid, and the iterator stays null.
status SCSelectionNewContUnitIter(scSelection* selection, stContUnitIter*& iterator);
status SCStreamNewFindIter(scContUnit* stream, const stUnivString& pattern, uint32_t options, stFindIter*& iterator);
status SCSelectionNewFindIter(scSelection* selection, const stUnivString& pattern, uint32_t options,
                              stFindIter*& iterator);

// Columns (Part of the column list while they live; -4 for anything else).
class scColumn;
class scRgn;
struct scFlowDir;
struct scVertex;
struct HostDrawContextRef;
class scSet;

// The host context stays with the column and is asked later whether the host allows recomposing.
// On failure column is null.
status SCColumnNew(void* hostContext, scColumn*& column, int32_t width, int32_t height);
status SCColumnDelete(scColumn* column, scRedispList* damage);
// Forces recomposing for this one call, even where SCColumnEnableRecompose has turned it off, and
// then puts the chain's setting back.
status SCColumnRecompose(scColumn* column, scRedispList* damage);
// Respects the chain's recompose setting, unlike SCColumnRecompose, and leaves the column marked
// if the host does not allow the work now.
status SCColumnRebreak(scColumn* column, scRedispList* damage);
// The setting belongs to the whole chain, whichever of its columns is passed. A null column is
// accepted here and does nothing.
status SCColumnEnableRecompose(scColumn* column, int32_t flag);
status SCColumnGetRecompose(scColumn* column, int32_t& flag);
status SCColumnUpdate(scColumn* column, scRedispList* damage);
// SCColumnUpdate with a limit on the work, given in ticks; the selection is refreshed after either
// of them.
status SCColumnUpdateTimed(scColumn* column, uint32_t ticks, scRedispList* damage);
// Raises scERRinvalid for a null stream.
status SCColumnAppendStream(scColumn* column, scContUnit* stream, scRedispList* damage);
// Finds the columns from the stream, and raises scERRrelation when no column shows it. The stream
// is not deleted: it is the caller's again. Nothing is added to the damage list.
status SCColumnRemoveStream(scContUnit* stream, scRedispList* damage);
status SCColumnSetSize(scColumn* column, int32_t width, int32_t height, scRedispList* damage);
// Returns a value, not just a status: 1 when there is no stream or it has no characters, 0
// otherwise.
status SCColumnIsEmpty(scColumn* column);
status SCColumnHasMoreText(scColumn* column, int32_t& flag);
// Lines is 16 bits wide, so 32767 is the largest count it can hold.
status SCColumnGetLineInfo(scColumn* column, int16_t& lines, int32_t& moreText);
status SCColumnSetVertFlex(scColumn* column, scRedispList* damage);
status SCColumnClearVertFlex(scColumn* column, scRedispList* damage);
status SCColumnSetHorzFlex(scColumn* column, scRedispList* damage);
status SCColumnClearHorzFlex(scColumn* column, scRedispList* damage);
// The flag is the raw shape bit, so test it for nonzero rather than for 1.
status SCColumnIsVertFlex(scColumn* column, int32_t& flag);
status SCColumnIsHorzFlex(scColumn* column, int32_t& flag);
status SCColumnGetFlowDir(scColumn* column, scFlowDir& flow);
status SCColumnSetFlowDir(scColumn* column, const scFlowDir& flow);
status SCColumnApplyRegion(scColumn* column, const scRgn* region, scRedispList* damage);
status SCColumnClearShape(scColumn* column, scRedispList* damage);
// Another name for SCColumnClearShape, with the same effect.
status SCColumnClearRegion(scColumn* column, scRedispList* damage);
// Gives a copy that the caller deletes with SCRegionDelete; changing it does not affect the
// column. Without a region the call raises scERRrelation.
status SCColumnGetRegion(scColumn* column, scRgn*& region);
// Takes no damage list because it only marks the column and does not reformat it.
status SCColumnSetVertJust(scColumn* column, int32_t code);
status SCColumnGetTextExtents(scColumn* column, scRect& extents);
status SCColumnGetTextBounds(scColumn* column, scRect& bounds);
status SCColumnGetSize(scColumn* column, scPoint& size);
// Gives the column's own stream, not a copy, and null when the column has none.
status SCColumnGetStream(scColumn* column, scContUnit*& stream);
status SCColumnGetMemSize(scColumn* column, int32_t& size);
status SCColumnLink(scColumn* column, scColumn* next, scRedispList* damage);
status SCColumnUnlink(scColumn* column, scRedispList* damage);
status SCColumnBreakChain(scColumn* column, scColumn* next);
status SCColumnDraw(scColumn* column, const scRect& clip, HostDrawContextRef* context);
status SCColumnReadText(scColumn* column, const RefCountPtr<stSpec>& spec, void* context, scReadFunc read,
                        scRedispList* damage);
// A null source raises scERRinvalid. Empty paragraphs at the end of the chain's stream are dropped
// before the imported text is added.
status SCColumnImport(scColumn* column, stTextImportExport* source, scRedispList* damage);

// Selections (one per stream, kept by the first column of its chain) and
// the hit tests of columns.
status SCColumnInitSelection(scColumn* column, const RefCountPtr<stSpec>& spec, scSelection*& selection);
// A null location leaves that end unplaced; flag 0 keeps each location's desired x.
status SCColumnSetSelection(scContUnit* stream, const scTextLocation* mark, const scTextLocation* point,
                            scSelection*& selection, int32_t flag);
// Modes: 1 word, 2 paragraph, 3 line, 4 the column's text, 5 the stream, else a caret.
status SCColumnSelectAtPoint(scColumn* column, const scPoint& point, int32_t mode, scSelection*& selection);
// The highlight goes through the callback; the context is handed to the
// host's GetDrawContext for each column drawn in, then to the callback.
status SCColumnStartSelect(scColumn* column, const scPoint& point, scHiliteFunc callback, HostDrawContextRef* context,
                           scSelection*& selection);
status SCColumnSelectToPoint(scColumn* column, const scTextLocation& location, const scPoint& point,
                             scHiliteFunc callback, HostDrawContextRef* context, scSelection*& selection);
status SCColumnExtendSelect(scColumn* column, const scPoint& point, scHiliteFunc callback, HostDrawContextRef* context,
                            scSelection* selection);
status SCColumnPointDistance(scColumn* column, const scPoint& point, double& distance);
status SCSelectionGetLocations(scSelection* selection, scTextLocation& mark, scTextLocation& point);
status SCSelectionGetRawLocations(scSelection* selection, scTextLocation& mark, scTextLocation& point);
status SCSelectionClear(scSelection*& selection);
status SCSelectionMove(scSelection* selection, int32_t code);
status SCSelectionExtend(scSelection* selection, int32_t code);
status SCSelectionSelectPara(scContUnit* stream, int32_t number, scSelection* selection);
// The context may be left out, in which case it is null.
status SCSelectionIterateRects(scSelection* selection, scHiliteFunc callback, HostDrawContextRef* context = nullptr);
status SCSelectionGetSpec(scSelection* selection, scContUnit*& stream, RefCountPtr<stSpec>& spec);
status SCSelectionGetSpecs(scSelection* selection, scSpecSet& set);
status SCSelectionGetCharSpecs(scSelection* selection, scSpecList& list);
status SCSelectionGetParaSpecs(scSelection* selection, scSpecList& list);
status SCSelectionSetCharSpec(scSelection* selection, const RefCountPtr<stSpec>& spec, scRedispList* damage);
status SCSelectionChangeCase(scSelection* selection, int32_t mode, int32_t flag, scRedispList* damage);
status SCSelectionTransform(scSelection* selection, scWordFunc function, scRedispList* damage);
status SCSelectionInsertKeys(scSelection* selection, int32_t count, scKeyRecord* keys, scRedispList* damage);
status SCSelectionInsertField(scSelection* selection, int32_t fieldValue, const RefCountPtr<stSpec>& spec,
                              scRedispList* damage);
status SCSelectionDelete(scSelection* selection, scRedispList* damage);
status SCSelectionCopy(scSelection* selection, scContUnit*& stream);
status SCSelectionCut(scSelection* selection, scContUnit*& stream, scRedispList* damage);
status SCSelectionPaste(scSelection* selection, scContUnit* stream, const RefCountPtr<stSpec>& spec,
                        scRedispList* damage);
status SCSelectionPasteCopy(scSelection* selection, stTextImportExport* source, scRedispList* damage);
status SCSelectionExport(scSelection* selection, stTextImportExport* exporter);
// Plain mappings, not statuses.
uint16_t SCKeyToChar(uint16_t code);
uint16_t SCCharToDisplay(uint16_t code);

// Regions.
status SCRegionNew(scRgn*& region, int32_t sliverHeight);
status SCRegionDelete(scRgn* region);
// Clears the region; SCRegionIsEmpty is the one that tests it.
status SCRegionEmpty(scRgn* region);
status SCRegionSetRect(scRgn* region, const scRect& rect);
status SCRegionSetPolygon(scRgn* region, const scVertex* vertices, int32_t maxCount);
status SCRegionCopy(scRgn* destination, const scRgn* source);
// The result region must already exist: it is created with SCRegionNew, and null raises
// scERRinvalid. The same holds for the three functions after it.
status SCRegionSect(const scRgn* a, const scRgn* b, scRgn* result);
status SCRegionUnion(const scRgn* a, const scRgn* b, scRgn* result);
status SCRegionDiff(const scRgn* a, const scRgn* b, scRgn* result);
status SCRegionXor(const scRgn* a, const scRgn* b, scRgn* result);
status SCRegionOffset(scRgn* region, int32_t dx, int32_t dy);
status SCRegionInset(scRgn* region, int32_t dx, int32_t dy);
status SCRegionGetSliverHeight(const scRgn* region, int32_t& height);
status SCRegionIsEmpty(const scRgn* region);  // value: 0 empty, 1 not
status SCRegionEqual(const scRgn* a, const scRgn* b);  // value: 0 equal
status SCRegionPtIn(const scRgn* region, const scPoint& point);  // value: 0 inside
status SCRegionRectIn(const scRgn* region, const scRect& rect);  // value: 0 inside

// Persistence of streams and columns.
status SCZeroEnumeration();
status SCTBObjEnumerate(scTBObj* object, int32_t& counter);
status SCTBObjWrite(scTBObj* object, void* context, scWriteFunc write);
status SCStreamWrite(scContUnit* stream, void* context, scWriteFunc write);
status SCObjectWrite(scTBObj* object, void* context, scWriteFunc write);
status SCEnumTableNew(scSet*& table, int32_t capacity);
status SCStreamRead(scContUnit*& stream, scSet* table, void* context, scReadFunc read);
status SCStreamLoad(scContUnit*& stream, scSet* table, void* context, scReadFunc read);
// The caller gets a scTBObj and must learn its kind before casting; SCTBObjDelete sorts out
// columns and streams by itself.
status SCTBObjRead(scTBObj*& object, scSet* table, void* context, scReadFunc read);
status SCObjectRead(scTBObj*& object, scSet* table, void* context, scReadFunc read);
status SCRestorePointers(scTBObj* unused, scSet* table);
status SCEnumTableDelete(scSet* table, scRedispList* damage);
status SCEnumTableDeleteObjects(scSet*& table);
