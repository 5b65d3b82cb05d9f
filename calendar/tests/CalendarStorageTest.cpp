// The stored form of calendars: each kind reads back as it was written, and damaged or
// incomplete records are refused.
#include <cmath>
#include <functional>
#include <limits>

#include "CalendarTestSupport.h"
#include "FrameworkErrors.h"
#include "RBitmapImage.h"
#include "RChunkStorage.h"
#include "ROffscreenDrawingSurface.h"

namespace {

using namespace calendar_test;

constexpr YChunkTag kCellTag = MakeChunkTag("CeLL");

// The root chunk is selected after writing because GetCurrentChunkBuffer answers for the current
// chunk; the result is then the whole image and not the part written last.
RBuffer Image(RCalendarDocument& document) {
  RChunkStorage storage;
  document.Write(storage, kWriteDocument);
  storage.SelectRootChunk();
  return storage.GetCurrentChunkBuffer();
}

std::string Bytes(const RBuffer& buffer) {
  return std::string(reinterpret_cast<const char*>(buffer.GetBuffer()), buffer.GetBufferSize());
}

// Reads an image into a new document of the kind; the error code, 0 when it read.
template <class Document>
uint32_t ReadImage(const RBuffer& image, std::unique_ptr<Document>& read, const char* type) {
  // The document is made outside the try, so only opening the storage and reading count as a
  // refusal. After a refusal `read` still holds the new document, perhaps partly filled, so its
  // contents mean something only when the code is 0.
  read = std::make_unique<Document>(nullptr, RComponentAttributes(), type, 1);
  try {
    RChunkStorage storage(image.GetBuffer(), image.GetBufferSize());
    read->Read(storage, kReadDocument);
  } catch (YException code) {
    return code;
  }
  return 0;
}

class CalendarStorageTest : public CalendarFixture {};

// A calendar of each kind with fonts, fills, circles and contents in a known order.
template <class Document>
void Decorate(Document& calendar) {
  RComponentAttributes attributes = calendar.GetComponentAttributes();
  // An id of 77 reads back as 4000 in a test below, so writing 4000 from the start keeps the id
  // from making the two images in ExpectRoundTrip differ.
  attributes.SetUniqueId(4000);
  calendar.SetComponentAttributes(attributes);
  calendar.LayoutFonts(RRealSize(10800, 10980));
  RCalendarGrid& grid = calendar.GetGrid();
  grid.SetItemFill(kGridCell, 2, RColor(kYellow));
  grid.SetLineColor(kGridCellRows, RColor(kBlue));
  if (calendar.GetCellContentArray() == nullptr) return;
  // The indices go 4, 1, 6 and not upwards, so a read that sorted the cells would be noticed.
  // Cells 4 and 6 are circled and 1 is not, which gives both states to check.
  calendar.SetCellContents(4, TextContents("quattro", true));
  calendar.SetCellContents(1, TextContents("uno"));
  calendar.SetCellContents(6, TextContents("sei", true));
}

// Writes a decorated calendar, reads the image into a new document and writes that again. `adjust`
// runs after Decorate and adds settings particular to one kind. The ASSERT checks leave just this
// function, so a failure in one kind does not keep the caller from trying the next.
template <class Document>
void ExpectRoundTrip(RSheet& sheet, const char* type, const std::function<void(Document&)>& adjust) {
  SCOPED_TRACE(type);
  Document* calendar = PlaceCalendar<Document>(sheet, type);
  Decorate(*calendar);
  adjust(*calendar);
  const RBuffer written = Image(*calendar);
  std::unique_ptr<Document> read;
  ASSERT_EQ(ReadImage(written, read, type), 0u);
  // Comparing the two images covers stored values that have no check of their own. It cannot
  // notice a value that Write leaves out both times, which is why some getters are asked as well.
  EXPECT_EQ(Bytes(Image(*read)), Bytes(written));
  EXPECT_EQ(read->GetComponentAttributes().GetUniqueId(), 4000u);
  if (const RCellContentArray* contents = read->GetCellContentArray()) {
    ASSERT_EQ(contents->Count(), 3);
    EXPECT_EQ((*contents)[0]->GetCellIndex(), 4);
    EXPECT_EQ((*contents)[1]->GetCellIndex(), 1);
    EXPECT_EQ((*contents)[2]->GetCellIndex(), 6);
    EXPECT_TRUE(read->GetGrid().TestCellFlag(4, kCellCircled));
    EXPECT_FALSE(read->GetGrid().TestCellFlag(1, kCellCircled));
    EXPECT_NE(TextOf(read->GetCellContents(6)).find("sei"), std::string::npos);
  }
  // Every kind lays out its date or hour labels (the monthly title has no font).
  YFont font;
  const int32_t labels = std::string(type) == "Monthly Calendar" ? RMonthGrid::kNumberItem : 0;
  EXPECT_GE(read->GetGrid().GetItemFont(labels, font), 0);
  EXPECT_GT(font.info.height, 0);
}

TEST_F(CalendarStorageTest, EachKindReadsBackAsItWasWritten) {
  ExpectRoundTrip<RDailyCalendarDocument>(*m_Sheet, "Daily Calendar", [](RDailyCalendarDocument& daily) {
    auto& grid = static_cast<RDayGrid&>(daily.GetGrid());
    grid.SetInterval(30);
    grid.Set24Hour(true);
  });
  ExpectRoundTrip<RWeeklyCalendarDocument>(*m_Sheet, "Weekly Calendar", [](RWeeklyCalendarDocument&) {});
  ExpectRoundTrip<RMonthlyCalendarDocument>(*m_Sheet, "Monthly Calendar", [](RMonthlyCalendarDocument& monthly) {
    auto& grid = static_cast<RMonthGrid&>(monthly.GetGrid());
    const uint8_t options[3] = {0, 1, 1};
    grid.SetOptions(options);
    grid.SetDateTime(RDateTime(RDate(2, 1, 1900), RTime()));
  });
  ExpectRoundTrip<RYearlyCalendarDocument>(*m_Sheet, "Yearly Calendar", [](RYearlyCalendarDocument& yearly) {
    yearly.GetYearGrid().SetLayoutFor(RRealSize(2, 1));
    yearly.GetYearGrid().SetCellFlag(3, kCellCircled, true);
  });
}

TEST_F(CalendarStorageTest, AnotherUniqueIdReadsAs4000AndNoCellChunksReadEmpty) {
  auto* calendar = PlaceCalendar<RMonthlyCalendarDocument>(*m_Sheet, "Monthly Calendar");
  RComponentAttributes attributes;
  attributes.SetUniqueId(77);
  calendar->SetComponentAttributes(attributes);
  const RBuffer image = Image(*calendar);
  std::unique_ptr<RMonthlyCalendarDocument> read;
  ASSERT_EQ(ReadImage(image, read, "Monthly Calendar"), 0u);
  EXPECT_EQ(read->GetComponentAttributes().GetUniqueId(), 4000u);
  // A calendar that had contents takes the stored (empty) ones.
  read->SetCellContents(3, TextContents("via"));
  // The second read goes into the same document. Its array holds the one cell set above, so a read
  // that only added cells would leave a count of 1 and not 0.
  RChunkStorage storage(image.GetBuffer(), image.GetBufferSize());
  read->Read(storage, kReadDocument);
  EXPECT_EQ(read->GetCellContentArray()->Count(), 0);
}

// The grid record alone (without the yearly month grid), for a calendar missing it.
struct RCommonYearGrid : RYearGrid {
  using RCalendarGrid::WriteCommon;
};

// Builds images by hand with something left out each time. The monthly one stops after the grid
// record; the yearly one has its "Caly" chunk but lacks the month grid.
TEST_F(CalendarStorageTest, MissingChunksAre61441) {
  auto* monthly = PlaceCalendar<RMonthlyCalendarDocument>(*m_Sheet, "Monthly Calendar");
  {
    RChunkStorage storage;
    // The qualified call runs the base class's Write alone, so the parts that follow have to be
    // added here one by one, as far as the test wants them.
    monthly->RComponentDocument::Write(storage, kWriteDocument);
    monthly->GetFontList().WriteFontList(storage);
    storage.AddChunk(MakeChunkTag("Calb"));
    monthly->GetGrid().WriteGrid(storage);
    storage.SelectRootChunk();
    const RBuffer image = storage.GetCurrentChunkBuffer();
    std::unique_ptr<RMonthlyCalendarDocument> read;
    EXPECT_EQ(ReadImage(image, read, "Monthly Calendar"), kErrChunkNotFound);
    std::unique_ptr<RWeeklyCalendarDocument> weekly;
    EXPECT_NE(ReadImage(image, weekly, "Weekly Calendar"), 0u);
  }
  auto* yearly = PlaceCalendar<RYearlyCalendarDocument>(*m_Sheet, "Yearly Calendar");
  RChunkStorage storage;
  yearly->RComponentDocument::Write(storage, kWriteDocument);
  yearly->GetFontList().WriteFontList(storage);
  storage.AddChunk(MakeChunkTag("Calb"));
  RCommonYearGrid().WriteCommon(storage);
  storage.SelectRootChunk();
  storage.AddChunk(MakeChunkTag("Caly"));
  // Four zero words are put in the chunk so that it exists and has content; the part not found
  // must then be the month grid.
  for (int word = 0; word < 4; ++word) storage << uint32_t(0);
  storage.SelectRootChunk();
  std::unique_ptr<RYearlyCalendarDocument> read;
  EXPECT_EQ(ReadImage(storage.GetCurrentChunkBuffer(), read, "Yearly Calendar"), kErrChunkNotFound);
}

// Each case spoils one value of a newly made calendar, writes it and expects the read to refuse
// it. The setters and Write let the bad value through, so the check rests with the reader.
TEST_F(CalendarStorageTest, BadValuesAre61449) {
  struct Case {
    const char* what;
    const char* type;
    std::function<void(RCalendarDocument&)> damage;
  };
  // Ordered comparisons with a NaN are false, so a reader that only refused margins below 0 or
  // from 0.5 up would accept it; the check has to ask whether the margin lies within the range.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The margin is captured by value because the returned lambda runs after this call has ended. It
  // changes the first text item in place through what GetTextItems returns.
  auto textMargin = [](float margin) {
    return [margin](RCalendarDocument& calendar) {
      int32_t count = 0;
      calendar.GetGrid().GetTextItems(count)[0].margin = margin;
    };
  };
  // Appends straight to the array and not through SetCellContents, so the index is stored as
  // given. The bad indices lie just outside the grid: -1, 42 for a month of 7 by 6 cells (0 to 41)
  // and 9 for a day of nine rows (0 to 8).
  auto extraCell = [](int32_t index) {
    return [index](RCalendarDocument& calendar) {
      auto* contents = TextContents("fuori");
      contents->SetCellIndex(index);
      calendar.GetCellContentArray()->Append(contents);
    };
  };
  // Several values sit just beyond a limit, such as an interval of 1441 when a day has 1440
  // minutes. The shapes have the wrong number of cells for their kind: 5 by 2 gives ten months and
  // not twelve. A line width of 2000 exceeds the 1440 units of an inch.
  const Case cases[] = {
      {"interval 0", "Daily Calendar", [](RCalendarDocument& c) { static_cast<RDayGrid&>(c.GetGrid()).SetInterval(0); }},
      {"interval 1441", "Daily Calendar",
       [](RCalendarDocument& c) { static_cast<RDayGrid&>(c.GetGrid()).SetInterval(1441); }},
      {"daily of two columns", "Daily Calendar", [](RCalendarDocument& c) { c.GetGrid().SetDimensions(2, 9); }},
      {"week of eight days", "Weekly Calendar", [](RCalendarDocument& c) { c.GetGrid().SetDimensions(1, 8); }},
      {"month of five rows", "Monthly Calendar", [](RCalendarDocument& c) { c.GetGrid().SetDimensions(7, 5); }},
      {"year of ten months", "Yearly Calendar", [](RCalendarDocument& c) { c.GetGrid().SetDimensions(5, 2); }},
      {"text margin 0.5", "Monthly Calendar", textMargin(0.5f)},
      {"text margin below 0", "Weekly Calendar", textMargin(-0.01f)},
      {"text margin not a number", "Daily Calendar", textMargin(nan)},
      {"month margin below 0", "Monthly Calendar",
       [](RCalendarDocument& c) { static_cast<RMonthGrid&>(c.GetGrid()).SetMargin(-1); }},
      {"label column of the whole width", "Weekly Calendar",
       [](RCalendarDocument& c) { c.GetGrid().SetLabelColumnWidth(1.0f); }},
      {"line width beyond an inch", "Monthly Calendar", [](RCalendarDocument& c) { c.GetGrid().SetLineWidth(2, 2000); }},
      {"cell index 42", "Monthly Calendar", extraCell(42)},
      {"cell index -1", "Weekly Calendar", extraCell(-1)},
      {"cell index 9 of nine rows", "Daily Calendar", extraCell(9)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RSheet sheet;
    RCalendarDocument* calendar = nullptr;
    const std::string type = c.type;
    // PlaceCalendar needs the class at compile time, so the name picks it here and again for the
    // read below. A name other than the first three is taken as yearly.
    if (type == "Daily Calendar") calendar = PlaceCalendar<RDailyCalendarDocument>(sheet, c.type);
    else if (type == "Weekly Calendar") calendar = PlaceCalendar<RWeeklyCalendarDocument>(sheet, c.type);
    else if (type == "Monthly Calendar") calendar = PlaceCalendar<RMonthlyCalendarDocument>(sheet, c.type);
    else calendar = PlaceCalendar<RYearlyCalendarDocument>(sheet, c.type);
    c.damage(*calendar);
    const RBuffer image = Image(*calendar);
    uint32_t code = 0;
    if (type == "Daily Calendar") {
      std::unique_ptr<RDailyCalendarDocument> read;
      code = ReadImage(image, read, c.type);
    } else if (type == "Weekly Calendar") {
      std::unique_ptr<RWeeklyCalendarDocument> read;
      code = ReadImage(image, read, c.type);
    } else if (type == "Monthly Calendar") {
      std::unique_ptr<RMonthlyCalendarDocument> read;
      code = ReadImage(image, read, c.type);
    } else {
      std::unique_ptr<RYearlyCalendarDocument> read;
      code = ReadImage(image, read, c.type);
    }
    EXPECT_EQ(code, kErrDamagedFile);
  }
}

TEST_F(CalendarStorageTest, TwoContentsForOneCellAre61449) {
  auto* calendar = PlaceCalendar<RMonthlyCalendarDocument>(*m_Sheet, "Monthly Calendar");
  calendar->SetCellContents(5, TextContents("prima"));
  RChunkStorage storage;
  calendar->Write(storage, kWriteDocument);
  storage.SelectRootChunk();
  storage.AddChunk(kCellTag);
  // This cell is only written and never handed to the calendar, so the test frees it itself.
  std::unique_ptr<RCellContents> again(TextContents("seconda"));
  again->SetCellIndex(5);
  again->Write(storage);
  storage.SelectRootChunk();
  std::unique_ptr<RMonthlyCalendarDocument> read;
  EXPECT_EQ(ReadImage(storage.GetCurrentChunkBuffer(), read, "Monthly Calendar"), kErrDamagedFile);
}

TEST_F(CalendarStorageTest, CellRecordsRefuseTextLongerThanTheirChunk) {
  RChunkStorage storage;
  storage.AddChunk(kCellTag);
  // The record claims 1000 bytes of text but only one follows, so its values end after 13 bytes (4
  // + 4 + 4 + 1). A read that trusted the length would run past the end.
  storage << int32_t(3) << uint32_t(0) << uint32_t(1000) << uint8_t('x');
  storage.SelectRootChunk();
  // The chunk just written is found again from the root, because Read takes its values from the
  // chunk the storage stands at.
  storage.Start(kCellTag);
  RCellContents contents;
  try {
    contents.Read(storage);
    ADD_FAILURE() << "read";
  } catch (YException code) {
    EXPECT_EQ(code, kErrDamagedFile);
  }
}

}  // namespace

namespace {

TEST_F(CalendarStorageTest, IllustrationsTravelWithTheirCell) {
  auto* calendar = PlaceCalendar<RMonthlyCalendarDocument>(*m_Sheet, "Monthly Calendar");
  RCellContents* contents = TextContents("con figura");
  contents->SetIllustration(m_Manager.CreateNewComponent("Text", nullptr, nullptr, RComponentAttributes(),
                                                         RRealVectorRect(RRealRect(0, 0, 720, 720)), false));
  ASSERT_TRUE(contents->HasIllustration());
  calendar->SetCellContents(9, contents);
  // The copy must have an illustration of its own, of the same type; the check on the two pointers
  // fails if the cells share one component.
  const std::unique_ptr<RCellContents> copy(new RCellContents(*calendar->GetCellContents(9)));
  ASSERT_TRUE(copy->HasIllustration());
  EXPECT_NE(copy->GetIllustration(), contents->GetIllustration());
  EXPECT_EQ(copy->GetIllustration()->GetComponentType(), "Text");

  std::unique_ptr<RMonthlyCalendarDocument> read;
  ASSERT_EQ(ReadImage(Image(*calendar), read, "Monthly Calendar"), 0u);
  const RCellContents* back = read->GetCellContents(9);
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->HasIllustration());
  EXPECT_EQ(back->GetIllustration()->GetComponentType(), "Text");
  EXPECT_NE(TextOf(back).find("con figura"), std::string::npos);

  // Drawn with its text and illustration, selected cell and all, on a bitmap.
  RBitmapImage image;
  image.Initialize(200, 200, 24);
  ROffscreenDrawingSurface surface;
  surface.SetImage(&image);
  read->OnXActivate(true);
  read->SetSelection(RRealSize(10800, 10980), kSelectCell, 9);
  read->Render(surface, R2dTransform::Scaling(200.0f / 10800, 200.0f / 10980), RIntRect(0, 0, 200, 200),
               RRealSize(10800, 10980));
  surface.ReleaseImage();
  // The corner is scaled by the same factors as the drawing, cut to whole pixels and moved one
  // pixel inwards: a left edge of 2700 would give 2700 * 200 / 10800 = 50 and so column 51.
  const RRealRect cell = read->GetGrid().GetItemRect(RRealSize(10800, 10980), kGridCell, 9);
  EXPECT_EQ(image.GetPixelColor(int32_t(cell.left * 200 / 10800) + 1, int32_t(cell.top * 200 / 10980) + 1),
            RSolidColor(kRed));
}

}  // namespace
