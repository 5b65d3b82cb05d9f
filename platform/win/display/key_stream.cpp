#include "key_stream.h"

#include "sdl_keys.h"
#include "win/window.h"

namespace win::display {

namespace {

constexpr unsigned kModifiers[] = {kShiftKey, kControlKey, kAltKey, kAltGrKey};

unsigned ModifierOf(UINT vk) {
  switch (vk) {
    case VK_SHIFT: return kShiftKey;
    case VK_CONTROL: return kControlKey;
    case VK_MENU: return kAltKey;
    default: return 0;
  }
}

// The key of a modifier that was down before the focus came.
SDL_Keycode KeyOfModifier(unsigned modifier) {
  switch (modifier) {
    case kShiftKey: return SDLK_LSHIFT;
    case kControlKey: return SDLK_LCTRL;
    case kAltKey: return SDLK_LALT;
    default: return SDLK_MODE;
  }
}

// Modifiers that make a text key a command; AltGr makes it another character.
constexpr unsigned kCommandModifiers = kControlKey | kAltKey;

}  // namespace

void KeyStream::XKey(const XKeyNews& news) {
  commandText_ = false;
  pressPending_ = news.press;
  pending_ = news;
  if (news.press) return;
  ReleaseHeldIf([&](const HeldKey& held) { return held.code == news.code; });
  if (news.modifier != 0) ReleaseModifier(news.modifier);
}

void KeyStream::XKeysDown(const XKeymap& keys) {
  XOther();
  ReleaseHeldIf([&](const HeldKey& held) {
    return held.code < keys.size() * 8 && !(keys[held.code / 8] & (1u << (held.code % 8)));
  });
  // Taken again with the next key typed with them.
  for (unsigned modifier : kModifiers) ReleaseModifier(modifier);
}

void KeyStream::XOther() {
  commandText_ = false;
  pressPending_ = false;
}

// Plain text keys come as text input; with Control or Alt they are commands.
void KeyStream::Key(SDL_Keycode key, Uint16 sdlModifiers, bool down) {
  commandText_ = false;
  if (fromX_) {
    // Releases come from the X events; a press SDL made up is not taken.
    if (!down || !pressPending_) return;
    pressPending_ = false;
    const unsigned modifier = pending_.modifier != 0 ? pending_.modifier : ModifierOf(VirtualKeyOf(key));
    if (VirtualKeyOf(key) == 0 && modifier == 0) return;
    MatchModifiers(pending_.held);
    if (TypesText(key) && (pending_.held & kCommandModifiers) == 0) return;
    commandText_ = TypesText(key);
    Press(key, pending_.code, modifier);
    return;
  }
  const unsigned modifier = key == SDLK_MODE ? unsigned(kAltGrKey) : ModifierOf(VirtualKeyOf(key));
  if (VirtualKeyOf(key) == 0 && modifier == 0) return;
  if (down) {
    const bool command = (sdlModifiers & (KMOD_CTRL | KMOD_ALT)) != 0;
    if (TypesText(key) && !command) return;
    commandText_ = TypesText(key);
    Press(key, 0, modifier);
    return;
  }
  auto it = held_.find(key);
  if (it == held_.end()) return;
  held_.erase(it);
  Pass(key, modifier, false);
}

bool KeyStream::TakesText() {
  const bool command = commandText_;
  commandText_ = false;
  return !command;
}

void KeyStream::Press(SDL_Keycode key, unsigned code, unsigned modifier) {
  held_[key] = HeldKey{code, modifier};
  Pass(key, modifier, true);
}

// AltGr is Control and right Alt together; the window manager takes Alt pressed with
// Control as a key of its own, never as the menu bar's.
void KeyStream::Pass(SDL_Keycode key, unsigned modifier, bool down) {
  switch (modifier) {
    case kShiftKey: sink_(VK_SHIFT, down); return;
    case kControlKey: sink_(VK_CONTROL, down); return;
    case kAltKey: sink_(VK_MENU, down); return;
    case kAltGrKey:
      sink_(down ? VK_CONTROL : VK_RMENU, down);
      sink_(down ? VK_RMENU : VK_CONTROL, down);
      return;
    default: sink_(VirtualKeyOf(key), down); return;
  }
}

// The modifiers down as a key was typed go down first, those up go up.
void KeyStream::MatchModifiers(unsigned modifiers) {
  const unsigned held = HeldModifiers();
  for (unsigned modifier : kModifiers) {
    if ((modifiers & modifier) && !(held & modifier)) {
      added_ |= modifier;
      Pass(KeyOfModifier(modifier), modifier, true);
    } else if (!(modifiers & modifier) && (held & modifier)) {
      ReleaseHeldIf([&](const HeldKey& held) { return held.modifier == modifier; });
      ReleaseModifier(modifier);
    }
  }
}

void KeyStream::ReleaseHeldIf(const std::function<bool(const HeldKey&)>& which) {
  for (auto it = held_.begin(); it != held_.end();) {
    if (which(it->second)) {
      const SDL_Keycode key = it->first;
      const unsigned modifier = it->second.modifier;
      it = held_.erase(it);
      Pass(key, modifier, false);
    } else {
      ++it;
    }
  }
}

void KeyStream::ReleaseModifier(unsigned modifier) {
  if (!(added_ & modifier)) return;
  added_ &= ~modifier;
  Pass(KeyOfModifier(modifier), modifier, false);
}

unsigned KeyStream::HeldModifiers() const {
  unsigned held = added_;
  for (const auto& [key, pressed] : held_) held |= pressed.modifier;
  return held;
}

}  // namespace win::display
