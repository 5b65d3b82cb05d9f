// The seam between the system area's sound calls and the display backend: the backend
// installs a player when it can make sounds; without one Beep and MessageBeep are silent.
#pragma once

#include "win/base.h"

namespace win::detail {

class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  // `type` as MessageBeep receives it. Must not block for long.
  virtual void PlayAlert(UINT type) = 0;
  virtual void PlayTone(DWORD frequency, DWORD durationMs) = 0;
};

// The player stays installed until replaced; nullptr removes it. Not owned.
void SetSoundPlayer(SoundPlayer* player);
SoundPlayer* GetSoundPlayer();

}  // namespace win::detail
