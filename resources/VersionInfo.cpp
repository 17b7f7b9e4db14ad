// The program file's version information: FileVersion "5.3.4.0" under the translation
// U.S. English (0409), code page 1252 (04E4).

#include "resources/StudioResources.h"

#include "platform/window/Resources.h"

void registerVersionInfo()
{
    VersionResource version;
    version.translations = {{0x0409, 0x04E4}};
    version.stringTables = {{0x0409, 0x04E4, {{"ProductName", "Tavu"}, {"FileVersion", "5.3.4.0"}}}};
    registerVersionResource(std::move(version));
}
