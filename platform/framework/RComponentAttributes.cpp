/*
 * Carries a component's id, behaviour flags and stacking layer, and streams them in one fixed
 * order.
 */
#include "RComponentAttributes.h"

#include "ComponentTypes.h"
#include "RArchive.h"

namespace {

// Backdrops lie lowest, borders above them, every other kind above both.
constexpr RComponentAttributes::YZLayer kBackdropLayer = -2;
constexpr RComponentAttributes::YZLayer kBorderLayer = -1;

}  // namespace

RComponentAttributes::RComponentAttributes()
    : m_Flags(kCanChangeLockState | kSelectable | kMovable | kFlippable | kRotatable | kDeletable | kVignetteable |
              kShadowable | kGlowable | kEditable) {}

// Types other than backdrop and border keep the layer the constructor leaves; a border gets -1.
RComponentAttributes RComponentAttributes::GetDefaultComponentAttributes(const RMBCString& componentType) {
  RComponentAttributes attributes;
  if (componentType == kBackdropComponent) attributes.SetZLayer(kBackdropLayer);
  else if (componentType == kBorderComponent) attributes.SetZLayer(kBorderLayer);
  return attributes;
}

// Read takes the fields back in this same order, so a change here needs the same change there.
void RComponentAttributes::Write(RArchive& archive) const { archive << m_UniqueId << m_Flags << m_ZLayer; }

void RComponentAttributes::Read(RArchive& archive) {
  // Locals keep the object unchanged if a read throws.
  YUniqueId id = 0;
  uint32_t flags = 0;
  YZLayer layer = 0;
  archive >> id >> flags >> layer;
  m_UniqueId = id;
  m_Flags = flags;
  m_ZLayer = layer;
}
