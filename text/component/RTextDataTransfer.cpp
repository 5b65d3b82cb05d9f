// The text document's RTF and plain-text transfer: the selection written into a data
// transfer target, and a source's RTF or plain text pasted at the selection.
#include <cstring>
#include <memory>
#include <string>

#include "ConvertEngineStatus.h"
#include "FrameworkErrors.h"
#include "RBufferStream.h"
#include "RChunkStorage.h"
#include "RDataTransfer.h"
#include "RFontList.h"
#include "RRtfImporter.h"
#include "RStorage.h"
#include "RTextApplication.h"
#include "RTextDocument.h"
#include "RTextHost.h"
#include "RTextSettings.h"
#include "RURLList.h"
#include "TextGlobals.h"
#include "win/clipboard.h"

namespace {

constexpr uint32_t kTextExtractionFailed = 61457;
// A linked image has a chunk with the header, font list and URL list under the first tag, then the
// engine stream under the second.
constexpr YChunkTag kLinkedTextTag = MakeChunkTag("QrnU");
constexpr YChunkTag kTextTag = MakeChunkTag("Qorn");

// Writes the lowest byte first, whatever the machine's order: 0x0102 in two bytes becomes 02 01.
// `bytes` must be from 1 to 4, as the array holds four, and higher bytes of the value are dropped.
void WriteLittleEndian(RArchive& archive, uint32_t value, int bytes) {
  uint8_t b[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                  static_cast<uint8_t>(value >> 24)};
  archive.Write(static_cast<YStreamLength>(bytes), b);
}

// The record starts with a default face and size, so a null spec still gives usable values.
stSpecRecord Resolved(const RefCountPtr<stSpec>& spec) {
  stSpecRecord record("Times New Roman", 200);
  if (spec) spec->Resolve(record, 0);
  return record;
}

// The writer's view of the document's font list.
class RFontListSource : public stRTFFontSource {
 public:
  explicit RFontListSource(RFontList& fonts) : m_Fonts(fonts) {}
  uint32_t GetFontColor(uint32_t index) override {
    const RSolidColor color = m_Fonts.GetFontColor(static_cast<int32_t>(index));
    // Red goes into the lowest byte: red 0x12, green 0x34 and blue 0x56 give 0x563412.
    return color.GetRed() | (uint32_t(color.GetGreen()) << 8) | (uint32_t(color.GetBlue()) << 16);
  }
  int32_t GetFontSize(uint32_t index) override { return m_Fonts.GetFontInfo(static_cast<int32_t>(index)).height; }

 private:
  RFontList& m_Fonts;
};

class Damage {
 public:
  // If the list cannot be made this throws; after that the destructor frees it even when a paste
  // or ApplyDamage throws.
  Damage() { ConvertEngineStatus(SCRedispListNew(fList)); }
  ~Damage() { SCRedispListDelete(fList); }
  scRedispList* Get() const { return fList; }

 private:
  scRedispList* fList = nullptr;
};

// A free stream deleted at the end of the scope.
struct FreeStream {
  // The engine fills this by reference. The stream stays owned here after it has been pasted, so
  // it is deleted on success and on a throw alike.
  scContUnit* stream = nullptr;
  ~FreeStream() { SCTBObjDelete(stream); }
};

// The settings of an imported spec as a character record of the font it names.
RCharacterSettings ImportedCharacterSettings(const RefCountPtr<stSpec>& spec) {
  // The settings pass through a YFont, so just the name, height, style bits and colour of the
  // imported spec come across. The prefix has to go before the last call, which works from the
  // font name.
  YFont font;
  RTextDocument::SpecToFontDescription(spec, font);
  RTextDocument::StripFontNamePrefix(font);
  RCharacterSettings settings;
  RTextDocument::FontToCharacterSettings(font, settings);
  return settings;
}

}  // namespace

void RTextDocument::SpecToFontDescription(const RefCountPtr<stSpec>& spec, YFont& font) {
  ASSERT_ENGINE_LOCK_HELD();
  const stSpecRecord record = Resolved(spec);
  const uint32_t style = static_cast<uint32_t>(record.gfns);
  font = YFont();
  // The two lowest style bits trade places and the third stays; higher bits are dropped. Style 5
  // (1 and 4) becomes 6 (2 and 4).
  font.info.attributes = ((style & 1) << 1) | ((style & 2) >> 1) | (style & 4);
  font.info.height = record.gsiz;
  font.info.SetName(record.gfon);
  // The mask keeps the three colour bytes and clears the top byte.
  font.color = RSolidColor(static_cast<COLORREF>(record.gcol & 0xFFFFFF));
}

