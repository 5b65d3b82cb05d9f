// libFuzzer entry for the calendar's readers: the first byte chooses a calendar kind
// (read from a component image) or the cell clipboard image; any input must be read
// or refused with the system's error, and what reads must write and read again.
// Seeds: calendars and cells written by the plug-in's own writers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FrameworkErrors.h"
#include "RCalendarCellClipboard.h"
#include "RCalendarDocuments.h"
#include "RChunkStorage.h"
#include "RTextInterface.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

const char* const kTypes[] = {"Yearly Calendar", "Monthly Calendar", "Weekly Calendar", "Daily Calendar"};

std::unique_ptr<RCalendarDocument> Make(int kind, uint8_t flag) {
  switch (kind) {
    case 0: return std::make_unique<RYearlyCalendarDocument>(nullptr, RComponentAttributes(), kTypes[0], flag);
    case 1: return std::make_unique<RMonthlyCalendarDocument>(nullptr, RComponentAttributes(), kTypes[1], flag);
    case 2: return std::make_unique<RWeeklyCalendarDocument>(nullptr, RComponentAttributes(), kTypes[2], flag);
    default: return std::make_unique<RDailyCalendarDocument>(nullptr, RComponentAttributes(), kTypes[3], flag);
  }
}

RCellContents* Cell(int32_t index, const std::string& text, bool circled) {
  auto* contents = new RCellContents;
  const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Liberation Sans;}}\\f0 " + text + "\\par}";
  contents->SetText(new RRTFTextHolder(rtf.data(), rtf.size()));
  contents->SetCircled(circled);
  contents->SetCellIndex(index);
  return contents;
}

void Seed(const std::string& name, uint8_t selector, const RBuffer& image) {
  std::string bytes(1, static_cast<char>(selector));
  bytes.append(reinterpret_cast<const char*>(image.GetBuffer()), image.GetBufferSize());
  zyl::testing::WriteFuzzSeed(name, bytes);
}

void SeedCalendars() {
  for (int kind = 0; kind < 4; ++kind) {
    std::unique_ptr<RCalendarDocument> calendar = Make(kind, 0);
    if (calendar->GetCellContentArray() != nullptr) {
      calendar->SetCellContents(1, Cell(1, "uno", false));
      calendar->SetCellContents(3, Cell(3, "tre", true));
    }
    RChunkStorage storage;
    calendar->Write(storage, kWriteDocument);
    storage.SelectRootChunk();
    Seed(std::string("calendar-") + std::to_string(kind), static_cast<uint8_t>(kind), storage.GetCurrentChunkBuffer());
  }
  std::unique_ptr<RCellContents> cell(Cell(5, "cella", true));
  Seed("cell", 4, WriteCellImage(*cell));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (zyl::testing::FuzzSeedsWanted()) SeedCalendars();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int choice = data[0] % 5;
  // Only the outside bytes may be refused: what was read must store and read again.
  if (choice == 4) {
    std::unique_ptr<RCellContents> cell;
    try {
      cell.reset(ReadCellImage(data + 1, static_cast<uint32_t>(size - 1)));
    } catch (YException) {
      return 0;
    }
    const RBuffer again = WriteCellImage(*cell);
    std::unique_ptr<RCellContents> reread(ReadCellImage(again.GetBuffer(), again.GetBufferSize()));
    return 0;
  }
  std::unique_ptr<RCalendarDocument> calendar = Make(choice, 1);
  try {
    RChunkStorage storage(data + 1, static_cast<YStreamLength>(size - 1));
    calendar->Read(storage, kReadDocument);
  } catch (YException) {
    return 0;
  }
  RChunkStorage written;
  calendar->Write(written, kWriteDocument);
  written.SelectRootChunk();
  const RBuffer image = written.GetCurrentChunkBuffer();
  RChunkStorage back(image.GetBuffer(), image.GetBufferSize());
  Make(choice, 1)->Read(back, kReadDocument);
  return 0;
}
