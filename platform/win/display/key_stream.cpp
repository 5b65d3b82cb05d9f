#include "key_stream.h"

#include "sdl_keys.h"
#include "win/window.h"

namespace win::display {

namespace {

constexpr unsigned kModifiers[] = {kShiftKey, kControlKey, kAltKey};

unsigned ModifierOf(UINT vk) {
  switch (vk) {
    case VK_SHIFT: return kShiftKey;
    case VK_CONTROL: return kControlKey;
    case VK_MENU: return kAltKey;
    default: return 0;
  }
}

UINT VirtualKeyOfModifier(unsigned modifier) {
  return modifier == kShiftKey ? VK_SHIFT : modifier == kControlKey ? VK_CONTROL : VK_MENU;
}

}  // namespace

void KeyStream::XKey(const XKeyNews& news) {
  commandText_ = false;
  pressPending_ = news.press;
  pending_ = news;
  if (news.press) return;
  ReleaseHeldIf([&](SDL_Keycode, unsigned code) { return code == news.code; });
  if (news.modifier != 0) ReleaseModifier(news.modifier);
}

void KeyStream::XKeysDown(const XKeymap& keys) {
  XOther();
  ReleaseHeldIf([&](SDL_Keycode, unsigned code) {
    return code < keys.size() * 8 && !(keys[code / 8] & (1u << (code % 8)));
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
  const UINT vk = VirtualKeyOf(key);
  if (fromX_) {
    // Releases come from the X events; a press SDL made up is not taken.
    if (!down || !pressPending_) return;
    pressPending_ = false;
    if (vk == 0) return;
    MatchModifiers(pending_.held);
    const bool command = (pending_.held & (kControlKey | kAltKey)) != 0;
    if (TypesText(key) && !command) return;
    commandText_ = TypesText(key);
    held_[key] = pending_.code;
    sink_(vk, true);
    return;
  }
  if (vk == 0) return;
  if (down) {
    const bool command = (sdlModifiers & (KMOD_CTRL | KMOD_ALT)) != 0;
    if (TypesText(key) && !command) return;
    commandText_ = TypesText(key);
    held_[key] = 0;
  } else if (held_.erase(key) == 0) {
    return;
  }
  sink_(vk, down);
}

bool KeyStream::TakesText() {
  const bool command = commandText_;
  commandText_ = false;
  return !command;
}

// The modifiers down as a key was typed go down first, those up go up.
void KeyStream::MatchModifiers(unsigned modifiers) {
  const unsigned held = HeldModifiers();
  for (unsigned modifier : kModifiers) {
    if ((modifiers & modifier) && !(held & modifier)) {
      added_ |= modifier;
      sink_(VirtualKeyOfModifier(modifier), true);
    } else if (!(modifiers & modifier) && (held & modifier)) {
      ReleaseHeldIf([&](SDL_Keycode key, unsigned) { return ModifierOf(VirtualKeyOf(key)) == modifier; });
      ReleaseModifier(modifier);
    }
  }
}

void KeyStream::ReleaseHeldIf(const std::function<bool(SDL_Keycode, unsigned)>& which) {
  for (auto it = held_.begin(); it != held_.end();) {
    if (which(it->first, it->second)) {
      sink_(VirtualKeyOf(it->first), false);
      it = held_.erase(it);
    } else {
      ++it;
    }
  }
}

void KeyStream::ReleaseModifier(unsigned modifier) {
  if (!(added_ & modifier)) return;
  added_ &= ~modifier;
  sink_(VirtualKeyOfModifier(modifier), false);
}

unsigned KeyStream::HeldModifiers() const {
  unsigned held = added_;
  for (const auto& [key, code] : held_) held |= ModifierOf(VirtualKeyOf(key));
  return held;
}

}  // namespace win::display