void RTextDocument::StripFontNamePrefix(YFont& font) {
  // Everything up to the first closing brace is dropped, so "abc}Arial" becomes "Arial"; a name
  // without a brace is left alone. The tail is copied out first because `brace` points into the
  // name being replaced, and the zeroed last byte keeps it terminated.
  const char* brace = std::strchr(font.info.sbName, '}');
  if (!brace) return;
  char stripped[32] = {};
  std::strncpy(stripped, brace + 1, sizeof stripped - 1);
  font.info.SetName(stripped);
}

void RTextDocument::WriteRTF(stTextImportExport& text, stSpecMgr& specs, RFontList& fonts, RStorage& storage) {
  ASSERT_ENGINE_LOCK_HELD();
  RFontListSource source(fonts);
  // The engine passes this context back to HostWriteBytes with the output, which is how the bytes
  // reach the storage.
  HostFileContext context{&storage, &specs};
  ConvertEngineStatus(SCRTFWrite(&specs, &text, &source, &context, HostWriteBytes));
  // Rewound so that the storage can be read from its beginning.
  storage.SeekAbsolute(0);
}

// Rebuilds imported text on the document's own base spec and font list, and returns a new object
// that the caller owns. A negative result of NextParagraph ends the text and a zero from NextChar
// ends the paragraph. Both the input's position and the output are advanced here, so callers reset
// the result before reading it.
stTextImportExport* RTextDocument::RebaseImportedText(stTextImportExport& imported, const RefCountPtr<stSpec>& base,
                                                      RFontList& fonts) {
  ASSERT_ENGINE_LOCK_HELD();
  std::unique_ptr<stTextImportExport> result(stTextImportExport::create());
  imported.Reset();
  for (RefCountPtr<stSpec> importedParagraph; imported.NextParagraph(importedParagraph) >= 0;) {
    RParagraphSettings paragraphSettings;
    SpecToParagraphSettings(importedParagraph, paragraphSettings);
    RefCountPtr<stSpec> paragraph = base;
    ApplyParagraphSettingsToSpec(paragraph, fonts, paragraphSettings, 0);
    ApplyCharacterSettingsToSpec(paragraph, fonts, ImportedCharacterSettings(importedParagraph));
    result->NewParagraph(paragraph);

    RefCountPtr<stSpec> previous, run;
    char16_t character = 0;
    for (RefCountPtr<stSpec> importedRun; imported.NextChar(character, importedRun) != 0;) {
      // A spec is converted when it differs from the one before, not for each character: 100
      // characters in two runs cost two conversions. The cache starts empty in each paragraph
      // because a run builds on that paragraph's spec.
      if (!run || !(importedRun == previous)) {
        run = paragraph;
        ApplyCharacterSettingsToSpec(run, fonts, ImportedCharacterSettings(importedRun));
        previous = importedRun;
      }
      result->AddChar(character, run);
    }
  }
  return result.release();
}

void RTextDocument::WriteSelectionRTF(RStorage& storage) {
  ASSERT_ENGINE_LOCK_HELD();
  std::unique_ptr<stTextImportExport> text(stTextImportExport::create());
  ConvertEngineStatus(SCSelectionExport(GetSelection(), text.get()));
  WriteRTF(*text, *GetSpecManager(), GetFontList(), storage);
}

void RTextDocument::CopyAsRTF(RDataTransferTarget& target) {
  ASSERT_ENGINE_LOCK_HELD();
  // The stream is declared before the storage that writes to it, so it outlives the storage.
  RBufferStream stream(4096);
  RStorage storage(&stream);
  WriteSelectionRTF(storage);
  // Only a whole RTF document is offered: a failure above throws before this.
  target.SetData(RichTextFormat(), stream.GetBuffer(), static_cast<YDataLength>(stream.GetSize()));
}

void RTextDocument::CopyAsText(RDataTransferTarget& target) {
  ASSERT_ENGINE_LOCK_HELD();
  FreeStream copy;
  ConvertEngineStatus(SCSelectionCopy(GetSelection(), copy.stream));
  scGlobalHandle buffer;
  // Failure to read the text has its own error code here instead of going through
  // ConvertEngineStatus.
  if (SCStreamGetText(copy.stream, buffer) != 0) throw YException(kTextExtractionFailed);
  const char* text = static_cast<const char*>(buffer.Lock());
  const std::string terminated(text ? text : "", text ? strnlen(text, buffer.Size()) : 0);
  buffer.Unlock();
  // CF_TEXT needs its final zero, so the size counts it: "abc" is offered as four bytes.
  target.SetData(CF_TEXT, terminated.c_str(), static_cast<YDataLength>(terminated.size() + 1));
}

