// The graphic document: its chunks, the backdrop repair, drawing and the clipboard.
#include <cstring>

#include "ClipboardFormats.h"
#include "ErrorCodes.h"
#include "FrameworkErrors.h"
#include "GraphicClipboardRecord.h"
#include "GraphicTestFixture.h"
#include "RBitmapImage.h"
#include "RComponentTransfer.h"
#include "RMemoryDataTransfer.h"
#include "ROffscreenDrawingSurface.h"
#include "RZyl3BorderGraphic.h"
#include "RZyl3Graphic.h"
#include "RZyl3GraphicInterface.h"
#include "RZyl3SingleGraphic.h"
#include "RZyl3TimepieceGraphic.h"
#include "win/clipboard.h"

namespace {

using GraphicDocumentTest = GraphicTest;

// Writes one graphic chunk of `graphic` with a colour, as the document stores it.
void AddGraphicChunk(RChunkStorage& storage, uint32_t chunkId, const RZyl3Graphic& graphic, const RColor& color) {
  // The new chunk becomes the current one, so the graphic and then the colour go inside it.
  // Stepping back to the parent afterwards makes the next chunk a sibling and not a child.
  storage.AddChunk(chunkId);
  graphic.Write(storage);
  color.Write(storage);
  storage.SelectParentChunk();
}

// Catches a class that does not come back as itself, a lost colour or time, or a
// chunk written under another id or version.
TEST_F(GraphicDocumentTest, EveryClassComesBackFromItsChunks) {
  // The chunk id follows the graphic's class and not the component type alone: a Backdrop stores
  // "Prato" under 0x02160008 but "Quadretti" under 0x02160009.
  const struct {
    const char* type;
    const char* library;
    const char* graphic;
    uint32_t chunk;
  } cases[] = {
      {"SquareGraphic", "Disegni.ksg", "Sole", 0x02160001},
      {"Backdrop", "Sfondi.kbk", "Prato", 0x02160008},
      {"Backdrop", "Sfondi.kbk", "Quadretti", 0x02160009},
      {"RowGraphic", "Sfondi.kbk", "Striscione a stelle", 0x02160003},
      {"ColumnGraphic", "Sfondi.kbk", "Colonna di fiori", 0x02160004},
      {"HorizontalLine", "Linee.krl", "Linea di cuori", 0x02160005},
      {"Border", "Bordi.kbr", "Bordo di stelle", 0x02160006},
      {"Timepiece", "Orologi.kct", "Orologio", 0x02160007},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.graphic);
    std::unique_ptr<RGraphicDocument> written = MakeWith(c.type, c.library, c.graphic);
    ASSERT_NE(written, nullptr);
    ASSERT_NE(written->GetLibraryGraphic(), nullptr);
    // The colour and the time are changed after loading, so finding them again shows that they
    // came through the chunks and not from the library.
    written->GetGraphic()->SetMonochromeColor(RColor(RSolidColor(10, 200, 30)));
    if (RZyl3TimepieceGraphic* timepiece = written->GetTimepiece()) timepiece->SetTime(RTime(8, 25));

    RChunkStorage storage;
    // The document writes into whatever chunk is current, so the CMPN chunk that will hold its
    // data is added first.
    storage.AddChunk(MakeChunkTag("CMPN"));
    written->Write(storage, kWriteDocument);
    storage.SelectRootChunk();
    storage.Start(MakeChunkTag("CMPN"), false);
    // AtEnd straight after Start means that no such chunk was found, so a graphic stored under
    // another id stops the test here.
    ASSERT_FALSE(storage.Start(c.chunk, false).AtEnd());
    EXPECT_EQ(storage.GetCurrentChunkCurrentDataVersion(), 2);
    // The time chunk stands beside the graphic's chunk, not inside it, so the search goes on from
    // the parent.
    storage.SelectParentChunk();
    const bool timepiece = c.chunk == 0x02160007;
    // A timepiece must have the time chunk and the other classes must not; comparing two booleans
    // checks both directions.
    EXPECT_EQ(!storage.Start(kTimepieceTimeChunk, false).AtEnd(), timepiece);

    std::unique_ptr<RGraphicDocument> read = RoundTrip(*written);
    ASSERT_NE(read->GetLibraryGraphic(), nullptr);
    EXPECT_EQ(read->GetLibraryGraphic()->GetChunkId(), c.chunk);
    EXPECT_EQ(read->GetLibraryGraphic()->GetData(), written->GetLibraryGraphic()->GetData());
    EXPECT_EQ(read->GetGraphic()->GetMonochromeColor(), RColor(RSolidColor(10, 200, 30)));
    if (timepiece) EXPECT_EQ(read->GetTimepiece()->GetTime(), RTime(8, 25));
  }
}

