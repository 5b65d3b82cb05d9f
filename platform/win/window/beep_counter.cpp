// The display's sound player: MessageBeep lives in the system area and plays through
// the player installed here, which counts the beeps for the headless test API.
//
// The system area sits beside the window manager, so it is reached through weak
// references: in a process without it the window manager's own alerts are still
// counted, and nothing else can beep.
#include "wm.h"
#include "win/detail/sound.h"

BOOL MessageBeep(UINT type) __attribute__((weak));

namespace win::detail {
void SetSoundPlayer(SoundPlayer* player) __attribute__((weak));
}  // namespace win::detail

namespace win::wm {
namespace {

void Count() {
  Guard g(Mutex());
  ++S().beeps;
}

class BeepCounter final : public win::detail::SoundPlayer {
 public:
  void PlayAlert(UINT) override { Count(); }
  void PlayTone(DWORD, DWORD) override {}
};

BeepCounter gBeepCounter;

[[maybe_unused]] const bool gInstalled = [] {
  if (win::detail::SetSoundPlayer) win::detail::SetSoundPlayer(&gBeepCounter);
  return true;
}();

}  // namespace

void Alert(UINT type) {
  if (::MessageBeep)
    ::MessageBeep(type);
  else
    Count();
}

}  // namespace win::wm