// Import and rebasing finish before the paste, so RTF that fails to parse throws while the
// selection is still untouched. PasteRTF relies on this when it goes on to plain text.
void RTextDocument::ImportRTF(RStorage& storage) {
  ASSERT_ENGINE_LOCK_HELD();
  RRtfImporter importer;
  importer.Import(storage);
  std::unique_ptr<stTextImportExport> result(
      RebaseImportedText(*importer.GetParagraphs(), GetDefaultSpec(), GetFontList()));
  // Building left the result at its end; the paste has to read it from the first paragraph.
  result->Reset();
  Damage damage;
  ConvertEngineStatus(SCSelectionPasteCopy(GetSelection(), result.get(), damage.Get()));
  ApplyDamage(damage.Get());
}

bool RTextDocument::PasteRTF(RDataTransferSource& source) {
  ASSERT_ENGINE_LOCK_HELD();
  RBuffer data;
  bool pasted = false;
  if (source.GetData(RichTextFormat(), data) && data.GetBufferSize() > 0) {
    try {
      RBufferStream stream(data.GetBuffer(), data.GetBufferSize());
      RStorage storage(&stream);
      ImportRTF(storage);
      pasted = true;
    } catch (...) {
      // RTF that does not import is not pasted: the next format is tried.
      pasted = false;
    }
  }
  // Plain text is tried when the source has no RTF, when the RTF is empty and when its import
  // threw.
  return pasted || PasteText(source);
}

// False means that the source has no plain text; a failure in the engine throws instead. No format
// comes after this one.
bool RTextDocument::PasteText(RDataTransferSource& source) {
  ASSERT_ENGINE_LOCK_HELD();
  RBuffer data;
  if (!source.GetData(CF_TEXT, data)) return false;
  // Foreign bytes: the text ends at the first zero or at the block's end.
  const char* bytes = reinterpret_cast<const char*>(data.GetBuffer());
  const std::string text(bytes ? bytes : "", bytes ? strnlen(bytes, data.GetBufferSize()) : 0);
  FreeStream stream;
  ConvertEngineStatus(SCStreamNewFromText(stream.stream, text.c_str(), GetDefaultSpec()));
  Damage damage;
  const RefCountPtr<stSpec> insertion = GetInsertionSpec();
  ConvertEngineStatus(SCSelectionPaste(GetSelection(), stream.stream, insertion, damage.Get()));
  ApplyDamage(damage.Get());
  return true;
}

// Does for component text what RebaseImportedText does for RTF, but the text's specs refer to its
// own font list. Settings are therefore read against `textFonts` and applied again against
// `fonts`. The caller owns the result.
stTextImportExport* RTextDocument::RebaseComponentText(stTextImportExport& text, RFontList& textFonts,
                                                       const RefCountPtr<stSpec>& base, RFontList& fonts,
                                                       RURLList& urls) {
  ASSERT_ENGINE_LOCK_HELD();
  std::unique_ptr<stTextImportExport> result(stTextImportExport::create());
  // The settings come back through the reference because a link needs the colour of the run it is
  // applied to.
  auto rebase = [&](const RefCountPtr<stSpec>& spec, RCharacterSettings& settings) {
    SpecToCharacterSettings(spec, textFonts, settings);
    RefCountPtr<stSpec> rebased = base;
    ApplyCharacterSettingsToSpec(rebased, fonts, settings);
    return rebased;
  };
  text.Reset();
  for (RefCountPtr<stSpec> textParagraph; text.NextParagraph(textParagraph) >= 0;) {
    RParagraphSettings paragraphSettings;
    SpecToParagraphSettings(textParagraph, paragraphSettings);
    RCharacterSettings characterSettings;
    RefCountPtr<stSpec> paragraph = rebase(textParagraph, characterSettings);
    ApplyParagraphSettingsToSpec(paragraph, fonts, paragraphSettings, 0);
    result->NewParagraph(paragraph);

    RefCountPtr<stSpec> previous, run;
    char16_t character = 0;
    for (RefCountPtr<stSpec> textRun; text.NextChar(character, textRun) != 0;) {
      if (!run || !(textRun == previous)) {
        RCharacterSettings settings;
        run = rebase(textRun, settings);
        stSpecRecord record("Times New Roman", 200);
        textRun->Resolve(record, 0);
        // A link is carried over by its address: it is added to the target's URL list and the run
        // then refers to that entry, since the image's own list is dropped after the paste.
        if (record.gurl) ApplyLinkToSpec(run, fonts, urls.AddURL(record.gurl->GetURL()), settings.m_Color);
        previous = textRun;
      }
      result->AddChar(character, run);
    }
  }
  return result.release();
}

