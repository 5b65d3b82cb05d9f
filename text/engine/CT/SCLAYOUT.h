// The services that paragraphs and entry functions need from the layout
// side of the engine: the reformat driver, width computation, the style
// cache and the composed lines. Tests may install their own.
#pragma once

#include <cstdint>

class scCharArray;
class scColumn;
class scContUnit;
class scRedispList;
class scSpecRun;
class scTextline;
class stSpec;

class scLayoutServices {
 public:
  virtual ~scLayoutServices() = default;

  // The reformat driver (STRReformat): 0 nothing done, 1 laid out, 3 or 4
  // overflow.
  virtual int32_t Reformat(scColumn* column, scContUnit* para, uint32_t ticks, scRedispList* damage);
  // Width words of the records [from, to) of the paragraph that owns them.
  virtual void ComputeWidths(scCharArray& chars, const scSpecRun& run, int32_t from, int32_t to);
  // The width of a character in a spec, as the style cache gives it.
  virtual int32_t NominalWidth(stSpec* spec, char16_t ch);
  // A spec's attributes changed: the style cache drops what it holds and
  // the chains that use it are marked or reformatted.
  virtual void SpecChanged(stSpec* spec, uint32_t flags, scRedispList* damage);
  // Composed lines of a paragraph.
  virtual void ReleaseLines(scContUnit* para);
  virtual void MarkLines(scContUnit* para, int32_t from, int32_t to, uint32_t marks);
  virtual scColumn* ColumnOfLine(scTextline* line);
  virtual void MarkColumn(scColumn* column, uint32_t marks);
};

scLayoutServices& SCLayout();
// Null gives the default back.
void SCSetLayoutServices(scLayoutServices* services);

