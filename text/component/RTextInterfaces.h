// The interfaces a text view hands out by id, over the framework's declarations of
// those that code outside the component calls.
#pragma once

#include <cstdint>
#include <memory>

#include "RArray.h"
#include "RComponentDataInterface.h"
#include "RMBCString.h"
#include "RTextInterface.h"
#include "RTextScrollInterface.h"

class RHTMLBulletInfo;
class RMemoryDataTransfer;
class RStorage;
class RTextView;
class RUndoableAction;

class RTextHolderImp : public RTextHolder {
 public:
  // Selects the view's whole text (it stays selected) and copies it as RTF.
  explicit RTextHolderImp(RTextView& view);
  ~RTextHolderImp() override;
  RMemoryDataTransfer* GetDataTransfer() const override { return m_pDataTransfer.get(); }

 private:
  std::unique_ptr<RMemoryDataTransfer> m_pDataTransfer;
};

class RTextInterfaceImp : public RTextInterface {
 public:
  explicit RTextInterfaceImp(RTextView& view) : m_View(view) {}
  static RInterface* CreateInterface(RTextView& view) { return new RTextInterfaceImp(view); }

  // Null for an empty block.
  RComponentDataHolder* CreateDataHolder() override;
  void ConvertData() override {}
  void SetDataFromHolder(RComponentDataHolder* holder) override;
  // Removes the selected text; not undoable.
  void ClearData() override;
  // A 32-bit little-endian byte count, then that much RTF, which replaces the selection.
  // A count beyond the archive's data or damaged RTF throws, and the text stays as it was.
  void ReadData(RArchive& archive) override;
  void WriteData(RArchive& archive) override;
  void RenderData(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& renderRect,
                  const RIntRect& targetRect) override;
  void ImportRTF(RStorage& storage, bool clearFirst) override;
  void ExportRTF(RStorage& storage, bool wholeText) override;
  // Needs the quote insertion action, which the component does not have yet: inserts
  // nothing and answers false.
  bool SetText(const RMBCString& text) override;
  void WriteHTML(RMBCString* css, RMBCString* html, RArray<RHTMLBulletInfo>* bullets, const char* imagePath,
                 const char* namePrefix, AlternativeFonts alternativeFonts) override;
  bool HasSelectedText() override;
  void EndPendingTyping(RUndoableAction* action) override;

 private:
  RTextView& m_View;
};

class RTextDefaultsInterfaceImp : public RTextDefaultsInterface {
 public:
  explicit RTextDefaultsInterfaceImp(RTextView& view) : m_View(view) {}
  static RInterface* CreateInterface(RTextView& view) { return new RTextDefaultsInterfaceImp(view); }

  void SetDefaultFontName(const RMBCString& face) override;
  void SetDefaultFontSize(int size) override;
  void SetDefaultIndents(int left, int right) override;
  void SetDocumentFlag(uint8_t flag) override;
  uint8_t SetViewFlag(uint8_t flag) override;

 private:
  RTextView& m_View;
};

class RTextScrollInterfaceImp : public RTextScrollInterface {
 public:
  explicit RTextScrollInterfaceImp(RTextView& view) : m_View(view) {}
  static RInterface* CreateInterface(RTextView& view) { return new RTextScrollInterfaceImp(view); }

  float GetScrollPosition() override;
  void SetScrollMode() override;
  void ClearScrollMode() override;

 private:
  RTextView& m_View;
};
