#pragma once
// Virtual-key codes and the keyboard state that GetKeyState answers. The window layer
// records keys as their events arrive; tests set them directly.

#include "platform/win32/Types.h"

#include <cstdint>

using SHORT = std::int16_t;

enum : int {
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_DELETE = 0x2E,
    VK_F1 = 0x70,
};

// High bit set (negative) while the key is down; low bit toggles at every press.
SHORT GetKeyState(int virtualKey);

// Records a key going down or up.
void setKeyState(int virtualKey, bool down);
// Every key up, nothing toggled.
void resetKeyStates();
