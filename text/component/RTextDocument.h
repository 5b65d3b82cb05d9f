// The component document of a text block: it binds the view's engine column, the
// spec manager and the document's font and URL lists through its persistent text
// object, keeps the shared selection, stores the text in projects ('TDoc', the
// lists and 'Qorn', stored-text.md), draws the block, and turns engine statuses into
// thrown codes.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "TextEngine.h"
#include "RComponentDocument.h"
#include "RTextPersistantObject.h"
#include "RTextSelection.h"

class RArchive;
class RCharacterSettings;
class RDataTransferSource;
class RDataTransferTarget;
class RBuffer;
class RFontList;
class RURLList;
class RLineSpaceSettings;
class RParagraphSettings;
class RURL;
class RQuarrowDrawContext;
class RStorage;
class RTextView;
class scColumn;
class scContUnit;
class scRedispList;

class RTextDocument : public RComponentDocument {
 public:
  RTextDocument(RApplication* application, const RComponentAttributes& attributes, const RMBCString& type,
                uint8_t flag);
  ~RTextDocument() override;

  void Render(RDrawingSurface& surface, const R2dTransform& transform, const RIntRect& clip,
              const RRealSize& size) override;
  void FreeDocumentContents() override;
  bool CanIncorporateData(RDataTransferSource& source) override;
  bool SendAction(RAction* action) override;
  // The text's formats: the selection (the whole text of a block not being edited).
  void GetDataFormatsSupportedForCopy(RArray<YDataFormat>& formats) override;
  bool Copy(YDataFormat format, RDataTransferTarget& target) override;
  // Throws 61463 when nothing was pasted.
  bool Paste(YDataFormat format, RDataTransferSource& source) override;
  // 'TDoc' must be there: 61441 otherwise; a damaged text is refused and the
  // document keeps the text it had.
  void Read(RChunkStorage& storage, EReadReason reason) override;
  void Write(RChunkStorage& storage, EWriteReason reason) override;
  RComponentView* CreateView(const RVectorRect<float>& rect, RView* parent) override;
  // New in this class: the text a new block starts with.
  virtual void InsertInitialText();

  // Binds the view's column to the text, once: the first paragraph in the default
  // spec, the initial text for a new block, made small enough to show whole in a
  // block of at most `largest`. The size the block needs to show that initial text
  // whole; (0, 0) for any other text.
  RIntSize AttachColumn(scColumn* column, const RIntSize& largest);

  RTextView* GetTextView() const;
  scColumn* GetColumn() const { return m_pText->GetColumn(); }
  scSelection* GetSelection() const { return m_Selection.fSelection; }
  void SetSelection(scSelection* selection) { m_Selection.fSelection = selection; }
  RTextSelection& GetSelectionRecord() { return m_Selection; }
  stSpecMgr* GetSpecManager() const { return m_pText->GetSpecManager(); }
  RTextPersistantObject& GetTextObject() { return *m_pText; }
  RefCountPtr<stSpec> GetDefaultSpec() const { return GetSpecManager()->GetRoot(); }

  bool GetEmptyFrameFlag() const { return m_fEmptyFrame; }
  void SetEmptyFrameFlag(bool on) { m_fEmptyFrame = on; }
  bool GetMoreTextArrowsFlag() const { return m_fMoreTextArrows; }
  void SetMoreTextArrowsFlag(bool on) { m_fMoreTextArrows = on; }
  bool GetNewTextFlag() const { return m_fNewText; }
  // True while text read from storage waits for the first view's column.
  bool HasStoredText() const { return m_pStoredStream != nullptr; }
  void SetNewTextFlag(bool on) { m_fNewText = on; }
  int32_t GetSelectionUnit() const { return m_SelectionUnit; }
  void SetSelectionUnit(int32_t unit) { m_SelectionUnit = unit; }

  // Draws the block: background, frame, more-text arrows, the text, the placeholder
  // and the wrap outlines.
  void RenderText(RQuarrowDrawContext& context, const RIntRect& clip, scColumn* column);
  // Repaints what an engine edit damaged.
  void ApplyDamage(scRedispList* damage);
  // Draws the selection highlight through the context.
  void RenderHighlight(RQuarrowDrawContext& context);

