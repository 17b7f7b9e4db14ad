/*
 * Gets a window message's number by passing its name to registeredNameNumber.
 */
#include "platform/win32/Messages.h"

#include "platform/win32/Atoms.h"

UINT RegisterWindowMessageA(const char* name)
{
    return registeredNameNumber(name);
}