void RTextDocument::CopyAsComponentData(RDataTransferTarget& target) {
  ASSERT_ENGINE_LOCK_HELD();
  // The framework gives no merge data of the top-level document: the merge kind is 0
  // and only text with a link needs this format.
  RURLList links;
  CollectSelectionURLs(links);
  if (links.GetURLCount() == 0) return;
  RBuffer image;
  try {
    RChunkStorage storage;
    // The header is a one-byte linked flag and six zero bytes, matching the one and six bytes that
    // PasteComponentImage reads.
    storage.AddChunk(kLinkedTextTag);
    WriteLittleEndian(storage, 1, 1);
    WriteLittleEndian(storage, 0, 2);
    WriteLittleEndian(storage, 0, 4);
    FreeStream copy;
    ConvertEngineStatus(SCSelectionCopy(GetSelection(), copy.stream));
    // Both lists go before the text chunk because the reader needs them to rebuild the specs in
    // the engine stream.
    GetFontList().WriteFontList(storage);
    GetURLList().WriteURLList(storage);
    storage.AddChunk(kTextTag);
    WriteEngineStream(storage, *GetSpecManager(), GetFontList(), GetURLList(), copy.stream);
    for (int value = 0; value < 6; ++value) WriteLittleEndian(storage, 0, 4);
    // Selecting the root makes the buffer cover both chunks, not just the text chunk written last.
    storage.SelectRootChunk();
    image = storage.GetCurrentChunkBuffer();
  } catch (...) {
    // A part-written image is never offered: the target takes the next format.
    return;
  }
  target.SetData(TextComponentFormat(), image.GetBuffer(), image.GetBufferSize());
}

// Returns false for an image it does not take and throws for one it cannot read. Either way this
// happens before the selection is touched, so PasteComponentData can go on to RTF.
bool RTextDocument::PasteComponentImage(const RBuffer& data) {
  RChunkStorage storage(data.GetBuffer(), data.GetBufferSize());
  // Stays zero when the image has just the text chunk, so such an image is refused below.
  uint8_t linked = 0;
  if (!storage.Start(kLinkedTextTag, false).AtEnd())
    storage.Read(1, &linked);
  else if (storage.Start(kTextTag, false).AtEnd())
    return false;
  uint8_t mergeFieldAndKind[6];
  storage.Read(sizeof mergeFieldAndKind, mergeFieldAndKind);
  // Without merge data of the target only linked text is taken.
  if (!linked) return false;

  RFontList fonts;
  RURLList urls;
  std::unique_ptr<stSpecMgr> specs(stSpecMgr::create());
  // Declared after the spec manager and lists but before the stream, so on every exit the flush
  // runs once the stream is deleted and while the manager still exists.
  struct Flush {
    ~Flush() { scCachedStyle::Flush(nullptr); }
  } flush;
  fonts.ReadFontList(storage);
  urls.ReadURLList(storage);
  // Moves from the lists to the text chunk; an image without one is refused.
  if (storage.Start(kTextTag, false).AtEnd()) return false;
  FreeStream stream;
  stream.stream = ReadEngineStream(storage, *specs, fonts, urls);
  std::unique_ptr<stTextImportExport> text(stTextImportExport::create());
  ConvertEngineStatus(SCStreamExport(stream.stream, text.get()));
  // The image's fonts and URLs are local to this call, so the text is rebased onto the document's
  // lists before it is pasted.
  std::unique_ptr<stTextImportExport> result(
      RebaseComponentText(*text, fonts, GetDefaultSpec(), GetFontList(), GetURLList()));
  result->Reset();
  Damage damage;
  ConvertEngineStatus(SCSelectionPasteCopy(GetSelection(), result.get(), damage.Get()));
  ApplyDamage(damage.Get());
  return true;
}

// The richest format comes first: component data, then RTF, then plain text. A refused image and
// one that throws both lead to the next step, so at most one format is pasted.
bool RTextDocument::PasteComponentData(RDataTransferSource& source) {
  ASSERT_ENGINE_LOCK_HELD();
  RBuffer data;
  bool pasted = false;
  if (source.GetData(TextComponentFormat(), data) && data.GetBufferSize() > 0) {
    try {
      pasted = PasteComponentImage(data);
    } catch (...) {
      // A component image that does not read is not pasted: the next format is tried.
      pasted = false;
    }
  }
  return pasted || PasteRTF(source);
}