  // --- Text services.
  // Selects the whole text.
  void SelectAllText();
  void WriteText(RChunkStorage& storage);
  void ReadText(RChunkStorage& storage);
  static void WriteEngineStream(RStorage& storage, stSpecMgr& specs, RFontList& fonts, RURLList& urls,
                                scContUnit* stream);
  // The stream read whole, for the caller to show; a damaged one is deleted and
  // thrown as its status.
  static scContUnit* ReadEngineStream(RStorage& storage, stSpecMgr& specs, RFontList& fonts, RURLList& urls);
  // Keeps a stream read for the column (the one kept before is deleted).
  void SetStoredStream(scContUnit* stream);
  // The six selection values (stored mark, mark, point).
  void WriteSelectionValues(RArchive& archive);
  void ReadSelectionValues(RArchive& archive);

  // --- Spec services.
  void SetDefaultFontName(const char* face);
  void SetDefaultFontSize(int32_t height);
  void SetDefaultIndents(int32_t left, int32_t right);
  // The spec text typed at the mark takes: the last spec before it whose font is not
  // a symbol font, else the paragraph's.
  RefCountPtr<stSpec> GetInsertionSpec();
  void CutTextRange(const scTextLocation& from, const scTextLocation& to, scContUnit*& stream);
  void CopyTextRange(const scTextLocation& from, const scTextLocation& to, scContUnit*& stream);
  void RestoreTextRange(const scTextLocation& from, const scTextLocation& to, scContUnit*& stream, bool select);
  // True when the selection holds a merge field.
  bool SelectionHasMergeField();
  // Empties the document down to one paragraph in its default font (indents 120);
  // the font and URL lists start again.
  void ResetText();
  // The selection into `scratch`, emptied first, in specs rebuilt from settings and
  // the scratch lists; attributes the settings do not carry take the defaults.
  void CopyToScratchDocument(RTextDocument& scratch);
  // Gives the links of the selection the colour; nothing else changes.
  void RecolourLinks(const RSolidColor& colour);
  // A view point in the text's coordinates, clamped to the text rectangle.
  void ViewPointToTextPoint(RRealPoint& textPoint, const RRealPoint& viewPoint, RTextView& view, bool autoscroll);

  // --- Settings services.
  void GetSelectionCharacterSettings(RCharacterSettings& settings);
  void GetSelectionParagraphSettings(RParagraphSettings& settings);
  void GetSelectionLineSpaceSettings(RLineSpaceSettings& settings);
  // The settings given at a caret for the next typed text, or null; their place
  // goes to `location`.
  const RCharacterSettings* GetPendingCharacterSettings(scTextLocation& location) const;
  // Null drops them; given again at the same caret, the changed values merge.
  void SetPendingCharacterSettings(const RCharacterSettings* settings);
  // Adds the links of the selection (of the text typed at a caret) to the list.
  void CollectSelectionURLs(RURLList& urls);

  // --- Specs and settings records (the caller holds the engine lock). Every face,
  // size and colour lives in a font-list entry that the spec names by index.
  static void FontToCharacterSettings(const YFont& font, RCharacterSettings& settings);
  static void SpecToCharacterSettings(const RefCountPtr<stSpec>& spec, RFontList& fonts, RCharacterSettings& settings);
  static void SpecToParagraphSettings(const RefCountPtr<stSpec>& spec, RParagraphSettings& settings);
  static bool ApplyCharacterSettingsToSpec(RefCountPtr<stSpec>& spec, RFontList& fonts,
                                           const RCharacterSettings& settings);
  static bool ApplyParagraphSettingsToSpec(RefCountPtr<stSpec>& spec, RFontList& fonts,
                                           const RParagraphSettings& settings, int32_t newHeight);
  static bool ApplyLineSpacingToSpec(RefCountPtr<stSpec>& spec, RFontList& fonts, const RLineSpaceSettings& settings);
  static void ApplyLinkToSpec(RefCountPtr<stSpec>& spec, RFontList& fonts, RURL* link, const RSolidColor& colour);
  // Adds the font and the deltas that make the record use it; its index, or -1 (no
  // delta added) when the font list refuses it.
  static int32_t ApplyFontToSpec(RFontList& fonts, const stSpecRecord& record, stDeltaIter& deltas, float factor,
                                 YFont font);

