/*
 * Keeps a tree of specs in which each spec stores only its changes, the deltas, against its
 * parent. Resolving a spec starts from the manager's default record and applies the deltas from
 * the root down to that spec. A child counts a reference on its parent, while the parent lists its
 * children without counting them, so a spec lives as long as a child, a name, a stream read or an
 * outside holder refers to it. Reading and writing need SetIOContext first, and ClearIOContext
 * after a read settles the references that the read took. The functions at the end answer layout
 * questions from resolved records.
 */
#include "SPECMGR/SPECMGR.h"

#include <vector>

#include "Lib/scarray.h"

// The spec-manager block (little-endian u32 throughout):
//   magic 0xBACAACAB, version 4096, the root spec record, the 432-byte image
//   of the default record (stSpecRecord::WriteImage).
// A spec record: version 4096, id, name index (0xFFFFFFFF unnamed), delta
//   count n, n x (id, op, value), child count m, the m child records.
// Delta values of the reference attributes are stored as font-list indexes
// (gfon, grnd: gcol; pbfm, pbfr: pbfc; dfon, dcrn: dcol) and URL ids (gurl).

namespace {
const char kPath[] = "SPECMGR\\SPECMGR";
const char kDefaultFace[] = "Times New Roman";
constexpr int32_t kDefaultSize = 200;

// Limits on what a stored block may ask for; a real tree stays far below.
constexpr uint32_t kMaxDeltas = 1024;
constexpr uint32_t kMaxChildren = 65535;
// Bounds the recursion of ReadRecord; the root is depth 0, so depth 256 is the deepest one
// accepted.
constexpr int kMaxDepth = 256;

class stSpecMgrImp;

typedef scBinarySortedArray<stDelta, stDeltaCompare> stDeltaArray;

class stSpecImp final : public stSpec {
 public:
  explicit stSpecImp(stSpecMgrImp* manager) : manager_(manager) {}
  ~stSpecImp() override;

  void SetIOContext(int32_t op, stFontList* fonts, stURLList* urls) override {
    op_ = op;
    fonts_ = fonts;
    urls_ = urls;
  }
  void ClearIOContext() override { SetIOContext(op_none, nullptr, nullptr); }
  void Enumerate(int32_t& counter) override;
  int32_t GetId() const override { return id_; }
  void Read(stArchive& archive) override { ReadRecord(archive, 0); }
  void Write(stArchive& archive) override;
  void Resolve(stSpecRecord& record, int partial) const override;
  stDeltaIter* NewDeltaIter() const override;
  void SetDeltas(stDeltaIter& deltas) override;
  stChildIter* NewChildIter() const override;
  RefCountPtr<stSpec> GetParent() const override { return parent_; }
  RefCountPtr<stSpec> Derive(stDeltaIter& deltas) override;
  void SetName(const stName& name) override;
  stName GetName() const override;
  void SetNameAll(const stName& name) override;
  int32_t GetNameIndex() const override { return nameIndex_; }
  stSpecMgr* GetManager() const override;

  void ReadRecord(stArchive& archive, int depth);

  stSpecMgrImp* manager_;
  int32_t id_ = -1;
  // Index into the manager's name table, or -1. Taking a name from the manager also takes one
  // reference on the spec itself, so a named spec stays alive with no other holder.
  int32_t nameIndex_ = -1;
  int32_t op_ = op_none;
  stFontList* fonts_ = nullptr;
  stURLList* urls_ = nullptr;
  RefCountPtr<stSpec> parent_;
  stDeltaArray deltas_;
  // Each child already counts its parent; counting in this direction too would form a cycle that
  // never lets go. The destructor of a child takes its entry out.
  scSizeableArrayD<stSpecImp*> children_;  // hold no reference
  // ReadRecord adds two, the manager's ClearIOContext gives one back after a read, and the
  // manager's destructor gives back what is left.
  int32_t readRefs_ = 0;  // references a stream read left on this spec
};

stSpecImp* Imp(stSpec* spec) { return static_cast<stSpecImp*>(spec); }

struct NameEntry {
  stName name;
  int32_t uses = 0;
};

class stSpecMgrImp final : public stSpecMgr {
 public:
  stSpecMgrImp() : default_(kDefaultFace, kDefaultSize) { root_ = new stSpecImp(this); }
  ~stSpecMgrImp() override;

