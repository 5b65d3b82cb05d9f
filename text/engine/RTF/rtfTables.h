// The font, colour and style entries of an RTF document as the reader and
// the writer keep them: singly linked lists, each new entry in front. A
// lookup by number walks from the front and takes the first match; -1
// answers the front entry.
#pragma once

#include <cstdint>
#include <string>

#include "RTF/clRTFCallback.h"
#include "SPECMGR/SPECMGR.h"

// Names are bare pointers that the entry does not free, so the strings must outlive it. The writer
// interns them in its atom manager.
class RTFFont final : public rtfFont {
 public:
  ~RTFFont();
  const char* Name() const override { return name_; }
  const char* AltName() const override { return altName_; }
  int32_t Number() const override { return number_; }
  int32_t Family() const override { return family_; }
  int32_t CharSet() const override { return charSet_; }
  int32_t Pitch() const override { return pitch_; }
  int32_t CodePage() const override { return codePage_; }

  const char* name_ = nullptr;
  const char* altName_ = nullptr;
  int32_t number_ = 0;
  int32_t family_ = 0;
  int32_t charSet_ = 0;
  int32_t pitch_ = 0;
  int32_t codePage_ = 0;
  RTFFont* nextfont_ = nullptr;
};

class RTFColor final : public rtfColor {
 public:
  ~RTFColor();
  int32_t Number() const override { return number_; }
  int32_t Red() const override { return red_; }
  int32_t Green() const override { return green_; }
  int32_t Blue() const override { return blue_; }
  // Components start at -1, so this holds once red, green and blue have all been assigned: 0, 0, 0
  // counts as set, 0, 0, -1 does not.
  bool IsSet() const { return red_ >= 0 && green_ >= 0 && blue_ >= 0; }

  int32_t number_ = 0;
  int32_t red_ = -1;
  int32_t green_ = -1;
  int32_t blue_ = -1;
  RTFColor* nextcolor_ = nullptr;
};

class RTFStyle final : public rtfStyle {
 public:
  ~RTFStyle();
  // Null means that no name was given; an empty string is still a name when hasName_ is true.
  const char* Name() const override { return hasName_ ? name_.c_str() : nullptr; }
  int32_t Number() const override { return number_; }
  int32_t BasedOn() const override { return basedOn_; }
  int32_t Next() const override { return next_; }
  int32_t Additive() const override { return additive_; }
  int32_t Kind() const override { return kind_; }
  int32_t FontNumber() const override { return fontNumber_; }
  int32_t ColorNumber() const override { return colorNumber_; }
  const RefCountPtr<stSpec>& Spec() const override { return spec_; }

  std::string name_;
  bool hasName_ = false;
  int32_t number_ = 0;
  int32_t basedOn_ = rtfNoBasedOn;
  int32_t next_ = -1;
  int32_t additive_ = 0;
  int32_t kind_ = rtfParaStyle;
  int32_t fontNumber_ = 0;
  int32_t colorNumber_ = 0;
  RTFStyle* nextstyle_ = nullptr;
  // A counted reference, so the style keeps its spec alive after the source has moved on.
  RefCountPtr<stSpec> spec_;
};

// Owns its entries; unlinks each before freeing it.
template <class Entry, Entry* Entry::*Link>
class rtfList {
 public:
  rtfList() = default;
  // A copy would free the same entries a second time.
  rtfList(const rtfList&) = delete;
  rtfList& operator=(const rtfList&) = delete;
  ~rtfList() { Clear(); }

  // Takes ownership of a heap entry, since Clear deletes it. The entry must not be in a list
  // already, as its link is overwritten. Pushing numbers 0, 1, 2 makes a walk meet 2, 1, 0.
  void Push(Entry* entry) {
    entry->*Link = front_;
    front_ = entry;
  }
  Entry* Front() const { return front_; }
  // Null for an unknown number, and for -1 on an empty list. Among duplicates the entry pushed
  // last hides the older ones.
  Entry* Find(int32_t number) const {
    if (number == -1) return front_;
    for (Entry* e = front_; e; e = e->*Link)
      if (e->number_ == number) return e;
    return nullptr;
  }
  // front_ moves on before the entry goes, and the link is cleared because the entry's destructor
  // asserts on a link still set.
  void Clear() {
    while (front_) {
      Entry* e = front_;
      front_ = e->*Link;
      e->*Link = nullptr;
      delete e;
    }
  }

 private:
  Entry* front_ = nullptr;
};

typedef rtfList<RTFFont, &RTFFont::nextfont_> rtfFontList;
typedef rtfList<RTFColor, &RTFColor::nextcolor_> rtfColorList;
typedef rtfList<RTFStyle, &RTFStyle::nextstyle_> rtfStyleList;

// System language ids and the engine's languages.
int16_t rtfEngineLanguage(int32_t languageId);
int32_t rtfLanguageId(int32_t engineLanguage);
