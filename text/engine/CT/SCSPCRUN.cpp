/*
 * Holds the character specs of a paragraph as a sorted list of runs, each valid from its offset up
 * to the next entry's. A last entry with offset scEndOfRuns and no spec closes the list, which is
 * why many loops stop at NumItems() - 1. The editing methods note the spec that must resume after
 * the range, change and shift the entries, and then merge equal neighbours. Validate checks the
 * result: offsets start at 0 and grow strictly, and neighbours differ in spec.
 */
#include "CT/SCSPCRUN.h"

#include "CT/SCHOST.h"

namespace {
const char kPath[] = "CT\\SCSPCRUN";
}

scSpecRun::scSpecRun() { Append(scSpecRunEntry()); }

scSpecRun::scSpecRun(const RefCountPtr<stSpec>& spec) {
  if (spec) Append(scSpecRunEntry(spec, 0));
  Append(scSpecRunEntry());
}

void scSpecRun::Reset() {
  RemoveAll();
  Append(scSpecRunEntry());
}

// Finds the last entry that starts at or before offset, or -1 if there is none. With runs at 0 and
// 5, offset 4 gives 0 and offset 5 gives 1.
int32_t scSpecRun::RunIndex(int32_t offset) const {
  int32_t index = -1;
  for (int32_t i = 0; i < NumItems() && (*this)[i].offset() <= offset; ++i) index = i;
  return index;
}

RefCountPtr<stSpec> scSpecRun::SpecAt(int32_t offset) const {
  int32_t index = RunIndex(offset);
  return index < 0 ? RefCountPtr<stSpec>() : (*this)[index].spec();
}

const scSpecRunEntry& scSpecRun::RunAt(int32_t offset) const {
  int32_t index = RunIndex(offset);
  scAssert(index >= 0, "index >= 0", kPath, 120);
  return (*this)[index];
}

// The new run goes in just before the closing entry, so runs must be appended in rising order.
// Merge(0) lets the newer run win when both start at the same offset.
void scSpecRun::AppendRun(const RefCountPtr<stSpec>& spec, int32_t offset) {
  int32_t index = NumItems() - 1;
  scAssert(index >= 0 && (*this)[index].offset() == scEndOfRuns, "index >= 0", kPath, 140);
  Insert(index, scSpecRunEntry(spec, offset));
  Merge(0);
}

// Where two entries do not rise in offset, flag 0 drops the earlier and any other value the later.
// The index stays put after a removal, so the new neighbours are compared as well.
void scSpecRun::Merge(int flag) {
  int32_t i = 0;
  while (i < NumItems() - 1) {
    const scSpecRunEntry& a = (*this)[i];
    const scSpecRunEntry& b = (*this)[i + 1];
    if (a.spec() == b.spec()) {
      Remove(i + 1);
    } else if (a.offset() < b.offset()) {
      ++i;
    } else {
      Remove(flag == 0 ? i : i + 1);
    }
  }
}

// Repairs the list after entries from k on moved left. If the entry before k no longer starts
// ahead of it, that run has become empty: k takes over its offset and it is removed.
void scSpecRun::Normalise(int32_t k) {
  const int32_t end = NumItems() - 1;
  if (k > 0 && k < end) {
    if ((*this)[k - 1].offset() < (*this)[k].offset()) {
      if ((*this)[k - 1].spec() == (*this)[k].spec()) Remove(k);
    } else {
      (*this)[k].setOffset((*this)[k - 1].offset());
      Remove(k - 1);
    }
  }
  int32_t i = 0;
  while (i + 1 < NumItems() - 1) {
    if ((*this)[i + 1].offset() <= (*this)[i].offset() || (*this)[i + 1].spec() == (*this)[i].spec())
      Remove(i + 1);
    else
      ++i;
  }
}

// Shifts the runs that start after a, while one starting at a stays. With runs at 0, 5 and 9, a =
// 5 and amount 2 give 0, 5 and 11. A negative amount stops at offset 0 and may make runs collide,
// so Normalise follows. The closing entry never moves.
void scSpecRun::BumpOffset(int32_t a, int32_t amount) {
  if (amount == 0) return;
  const int32_t end = NumItems() - 1;
  int32_t first = RunIndex(a);
  if (amount > 0) {
    for (int32_t i = first < 0 ? 0 : first; i < end; ++i)
      if ((*this)[i].offset() > a) (*this)[i].setOffset((*this)[i].offset() + amount);
    return;
  }
  int32_t moved = first + 1;
  for (int32_t i = moved; i < end; ++i) {
    int32_t offset = (*this)[i].offset() + amount;
    (*this)[i].setOffset(offset < 0 ? 0 : offset);
  }
  if (moved < end) Normalise(moved);
}

