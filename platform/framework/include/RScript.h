// A script: a recording of the actions sent to the application or documents, each as
// its action name followed by what its WriteScript adds, and a way to play it back
// through the application's CreateScriptAction. The stream is in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "RArchive.h"
#include "RMBCString.h"

class RAction;
class RApplication;

class RScript : public RArchive {
 public:
  // Item kinds of WriteItem and ReadItem: the width of the value in bytes.
  enum EItemKind : uint32_t { kByteItem = 1, kShortItem = 2, kLongItem = 4 };

  void Read(YStreamLength length, void* bytes) override;  // throws kErrEndOfData
  void Write(YStreamLength length, const void* bytes) override;

  // One value of `kind` bytes from `value`, little-endian. Other kinds are refused
  // with kErrUnsupportedFormat.
  void WriteItem(uint32_t kind, const void* value);
  void ReadItem(uint32_t kind, void* value);

  // Recording is off until StartRecording; a recorded action is its name, then its
  // WriteScript data (an action whose WriteScript answers false is left out whole).
  void StartRecording() { m_fRecording = true; }
  void StopRecording() { m_fRecording = false; }
  bool IsRecording() const { return m_fRecording; }
  void RecordAction(const RAction& action);

  // Rebuilds each recorded action through the application's CreateScriptAction, does
  // it and deletes it; recording stays off meanwhile. The number of actions done.
  // A name the application does not know ends the playback.
  uint32_t PlayBack(RApplication& application);

  void Rewind() { m_ReadPosition = 0; }
  void Empty();
  YStreamLength GetSize() const { return static_cast<YStreamLength>(m_Bytes.size()); }

 private:
  std::vector<uint8_t> m_Bytes;
  YStreamPosition m_ReadPosition = 0;
  bool m_fRecording = false;
};
