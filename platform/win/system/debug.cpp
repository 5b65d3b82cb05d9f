/*
 * Delivers debug text to registered listeners and, when an environment variable asks for it, to
 * standard error; beeps go to an installed sound player. Listeners sit in one table behind a
 * mutex, while the player is a single atomic pointer that may be null.
 */
#include "win/system/debug.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "ansi.h"
#include "win/detail/debug_output.h"
#include "win/detail/sound.h"

namespace {

std::atomic<win::detail::SoundPlayer*> gSoundPlayer{nullptr};

struct Listeners {
  std::mutex mutex;
  int nextId = 1;
  std::map<int, std::pair<win::detail::DebugOutputListener, void*>> entries;
};

Listeners& TheListeners() {
  static Listeners listeners;
  return listeners;
}

// Unset, empty and exactly "0" mean off; anything else, even "00", means on.
bool DebugSwitchOn() {
  const char* value = std::getenv("ZYL_DEBUG_OUTPUT");
  return value && *value && std::strcmp(value, "0") != 0;
}

}  // namespace

namespace win::detail {

void SetSoundPlayer(SoundPlayer* player) { gSoundPlayer.store(player); }

SoundPlayer* GetSoundPlayer() { return gSoundPlayer.load(); }

int AddDebugOutputListener(DebugOutputListener listener, void* context) {
  Listeners& all = TheListeners();
  std::lock_guard lock(all.mutex);
  const int id = all.nextId++;
  all.entries[id] = {listener, context};
  return id;
}

void RemoveDebugOutputListener(int id) {
  Listeners& all = TheListeners();
  std::lock_guard lock(all.mutex);
  all.entries.erase(id);
}

}  // namespace win::detail

void OutputDebugStringA(LPCSTR text) {
  if (!text) return;
  {
    Listeners& all = TheListeners();
    std::lock_guard lock(all.mutex);
    // Listeners run with the mutex held, so none is still running once its removal returns. A
    // listener must therefore not add or remove listeners or call OutputDebugStringA itself.
    for (const auto& [id, entry] : all.entries) entry.first(text, entry.second);
  }
  if (DebugSwitchOn()) {
    const std::string utf8 = win::system::Utf8FromAnsi(text);
    // One write per call keeps lines of several threads apart.
    if (write(STDERR_FILENO, utf8.data(), utf8.size()) < 0) return;
  }
}

BOOL Beep(DWORD frequency, DWORD duration) {
  if (frequency < 37 || frequency > 32767) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Loaded once, so the null check and the call see the same player. Without one the beep is
  // silent but still succeeds.
  if (auto* player = gSoundPlayer.load()) player->PlayTone(frequency, duration);
  return TRUE;
}

BOOL MessageBeep(UINT type) {
  if (auto* player = gSoundPlayer.load()) player->PlayAlert(type);
  return TRUE;
}
