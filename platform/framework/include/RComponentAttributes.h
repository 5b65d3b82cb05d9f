// What a component may do and how it is placed: a value copied into each component
// document. Unique ids mark the components the program looks up again (1000 border,
// 2000 backdrop, 3000 banner headline, 4000 calendar); 0 is none.
#pragma once

#include <cstdint>

#include "RMBCString.h"

class RArchive;

class RComponentAttributes {
 public:
  typedef uint32_t YUniqueId;
  typedef int32_t YZLayer;

  // The defaults: unlocked, lock changeable, and selectable, movable, flippable,
  // rotatable, deletable, vignetteable, shadowable, glowable and editable; not clipped
  // to the parent; z-layer 0; unique id 0.
  RComponentAttributes();

  // The framework's defaults for a component type: backdrops in z-layer -2, borders
  // in -1, every other kind in 0. A new component goes above the others of its layer.
  static RComponentAttributes GetDefaultComponentAttributes(const RMBCString& componentType);

  YUniqueId GetUniqueId() const { return m_UniqueId; }
  void SetUniqueId(YUniqueId id) { m_UniqueId = id; }
  YZLayer GetZLayer() const { return m_ZLayer; }
  void SetZLayer(YZLayer layer) { m_ZLayer = layer; }

  bool IsLocked() const { return Has(kLocked); }
  bool CanChangeLockState() const { return Has(kCanChangeLockState); }
  bool IsSelectable() const { return Has(kSelectable); }
  bool IsMovable() const { return Has(kMovable); }
  bool IsFlippable() const { return Has(kFlippable); }
  bool IsRotatable() const { return Has(kRotatable); }
  bool IsDeletable() const { return Has(kDeletable); }
  bool IsVignetteable() const { return Has(kVignetteable); }
  bool IsShadowable() const { return Has(kShadowable); }
  bool IsGlowable() const { return Has(kGlowable); }
  bool IsEditable() const { return Has(kEditable); }
  bool IsClipToParent() const { return Has(kClipToParent); }

  void SetLocked(bool on) { Set(kLocked, on); }
  void SetCanChangeLockState(bool on) { Set(kCanChangeLockState, on); }
  void SetSelectable(bool on) { Set(kSelectable, on); }
  void SetMovable(bool on) { Set(kMovable, on); }
  void SetFlippable(bool on) { Set(kFlippable, on); }
  void SetRotatable(bool on) { Set(kRotatable, on); }
  void SetDeletable(bool on) { Set(kDeletable, on); }
  void SetVignetteable(bool on) { Set(kVignetteable, on); }
  void SetShadowable(bool on) { Set(kShadowable, on); }
  void SetGlowable(bool on) { Set(kGlowable, on); }
  void SetEditable(bool on) { Set(kEditable, on); }
  void SetClipToParent(bool on) { Set(kClipToParent, on); }

  // Stored form (component-model.md): uint32 unique id, uint32 flag bits, int32 z-layer.
  // Bits this version does not know are kept as they were read.
  void Write(RArchive& archive) const;
  void Read(RArchive& archive);

  friend bool operator==(const RComponentAttributes&, const RComponentAttributes&) = default;

 private:
  enum EFlag : uint32_t {
    kLocked = 1u << 0,
    kCanChangeLockState = 1u << 1,
    kSelectable = 1u << 2,
    kMovable = 1u << 3,
    kFlippable = 1u << 4,
    kRotatable = 1u << 5,
    kDeletable = 1u << 6,
    kVignetteable = 1u << 7,
    kShadowable = 1u << 8,
    kGlowable = 1u << 9,
    kEditable = 1u << 10,
    kClipToParent = 1u << 11,
  };
  bool Has(EFlag flag) const { return (m_Flags & flag) != 0; }
  void Set(EFlag flag, bool on) { m_Flags = on ? (m_Flags | flag) : (m_Flags & ~static_cast<uint32_t>(flag)); }

  YUniqueId m_UniqueId = 0;
  uint32_t m_Flags;
  YZLayer m_ZLayer = 0;
};

// The program's way to the defaults of a type.
inline RComponentAttributes MakeDefaultComponentAttributes(const RMBCString& componentType) {
  return RComponentAttributes::GetDefaultComponentAttributes(componentType);
}
