#pragma once
// Platform-internal: Qt keys and Win32 virtual keys (a US keyboard's layout for the
// punctuation keys).

#include "platform/window/WindowMessages.h"

#include <Qt>

// 0 for keys without a virtual key.
UINT virtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);
// The Qt key a virtual key stands for (Qt::Key_unknown when none); keypad keys add
// Qt::KeypadModifier to modifiers.
int qtKeyFromVirtualKey(UINT vk, Qt::KeyboardModifiers* modifiers);
// Keys Win32 marks as extended (bit 24 of the key messages' LPARAM).
bool isExtendedKey(UINT vk);
