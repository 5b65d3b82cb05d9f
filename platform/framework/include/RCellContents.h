// The contents of one calendar cell: its index, its flags (bit 31: the date is
// circled), its text (RTF in a text holder) and its illustration (a component of its
// own). The stored record is in grid-records.md. RCellContentArray keeps at most one
// entry per cell and owns them.
//
// The virtual table is a contract with the plug-ins: keep the order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "R2dTransform.h"
#include "RRect.h"

class RChunkStorage;
class RComponentDataHolder;
class RComponentDocument;
class RDrawingSurface;
class RGrid;

inline constexpr uint32_t kCellCircled = 0x80000000u;
// The largest RTF text a record may hold.
inline constexpr uint32_t kCellMaximumTextBytes = 16u << 20;

class RCellContents {
 public:
  RCellContents();
  // A deep copy: the text's bytes and a copy of the illustration.
  RCellContents(const RCellContents& other);
  RCellContents& operator=(const RCellContents&) = delete;

  // 1-4. The record goes into or comes from the selected chunk (its data, and a child
  // chunk for the illustration). Reading checks sizes before it changes anything and
  // throws kErrDamagedFile for a bad record.
  virtual ~RCellContents();
  virtual void Read(RChunkStorage& storage);
  virtual void Write(RChunkStorage& storage) const;
  // Draws the text into the grid's text area of the cell and the illustration into
  // its illustration area (areas at `size`); `cellRect` is the cell's rectangle.
  virtual void Render(RDrawingSurface& surface, const R2dTransform& transform, const RGrid& grid,
                      const RRealSize& size, const RRealRect& cellRect) const;

  int32_t GetCellIndex() const { return m_CellIndex; }
  void SetCellIndex(int32_t index) { m_CellIndex = index; }
  uint32_t GetFlags() const { return m_Flags; }
  void SetFlags(uint32_t flags) { m_Flags = flags; }
  bool IsCircled() const { return (m_Flags & kCellCircled) != 0; }
  void SetCircled(bool circled) { m_Flags = circled ? (m_Flags | kCellCircled) : (m_Flags & ~kCellCircled); }

  // The text holder, null for none; SetText takes the holder.
  RComponentDataHolder* GetText() const { return m_pText.get(); }
  void SetText(RComponentDataHolder* holder);
  bool HasText() const { return m_pText != nullptr; }
  // The illustration, null for none; SetIllustration takes the document.
  RComponentDocument* GetIllustration() const { return m_pIllustration.get(); }
  void SetIllustration(RComponentDocument* illustration);
  // Hands the illustration to the caller; the contents are left without one.
  RComponentDocument* ReleaseIllustration() { return m_pIllustration.release(); }
  bool HasIllustration() const { return m_pIllustration != nullptr; }
  bool IsEmpty() const { return !HasText() && !HasIllustration() && !IsCircled(); }

 private:
  int32_t m_CellIndex = 0;
  uint32_t m_Flags = 0;
  std::unique_ptr<RComponentDataHolder> m_pText;
  std::unique_ptr<RComponentDocument> m_pIllustration;
};

class RCellContentArray {
 public:
  RCellContentArray();
  // Deletes the entries.
  ~RCellContentArray();
  RCellContentArray(const RCellContentArray&) = delete;
  RCellContentArray& operator=(const RCellContentArray&) = delete;

  int32_t Count() const { return static_cast<int32_t>(m_Entries.size()); }
  RCellContents* operator[](int32_t position) const { return m_Entries[static_cast<size_t>(position)]; }
  std::vector<RCellContents*>::const_iterator begin() const { return m_Entries.begin(); }
  std::vector<RCellContents*>::const_iterator end() const { return m_Entries.end(); }

  // Takes the entry and puts it last, in place of any entry for the same cell (which
  // is deleted).
  void Append(RCellContents* contents);
  // The entry of a cell, or null.
  RCellContents* GetCellContents(int32_t cellIndex) const;
  // Puts contents (taken; its cell index becomes `cellIndex`) in place of the cell's
  // entry, or removes the entry for null; the previous entry goes back to the caller.
  RCellContents* SetCellContents(int32_t cellIndex, RCellContents* contents);
  // Swaps the entries of two arrays.
  void Swap(RCellContentArray& other) { m_Entries.swap(other.m_Entries); }
  void DeleteAll();

 private:
  std::vector<RCellContents*> m_Entries;
};
