/*
 * Carries a view's text in and out as RTF, HTML and drawn output, and passes defaults, flags and
 * scroll settings on to the document and the view. Replacing text works on the document's current
 * selection: it is cut first and the new RTF is pasted after that. WriteData and ReadData are a
 * pair sharing one layout, a count followed by RTF. Methods that call the engine directly hold
 * gEngineLock, and ReadData still holds it when it calls ClearData, so the lock must allow the
 * same thread to enter twice.
 */
#include "RTextInterfaces.h"

#include <algorithm>
#include <vector>

#include "ConvertEngineStatus.h"
#include "RBufferStream.h"
#include "RFontList.h"
#include "RInsertQuoteAction.h"
#include "RHTMLWriter.h"
#include "RMemoryDataTransfer.h"
#include "RRtfImporter.h"
#include "RStorage.h"
#include "RTextApplication.h"
#include "RTextDocument.h"
#include "RTextUndoableAction.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

// Foreign counts are read in blocks of this size, so a count larger than the data
// never allocates more than was there.
constexpr uint32_t kReadBlock = 65536;

// Goes byte by byte, lowest first, so the layout does not depend on the machine's byte order: 258
// is written as 2, 1, 0, 0. ReadCount must mirror it.
void WriteCount(RArchive& archive, uint32_t count) {
  const uint8_t b[4] = {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8),
                        static_cast<uint8_t>(count >> 16), static_cast<uint8_t>(count >> 24)};
  archive.Write(4, b);
}

uint32_t ReadCount(RArchive& archive) {
  uint8_t b[4];
  archive.Read(4, b);
  // The bytes are widened before shifting, since a top byte of 0x80 or more shifted by 24 as a
  // plain int would reach the sign bit.
  return b[0] | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
}

}  // namespace

RTextHolderImp::RTextHolderImp(RTextView& view) : m_pDataTransfer(std::make_unique<RMemoryDataTransfer>()) {
  RTextDocument& document = *view.GetTextDocument();
  RLock lock(gEngineLock);
  document.SelectAllText();
  document.CopyAsRTF(*m_pDataTransfer);
}

RTextHolderImp::~RTextHolderImp() = default;

RComponentDataHolder* RTextInterfaceImp::CreateDataHolder() {
  {
    RLock lock(gEngineLock);
    if (SCColumnIsEmpty(m_View.GetColumn()) == 1) return nullptr;
  }
  return new RTextHolderImp(m_View);
}

void RTextInterfaceImp::SetDataFromHolder(RComponentDataHolder* holder) {
  // This happens before the holder is looked at, so a null holder or one of another type still
  // removes the selected text.
  ClearData();
  auto* text = dynamic_cast<RTextHolder*>(holder);
  if (!text || !text->GetDataTransfer()) return;
  RMemoryDataTransfer copy(*text->GetDataTransfer());
  RLock lock(gEngineLock);
  m_View.GetTextDocument()->PasteRTF(copy);
}

void RTextInterfaceImp::ClearData() {
  RTextDocument& document = *m_View.GetTextDocument();
  RLock lock(gEngineLock);
  scRedispList* damage = nullptr;
  ConvertEngineStatus(SCRedispListNew(damage));
  scContUnit* cut = nullptr;
  // The status is kept back until the cut unit and the damage list are deleted, so an exception
  // raised for it leaves neither behind. Damage is applied only when the cut succeeded.
  const int32_t status = SCSelectionCut(document.GetSelection(), cut, damage);
  SCTBObjDelete(cut);
  if (status == 0) document.ApplyDamage(damage);
  SCRedispListDelete(damage);
  ConvertEngineStatus(status);
}

void RTextInterfaceImp::ReadData(RArchive& archive) {
  const uint32_t count = ReadCount(archive);
  std::vector<uint8_t> bytes;
  // The buffer grows one block ahead of the data read: a count of 150000 is taken as 65536, 65536
  // and 18928 bytes.
  for (uint32_t left = count; left > 0;) {
    const uint32_t block = std::min(left, kReadBlock);
    const size_t at = bytes.size();
    bytes.resize(at + block);
    archive.Read(block, bytes.data() + at);
    left -= block;
  }
  RLock lock(gEngineLock);
  if (count != 0) {
    // Damaged RTF throws here, before the block's text is cleared.
    RBufferStream stream(bytes.data(), count);
    RStorage storage(&stream);
    // A trial run whose result is dropped; the text itself is inserted by PasteRTF below, from the
    // same bytes.
    RRtfImporter().Import(storage);
  }
  ClearData();
  // A count of 0 is valid: the selection is removed and nothing takes its place.
  if (count == 0) return;
  RMemoryDataTransfer transfer;
  transfer.SetData(RichTextFormat(), bytes.data(), count);
  m_View.GetTextDocument()->PasteRTF(transfer);
}