void scSpecRun::ApplySpec(const RefCountPtr<stSpec>& spec, int32_t a, int32_t b) {
  int32_t i = RunIndex(a);
  int32_t j = RunIndex(b);
  scAssert(i >= 0, "index >= 0", kPath, 200);
  // Nothing to do when the range already lies inside a run with this spec, including the case
  // where the next run starts exactly at b.
  if ((*this)[i].spec() == spec) {
    if (i == j) return;
    if (j == i + 1 && (*this)[j].offset() == b) return;
  }
  // Read before the entries up to b are removed. With A from 0, applying B to 3 to 5 gives A at 0,
  // B at 3 and A again at 5.
  RefCountPtr<stSpec> resume = SpecAt(b);
  if ((*this)[i].offset() == a) {
    (*this)[i].setSpec(spec);
  } else {
    Insert(i + 1, scSpecRunEntry(spec, a));
    ++i;
  }
  while (i + 1 < NumItems() - 1 && (*this)[i + 1].offset() <= b) Remove(i + 1);
  // When the range runs to the end of the list, the closing entry already ends it and nothing
  // resumes.
  if (b != scEndOfRuns) Insert(i + 1, scSpecRunEntry(resume, b));
  Merge(1);
  Validate("ApplySpec - end");
}

// With A at 0, B at 3 and C at 6, clearing 2 to 7 removes B and C, puts C back at 7 because b lay
// inside it, and shifts it by -5. The result is A at 0 and C at 2.
void scSpecRun::Clear(int32_t a, int32_t b) {
  if (a == b) return;
  RefCountPtr<stSpec> resume = SpecAt(b);
  int32_t c = RunIndex(a);
  // c becomes the first entry that starts at or after a.
  if (c < 0 || (*this)[c].offset() != a) ++c;
  int32_t covering = RunIndex(b);
  bool inside = covering >= 0 && (*this)[covering].offset() != b;
  while (c < NumItems() - 1 && (*this)[c].offset() < b) Remove(c);
  if (c > 0)
    while (c < NumItems() - 1 && (*this)[c].spec() == (*this)[c - 1].spec()) Remove(c);
  if (inside) Insert(c, scSpecRunEntry(resume, b));
  BumpOffset(a, a - b);
  Validate("Clear: end");
}

// Opens a gap of n at a, adds the other list's runs moved by a, and resumes the old spec at a + n.
// Putting B with n = 3 into A at offset 2 gives A at 0, B at 2 and A at 5.
void scSpecRun::Insert(int32_t a, int32_t n, const scSpecRun& other) {
  if (n == 0) return;
  RefCountPtr<stSpec> resume = SpecAt(a);
  int32_t k = RunIndex(a);
  if (k < 0) k = 0;
  BumpOffset(a, n);
  int32_t at = k + 1;
  for (int32_t r = 0; r < other.NumItems() - 1; ++r)
    scSizeableArrayD::Insert(at++, scSpecRunEntry(other[r].spec(), a + other[r].offset()));
  scSizeableArrayD::Insert(at, scSpecRunEntry(resume, a + n));
  // An insertion at the very start of a run leaves that run empty, with the same offset as the one
  // after it. The earlier entry is dropped then, so the inserted spec wins.
  while (k < NumItems() - 1) {
    if ((*this)[k + 1].spec() == (*this)[k].spec())
      Remove(k + 1);
    else if ((*this)[k].offset() < (*this)[k + 1].offset())
      ++k;
    else
      Remove(k);
  }
  Merge(1);
  Validate("Insert: source 5");
}

void scSpecRun::Copy(scSpecRun& destination, int32_t a, int32_t b) const {
  destination.RemoveAll();
  int32_t first = RunIndex(a);
  // b - 1 keeps out a run that starts exactly at b. For an empty range the run at that position is
  // copied, so the destination still gets a spec.
  int32_t last = b > a ? RunIndex(b - 1) : RunIndex(b);
  if (first < 0) first = 0;
  for (int32_t i = first; i <= last && i < NumItems() - 1; ++i) {
    // Offsets are made relative to a, and a run that began earlier is cut to 0. Copying 4 to 6
    // from runs at 0, 3 and 6 gives the second run alone, at 0.
    int32_t offset = (*this)[i].offset() - a;
    destination.Append(scSpecRunEntry((*this)[i].spec(), offset < 0 ? 0 : offset));
  }
  destination.Append(scSpecRunEntry());
  destination.Validate("Copy: destination");
}

void scSpecRun::SetContentSize(int32_t size) {
  // The loop stops before index 0, so a paragraph emptied to size 0 keeps its first run.
  for (int32_t i = NumItems() - 2; i >= 1; --i) {
    if ((*this)[i].offset() < size) break;
    Remove(i);
  }
  Validate("SetContentSize");
}

