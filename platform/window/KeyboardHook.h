#pragma once
// Thread keyboard hooks: while one is installed it sees every key press and release of
// the program before the windows do (an application-wide event filter). A hook answers
// nonzero to eat the key, or passes it on with CallNextHookEx.
// The procedure gets code HC_ACTION, the virtual key, and the key data (bit 31 set for a
// release, bit 30 for a key that was down before).

#include "platform/win32/Types.h"

struct HHOOK__;
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

enum : int { WH_KEYBOARD = 2, HC_ACTION = 0 };

DWORD GetCurrentThreadId();
// Only WH_KEYBOARD hooks of this thread (module null); null for anything else.
HHOOK SetWindowsHookExA(int idHook, HOOKPROC proc, void* module, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
// The hook installed before this one, or 0 when there is none.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// Platform-internal and tests: the key as the filter gives it to the hooks, the newest
// first; true when one ate it.
bool runKeyboardHooks(UINT virtualKey, bool release);
