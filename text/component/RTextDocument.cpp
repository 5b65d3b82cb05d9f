/*
 * Manages the text of a block through its life: binding it to the view's engine column, giving a
 * new block its initial text, and writing and reading it. Whether a column exists decides the
 * path. Without one, ReadText leaves the text in m_pStoredStream with its selection in
 * m_StoredMark and m_StoredPoint, and WriteText writes it from there; AttachColumn later hands it
 * to the column through ShowStoredStream. With a column, the text is shown as soon as its
 * selection values are read. Engine work runs under gEngineLock, and engine statuses are mostly
 * passed to ConvertEngineStatus, which throws on failure.
 */
#include "RTextDocument.h"

#include <algorithm>
#include <new>

#include "TextEngine.h"
#include "ConvertEngineStatus.h"
#include "EngineLists.h"
#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RConfiguration.h"
#include "RResourceManager.h"
#include "RSelectedChunkScope.h"
#include "RTextApplication.h"
#include "RTextHost.h"
#include "RTextSettings.h"
#include "RTextView.h"
#include "TextGlobals.h"

namespace {

constexpr YChunkTag kTextDocumentTag = MakeChunkTag("TDoc");
constexpr YChunkTag kTextTag = MakeChunkTag("Qorn");
constexpr int32_t kDefaultIndent = 120;
constexpr int32_t kDefaultTextSize = 240;
// 4 points: the smallest size the projects offer.
constexpr int32_t kSmallestFittedSize = 80;

// The height the column's text takes when the column grows to hold all of it.
int32_t ComposedTextHeight(scColumn* column) {
  ConvertEngineStatus(SCColumnSetVertFlex(column, nullptr));
  ConvertEngineStatus(SCColumnRecompose(column, nullptr));
  // The rectangle starts inside out, so a column that reports no extents fails the test below and
  // gives 0. The subtraction is done in 64 bits because two extreme int32_t values could overflow.
  scRect extents(2147483647, 2147483647, -2147483647 - 1, -2147483647 - 1);
  ConvertEngineStatus(SCColumnGetTextExtents(column, extents));
  if (extents.bottom <= extents.top) return 0;
  return static_cast<int32_t>(std::min<int64_t>(int64_t{extents.bottom} - extents.top, INT32_MAX));
}

// The bytes go out lowest first whatever the machine's own order: 258 is written as 2, 1, 0, 0.
void WriteLong(RArchive& archive, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                            static_cast<uint8_t>(v >> 24)};
  archive.Write(4, bytes);
}

int32_t ReadLong(RArchive& archive) {
  uint8_t b[4];
  archive.Read(4, b);
  // The top byte is widened as unsigned, because shifting a value of 128 or more by 24 would not
  // fit a signed int. Four bytes of 255 come back as -1.
  return static_cast<int32_t>(b[0] | (b[1] << 8) | (b[2] << 16) | (uint32_t(b[3]) << 24));
}

// Runs spec-manager work that throws engine statuses, as entry functions do.
template <class Work>
void Engine(Work work) {
  ConvertEngineStatus(scengine::Guard(work));
}

RMBCString DefaultFaceName() {
  RMBCString face;
  {
    RCalimorUserPreferences preferences;
    preferences.GetStringValue(RCalimorUserPreferences::kDefaultFont, face);
  }
  // The preference wins, then the resource string, then a fixed name, so the caller always gets a
  // face that is not empty.
  if (face.IsEmpty()) face = RResourceManager::GetResourceManager().GetResourceString(kDefaultFaceStringId);
  if (face.IsEmpty()) face = "Techno";
  return face;
}

}  // namespace

RTextDocument::RTextDocument(RApplication* application, const RComponentAttributes& attributes,
                             const RMBCString& type, uint8_t flag)
    : RComponentDocument(application, attributes, type, flag),
      m_fNewDocument(flag == 0),
      m_pText(std::make_unique<RTextPersistantObject>(this)) {
  m_Selection.fOwner = this;
}

