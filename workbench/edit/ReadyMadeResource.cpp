/*
 * Decodes a headline resource in one forward pass: Read skips the optional name, then one archive
 * over the remaining bytes serves the headline record, the shadow and the glow, in that order.
 * Apply lets Read fill local objects before it touches the headline or the view, and NameOf looks
 * at the name alone.
 */
#include "ReadyMadeResource.h"

#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include "FrameworkErrors.h"
#include "RBufferStream.h"
#include "RComponentView.h"
#include "RStorage.h"

namespace readymade_resource {

namespace {

bool HasName(const uint8_t* data, size_t size) { return size >= 2 && data[1] != 0; }

}  // namespace

RMBCString NameOf(const uint8_t* data, size_t size, uint16_t id) {
  if (!HasName(data, size)) {
    char name[32];
    std::snprintf(name, sizeof(name), "HEADLINE_READYMADE%03d", id);
    return RMBCString(name);
  }
  const void* end = std::memchr(data, 0, size);
  // With no NUL the whole resource counts as the name here, while Read refuses the same data.
  const size_t length = end != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(end) - data) : size;
  return RMBCString(reinterpret_cast<const char*>(data), static_cast<uint32_t>(length));
}

void Read(const uint8_t* data, size_t size, RHeadlineHolder& holder, RSoftShadowSettings& shadow,
          RSoftGlowSettings& glow) {
  if (size > std::numeric_limits<YStreamLength>::max()) throw YException(kErrEndOfData);
  // Without a name the record starts at byte 0; after the name "Ab" it starts at 3.
  size_t offset = 0;
  if (HasName(data, size)) {
    const void* end = std::memchr(data, 0, size);
    if (end == nullptr) throw YException(kErrEndOfData);
    offset = static_cast<size_t>(static_cast<const uint8_t*>(end) - data) + 1;
  }
  RBufferStream stream(data + offset, static_cast<YStreamLength>(size - offset));
  RStorage archive(&stream);
  holder.Read(archive);
  shadow.Read(archive);
  glow.Read(archive);
}

void Apply(const uint8_t* data, size_t size, RHeadlineInterface& headline, RComponentView& view) {
  // Frees the holder on every way out, also when Read throws; `record` only points into it.
  std::unique_ptr<RComponentDataHolder> holder(headline.CreateDataHolder());
  auto* record = dynamic_cast<RHeadlineHolder*>(holder.get());
  if (record == nullptr) return;
  RSoftShadowSettings shadow;
  RSoftGlowSettings glow;
  Read(data, size, *record, shadow, glow);
  headline.SetDataFromHolder(record);
  view.SetShadowSettings(shadow);
  view.SetGlowSettings(glow);
}

}  // namespace readymade_resource