int scSpecRun::Contains(const stSpec* spec) const {
  for (int32_t i = 0; i < NumItems() - 1; ++i)
    if ((*this)[i].spec().ptr() == spec) return 1;
  return 0;
}

int scSpecRun::Equal(const scSpecRun& other) const {
  if (NumItems() != other.NumItems()) return 0;
  for (int32_t i = 0; i < NumItems(); ++i)
    if (!((*this)[i].spec() == other[i].spec()) || (*this)[i].offset() != other[i].offset()) return 0;
  return 1;
}

// Stores the count and then 8 bytes for each run, the spec's file id followed by the offset. Read
// expects the same order.
void scSpecRun::Write(void* context, scWriteFunc write) const {
  SCWriteLong(context, write, static_cast<uint32_t>(RealRuns()));
  for (int32_t i = 0; i < RealRuns(); ++i) {
    uint8_t run[8];
    uint8_t* p = SCBufferPutLong(run, static_cast<uint32_t>(HostObjectToFileId(context, (*this)[i].spec().ptr(), 2)));
    SCBufferPutLong(p, static_cast<uint32_t>((*this)[i].offset()));
    SCWriteBytes(context, write, run, sizeof run);
  }
}

void scSpecRun::Read(void* context, scReadFunc read, int32_t contentSize) {
  uint32_t count = SCReadLong(context, read);
  // A paragraph has at most one run per character, and one when it is empty.
  if (count < 1 || count > static_cast<uint32_t>(contentSize < 1 ? 1 : contentSize)) SCRaise(scERRfile);
  // Reset leaves only the closing entry, and each run read is inserted at index i just ahead of
  // it. A raise inside the loop leaves the runs read so far in place.
  Reset();
  int32_t previous = -1;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t run[8];
    SCReadBytes(context, read, run, sizeof run);
    uint32_t id = 0, offset = 0;
    SCBufferGetLong(SCBufferGetLong(run, id), offset);
    // Offsets start at 0, grow strictly and stay inside the paragraph.
    int32_t at = static_cast<int32_t>(offset);
    // An offset too large for a signed 32-bit value turns negative in the cast and is caught by
    // the comparison with previous, which starts at -1.
    if ((i == 0 && at != 0) || at <= previous || at > contentSize) SCRaise(scERRfile);
    previous = at;
    stSpec* spec = static_cast<stSpec*>(HostFileIdToObject(context, static_cast<int32_t>(id), 2));
    if (spec == nullptr) SCRaise(scERRfile);
    scSizeableArrayD::Insert(static_cast<int32_t>(i), scSpecRunEntry(RefCountPtr<stSpec>(spec), at));
  }
  // Neighbouring runs in the file may resolve to the same spec, which Validate does not accept, so
  // they are joined first.
  Merge(1);
  Validate("scSpecRun::Read");
}

void scSpecRun::Validate(const char* label) const {
  const int32_t n = NumItems();
  // A list holding only the closing entry fails as well, since its first offset is not 0. At least
  // one real run is needed.
  bool broken = n < 1 || (*this)[0].offset() != 0 || (*this)[n - 1].offset() != scEndOfRuns || (*this)[n - 1].spec();
  for (int32_t i = 0; !broken && i + 1 < n; ++i)
    broken = (*this)[i].spec() == (*this)[i + 1].spec() || (*this)[i].offset() >= (*this)[i + 1].offset();
  if (!broken) return;
  SCDebugPrint(0, "RUN: \"%s\"\n", label);
  for (int32_t i = 0; i < n; ++i)
    SCDebugPrint(0, "\t%d\t%11d\t0x%08x\n", i, (*this)[i].offset(),
                 static_cast<unsigned>(reinterpret_cast<uintptr_t>((*this)[i].spec().ptr())));
  // The list has been printed by now, and the rules are tested again one by one so that the
  // assertion names the one broken. If the first offset and all neighbours pass, the closing entry
  // is at fault.
  scAssert(n > 0 && (*this)[0].offset() == 0, "(*this)[0].offset() == 0", kPath, 400);
  for (int32_t i = 0; i + 1 < n; ++i) {
    scAssert(!((*this)[i].spec() == (*this)[i + 1].spec()), "(*this)[i].spec() != (*this)[i+1].spec()", kPath, 403);
    scAssert((*this)[i].offset() < (*this)[i + 1].offset(), "(*this)[i].offset() < (*this)[i+1].offset()", kPath,
             404);
  }
  scAssert(false, "(*this)[NumItems()-1].offset() == 0x7FFFFFFF", kPath, 406);
}
