// The graphic interfaces: snapshots and who owns their graphic, graphics from
// collection items and libraries, the colour and the timepiece's time.
#include <fstream>
#include <iterator>

#include "ErrorCodes.h"
#include "FrameworkErrors.h"
#include "GraphicTestFixture.h"
#include "RBufferStream.h"
#include "RColorSettingsInterface.h"
#include "RDateTimeInterface.h"
#include "RGraphicColorInterface.h"
#include "RGraphicInterface.h"
#include "RStorage.h"
#include "RTimepiecePlacementInterface.h"
#include "RUndoManager.h"
#include "RZyl3GraphicInterface.h"
#include "RZyl3TimepieceGraphic.h"

namespace {

using GraphicInterfaceTest = GraphicTest;

// Gets interface `id` from the document's active view as the wanted type, owned by the caller. The
// result is null when the view has no such interface or it is of another type.
template <class Interface>
std::unique_ptr<Interface> Ask(RGraphicDocument& document, uint32_t id) {
  // The cast is to a reference, so an active view that is no RComponentView throws std::bad_cast
  // instead of giving null.
  std::unique_ptr<RInterface> interface(dynamic_cast<RComponentView&>(*document.GetActiveView()).GetInterface(id));
  auto* typed = dynamic_cast<Interface*>(interface.get());
  // Ownership is given up only when the type fits; otherwise `interface` still holds the object
  // and deletes it on return.
  if (typed != nullptr) interface.release();
  return std::unique_ptr<Interface>(typed);
}

// Catches a snapshot that shares the component's graphic, a detach that leaves it
// behind, or a holder and a component that both free one graphic (the sanitized
// build reports that).
TEST_F(GraphicInterfaceTest, HoldersOwnTheirGraphicUntilAComponentTakesIt) {
  std::unique_ptr<RGraphicDocument> empty = Make("SquareGraphic");
  // The returned pointer is wrapped at once, so a holder made by mistake is freed and the failure
  // is not also a leak.
  EXPECT_EQ(std::unique_ptr<RComponentDataHolder>(Ask<RGraphicInterface>(*empty, 60)->CreateDataHolder()), nullptr);

  std::unique_ptr<RGraphicDocument> sun = MakeWith("SquareGraphic", "Disegni.ksg", "Sole");
  ASSERT_NE(sun, nullptr);
  sun->GetGraphic()->SetMonochromeColor(RColor(RSolidColor(9, 8, 7)));
  // This is a copy of the bytes, because the graphic itself is about to leave the component and
  // come back.
  const std::vector<uint8_t> data = sun->GetLibraryGraphic()->GetData();
  // CreateDataHolder copies the graphic and leaves it in place, while CreateDataHolderDetached
  // further down takes the graphic itself out of the component.
  std::unique_ptr<RComponentDataHolder> copy(Ask<RGraphicInterface>(*sun, 60)->CreateDataHolder());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(sun->GetGraphic(), nullptr);

  // Only the address tells the graphic itself from a copy, as both have the same data and colour.
  const RGraphic* original = sun->GetGraphic();
  std::unique_ptr<RComponentDataHolder> detached(Ask<RGraphicInterface>(*sun, 60)->CreateDataHolderDetached(true));
  EXPECT_EQ(sun->GetGraphic(), nullptr);

  // The copy goes into another component; then the detached graphic itself comes back.
  std::unique_ptr<RGraphicDocument> other = Make("SquareGraphic");
  Ask<RGraphicInterface>(*other, 60)->SetDataFromHolder(copy.get());
  ASSERT_NE(other->GetLibraryGraphic(), nullptr);
  EXPECT_NE(other->GetGraphic(), original);
  EXPECT_EQ(other->GetLibraryGraphic()->GetData(), data);
  EXPECT_EQ(other->GetGraphic()->GetMonochromeColor(), RColor(RSolidColor(9, 8, 7)));
  Ask<RGraphicInterface>(*sun, 60)->SetDataFromHolder(detached.get());
  EXPECT_EQ(sun->GetGraphic(), original);
  // A holder given twice has nothing left to give; null changes nothing.
  Ask<RGraphicInterface>(*other, 60)->SetDataFromHolder(detached.get());
  Ask<RGraphicInterface>(*other, 60)->SetDataFromHolder(nullptr);
  // `other` keeps the copy it was given first, since neither of the two calls above had a graphic
  // to put in its place.
  EXPECT_NE(other->GetGraphic(), nullptr);
  // Both holders are destroyed before the data is read again, so one that still owned a graphic it
  // had given away would free it while the component uses it.
  copy.reset();
  detached.reset();
  EXPECT_EQ(sun->GetLibraryGraphic()->GetData(), data);

  // Written and read back through an archive; cut short it is a damaged file.
  RBufferStream buffer;
  RStorage storage(&buffer);
  // One interface object is kept for all of the writing, because WriteData writes the graphic the
  // interface holds and does not fetch it from the component.
  std::unique_ptr<RGraphicInterface> writer = Ask<RGraphicInterface>(*sun, 60);
  writer->WriteData(storage);
  EXPECT_EQ(buffer.GetSize(), 0u) << "nothing to write before the interface has a graphic";
  std::unique_ptr<RComponentDataHolder> again(writer->CreateDataHolder());
  // Setting the data also gives this interface the graphic it writes, so the second WriteData
  // produces bytes where the first produced none.
  writer->SetDataFromHolder(again.get());
  writer->WriteData(storage);
  ASSERT_GT(buffer.GetSize(), data.size());
  // The whole archive, one byte less, and 3 bytes. Only the first may load; the others must throw
  // kErrDamagedFile and leave the reader its own graphic.
  for (YStreamLength length : {buffer.GetSize(), buffer.GetSize() - 1, YStreamLength(3)}) {
    RBufferStream bytes(buffer.GetBuffer(), length);
    RStorage cut(&bytes);
    std::unique_ptr<RGraphicDocument> reader = MakeWith("SquareGraphic", "Disegni.ksg", "Stella");
    const RGraphic* before = reader->GetGraphic();
    try {
      Ask<RGraphicInterface>(*reader, 60)->ReadData(cut);
      // Reached only when nothing was thrown, so a shortened archive that reads without an error
      // fails here.
      EXPECT_EQ(length, buffer.GetSize());
      EXPECT_EQ(reader->GetLibraryGraphic()->GetData(), data);
      EXPECT_EQ(reader->GetGraphic()->GetMonochromeColor(), RColor(RSolidColor(9, 8, 7)));
    } catch (YException code) {
      EXPECT_EQ(code, kErrDamagedFile) << length;
      EXPECT_EQ(reader->GetGraphic(), before);
    }
  }
  Ask<RGraphicInterface>(*sun, 60)->ClearData();
  EXPECT_EQ(sun->GetGraphic(), nullptr);
}

// Catches an item header read at the wrong offsets, data that does not load taking
// the component's graphic, or an item past the end read as something.
TEST_F(GraphicInterfaceTest, LoadGraphicReadsCollectionItems) {
  std::unique_ptr<RGraphicDocument> source = MakeWith("SquareGraphic", "Disegni.ksg", "Cuore");
  ASSERT_NE(source, nullptr);
  const std::vector<uint8_t>& data = source->GetLibraryGraphic()->GetData();
  // Builds an item behind 7 unrelated bytes: 16 zero bytes, the monochrome byte, 3 zero bytes, the
  // announced length, the number 5, 5 filler bytes and the graphic's data. The data therefore
  // starts 33 bytes into the item, at position 40 of the stream. `announced` is passed apart from
  // the data so that the two can disagree.
  auto item = [&](const std::vector<uint8_t>& graphic, uint32_t announced, bool monochrome) {
    std::vector<uint8_t> bytes(7, 0xEE);  // what stands before the item
    bytes.resize(bytes.size() + 16, 0);
    bytes.push_back(monochrome ? 1 : 0);
    bytes.insert(bytes.end(), 3, 0);
    // Both numbers go out as 32 bits with the lowest byte first: 0x0128 becomes 28 01 00 00.
    for (uint32_t value : {announced, uint32_t(5)})
      for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(value >> (8 * i)));
    bytes.insert(bytes.end(), 5, 0x55);
    bytes.insert(bytes.end(), graphic.begin(), graphic.end());
    return bytes;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    int32_t type;
    // Refusal has two forms: data that does not load and an unknown type return false with no
    // error, while a stream that ends too early throws.
    bool loads;
    YException error;
  } cases[] = {
      {"a square graphic", item(data, uint32_t(data.size()), true), 0, true, 0},
      {"data that does not load", item(std::vector<uint8_t>(40, 0x11), 40, false), 0, false, 0},
      {"an unknown type", item(data, uint32_t(data.size()), false), 11, false, 0},
      {"data past the end", item(data, uint32_t(data.size()) + 1, false), 0, false, kErrDamagedFile},
      {"a header cut short", std::vector<uint8_t>(20, 0), 0, false, kErrDamagedFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<RGraphicDocument> target = MakeWith("SquareGraphic", "Disegni.ksg", "Fiore");
    const RGraphic* before = target->GetGraphic();
    RBufferStream stream(c.bytes.data(), YStreamLength(c.bytes.size()));
    RStorage storage(&stream);
    // Reading starts at the item and not at the start of the stream, so offsets must be relative
    // to the current position. The 20-byte case leaves 13 bytes from here, fewer than the 28 that
    // come before the filler.
    storage.SeekAbsolute(std::min<YStreamPosition>(7, YStreamPosition(c.bytes.size())));
    YException error = 0;
    bool loaded = false;
    try {
      loaded = Ask<RGraphicInterface>(*target, 60)->LoadGraphic(storage, c.type);
    } catch (YException code) {
      error = code;
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(loaded, c.loads);
    if (c.loads) {
      EXPECT_EQ(target->GetLibraryGraphic()->GetData(), data);
      EXPECT_TRUE(target->GetLibraryGraphic()->GetMonochromeFlag());
    } else {
      // Whether the load returned false or threw, the component must still have the very same
      // graphic object.
      EXPECT_EQ(target->GetGraphic(), before);
    }
  }
}

// Catches a colour change that cannot be undone exactly, a time that needs an undo
// step, or a placement that is a copy.
TEST_F(GraphicInterfaceTest, ColourTimeAndPlacement) {
  std::unique_ptr<RGraphicDocument> empty = Make("SquareGraphic");
  // The starting value is not black, so a call that leaves its output alone is noticed.
  RColor color(RSolidColor(1, 1, 1));
  Ask<RGraphicColorInterface>(*empty, 61)->GetMonochromeColor(color);
  EXPECT_EQ(color, RColor(RSolidColor(kBlack)));
  EXPECT_FALSE(Ask<RGraphicColorInterface>(*empty, 61)->IsMonochrome());
  // With no graphic there is nothing to colour, so the call must not leave an undo step.
  Ask<RGraphicColorInterface>(*empty, 61)->SetMonochromeColor(RColor(RSolidColor(kWhite)));
  EXPECT_EQ(empty->GetUndoManager().CountUndoableActions(), 0);

  std::unique_ptr<RGraphicDocument> line = MakeWith("HorizontalLine", "Linee.krl", "Linea di stelle");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(Ask<RGraphicColorInterface>(*line, 61)->IsMonochrome());
  const RColor first = line->GetGraphic()->GetMonochromeColor();
  const RColor colors[] = {RColor(RSolidColor(200, 10, 10)), RColor(RSolidColor(10, 200, 10))};
  // Each pass asks for a new interface and drops it, so the two undo steps must work without the
  // interface that made them.
  for (const RColor& next : colors) Ask<RGraphicColorInterface>(*line, 61)->SetMonochromeColor(next);
  EXPECT_EQ(line->GetGraphic()->GetMonochromeColor(), colors[1]);
  RUndoManager& history = line->GetUndoManager();
  ASSERT_EQ(history.CountUndoableActions(), 2);
  history.UndoAction();
  EXPECT_EQ(line->GetGraphic()->GetMonochromeColor(), colors[0]);
  history.UndoAction();
  EXPECT_EQ(line->GetGraphic()->GetMonochromeColor(), first);
  // Redoing both puts two steps back on the undo side, which the counts further down rely on.
  history.RedoAction();
  history.RedoAction();
  EXPECT_EQ(line->GetGraphic()->GetMonochromeColor(), colors[1]);

  // A graphic replaced outside the history is not touched by undoing a step of the old one.
  std::unique_ptr<RZyl3GraphicInterface> library = Ask<RZyl3GraphicInterface>(*line, kLibraryGraphicInterfaceId);
  ASSERT_TRUE(library->OpenLibrary(LibraryPath("Linee.krl").c_str()));
  // This load replaces the graphic without a step of its own, so the history still holds the two
  // colour changes of the old graphic.
  ASSERT_TRUE(library->LoadGraphicByName("Linea a onde"));
  const RColor replaced = line->GetGraphic()->GetMonochromeColor();
  history.UndoAction();
  EXPECT_EQ(line->GetGraphic()->GetMonochromeColor(), replaced);

  // The colour settings interface records one step: undone and redone as one.
  std::unique_ptr<RColorSettingsInterface> settings = Ask<RColorSettingsInterface>(*line, kColorSettingsInterfaceId);
  ASSERT_NE(settings, nullptr);
  const RColor blue(RSolidColor(0, 0, 255));
  EXPECT_TRUE(settings->SetColor(blue));
  EXPECT_EQ(line->GetGraphic()->GetMonochromeColor(), blue);
  // Of the two old steps one was undone above, so one was left and the new colour makes two.
  ASSERT_EQ(history.CountUndoableActions(), 2);
  history.UndoAction();
  EXPECT_EQ(line->GetGraphic()->GetMonochromeColor(), replaced);
  history.RedoAction();
  EXPECT_EQ(line->GetGraphic()->GetMonochromeColor(), blue);
  // Redo restores the undone step and adds none, so the count is two again.
  EXPECT_EQ(history.CountUndoableActions(), 2);

  std::unique_ptr<RGraphicDocument> clock = MakeWith("Timepiece", "Orologi.kct", "Orologio");
  ASSERT_NE(clock, nullptr);
  std::unique_ptr<RDateTimeInterface> time = Ask<RDateTimeInterface>(*clock, 5);
  ASSERT_NE(time, nullptr);
  // The date only completes the value; the checks compare just the time of day.
  time->SetDateTime(RDateTime(RDate::CurrentDate(), RTime(10, 10)), true);
  EXPECT_EQ(clock->GetTimepiece()->GetTime(), RTime(10, 10));
  EXPECT_EQ(time->GetDateTime().GetTime(), RTime(10, 10));
  EXPECT_EQ(time->GetTitleFormatId(), 0u);
  EXPECT_EQ(clock->GetUndoManager().CountUndoableActions(), 0);
  // The addresses are compared, so a change made through the interface reaches the timepiece's own
  // placement.
  EXPECT_EQ(Ask<RTimepiecePlacementInterface>(*clock, 90)->GetPlacement(), &clock->GetTimepiece()->GetPlacement());
}

// Catches a library interface that answers without an open library, or a failed load
// that takes the component's graphic.
TEST_F(GraphicInterfaceTest, LibraryInterfaceOpensListsAndLoads) {
  std::unique_ptr<RGraphicDocument> document = Make("SquareGraphic");
  std::unique_ptr<RZyl3GraphicInterface> library = Ask<RZyl3GraphicInterface>(*document, 92);
  // Starts at -1 to show that a call refused for want of an open library does not write the count.
  int16_t count = -1;
  EXPECT_EQ(library->GetGraphicNames(count), nullptr);
  EXPECT_EQ(count, -1);
  EXPECT_FALSE(library->LoadGraphicByName("Sole"));
  // OpenLibrary turns a YException into false, so a missing file needs no try block here. The same
  // interface can then open another library.
  EXPECT_FALSE(library->OpenLibrary(LibraryPath("Nessuna.ksg").c_str()));
  ASSERT_TRUE(library->OpenLibrary(LibraryPath("Disegni.ksg").c_str()));
  // The list is the library's own and not a copy, so it must be read before another library is
  // opened.
  const std::vector<std::string>* names = library->GetGraphicNames(count);
  ASSERT_NE(names, nullptr);
  EXPECT_EQ(count, 4);
  EXPECT_EQ(names->front(), "Sole");
  // Names match by exact case: "sole" does not find "Sole", and the component stays empty.
  EXPECT_FALSE(library->LoadGraphicByName("sole"));
  EXPECT_EQ(document->GetGraphic(), nullptr);
  ASSERT_TRUE(library->LoadGraphicByName("Stella"));
  const RGraphic* star = document->GetGraphic();
  // Copied, so the bytes do not depend on the graphic that the last load replaces.
  const std::vector<uint8_t> data = document->GetLibraryGraphic()->GetData();
  // A type that is not known and data cut to 10 bytes both return before the document is given
  // anything, so `star` stays in place.
  EXPECT_FALSE(library->LoadGraphicFromData(data.data(), uint32_t(data.size()), false, 42));
  EXPECT_FALSE(library->LoadGraphicFromData(data.data(), 10, false, 0));
  EXPECT_EQ(document->GetGraphic(), star);
  EXPECT_TRUE(library->LoadGraphicFromData(data.data(), uint32_t(data.size()), true, 0));
  EXPECT_TRUE(document->GetLibraryGraphic()->GetMonochromeFlag());
}

}  // namespace