// Catches chunks looked for in another order, a backdrop left a plain graphic, the
// wrong rounding of its size, or a time given to a graphic that is no timepiece.
TEST_F(GraphicDocumentTest, ReadTakesTheFirstChunkAndRepairsBackdrops) {
  std::unique_ptr<RGraphicDocument> source = MakeWith("SquareGraphic", "Disegni.ksg", "Stella");
  std::unique_ptr<RGraphicDocument> border = MakeWith("Border", "Bordi.kbr", "Bordo di stelle");
  ASSERT_NE(source, nullptr);
  ASSERT_NE(border, nullptr);
  // A single graphic whose size is set by its header: width and height at 10 and 12.
  auto sized = [&](int16_t width, int16_t height) {
    // The bytes of a real graphic are the base, so that everything except the size still loads.
    // The document's own graphic is not touched, because this is a copy.
    std::vector<uint8_t> data = source->GetLibraryGraphic()->GetData();
    // memcpy stores the 16-bit values in the machine's byte order and asks for no alignment of the
    // target.
    std::memcpy(&data[10], &width, 2);
    std::memcpy(&data[12], &height, 2);
    auto graphic = std::make_unique<RZyl3SingleGraphic>();
    graphic->SetData(data.data(), uint32_t(data.size()), false);
    return graphic;
  };
  // One unit decides the repair: 300 by 300 becomes the tiled class 0x02160009, while 300 by 301
  // becomes 0x02160008. The same kind of graphic in a SquareGraphic component is left as it is.
  const struct {
    const char* what;
    const char* type;
    // These are written in the order given, which the first case makes different from the order in
    // which they are looked for.
    std::vector<std::pair<uint32_t, const RZyl3Graphic*>> chunks;
    // The id that the graphic reports after reading; for a repaired backdrop it differs from the
    // id it was stored under.
    uint32_t chunkRead;
  } cases[] = {
      {"border chunk first, single graphic wins", "Border",
       {{0x02160006, border->GetLibraryGraphic()}, {0x02160001, source->GetLibraryGraphic()}}, 0x02160001},
      {"square graphic in a backdrop becomes tiled", "Backdrop", {{0x02160001, sized(300, 300).release()}},
       0x02160009},
      {"oblong graphic in a backdrop becomes a backdrop", "Backdrop", {{0x02160001, sized(300, 301).release()}},
       0x02160008},
      {"a square graphic stays single", "SquareGraphic", {{0x02160001, source->GetLibraryGraphic()}}, 0x02160001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RChunkStorage storage;
    storage.AddChunk(MakeChunkTag("CMPN"));
    // An empty component writes the other chunks of a document but no graphic, so the graphic
    // chunks added next are the only ones.
    Make("SquareGraphic")->Write(storage, kWriteDocument);
    for (const auto& [id, graphic] : c.chunks) AddGraphicChunk(storage, id, *graphic, RColor(RSolidColor(1, 2, 3)));
    // A time is stored in each case although none of the components is a timepiece; reading has to
    // pass over it.
    storage.AddChunk(kTimepieceTimeChunk);
    RTime(3, 0).Write(storage);
    storage.SelectParentChunk();
    storage.SelectRootChunk();
    storage.Start(MakeChunkTag("CMPN"), false);
    std::unique_ptr<RGraphicDocument> read = Make(c.type);
    read->Read(storage, kReadDocument);
    ASSERT_NE(read->GetLibraryGraphic(), nullptr);
    EXPECT_EQ(read->GetLibraryGraphic()->GetChunkId(), c.chunkRead);
    // A repaired backdrop has another class than the stored graphic, and must still have the
    // colour that was written beside it.
    EXPECT_EQ(read->GetGraphic()->GetMonochromeColor(), RColor(RSolidColor(1, 2, 3)));
    EXPECT_EQ(read->GetTimepiece(), nullptr);
  }
  // The table holds the resized graphics as released raw pointers, so they are freed here. The
  // other two still belong to the documents they were loaded into and must be left out.
  for (const auto& c : cases)
    for (const auto& [id, graphic] : c.chunks)
      if (graphic != source->GetLibraryGraphic() && graphic != border->GetLibraryGraphic()) delete graphic;
}

// Catches an empty component that reads as something, or a missing placeholder.
TEST_F(GraphicDocumentTest, EmptyComponentsDrawTheirPlaceholders) {
  // The flag tells whether an empty component of the type leaves anything on the page; only the
  // backdrop stays blank.
  const std::pair<const char*, bool> cases[] = {{"SquareGraphic", true}, {"RowGraphic", true},
                                                {"ColumnGraphic", true}, {"HorizontalLine", true},
                                                {"VerticalLine", true},  {"Border", true},
                                                {"MiniBorder", true},    {"Backdrop", false}};
  for (const auto& [type, drawn] : cases) {
    SCOPED_TRACE(type);
    std::unique_ptr<RGraphicDocument> document = Make(type, RRealRect(0, 0, 1440, 1440));
    std::unique_ptr<RGraphicDocument> read = RoundTrip(*document);
    EXPECT_EQ(read->GetGraphic(), nullptr);
    RBitmapImage pixels;
    pixels.Initialize(96, 96, 24);
    ROffscreenDrawingSurface surface;
    surface.SetImage(&pixels);
    surface.SetFillColor(RColor(RSolidColor(kWhite)));
    // The ground is painted white first, so a pixel of another colour can only come from Render.
    surface.FillRectangle(RIntRect(0, 0, 96, 96));
    // The transform maps 1440 units to 96 pixels, 15 units to a pixel, so the component fills the
    // whole image.
    read->Render(surface, R2dTransform::Scaling(96 / 1440.0f, 96 / 1440.0f), RIntRect(0, 0, 96, 96),
                 RRealSize(1440, 1440));
    surface.ReleaseImage();
    bool ink = false;
    // Both loops test the flag, so the search ends at the first pixel that is not white.
    for (int y = 0; y < 96 && !ink; ++y)
      for (int x = 0; x < 96 && !ink; ++x) ink = !(pixels.GetPixelColor(x, y) == RSolidColor(kWhite));
    EXPECT_EQ(ink, drawn);
  }
}

// Catches a copy offered without its graphic, a Zyl3 name for a gradient graphic, a
// paste that loses the graphic it had when the data does not load.
TEST_F(GraphicDocumentTest, CopiesAndPastesTheGraphicRecord) {
  const YDataFormat zyl3Square = ::RegisterClipboardFormatA(kZyl3SquareGraphicClipboardFormat);
  const YDataFormat zyl3Row = ::RegisterClipboardFormatA(kZyl3RowGraphicClipboardFormat);
  RArray<YDataFormat> formats;
  // Without a graphic there is no record to offer, so the list stays empty.
  Make("SquareGraphic")->GetDataFormatsSupportedForCopy(formats);
  EXPECT_EQ(formats.Count(), 0);
  std::unique_ptr<RGraphicDocument> document = MakeWith("SquareGraphic", "Disegni.ksg", "Sole");
  document->GetDataFormatsSupportedForCopy(formats);
  ASSERT_EQ(formats.Count(), 1);
  const YDataFormat zyl5Square = ::RegisterClipboardFormatA(kZyl5SquareGraphicClipboardFormat);
  // The name depends on the graphic: the Zyl5 one when it uses gradients, the Zyl3 one otherwise.
  EXPECT_EQ(formats[0], document->GetLibraryGraphic()->UsesGradients() ? zyl5Square : zyl3Square);
  formats.Empty();
  // Each call appends to the same list. The backdrop has no format of its own and adds nothing, so
  // three components leave two entries.
  MakeWith("SquareGraphic", "Disegni.ksg", "Stella")->GetDataFormatsSupportedForCopy(formats);
  MakeWith("ColumnGraphic", "Colonne.kcg", "Albero")->GetDataFormatsSupportedForCopy(formats);
  MakeWith("Backdrop", "Sfondi.kbk", "Prato")->GetDataFormatsSupportedForCopy(formats);
  ASSERT_EQ(formats.Count(), 2);
  // Either generation of the name is accepted, since only the kind and the order matter here.
  EXPECT_TRUE(formats[0] == zyl3Square || formats[0] == zyl5Square);
  EXPECT_TRUE(formats[1] == ::RegisterClipboardFormatA(kZyl3ColumnGraphicClipboardFormat) ||
              formats[1] == ::RegisterClipboardFormatA(kZyl5ColumnGraphicClipboardFormat));

  RMemoryDataTransfer transfer;
  // A square component also copies under the row format, and Paste below accepts that format in
  // another square component.
  ASSERT_TRUE(document->Copy(zyl3Row, transfer));
  RBuffer record;
  ASSERT_TRUE(transfer.GetData(zyl3Row, record));
  // The record is the header plus the graphic's data, with nothing after it.
  EXPECT_EQ(record.GetBufferSize(), kGraphicClipboardHeaderSize + document->GetLibraryGraphic()->GetData().size());

  std::unique_ptr<RGraphicDocument> pasted = Make("SquareGraphic");
  ASSERT_TRUE(pasted->Paste(zyl3Row, transfer));
  EXPECT_EQ(pasted->GetLibraryGraphic()->GetData(), document->GetLibraryGraphic()->GetData());

  // The address is kept to show that a failed paste neither replaces the graphic nor loads it
  // anew.
  const RGraphic* kept = pasted->GetGraphic();
  // No bytes at all, 51 bytes, and everything but the last byte: each has to be refused with the
  // same error.
  for (size_t cut : {size_t(0), size_t(51), size_t(record.GetBufferSize() - 1)}) {
    RMemoryDataTransfer shortened;
    shortened.SetData(zyl3Square, record.GetBuffer(), YDataLength(cut));
    // The lambda turns the outcome into a value: the code that was thrown, or 0 when Paste returns
    // without throwing.
    EXPECT_EQ([&] {
      try {
        pasted->Paste(zyl3Square, shortened);
      } catch (YException code) {
        return code;
      }
      return YException(0);
    }(), kErrGraphicDataInvalid) << cut;
    EXPECT_EQ(pasted->GetGraphic(), kept);
  }
  // Copying one component offers its graphic record beside the component data.
  RMemoryDataTransfer copied;
  RArray<RComponentView*> one;
  one.InsertAtEnd(ViewOf(*document));
  framework::CopyComponents(one, copied);
  EXPECT_TRUE(copied.IsFormatAvailable(framework::ComponentDataFormat()));
  EXPECT_TRUE(copied.IsFormatAvailable(zyl3Square) || copied.IsFormatAvailable(zyl5Square));
  RMemoryDataTransfer foreign;
  // The bytes are a whole record, but under a foreign format. Paste goes by the format and returns
  // false, where a damaged record under a known format throws.
  foreign.SetData(CF_DIB, record.GetBuffer(), YDataLength(record.GetBufferSize()));
  EXPECT_FALSE(pasted->Paste(CF_DIB, foreign));
}

// The components are empty, so the answer has to come from the component type and not from a
// graphic.
TEST_F(GraphicDocumentTest, LinesAndBordersAreNotFramed) {
  const std::pair<const char*, bool> cases[] = {{"SquareGraphic", true}, {"Backdrop", true},  {"HorizontalLine", false},
                                                {"VerticalLine", false}, {"Border", false}, {"MiniBorder", false}};
  for (const auto& [type, frameable] : cases) EXPECT_EQ(Make(type)->IsFrameable(), frameable) << type;
}

}  // namespace
