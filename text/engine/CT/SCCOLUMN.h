// Columns: the containers text flows into. A rectangle, a region or a
// shape that grows with its text; columns link into chains through which
// one stream flows. Every live column is on one engine-wide list.
#pragma once

#include <cstdint>

#include "CT/SCGEOMET.h"
#include "CT/SCREGION.h"
#include "CT/SCSELECT.h"
#include "CT/SCSTCACH.h"
#include "CT/SCTBOBJ.h"

class scContUnit;
class scRedispList;
class scTextline;
struct HostDrawContextRef;

// Shape kinds (bits 17-22 of the mark word).
enum : int32_t { eRectShape = 0, eRgnShape = 2, eVertFlex = 16, eHorzFlex = 32, eBothFlex = 48 };

// The column record after the object record, little-endian:
//   0 u32 enumeration id of the stream's first paragraph (0: none)
//   4 u32 0
//   8 u16 flow, line progression    10 u16 flow, character progression
//  12 i32 width   16 i32 height   20 i32 host file id of the host context
//  24 i32 chain index
// then u32 sliver count, the region record when the column has a region,
// and, for a chain's first column, its stream's paragraphs.
constexpr int32_t FILE_SIZE_COLUMN = 28;

class scColumn : public scTBObj {
  scDECLARE_CLASS()

 public:
  scColumn();  // for reading
  scColumn(void* hostContext, int32_t width, int32_t height);  // -7 for a negative size
  ~scColumn() override;

  static scColumn* ListHead();
  scColumn* ListNext() const { return fNextCol; }
  static bool OnList(const scTBObj* object);  // a live column

  scColumn* GetNext() const { return static_cast<scColumn*>(Next()); }
  scColumn* GetPrev() const { return static_cast<scColumn*>(Prev()); }
  scColumn* FirstInChain() { return static_cast<scColumn*>(First()); }
  scColumn* LastInChain() { return static_cast<scColumn*>(Last()); }
  void Renumber();

  int32_t ShapeKind() const { return static_cast<int32_t>((fMarks & scSHAPEMASK) >> 17); }
  void SetShapeKind(int32_t kind);
  int32_t VertJust() const { return static_cast<int32_t>((fMarks & scVERTJUSTMASK) >> 23); }
  void SetVertJustCode(int32_t code);
  bool HasRegion() const { return ShapeKind() == eRgnShape && fRgn != nullptr; }

  void FreeLines(scRect& damage);  // every line, extents into damage
  scTextline* GetFirstline() const { return fFirstline; }
  scTextline* GetLastline() const;
  int32_t LineCount() const;
  scRect ComputeTextExtents();
  scRect TextBounds() const;
  scPoint GetSize() const;
  int32_t GetDepth() const;
  int32_t HasMoreText() const;
  int32_t MemSize() const;
  scSelection* GetSelection();

  void Write(void* context, scWriteFunc write) override;
  void Read(scSet* table, void* context, scReadFunc read) override;
  void RestorePointers(scSet* table) override;
  void ZeroEnum() override;

  scColumn* fNextCol = nullptr;
  void* fHostContext = nullptr;
  int32_t fColCount = 0;
  int32_t fWidth = 0;
  int32_t fHeight = 0;
  scFlowDir fFlow;
  scContUnit* fStream = nullptr;
  scSelection* fSelection = nullptr;
  scRect fTextExtents;
  scTextline* fFirstline = nullptr;
  uint16_t fShapeCount = 0;
  scRgn* fRgn = nullptr;
  scRect fPendingDamage;  // extents of lines freed outside a pass
};

// Chain and reformat operations the entry functions forward to. Each
// reformats through the trigger: at once when the chain's first column is
// marked scRECOMPOSE, else it only marks the column scREWIDTH.
void COLReformatTrigger(scColumn* column, scRedispList* damage, uint32_t ticks = 2147483647u);
void COLUpdate(scColumn* column, scRedispList* damage, uint32_t ticks = 2147483647u);
void COLLink(scColumn* column, scColumn* next, scRedispList* damage);
void COLUnlink(scColumn* column, scRedispList* damage);
void COLBreakChain(scColumn* column, scColumn* next);
void COLDelete(scColumn* column, scRedispList* damage);
void COLSetSize(scColumn* column, int32_t width, int32_t height, scRedispList* damage);
void COLApplyRegion(scColumn* column, const scRgn* region, scRedispList* damage);
void COLClearShape(scColumn* column, scRedispList* damage);
void COLAppendStream(scColumn* column, scContUnit* stream, scRedispList* damage);
void COLSetFlowDir(scColumn* column, const scFlowDir& flow);
void COLSpecChanged(const stSpec* spec, uint32_t flags, scRedispList* damage);
void COLDraw(scColumn* column, const scRect& clip, HostDrawContextRef* context);
// Reformats every chain with a column marked scREWIDTH whose first column
// recomposes (after reading).
void COLRecomposeMarked(scRedispList* damage);
void COLFiniList();  // engine shut-down
// The column that shows a stream: through the first line of its first
// paragraph, else through the column list.
scColumn* COLOfStream(scContUnit* stream);