  void SetIOContext(int32_t op, stFontList* fonts, stURLList* urls) override {
    op_ = op;
    fonts_ = fonts;
    urls_ = urls;
  }
  void ClearIOContext() override;
  void Enumerate(int32_t& counter) override { root_->Enumerate(counter); }
  int32_t GetId() const override { return 0; }
  void Read(stArchive& archive) override;
  void Write(stArchive& archive) override;
  void ClearNames() override;
  void Collapse() override;
  stNameIter* NewNameIter() override;
  int IsNameFree(const stName& name) const override;
  void SetDefaultRecord(const stSpecRecord& record) override { default_ = record; }
  RefCountPtr<stSpec> GetRoot() const override { return root_; }
  RefCountPtr<stSpec> FindByName(const stName& name) const override;
  RefCountPtr<stSpec> FindByAttributes(stDeltaIter& deltas) const override;
  RefCountPtr<stSpec> FindById(int32_t id) const override;
  const stSpecRecord& GetDefaultRecord() const override { return default_; }

  // The tree in pre-order, without recursion.
  std::vector<stSpecImp*> PreOrder() const;
  int32_t EnterName(const stName& name);
  void DropNameUse(int32_t index);
  bool HasNameEntry(int32_t index) const {
    return index >= 0 && index < static_cast<int32_t>(names_.size()) && stIsName(names_[index].name);
  }