void RTextInterfaceImp::WriteData(RArchive& archive) {
  std::unique_ptr<RComponentDataHolder> holder(new RTextHolderImp(m_View));
  RBuffer rtf;
  static_cast<RTextHolderImp&>(*holder).GetDataTransfer()->GetData(RichTextFormat(), rtf);
  // Empty RTF is written as a count of 0 with no bytes after it, which ReadData accepts.
  WriteCount(archive, rtf.GetBufferSize());
  if (rtf.GetBufferSize() != 0) archive.Write(rtf.GetBufferSize(), rtf.GetBuffer());
}

void RTextInterfaceImp::RenderData(RDrawingSurface& surface, const R2dTransform& transform,
                                   const RIntRect& renderRect, const RIntRect& targetRect) {
  R2dTransform placed = transform;
  // The offset is applied before the given transform, so the target's corner is scaled and rotated
  // together with the text.
  placed.PreTranslate(static_cast<float>(targetRect.left), static_cast<float>(targetRect.top));
  m_View.GetTextDocument()->Render(surface, placed, renderRect,
                                   RRealSize(static_cast<float>(targetRect.Width()),
                                             static_cast<float>(targetRect.Height())));
}

void RTextInterfaceImp::ImportRTF(RStorage& storage, bool clearFirst) {
  if (clearFirst) ClearData();
  RLock lock(gEngineLock);
  m_View.GetTextDocument()->ImportRTF(storage);
}

void RTextInterfaceImp::ExportRTF(RStorage& storage, bool wholeText) {
  RTextDocument& document = *m_View.GetTextDocument();
  RLock lock(gEngineLock);
  // Built before SelectAllText, while the selection is still the caller's. Being declared after
  // the lock, it is destroyed first and so still runs under it.
  RSelectionSaver saver(document.GetSelection());
  if (wholeText) document.SelectAllText();
  document.WriteSelectionRTF(storage);
}

bool RTextInterfaceImp::SetText(const RMBCString& text) {
  RTextDocument& document = *m_View.GetTextDocument();
  return document.SendAction(new RInsertQuoteAction(&document, text));
}

void RTextInterfaceImp::WriteHTML(RMBCString* css, RMBCString* html, RArray<RHTMLBulletInfo>* bullets,
                                  const char* imagePath, const char* namePrefix, AlternativeFonts alternativeFonts) {
  RTextDocument& document = *m_View.GetTextDocument();
  RLock lock(gEngineLock);
  std::unique_ptr<stTextImportExport> text(stTextImportExport::create());
  scContUnit* stream = nullptr;
  RefCountPtr<stSpec> spec;
  // The selection serves to find its stream. The export below is given that stream and no range,
  // so the selected part does not limit it; the spec is only there because the call returns one.
  ConvertEngineStatus(SCSelectionGetSpec(document.GetSelection(), stream, spec));
  ConvertEngineStatus(SCStreamExport(stream, text.get()));
  RHTMLWriter writer(text.get(), &document.GetFontList(), &m_View, imagePath, namePrefix, alternativeFonts);
  writer.Write(css, html, bullets);
}

bool RTextInterfaceImp::HasSelectedText() {
  RLock lock(gEngineLock);
  scTextLocation mark, point;
  ConvertEngineStatus(SCSelectionGetLocations(m_View.GetTextDocument()->GetSelection(), mark, point));
  // The two ends may come in either order, so they are compared for difference alone; at a caret
  // both parts are equal.
  return mark.paraNumber != point.paraNumber || mark.offset != point.offset;
}

void RTextInterfaceImp::EndPendingTyping(RUndoableAction* action) {
  // An action of another type reaches the view as null.
  m_View.EndPendingTyping(dynamic_cast<RTextUndoableAction*>(action));
}

void RTextDefaultsInterfaceImp::SetDefaultFontName(const RMBCString& face) {
  m_View.GetTextDocument()->SetDefaultFontName(face);
}

void RTextDefaultsInterfaceImp::SetDefaultFontSize(int size) { m_View.GetTextDocument()->SetDefaultFontSize(size); }

void RTextDefaultsInterfaceImp::SetDefaultIndents(int left, int right) {
  m_View.GetTextDocument()->SetDefaultIndents(left, right);
}

void RTextDefaultsInterfaceImp::SetDocumentFlag(uint8_t flag) { m_View.GetTextDocument()->SetEmptyFrameFlag(flag != 0); }

uint8_t RTextDefaultsInterfaceImp::SetViewFlag(uint8_t flag) {
  // Any non-zero flag counts as set, and the caller gets back the value it passed, not the earlier
  // state.
  m_View.SetKeepSelection(flag != 0);
  return flag;
}

float RTextScrollInterfaceImp::GetScrollPosition() { return m_View.GetScrollOverflow(); }

void RTextScrollInterfaceImp::SetScrollMode() { m_View.SetScrollMode(true); }

void RTextScrollInterfaceImp::ClearScrollMode() { m_View.SetScrollMode(false); }
