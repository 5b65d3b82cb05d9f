#include "RComponentAttributes.h"

#include "RArchive.h"

RComponentAttributes::RComponentAttributes()
    : m_Flags(kCanChangeLockState | kSelectable | kMovable | kFlippable | kRotatable | kDeletable | kVignetteable |
              kShadowable | kGlowable | kEditable) {}

RComponentAttributes RComponentAttributes::GetDefaultComponentAttributes(const RMBCString&) {
  return RComponentAttributes();
}

void RComponentAttributes::Write(RArchive& archive) const { archive << m_UniqueId << m_Flags << m_ZLayer; }

void RComponentAttributes::Read(RArchive& archive) {
  YUniqueId id = 0;
  uint32_t flags = 0;
  YZLayer layer = 0;
  archive >> id >> flags >> layer;
  m_UniqueId = id;
  m_Flags = flags;
  m_ZLayer = layer;
}