  RefCountPtr<stSpec> root_;
  // Specs refer to entries by index, so an entry out of use is blanked and later reused in place;
  // erasing it would shift the names of other specs.
  std::vector<NameEntry> names_;
  stSpecRecord default_;
  int32_t op_ = op_none;
  stFontList* fonts_ = nullptr;
  stURLList* urls_ = nullptr;
};

class stDeltaIterImp final : public stDeltaIter {
 public:
  void Add(const stDelta& delta) override { deltas_.Add(delta); }
  void Reset() override { position_ = 0; }
  int Next(stDelta& delta) override {
    if (position_ >= deltas_.NumItems()) return 0;
    delta = deltas_[position_++];
    return 1;
  }
  stDeltaArray deltas_;
  int32_t position_ = 0;
};

// A snapshot of the children with counted pointers: they stay alive during the walk even if the
// caller's actions drop their other references.
class stChildIterImp final : public stChildIter {
 public:
  void Reset() override { position_ = 0; }
  int Next(RefCountPtr<stSpec>& child) override {
    if (position_ >= static_cast<int32_t>(children_.size())) return 0;
    child = children_[static_cast<size_t>(position_++)];
    return 1;
  }
  void Add(stSpec* spec) { children_.emplace_back(spec); }
  std::vector<RefCountPtr<stSpec>> children_;
  int32_t position_ = 0;
};

class stNameIterImp final : public stNameIter {
 public:
  explicit stNameIterImp(stSpecMgrImp* manager) : manager_(manager) {}
  void Reset() override { position_ = 0; }
  int Next(stName& name) override {
    name = position_ < static_cast<int32_t>(manager_->names_.size()) ? manager_->names_[position_].name : stName();
    ++position_;
    return name.ptr != nullptr;
  }
  stSpecMgrImp* manager_;
  int32_t position_ = 0;
};

const stSpecRecord& BuiltInDefault() {
  static const stSpecRecord record(kDefaultFace, kDefaultSize);
  return record;
}

// stSpecImp

stSpecImp::~stSpecImp() {
  if (manager_ && manager_->HasNameEntry(nameIndex_)) manager_->names_[nameIndex_] = NameEntry();
  // The parent is still alive here, because parent_ is released only after this body has run.
  // There are no children to detach, since each would hold a reference on this spec.
  if (stSpecImp* parent = Imp(parent_.ptr())) {
    for (int32_t i = 0; i < parent->children_.NumItems(); ++i)
      if (parent->children_[i] == this) {
        parent->children_.Remove(i);
        break;
      }
  }
}

// Numbers in pre-order and steps the counter before use: starting from 0, the root gets 1 and its
// first child 2.
void stSpecImp::Enumerate(int32_t& counter) {
  id_ = ++counter;
  for (stSpecImp* child : children_) child->Enumerate(counter);
}

// The path is collected from this spec up to the root and then walked backwards, so the deltas
// nearest to this spec are applied last. The incoming content of the record is overwritten, and a
// nonzero partial leaves out the finishing step.
void stSpecImp::Resolve(stSpecRecord& record, int partial) const {
  std::vector<const stSpecImp*> path;
  for (const stSpecImp* spec = this; spec; spec = Imp(spec->parent_.ptr())) path.push_back(spec);
  record = manager_ ? manager_->default_ : BuiltInDefault();
  for (auto it = path.rbegin(); it != path.rend(); ++it)
    for (const stDelta& delta : (*it)->deltas_) record.Apply(delta);
  if (partial == 0) record.FinishResolve();
}

stDeltaIter* stSpecImp::NewDeltaIter() const {
  stDeltaIterImp* iter = new stDeltaIterImp;
  for (const stDelta& delta : deltas_) iter->deltas_.Append(delta);
  return iter;
}

void stSpecImp::SetDeltas(stDeltaIter& deltas) {
  deltas.Reset();
  deltas_.RemoveAll();
  stDelta delta;
  while (deltas.Next(delta)) deltas_.Add(delta);
}

stChildIter* stSpecImp::NewChildIter() const {
  stChildIterImp* iter = new stChildIterImp;
  for (stSpecImp* child : children_) iter->Add(child);
  return iter;
}

// Finds or makes the child that differs from this spec by the given deltas. Deltas equal to this
// spec's own are dropped first: with A and B asked for and A already here, the child holds only B.
// If nothing remains, the answer is a child without deltas, not this spec.
RefCountPtr<stSpec> stSpecImp::Derive(stDeltaIter& deltas) {
  stDeltaIterImp wanted;
  deltas.Reset();
  stDelta delta;
  while (deltas.Next(delta)) {
    int32_t own = deltas_.Find(delta);
    // Append keeps the iterator's order, and the comparison below goes position by position, so
    // the iterator must deliver deltas in the order of the sorted array, as stDeltaIterImp does.
    if (own < 0 || !(deltas_[own] == delta)) wanted.deltas_.Append(delta);
  }
  for (stSpecImp* child : children_) {
    if (child->deltas_.NumItems() != wanted.deltas_.NumItems()) continue;
    bool same = true;
    for (int32_t i = 0; same && i < wanted.deltas_.NumItems(); ++i) same = child->deltas_[i] == wanted.deltas_[i];
    if (same) return RefCountPtr<stSpec>(child);
  }
  stSpecImp* child = new stSpecImp(manager_);
  // Takes the first reference at once. The child list does not count, so the new spec goes away
  // again if the caller drops the result without keeping it.
  RefCountPtr<stSpec> result(child);
  child->SetDeltas(wanted);
  child->parent_ = this;
  children_.Append(child);
  return result;
}

// Keeps the reference that belongs to a name in step: going from unnamed to named adds one,
// renaming changes nothing, and losing the name gives one back. The new reference is taken before
// the name table is touched.
void stSpecImp::SetName(const stName& name) {
  const bool wasNamed = nameIndex_ >= 0;
  const bool isName = stIsName(name);
  if (!wasNamed && isName) AddRef();
  if (manager_ && wasNamed) manager_->DropNameUse(nameIndex_);
  nameIndex_ = isName && manager_ ? manager_->EnterName(name) : -1;
  // Either branch can delete this spec, so nothing may use a member after it. The second covers a
  // spec that nobody refers to and that gets no name.
  if (wasNamed && !isName)
    Release();
  else if (RefCountValue() == 0)
    delete this;
}

stName stSpecImp::GetName() const {
  return manager_ && manager_->HasNameEntry(nameIndex_) ? manager_->names_[nameIndex_].name : stName();
}

// The local reference keeps this spec alive if SetName gives back its last one. The children are
// walked from the end because a child that loses its name may delete itself and leave the list;
// going forward, removing child 1 would move child 2 into its place and skip it.
void stSpecImp::SetNameAll(const stName& name) {
  RefCountPtr<stSpec> keep(this);
  SetName(name);
  for (int32_t i = children_.NumItems() - 1; i >= 0; --i) children_[i]->SetNameAll(name);
}

stSpecMgr* stSpecImp::GetManager() const { return manager_; }

// In memory the reference attributes hold pointers, which mean nothing in a stream. Their numbers
// come from the resolved record instead, so a gfon and a grnd delta of one spec store the same
// gcol.
uint32_t WrittenValue(const stDelta& delta, const stSpecRecord& resolved, stURLList* urls) {
  switch (delta.id()) {
    case stId("gfon"):
    case stId("grnd"):
      return resolved.gcol;
    case stId("pbfm"):
    case stId("pbfr"):
      return resolved.pbfc;
    case stId("dfon"):
    case stId("dcrn"):
      return resolved.dcol;
    case stId("gurl"):
      // A spec without a URL behind its delta stores id 0, which no URL has.
      return urls && resolved.gurl ? urls->GetID(resolved.gurl) : 0;
    default:
      return static_cast<uint32_t>(delta.value());
  }
}

void stSpecImp::Write(stArchive& archive) {
  scAssert(fonts_ != nullptr, "pfontlist_", kPath, 610);
  stWriteLong(archive, stSpecMgr::version);
  stWriteLong(archive, static_cast<uint32_t>(id_));
  stWriteLong(archive, static_cast<uint32_t>(nameIndex_));
  stWriteLong(archive, static_cast<uint32_t>(deltas_.NumItems()));
  stSpecRecord resolved(kDefaultFace, kDefaultSize);
  Resolve(resolved, 0);
  for (const stDelta& delta : deltas_) {
    stWriteLong(archive, static_cast<uint32_t>(delta.id()));
    stWriteLong(archive, static_cast<uint32_t>(delta.op()));
    stWriteLong(archive, WrittenValue(delta, resolved, urls_));
  }
  stWriteLong(archive, static_cast<uint32_t>(children_.NumItems()));
  for (stSpecImp* child : children_) {
    // The lists are lent to the child just for this call; its own Write asserts the font list and
    // passes it on to the next level.
    child->SetIOContext(op_, fonts_, urls_);
    child->Write(archive);
    child->ClearIOContext();
  }
}

// Reads one record and its children recursively. A new child starts without a reference and its
// parent's list counts none, so the read takes references itself; otherwise a spec that nobody
// else holds would have nothing to keep it alive.
void stSpecImp::ReadRecord(stArchive& archive, int depth) {
  scAssert(fonts_ != nullptr, "pfontlist_", kPath, 660);
  scAssert(urls_ != nullptr, "pURLlist_", kPath, 661);
  if (depth > kMaxDepth) SCRaise(scERRfile);
  AddRef();
  AddRef();
  readRefs_ += 2;
  uint32_t value = stReadLong(archive);
  scAssert(value == stSpecMgr::version, "val == version1", kPath, 670);
  id_ = static_cast<int32_t>(stReadLong(archive));
  int32_t index = static_cast<int32_t>(stReadLong(archive));
  // The name table is not stored: an index without an entry behind it
  // leaves the spec unnamed.
  if (index >= 0 && manager_ && manager_->HasNameEntry(index) && nameIndex_ < 0) {
    nameIndex_ = index;
    manager_->names_[index].uses++;
    AddRef();
  }
  uint32_t count = stReadLong(archive);
  if (count > kMaxDeltas) SCRaise(scERRfile);
  for (uint32_t i = 0; i < count; ++i) {
    int32_t id = static_cast<int32_t>(stReadLong(archive));
    int32_t op = static_cast<int32_t>(stReadLong(archive));
    uint32_t stored = stReadLong(archive);
    stDelta delta(id, op, static_cast<int32_t>(stored));
    // Turns the stored index back into what the attribute holds in memory: a face name for the
    // first group, a font for the second, a URL for gurl. Other values stay as read.
    switch (id) {
      case stId("gfon"):
      case stId("pbfm"):
      case stId("dfon"):
        delta = stDelta(id, op, static_cast<const void*>(fonts_->GetFaceName(stored)));
        break;
      case stId("grnd"):
      case stId("pbfr"):
      case stId("dcrn"):
        delta = stDelta(id, op, static_cast<const void*>(fonts_->GetRFont(stored)));
        break;
      case stId("gurl"):
        delta = stDelta(id, op, static_cast<const void*>(urls_->FindURL(stored)));
        break;
      default:
        break;
    }
    deltas_.Add(delta);
  }
  uint32_t children = stReadLong(archive);
  if (children > kMaxChildren) SCRaise(scERRfile);
  const int32_t before = children_.NumItems();
  for (uint32_t i = 0; i < children; ++i) {
    stSpecImp* child = new stSpecImp(manager_);
    child->parent_ = this;
    children_.Append(child);
    child->SetIOContext(op_, fonts_, urls_);
    child->ReadRecord(archive, depth + 1);
    child->ClearIOContext();
  }
  // The second condition demands a spec that had no children before, so a stream cannot be read on
  // top of an existing tree.
  scAssert(static_cast<uint32_t>(children_.NumItems() - before) == children && before == 0,
           "numitems == children_.NumItems()", kPath, 700);
}

// stSpecMgrImp

std::vector<stSpecImp*> stSpecMgrImp::PreOrder() const {
  std::vector<stSpecImp*> order;
  std::vector<stSpecImp*> stack{Imp(root_.ptr())};
  while (!stack.empty()) {
    stSpecImp* spec = stack.back();
    stack.pop_back();
    order.push_back(spec);
    for (int32_t i = spec->children_.NumItems() - 1; i >= 0; --i) stack.push_back(spec->children_[i]);
  }
  return order;
}

stSpecMgrImp::~stSpecMgrImp() {
  // Specs held outside the tree outlive the manager: they lose their names,
  // the references a read left on them and their manager, and resolve from
  // the built-in default afterwards.
  std::vector<RefCountPtr<stSpec>> keep;
  for (stSpecImp* spec : PreOrder()) keep.emplace_back(spec);
  // The references in keep stop a Release in this loop from deleting a spec still to be visited.
  // The manager pointer is cleared first, so no later destructor reaches into the name table.
  for (auto& held : keep) {
    stSpecImp* spec = Imp(held.ptr());
    spec->manager_ = nullptr;
    if (spec->nameIndex_ >= 0) {
      spec->nameIndex_ = -1;
      spec->Release();
    }
    for (; spec->readRefs_ > 0; --spec->readRefs_) spec->Release();
  }
  root_.release();
  keep.clear();
}

// After a read each spec gives back one of its two read references. The one that remains keeps a
// loaded spec alive although nothing outside the tree uses it.
void stSpecMgrImp::ClearIOContext() {
  if (op_ == op_read) {
    std::vector<RefCountPtr<stSpec>> keep;
    for (stSpecImp* spec : PreOrder()) keep.emplace_back(spec);
    for (auto& held : keep) {
      stSpecImp* spec = Imp(held.ptr());
      if (spec->readRefs_ > 0) {
        --spec->readRefs_;
        spec->Release();
      }
    }
  }
  SetIOContext(op_none, nullptr, nullptr);
}

void stSpecMgrImp::Write(stArchive& archive) {
  scAssert(op_ == op_write, "op_ == op_write", kPath, 820);
  scAssert(fonts_ != nullptr, "pfontlist_", kPath, 821);
  stWriteLong(archive, specMgrMagic);
  stWriteLong(archive, version);
  root_->SetIOContext(op_, fonts_, urls_);
  root_->Write(archive);
  root_->ClearIOContext();
  uint8_t image[stSpecRecord::kImageSize];
  default_.WriteImage(image, *fonts_);
  archive.Write(sizeof image, image);
}

void stSpecMgrImp::Read(stArchive& archive) {
  scAssert(op_ == op_read, "op_ == op_read", kPath, 840);
  uint32_t magic = stReadLong(archive);
  scAssert(magic == specMgrMagic, "magic == specMgrMagic", kPath, 843);
  stReadLong(archive);
  root_->SetIOContext(op_, fonts_, urls_);
  try {
    root_->Read(archive);
  } catch (...) {
    root_->ClearIOContext();
    throw;
  }
  root_->ClearIOContext();
  uint8_t image[stSpecRecord::kImageSize];
  archive.Read(sizeof image, image);
  stSpecRecord stored(kDefaultFace, kDefaultSize);
  stored.ReadImage(image, *fonts_);
  if (!stored.HasValuesInStoredRange()) SCRaise(scERRfile);
  // The check below resolves each spec from default_, so the new default has to be in place first;
  // the old one is kept to put back on failure.
  const stSpecRecord previous = default_;
  default_ = stored;
  // Every spec as the stream will use it stays within the stored bounds.
  for (const stSpecImp* spec : PreOrder()) {
    stSpecRecord record(kDefaultFace, kDefaultSize);
    spec->Resolve(record, 0);
    if (!record.HasValuesInStoredRange()) {
      default_ = previous;
      SCRaise(scERRfile);
    }
  }
}

void stSpecMgrImp::ClearNames() {
  std::vector<RefCountPtr<stSpec>> keep;
  for (stSpecImp* spec : PreOrder()) keep.emplace_back(spec);
  // Each SetName still uses its index to drop the old name, so the table can be cleared only after
  // the loop. The references in keep hold specs that live by their name alone.
  for (auto& held : keep) held->SetName(stName());
  names_.clear();
}

// Takes out links that serve no purpose of their own: a spec below the root that is unnamed, has
// exactly one child and is referenced by that child alone. The child takes over its deltas and its
// place under the parent. A count of 1 also means that no read reference is left, so a spec that
// still has one stays.
void stSpecMgrImp::Collapse() {
  for (bool changed = true; changed;) {
    changed = false;
    for (stSpecImp* spec : PreOrder()) {
      stSpecImp* parent = Imp(spec->parent_.ptr());
      if (spec->nameIndex_ >= 0 || spec->RefCountValue() != 1 || spec->children_.NumItems() != 1 || !parent)
        continue;
      stSpecImp* child = spec->children_[0];
      stDeltaArray merged = spec->deltas_;
      // The child's deltas are added last, just as Resolve would apply them after those of its
      // parent.
      for (const stDelta& delta : child->deltas_) merged.Add(delta);
      child->deltas_ = merged;
      // The child takes the slot before spec is destroyed, so the order of the siblings is kept
      // and the destructor of spec finds no entry of its own to remove.
      for (int32_t i = 0; i < parent->children_.NumItems(); ++i)
        if (parent->children_[i] == spec) parent->children_[i] = child;
      spec->children_.RemoveAll();
      child->parent_ = parent;  // gives back the last reference of spec, which goes
      changed = true;
      // The list being walked still contains the deleted spec, so the search starts again with a
      // fresh one.
      break;
    }
  }
}

stNameIter* stSpecMgrImp::NewNameIter() { return new stNameIterImp(this); }

int stSpecMgrImp::IsNameFree(const stName& name) const {
  for (const NameEntry& entry : names_)
    if (entry.name == name) return 0;
  return 1;
}

// Looks through the whole table before using a blank entry, or a name could be entered twice: with
// a blank at 0 and the name at 1, the answer is 1 with one more use.
int32_t stSpecMgrImp::EnterName(const stName& name) {
  int32_t free = -1;
  for (size_t i = 0; i < names_.size(); ++i) {
    if (names_[i].name == name) {
      names_[i].uses++;
      return static_cast<int32_t>(i);
    }
    if (free < 0 && names_[i].name.len == 0) free = static_cast<int32_t>(i);
  }
  if (free < 0) {
    names_.emplace_back();
    free = static_cast<int32_t>(names_.size() - 1);
  }
  names_[free].name = name;
  names_[free].uses = 1;
  return free;
}

void stSpecMgrImp::DropNameUse(int32_t index) {
  if (!HasNameEntry(index)) return;
  if (--names_[index].uses <= 0) names_[index] = NameEntry();
}

// Several specs can share one name entry, as after SetNameAll; the first in pre-order is answered.
RefCountPtr<stSpec> stSpecMgrImp::FindByName(const stName& name) const {
  if (!stIsName(name)) return {};
  for (size_t i = 0; i < names_.size(); ++i) {
    if (!(names_[i].name == name)) continue;
    for (stSpecImp* spec : PreOrder())
      if (spec->nameIndex_ == static_cast<int32_t>(i)) return RefCountPtr<stSpec>(spec);
    return {};
  }
  return {};
}

// Compares the resolved result, not the deltas, so a spec matches even if it gets its attributes
// from its ancestors. The wanted spec has no parent and thus resolves from the default record
// alone; it never joins the tree and goes when the function returns. Without deltas the answer is
// the root.
RefCountPtr<stSpec> stSpecMgrImp::FindByAttributes(stDeltaIter& deltas) const {
  deltas.Reset();
  stDelta probe;
  if (!deltas.Next(probe)) return root_;
  RefCountPtr<stSpec> wanted(new stSpecImp(const_cast<stSpecMgrImp*>(this)));
  wanted->SetDeltas(deltas);
  stSpecRecord target(kDefaultFace, kDefaultSize), candidate(kDefaultFace, kDefaultSize);
  wanted->Resolve(target, 0);
  for (stSpecImp* spec : PreOrder()) {
    spec->Resolve(candidate, 0);
    if (candidate.SameAttributes(target)) return RefCountPtr<stSpec>(spec);
  }
  return {};
}

// A spec has id -1 until it is enumerated or read, so a spec derived after the numbering cannot be
// found by a number of its own yet.
RefCountPtr<stSpec> stSpecMgrImp::FindById(int32_t id) const {
  for (stSpecImp* spec : PreOrder())
    if (spec->id_ == id) return RefCountPtr<stSpec>(spec);
  return {};
}

// A null spec gives the built-in face and size, not the default record of a manager.
stSpecRecord Resolved(const RefCountPtr<stSpec>& spec) {
  stSpecRecord record(kDefaultFace, kDefaultSize);
  if (spec) spec->Resolve(record, 0);
  return record;
}
}  // namespace

