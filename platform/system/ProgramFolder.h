#pragma once
// Where the program lies: its executable's path and folder (native, UTF-8, no trailing
// separator), of any length; empty when the system does not say.

#include <string>

std::string getProgramPath();
std::string getProgramFolder();
