/*
 * Keeps recorded actions in a byte buffer and plays them back. Writes append at the end, while
 * reads move m_ReadPosition forward. A record is the action's name followed by what its
 * WriteScript adds; PlayBack reads the name and lets the application build the action from the
 * same stream.
 */
#include "RScript.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "FrameworkErrors.h"
#include "RAction.h"
#include "RApplication.h"

// A short read still copies and consumes what is left before it throws.
void RScript::Read(YStreamLength length, void* bytes) {
  const YStreamLength available = static_cast<YStreamLength>(m_Bytes.size()) - m_ReadPosition;
  const YStreamLength count = std::min(length, available);
  if (count > 0) std::memcpy(bytes, m_Bytes.data() + m_ReadPosition, count);
  m_ReadPosition += count;
  if (count < length) throw YException(kErrEndOfData);
}

void RScript::Write(YStreamLength length, const void* bytes) {
  const uint8_t* first = static_cast<const uint8_t*>(bytes);
  m_Bytes.insert(m_Bytes.end(), first, first + length);
}

// The kind sets the width, so the value must point to an integer of that width. An unknown kind
// throws before a byte is written.
void RScript::WriteItem(uint32_t kind, const void* value) {
  switch (kind) {
    case kByteItem: *this << *static_cast<const uint8_t*>(value); break;
    case kShortItem: *this << *static_cast<const uint16_t*>(value); break;
    case kLongItem: *this << *static_cast<const uint32_t*>(value); break;
    default: throw YException(kErrUnsupportedFormat);
  }
}

void RScript::ReadItem(uint32_t kind, void* value) {
  switch (kind) {
    case kByteItem: *this >> *static_cast<uint8_t*>(value); break;
    case kShortItem: *this >> *static_cast<uint16_t*>(value); break;
    case kLongItem: *this >> *static_cast<uint32_t*>(value); break;
    default: throw YException(kErrUnsupportedFormat);
  }
}

void RScript::RecordAction(const RAction& action) {
  if (!m_fRecording) return;
  // The name goes in before the action can decline or throw, so both cases cut the buffer back to
  // this size and leave no half record.
  const size_t start = m_Bytes.size();
  try {
    *this << action.GetActionName();
    if (action.WriteScript(*this)) return;
  } catch (...) {
    m_Bytes.resize(start);
    throw;
  }
  m_Bytes.resize(start);
}

uint32_t RScript::PlayBack(RApplication& application) {
  const bool wasRecording = m_fRecording;
  // Recording is off during playback, or the played actions could append to the buffer being read.
  m_fRecording = false;
  uint32_t done = 0;
  try {
    while (m_ReadPosition < m_Bytes.size()) {
      RMBCString name;
      *this >> name;
      std::unique_ptr<RAction> action(application.CreateScriptAction(name, *this));
      // A record holds no length, so without an action to read its data the next record cannot be
      // found.
      if (action == nullptr) break;
      // An action that returns false is not counted, but playback goes on.
      if (action->Do()) ++done;
    }
  } catch (...) {
    m_fRecording = wasRecording;
    throw;
  }
  m_fRecording = wasRecording;
  return done;
}

void RScript::Empty() {
  m_Bytes.clear();
  m_ReadPosition = 0;
}