stSpecMgr* stSpecMgr::create() { return new stSpecMgrImp; }
stDeltaIter* stDeltaIter::create() { return new stDeltaIterImp; }

int32_t stPointSize(const RefCountPtr<stSpec>& spec) { return Resolved(spec).gsiz; }

stTabStop stNextTabStop(const RefCountPtr<stSpec>& spec, int32_t position) {
  stSpecRecord record = Resolved(spec);
  if (record.NumTabs() > 1) {
    // Entries 1 to 9 are the explicit stops, ended by alignment 0. The first one beyond the
    // position wins, which is the nearest only if they are stored in rising order.
    for (int i = 1; i < 10 && record.tabs[i].alignment != 0; ++i)
      if (record.tabs[i].position > position) return record.tabs[i];
  }
  scAssert(record.tabs[0].alignment != 0, "i > 0", kPath, 1210);
  stTabStop stop = record.tabs[0];
  // A stored interval of 0 or less would divide by zero; the default
  // half inch stands in.
  int32_t interval = stop.position > 0 ? stop.position : 720;
  // Goes to the next multiple of the interval, strictly beyond the position: with 720, position
  // 1000 gives 1440, and so does 720 itself.
  stop.position = (position / interval + 1) * interval;
  return stop;
}

int stDropCap(const RefCountPtr<stSpec>& paraSpec, const RefCountPtr<stSpec>& charSpec, stDropCapInfo& info) {
  stSpecRecord para = Resolved(paraSpec);
  if (!(para.bits & stBitDropCap)) return 0;
  stSpecRecord chars = Resolved(charSpec);
  info.on = 1;
  // Zero in the paragraph record means that the value is derived. With a line spacing of 240 the
  // size becomes 552 and the horizontal gap 552 / 5 = 110, while a line count of 3 makes the depth
  // 720 plus the vertical offset.
  info.size = para.dsiz ? para.dsiz : stRound(2.3 * chars.LineSpacing());
  info.width = info.size;
  info.horizontalOffset = para.dhof;
  info.depth = chars.LineSpacing() * (para.dlin ? para.dlin : 1) + para.dvof;
  info.horizontalGap = para.dhbo ? para.dhbo : info.size / 5;
  info.verticalGap = para.dvbo;
  info.faceName = para.dfon ? para.dfon : chars.gfon;
  info.fontIndex = para.dcol;
  return 1;
}

int stSpecQuery(const RefCountPtr<stSpec>&, int32_t, int32_t) { return 0; }