  // --- Data transfer (the caller holds the engine lock). A copy offers a format only
  // once it is written whole; a paste falls back RTF, then plain text, and answers
  // whether anything was pasted.
  // The component format is written only for text with a link (see CopyAsComponentData).
  void CopyAsComponentData(RDataTransferTarget& target);
  void CopyAsRTF(RDataTransferTarget& target);
  void CopyAsText(RDataTransferTarget& target);
  void WriteSelectionRTF(RStorage& storage);
  bool PasteComponentData(RDataTransferSource& source);
  bool PasteRTF(RDataTransferSource& source);
  bool PasteText(RDataTransferSource& source);
  // Reads RTF from the storage and pastes it at the selection in the document's specs.
  void ImportRTF(RStorage& storage);
  // The text as RTF into the storage, which is then rewound.
  static void WriteRTF(stTextImportExport& text, stSpecMgr& specs, RFontList& fonts, RStorage& storage);
  // The paragraphs and runs of imported text in specs made from `base` with the fonts
  // they name; the caller owns the result.
  static stTextImportExport* RebaseImportedText(stTextImportExport& imported, const RefCountPtr<stSpec>& base,
                                                RFontList& fonts);
  // The same for text in another document's specs and fonts; links go into `urls`.
  static stTextImportExport* RebaseComponentText(stTextImportExport& text, RFontList& textFonts,
                                                 const RefCountPtr<stSpec>& base, RFontList& fonts, RURLList& urls);
  static void SpecToFontDescription(const RefCountPtr<stSpec>& spec, YFont& font);
  // A face name with a prefix in braces keeps what follows the first "}" (31 characters at most).
  static void StripFontNamePrefix(YFont& font);

  static int32_t AlignmentToEngine(int32_t alignment);
  static int32_t AlignmentFromEngine(int32_t alignment);

 private:
  void DrawMoreTextArrows(RDrawingSurface& surface, const R2dTransform& transform, RTextView& view);
  void DrawPlaceholder(RDrawingSurface& surface, const R2dTransform& transform, RTextView& view, const RIntRect& clip);
  // False when the image is not linked text; damaged images throw.
  bool PasteComponentImage(const RBuffer& data);
  void RegisterDefaultFont(const YFont& font, int32_t left, int32_t right, bool recompose);
  void SetSelectionRange(const scTextLocation& from, const scTextLocation& to);
  // The text of a block without a column, written as it was read.
  void WriteStoredText(RChunkStorage& storage);
  // Shows the text read before the column existed.
  void ShowStoredStream(scColumn* column);
  // Brings the default size of a new block's first text down, and then widens the
  // column, until the text fits `room`; the column's width and the text's height.
  RIntSize FitInitialText(scColumn* column, YFont& font, const RIntSize& room);

  bool m_fNewDocument;
  bool m_fNewText = true;
  bool m_fEmptyFrame = true;
  bool m_fMoreTextArrows = true;
  RTextSelection m_Selection;
  int32_t m_SelectionUnit = 0;
  std::unique_ptr<RTextPersistantObject> m_pText;
  scTextLocation m_PendingLocation;
  std::unique_ptr<RCharacterSettings> m_pPendingSettings;
  // Text read while no column showed it, and its selection (paragraph, offset).
  scContUnit* m_pStoredStream = nullptr;
  std::pair<int32_t, int32_t> m_StoredMark;
  std::pair<int32_t, int32_t> m_StoredPoint;
};

// Registers the font with the font list and makes the default record of the spec
// manager from it; with `recompose` the old default font goes and the column is
// laid out again.
void RegisterSpecFont(const YFont& font, stSpecMgr& specs, RFontList& fonts, scColumn* column, int32_t leftIndent,
                      int32_t rightIndent, int32_t hyphenation, bool recompose);
