// libFuzzer entry for the print settings' 'PREX' chunk: any stored tree either reads
// into settings or leaves them as they were, and whatever it gives, the print
// dialogs' value code answers within its ranges (feed cell and picture, half-sheet
// cell, poster tiles, postcard layout). No windows. Seeds: chunks written by
// WritePrintPrefsChunk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FeedPositions.h"
#include "FrameworkErrors.h"
#include "RChunkStorage.h"
#include "RPagePrintDialogs.h"
#include "RPrintPrefs.h"
#include "zyl_testing/fuzz_seeds.h"

namespace {

void Seed(const char* name, const RPrintPrefs& prefs) {
  RChunkStorage storage;
  WritePrintPrefsChunk(storage, prefs);
  storage.SelectRootChunk();
  RBuffer image = storage.GetCurrentChunkBuffer();
  zyl::testing::WriteFuzzSeed(name, image.GetBuffer(), image.GetBufferSize());
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckValues(const RPrintPrefs& prefs) {
  const int32_t position = prefs.m_FeedPosition;
  Check(position >= RPrintPrefs::kFirstFeedPosition && position <= RPrintPrefs::kLastFeedPosition);
  for (bool stamp : {true, false}) {
    Check(feed::EnvelopePicture(position, stamp) != 0);
    const int32_t cell = feed::EnvelopeCell(position, stamp);
    Check(cell >= -1 && cell < 2 * feed::kCellsPerVariant);
    const int32_t column = cell % feed::kColumns;
    for (bool moved : {false, true}) {
      for (bool rotated : {false, true}) {
        const int32_t chosen = feed::EnvelopePosition(column, moved, rotated, stamp);
        Check(feed::IsMoved(chosen) == moved && feed::IsRotated(chosen) == rotated);
        Check(feed::EnvelopePicture(chosen, stamp) != 0);
      }
    }
  }
  const int32_t half = feed::StatementCell(position);
  Check(half >= 0 && half < feed::kStatementCells);
  Check(feed::StatementPicture(feed::StatementCellPosition(half)) != 0);
  const int32_t side = prefs.m_PosterSizeIndex + 1;
  Check(PosterTileCount(prefs.m_PosterSizeIndex) == side * side && side <= RPrintPrefs::kMaxPosterSizeIndex + 1);
  Check(prefs.m_PostcardLayout >= 0 && prefs.m_PostcardLayout <= 2);
  Check(prefs.m_Copies >= 1 && prefs.m_Copies <= RPrintPrefs::kMaxCopies);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Only the built-in printer: no CUPS server is asked.
  ::setenv("CUPS_SERVER", "/nonexistent/zyl-fuzz-cups.sock", 1);
  if (!zyl::testing::FuzzSeedsWanted()) return 0;
  RPrintPrefs fresh;
  Seed("fresh", fresh);
  RPrintPrefs chosen;
  chosen.m_TileCount = 9;
  chosen.m_PosterSizeIndex = 2;
  chosen.m_Copies = 3;
  chosen.m_FeedPosition = 25;
  chosen.m_fFeedVariant = false;
  chosen.m_PostcardLayout = 2;
  chosen.m_fMirrorImage = true;
  Seed("chosen", chosen);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RPrintPrefs prefs;
  try {
    RChunkStorage storage(data, static_cast<YStreamLength>(size));
    ReadPrintPrefsChunk(storage, prefs, size > 0 ? data[0] : 0);
  } catch (YException code) {
    if (code != kErrDamagedFile && code != kErrEndOfData) __builtin_trap();
  }
  CheckValues(prefs);
  return 0;
}
