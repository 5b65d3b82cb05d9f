// Operations on a stream as a whole (a chain of paragraphs named by its
// first paragraph).
#pragma once

#include <cstdint>

#include "CT/SCPARAGR.h"

class scGlobalHandle;
class stTextImportExport;

scContUnit* STRParaByNumber(scContUnit* stream, int32_t number);  // none when out of range
bool STRContains(scContUnit* stream, const scContUnit* para);
void STRDelete(scContUnit* stream);
// On failure the partial copy is freed.
scContUnit* STRCopy(scContUnit* stream);
bool STRCompare(scContUnit* a, scContUnit* b);
int32_t STRCharCount(scContUnit* stream);
void STRSplit(scContUnit* stream, scContUnit* para);  // -6 when para is not in the stream
void STRCharSpecs(scContUnit* stream, scSpecList& list);
void STRParaSpecs(scContUnit* stream, scSpecList& list);
// Spec lists given back to the stream, then reformatted from the first changed
// paragraph. A character entry reaches the next entry of its paragraph, else the
// end of the run it starts in, so a list taken from part of a paragraph never
// restyles text outside it.
void STRSetCharSpecs(scContUnit* stream, const scSpecList& list, scRedispList* damage);
void STRSetParaSpecs(scContUnit* stream, const scSpecList& list, scRedispList* damage);
// The plain text: paragraphs separated by line feeds, then a 0 byte.
void STRTextToBuffer(scContUnit* stream, scGlobalHandle& buffer);
void STRTextOut(scContUnit* stream, void* context, scWriteFunc write, bool lastFlag);
// Paragraphs from text read a byte at a time; on failure nothing is left.
scContUnit* STRTextIn(const RefCountPtr<stSpec>& spec, void* context, scReadFunc read, int32_t firstNumber);
scContUnit* STRFromMemory(const RefCountPtr<stSpec>& spec, const char* text);
void STRExport(scContUnit* stream, stTextImportExport& exporter);
