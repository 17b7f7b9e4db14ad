#pragma once
// The program's identity resources: its icon and its version information. Programs and
// tests register them before they make windows.

enum : int {
    IDI_PROGRAM = 900,
};

void registerAppIcons();
void registerVersionInfo();
// Both of the above.
void registerAppResources();