RTextDocument::~RTextDocument() {
  RLock lock(gEngineLock);
  // The views' columns hold the text and its specs: they go before the specs.
  while (GetNumViews() > 0) DeleteRView(GetViewByIndex(0));
  // Text that never reached a column also uses the document's specs, so it is deleted while
  // m_pText, which gives access to the spec manager, still exists.
  SetStoredStream(nullptr);
  m_pText.reset();
  // The style cache must not keep specs or fonts of this document.
  scCachedStyle::Flush(nullptr);
}

RComponentView* RTextDocument::CreateView(const RVectorRect<float>& rect, RView* parent) {
  try {
    return new RTextView(rect, this, parent);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// Looks at the first view only; the result is null when there is no view or when that view is not
// an RTextView, so callers must test it.
RTextView* RTextDocument::GetTextView() const {
  return GetNumViews() > 0 ? dynamic_cast<RTextView*>(const_cast<RTextDocument*>(this)->GetViewByIndex(0)) : nullptr;
}

void RTextDocument::FreeDocumentContents() {
  if (IsActive())
    if (RView* view = GetTextView()) view->OnXKillKeyFocus();
  m_pText->Associate(nullptr);
}

bool RTextDocument::CanIncorporateData(RDataTransferSource& source) {
  return source.IsFormatAvailable(kPlainTextFormat);
}

bool RTextDocument::SendAction(RAction* action) {
  // Typing still pending in a view is closed first, so that the new action does not land in the
  // middle of a typing run.
  for (YViewIterator view = GetViewCollectionStart(); view != GetViewCollectionEnd(); ++view)
    if (auto* text = dynamic_cast<RTextView*>(*view)) text->EndPendingTyping(nullptr);
  return RComponentDocument::SendAction(action);
}

RIntSize RTextDocument::AttachColumn(scColumn* column, const RIntSize& largest) {
  RLock lock(gEngineLock);
  RDataObjectLock data(*m_pText);
  // A second call changes nothing; the column bound first stays.
  if (m_pText->GetColumn()) return RIntSize(0, 0);
  m_pText->SetColumn(column);
  RChunkStorage& backstore = *RChunkStorage::GetRootBackstore(1);
  backstore.AddChunk(kTextTag);
  m_pText->Associate(&backstore);
  backstore.SelectParentChunk();
  ConvertEngineStatus(SCColumnUpdate(column, nullptr));
  // Text already read takes the place of the initial text, so the default font and the fitting
  // below are skipped.
  if (m_pStoredStream) {
    ShowStoredStream(column);
    return RIntSize(0, 0);
  }

  const RMBCString face = DefaultFaceName();
  int32_t size = kDefaultTextSize;
  scPoint columnSize;
  ConvertEngineStatus(SCColumnGetSize(column, columnSize));
  // The text starts at no more than half the column's height: a height of 300 gives 150 and one of
  // 1000 gives 240. The comparison is unsigned, so a negative height counts as very large and
  // leaves 240.
  size = static_cast<int32_t>(std::min(static_cast<uint32_t>(size), static_cast<uint32_t>(columnSize.y / 2)));
  YFont font;
  font.info.height = size;
  font.info.SetName(face);
  font.color = RSolidColor(kBlack);
  RegisterSpecFont(font, *GetSpecManager(), GetFontList(), column, kDefaultIndent, kDefaultIndent, 0, false);

  scSelection* selection = nullptr;
  ConvertEngineStatus(SCColumnInitSelection(column, GetDefaultSpec(), selection));
  m_Selection.fSelection = selection;
  RIntSize needed(0, 0);
  if (m_fNewDocument) {
    InsertInitialText();
    // The bottom inset is taken off the room before fitting and added to the result, so the size
    // returned is that of the block and not of the text alone.
    const RIntSize text =
        FitInitialText(column, font, RIntSize(largest.width, largest.height - RTextView::kTextBottomInset));
    needed = RIntSize(text.width, text.height + RTextView::kTextBottomInset);
    m_fNewDocument = false;
  }
  scTextLocation point;
  ConvertEngineStatus(SCSelectionGetLocations(selection, m_Selection.fStoredMark, point));
  return needed;
}

RIntSize RTextDocument::FitInitialText(scColumn* column, YFont& font, const RIntSize& room) {
  scPoint columnSize;
  ConvertEngineStatus(SCColumnGetSize(column, columnSize));
  int32_t height = ComposedTextHeight(column);
  // Each pass takes a tenth off, rounding down: 240, 216, 194, 174 and so on, stopping at 80. The
  // new size is registered each time because the measurement depends on the column being laid out
  // again with it.
  while (font.info.height > kSmallestFittedSize && height > room.height) {
    font.info.height = std::max(kSmallestFittedSize, font.info.height * 9 / 10);
    RegisterSpecFont(font, *GetSpecManager(), GetFontList(), column, kDefaultIndent, kDefaultIndent, 0, true);
    height = ComposedTextHeight(column);
  }
  int32_t width = columnSize.x;
  while (height > room.height && width < room.width) {
    // The width grows by a quarter each pass, so 400 becomes 500 and then 625, up to the room's
    // width. The step of at least 1 keeps the loop moving when the width is below 4.
    width = std::min(room.width, width + std::max(width / 4, 1));
    ConvertEngineStatus(SCColumnSetSize(column, width, columnSize.y, nullptr));
    height = ComposedTextHeight(column);
  }
  // Widening was only a trial: the column gets back its fixed height and its old size, and the
  // caller learns the needed size from the result. The smaller font stays. The height returned can
  // still exceed the room once both limits are reached.
  ConvertEngineStatus(SCColumnClearVertFlex(column, nullptr));
  ConvertEngineStatus(SCColumnSetSize(column, columnSize.x, columnSize.y, nullptr));
  ConvertEngineStatus(SCColumnRecompose(column, nullptr));
  return RIntSize(width, height);
}

void RTextDocument::InsertInitialText() {
  const RMBCString text = RResourceManager::GetResourceManager().GetResourceString(kInitialTextStringId);
  scContUnit* stream = nullptr;
  ConvertEngineStatus(SCStreamNewFromText(stream, text, GetDefaultSpec()));
  // The status is kept until the stream is deleted; throwing at once would leak it.
  const int32_t pasted = SCSelectionPaste(GetSelection(), stream, GetDefaultSpec(), nullptr);
  SCTBObjDelete(stream);
  ConvertEngineStatus(pasted);
}

void RTextDocument::SelectAllText() {
  RLock lock(gEngineLock);
  ConvertEngineStatus(SCSelectionMove(GetSelection(), 26));
  ConvertEngineStatus(SCSelectionExtend(GetSelection(), 27));
}

void RTextDocument::Write(RChunkStorage& storage, EWriteReason reason) {
  RDataObjectLock data(*m_pText);
  RComponentDocument::Write(storage, reason);
  storage.AddChunk(kTextDocumentTag);
  WriteLong(storage, m_fNewText ? 1 : 0);
  // Going back to the parent puts the text's chunks beside this one, at the level where Read looks
  // for them after restoring its own.
  storage.SelectParentChunk();
  WriteText(storage);
}

void RTextDocument::WriteText(RChunkStorage& storage) {
  RLock lock(gEngineLock);
  if (!GetColumn()) {
    WriteStoredText(storage);
    return;
  }
  scSelection* selection = GetSelection();
  scTextLocation mark, point;
  ConvertEngineStatus(SCSelectionGetLocations(selection, mark, point));
  // The engine selection is shared with the user, so it is saved above and put back on both ways
  // out. WriteSelectionValues runs while everything is selected, so the mark and point it stores
  // span the whole text.
  SelectAllText();
  try {
    GetFontList().WriteFontList(storage);
    GetURLList().WriteURLList(storage);
    storage.AddChunk(kTextTag);
    scContUnit* stream = nullptr;
    ConvertEngineStatus(SCColumnGetStream(GetColumn(), stream));
    WriteEngineStream(storage, *GetSpecManager(), GetFontList(), GetURLList(), stream);
    WriteSelectionValues(storage);
    storage.SelectParentChunk();
  } catch (...) {
    scContUnit* stream = nullptr;
    // The statuses are ignored here so that the error already under way is the one the caller
    // sees.
    SCColumnGetStream(GetColumn(), stream);
    SCColumnSetSelection(stream, &mark, &point, selection, 0);
    m_Selection.fSelection = selection;
    throw;
  }
  scContUnit* stream = nullptr;
  ConvertEngineStatus(SCColumnGetStream(GetColumn(), stream));
  ConvertEngineStatus(SCColumnSetSelection(stream, &mark, &point, selection, 0));
  // The engine call takes the selection pointer by reference and may change it, so the record is
  // set again.
  m_Selection.fSelection = selection;
}

void RTextDocument::WriteStoredText(RChunkStorage& storage) {
  // A block never shown yet still has a text: the one read, or an empty one.
  if (!m_pStoredStream) {
    scContUnit* empty = nullptr;
    ConvertEngineStatus(SCStreamNewFromText(empty, "", GetDefaultSpec()));
    SetStoredStream(empty);
    m_StoredMark = m_StoredPoint = {0, 0};
  }
  GetFontList().WriteFontList(storage);
  GetURLList().WriteURLList(storage);
  storage.AddChunk(kTextTag);
  WriteEngineStream(storage, *GetSpecManager(), GetFontList(), GetURLList(), m_pStoredStream);
  // There is no separate stored mark without a column, so the mark fills the first two pairs: mark
  // (0, 3) and point (2, 5) become 0, 3, 0, 3, 2, 5.
  for (int32_t value : {m_StoredMark.first, m_StoredMark.second, m_StoredMark.first, m_StoredMark.second,
                        m_StoredPoint.first, m_StoredPoint.second})
    WriteLong(storage, value);
  storage.SelectParentChunk();
}

void RTextDocument::WriteSelectionValues(RArchive& archive) {
  scTextLocation mark, point;
  ConvertEngineStatus(SCSelectionGetLocations(GetSelection(), mark, point));
  WriteLong(archive, m_Selection.fStoredMark.paraNumber);
  WriteLong(archive, m_Selection.fStoredMark.offset);
  WriteLong(archive, mark.paraNumber);
  WriteLong(archive, mark.offset);
  WriteLong(archive, point.paraNumber);
  WriteLong(archive, point.offset);
}

void RTextDocument::WriteEngineStream(RStorage& storage, stSpecMgr& specs, RFontList& fonts, RURLList& urls,
                                      scContUnit* stream) {
  REngineFontList engineFonts(fonts);
  REngineURLList engineURLs(urls);
  RStorageArchive archive(storage);
  struct ClearContext {
    stSpecMgr& specs;
    // The context refers to the two local lists above, so it has to be cleared on every exit,
    // including a throw, before they are destroyed.
    ~ClearContext() { specs.ClearIOContext(); }
  };
  Engine([&] {
    specs.Collapse();
    specs.SetIOContext(op_write, &engineFonts, &engineURLs);
  });
  ClearContext clear{specs};
  Engine([&] {
    int32_t counter = 0;
    specs.Enumerate(counter);
    // The specs are written before the stream, and ReadEngineStream takes them back in the same
    // order.
    specs.Write(archive);
  });
  ConvertEngineStatus(SCZeroEnumeration());
  HostFileContext context{&storage, &specs};
  ConvertEngineStatus(SCStreamWrite(stream, &context, HostWriteBytes));
}

void RTextDocument::Read(RChunkStorage& storage, EReadReason reason) {
  RDataObjectLock data(*m_pText);
  RComponentDocument::Read(storage, reason);
  const RSelectedChunkScope level(storage);
  if (storage.Start(kTextDocumentTag, false).AtEnd()) throw YException(kErrChunkNotFound);
  const int32_t flag = ReadLong(storage);
  level.Restore();
  ReadText(storage);
  // Set only after the text has been read, so a throw from ReadText leaves the old flag. Only the
  // low byte counts: 1 is true, 256 is false.
  m_fNewText = (flag & 0xFF) != 0;
}

void RTextDocument::ReadText(RChunkStorage& storage) {
  RLock lock(gEngineLock);
  const RSelectedChunkScope level(storage);
  GetFontList().ReadFontList(storage);
  GetURLList().ReadURLList(storage);
  if (storage.Start(kTextTag, false).AtEnd()) throw YException(kErrChunkNotFound);
  if (GetColumn()) m_pText->ClearText();
  // The new stream is read completely before SetStoredStream deletes the old one, so a failed read
  // leaves the stored stream as it was.
  SetStoredStream(ReadEngineStream(storage, *GetSpecManager(), GetFontList(), GetURLList()));
  ReadSelectionValues(storage);
}

// Takes ownership of the stream. It must not be the one already kept, since that one is deleted
// first.
void RTextDocument::SetStoredStream(scContUnit* stream) {
  SCStreamDelete(m_pStoredStream, nullptr);
  m_pStoredStream = stream;
}

void RTextDocument::ShowStoredStream(scColumn* column) {
  scContUnit* shown = nullptr;
  ConvertEngineStatus(SCColumnGetStream(column, shown));
  if (shown) ConvertEngineStatus(SCStreamDelete(shown, nullptr));
  scContUnit* stream = m_pStoredStream;
  // Cleared before the stream goes to the column, so that neither SetStoredStream nor the
  // destructor deletes text the column holds.
  m_pStoredStream = nullptr;
  ConvertEngineStatus(SCColumnAppendStream(column, stream, nullptr));
  scTextLocation mark, point;
  mark.paraNumber = m_StoredMark.first;
  mark.offset = m_StoredMark.second;
  point.paraNumber = m_StoredPoint.first;
  point.offset = m_StoredPoint.second;
  scSelection* selection = nullptr;
  ConvertEngineStatus(SCColumnSetSelection(stream, &mark, &point, selection, 0));
  m_Selection.fSelection = selection;
  scTextLocation ignored;
  ConvertEngineStatus(SCSelectionGetLocations(selection, m_Selection.fStoredMark, ignored));
}

void RTextDocument::ReadSelectionValues(RArchive& archive) {
  int32_t values[6];
  // All six values are read to move the archive past them, but the first pair is not used;
  // ShowStoredStream takes the stored mark from the new selection instead.
  for (int32_t& value : values) value = ReadLong(archive);
  m_StoredMark = {values[2], values[3]};
  m_StoredPoint = {values[4], values[5]};
  // Read before its view exists, the text waits for the column.
  if (m_pStoredStream && GetColumn()) ShowStoredStream(GetColumn());
}

scContUnit* RTextDocument::ReadEngineStream(RStorage& storage, stSpecMgr& specs, RFontList& fonts, RURLList& urls) {
  REngineFontList engineFonts(fonts);
  REngineURLList engineURLs(urls);
  RStorageArchive archive(storage);
  struct ClearContext {
    stSpecMgr& specs;
    ~ClearContext() { specs.ClearIOContext(); }
  };
  specs.SetIOContext(op_read, &engineFonts, &engineURLs);
  ClearContext clear{specs};
  Engine([&] { specs.Read(archive); });
  // The table collects the objects as they are read, both for restoring the pointers between them
  // and for deleting them if the read fails.
  scSet* table = nullptr;
  ConvertEngineStatus(SCEnumTableNew(table, 100));
  HostFileContext context{&storage, &specs};
  scContUnit* stream = nullptr;
  // Statuses are held back until the table has been freed, and only then thrown.
  int32_t status = SCStreamRead(stream, table, &context, HostReadBytes);
  if (status == 0) status = SCRestorePointers(nullptr, table);
  // A damaged stream leaves nothing behind of what was read.
  if (status != 0) SCEnumTableDeleteObjects(table);
  SCEnumTableDelete(table, nullptr);
  ConvertEngineStatus(status);
  if (stream == nullptr) throw YException(kErrChunkNotFound);
  const int32_t changed = SCSpecChanged(specs.GetRoot(), 8, nullptr);
  // Nobody else owns the stream yet, so it is deleted here before the status can throw.
  if (changed != 0) SCStreamDelete(stream, nullptr);
  ConvertEngineStatus(changed);
  return stream;
}
