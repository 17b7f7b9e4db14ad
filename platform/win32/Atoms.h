#pragma once
// The one table of registered names: window messages and clipboard formats share it, so
// a name has the same number (0xC000 to 0xFFFF) for both within the process. Names
// compare without regard to ASCII case.

#include "platform/win32/Types.h"

// 0 for a null or empty name, or when the table is full.
UINT registeredNameNumber(const char* name);
// The name of a registered number, or null.
const char* registeredName(UINT number);
