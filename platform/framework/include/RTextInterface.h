// The interfaces a text component's view hands out for its text (id 50) and its
// defaults (id 54), and the holder of a text block's data. Code outside the text
// component calls them by their place in the virtual table, so the order of the
// operations is fixed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "RArray.h"
#include "RComponentDataInterface.h"
#include "RDataTransfer.h"
#include "RMBCString.h"

class RHTMLBulletInfo;
class RMemoryDataTransfer;
class RStorage;
class RUndoableAction;

// The text of a block as RTF, for SetDataFromHolder and WriteData of a text component.
class __attribute__((visibility("default"))) RTextHolder : public RComponentDataHolder {
 public:
  virtual RMemoryDataTransfer* GetDataTransfer() const = 0;
};

// A holder made from RTF bytes (a stored cell's text, say), offering them under the
// "Rich Text Format" clipboard format.
class __attribute__((visibility("default"))) RRTFTextHolder : public RTextHolder {
 public:
  RRTFTextHolder(const void* rtf, size_t length);
  ~RRTFTextHolder() override;
  RMemoryDataTransfer* GetDataTransfer() const override { return m_pDataTransfer.get(); }

 private:
  std::unique_ptr<RMemoryDataTransfer> m_pDataTransfer;
};

// The RTF bytes of any text holder (empty when it offers none).
std::string GetHolderRTF(const RComponentDataHolder* holder);
// The "Rich Text Format" clipboard format, registered on first use.
YDataFormat GetRichTextDataFormat();

class __attribute__((visibility("default"))) RTextInterface : public RComponentDataInterface {
 public:
  using AlternativeFonts = bool (*)(const RMBCString& face, RArray<RMBCString>& alternatives);

  virtual void ImportRTF(RStorage& storage, bool clearFirst) = 0;
  virtual void ExportRTF(RStorage& storage, bool wholeText) = 0;
  virtual bool SetText(const RMBCString& text) = 0;
  virtual void WriteHTML(RMBCString* css, RMBCString* html, RArray<RHTMLBulletInfo>* bullets, const char* imagePath,
                         const char* namePrefix, AlternativeFonts alternativeFonts) = 0;
  virtual bool HasSelectedText() = 0;
  virtual void EndPendingTyping(RUndoableAction* action) = 0;
};

class __attribute__((visibility("default"))) RTextDefaultsInterface : public RInterface {
 public:
  virtual void SetDefaultFontName(const RMBCString& face) = 0;
  virtual void SetDefaultFontSize(int size) = 0;
  virtual void SetDefaultIndents(int left, int right) = 0;
  virtual void SetDocumentFlag(uint8_t flag) = 0;
  virtual uint8_t SetViewFlag(uint8_t flag) = 0;
};
