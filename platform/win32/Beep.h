#pragma once
// The plain system beep. Tests read how many beeps sounded.

#include "platform/win32/Types.h"

// 0xFFFFFFFF is the plain beep; the sound kinds of message boxes sound the same here.
void MessageBeep(UINT type);

// Beeps sounded since the program started.
int messageBeepCount();
