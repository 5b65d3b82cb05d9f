// The receiver of RTF reading and writing, and the table entries it is
// handed: fonts, colours and styles of an RTF document.
#pragma once

#include <cstdint>

#include "SPECMGR/RefCount.h"

class stSpec;

class rtfFont {
 public:
  virtual const char* Name() const = 0;  // an interned string, or null
  virtual const char* AltName() const = 0;
  virtual int32_t Number() const = 0;
  virtual int32_t Family() const = 0;  // 0 fnil ... 7 fbidi
  virtual int32_t CharSet() const = 0;
  virtual int32_t Pitch() const = 0;
  virtual int32_t CodePage() const = 0;

 protected:
  ~rtfFont() = default;
};

class rtfColor {
 public:
  virtual int32_t Number() const = 0;
  // Each -1 while unset (the automatic colour), else 0 to 255.
  virtual int32_t Red() const = 0;
  virtual int32_t Green() const = 0;
  virtual int32_t Blue() const = 0;

 protected:
  ~rtfColor() = default;
};

enum rtfStyleKind : int32_t {
  rtfWriterParaStyle = 0,
  rtfWriterCharStyle = 1,
  rtfCharStyle = 2,  // read from cs
  rtfSectStyle = 3,  // read from ds; the writer's document style
  rtfParaStyle = 10,  // read from s
};
constexpr int32_t rtfNoBasedOn = 222;

class rtfStyle {
 public:
  virtual const char* Name() const = 0;  // null when the style has none
  virtual int32_t Number() const = 0;
  virtual int32_t BasedOn() const = 0;
  virtual int32_t Next() const = 0;
  virtual int32_t Additive() const = 0;
  virtual int32_t Kind() const = 0;
  virtual int32_t FontNumber() const = 0;
  virtual int32_t ColorNumber() const = 0;
  virtual const RefCountPtr<stSpec>& Spec() const = 0;

 protected:
  ~rtfStyle() = default;
};

// The reader calls every event but Release and StyleReference; the
// exporter implements all. Events may throw; the transport passes it on.
class clRTFCallback {
 public:
  virtual void Release() = 0;
  virtual void BeginDocument() = 0;
  virtual void EndDocument() = 0;
  virtual void Version(int32_t number) = 0;
  virtual void CharacterSet(int32_t code) = 0;  // mac 0, ansi 1, pc 2, pca 3, utf 4
  virtual void BeginFontTable() = 0;
  virtual void FontEntry(const rtfFont& font) = 0;
  virtual void EndFontTable() = 0;
  virtual void BeginColorTable() = 0;
  virtual void ColorEntry(const rtfColor& color) = 0;
  virtual void EndColorTable() = 0;
  virtual void BeginStyleSheet() = 0;
  virtual void StyleEntry(const rtfStyle& style) = 0;
  virtual void EndStyleSheet() = 0;
  virtual void StyleReference(const rtfStyle& style) = 0;
  virtual void SetSpec(const RefCountPtr<stSpec>* spec) = 0;
  // A 0-terminated run of Windows-1252 text in the spec last set.
  virtual void Text(const char* text) = 0;
  // The minor of a special-character word (rtfkw::par ...).
  virtual void SpecialCharacter(const int32_t* code) = 0;

 protected:
  ~clRTFCallback() = default;
};
