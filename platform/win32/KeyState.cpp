/*
 * Keeps a down and a toggle flag for 256 key codes and packs them into one SHORT on request.
 */
#include "platform/win32/KeyState.h"

#include <array>

namespace {

struct Key {
    bool down = false;
    bool toggled = false;
};

std::array<Key, 256>& keys()
{
    static std::array<Key, 256> k;
    return k;
}

} // namespace

SHORT GetKeyState(int virtualKey)
{
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    const Key& key = keys()[std::size_t(virtualKey)];
    return SHORT((key.down ? 0x8000 : 0) | (key.toggled ? 1 : 0));
}

void setKeyState(int virtualKey, bool down)
{
    if (virtualKey < 0 || virtualKey > 255)
        return;
    Key& key = keys()[std::size_t(virtualKey)];
    // Only a change from up to down flips the toggle, so repeated down calls for a held key leave
    // it alone.
    if (down && !key.down)
        key.toggled = !key.toggled;
    key.down = down;
}

void resetKeyStates()
{
    keys().fill(Key{});
}
