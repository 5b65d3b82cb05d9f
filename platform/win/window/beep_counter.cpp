// The headless display's sound player: MessageBeep of the system area plays through
// it, and it counts the beeps for the headless test API.
#include "wm.h"
#include "win/detail/sound.h"
#include "win/system/debug.h"

namespace win::wm {
namespace {

class BeepCounter final : public win::detail::SoundPlayer {
 public:
  void PlayAlert(UINT) override {
    Guard g(Mutex());
    ++S().beeps;
  }
  void PlayTone(DWORD, DWORD) override {}
};

BeepCounter gBeepCounter;

[[maybe_unused]] const bool gInstalled = [] {
  win::detail::SetSoundPlayer(&gBeepCounter);
  return true;
}();

}  // namespace

void Alert(UINT type) { ::MessageBeep(type); }

}  // namespace win::wm
