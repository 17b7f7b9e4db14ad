/*
 * Registers the program's icon first and then its version information.
 */
#include "resources/AppResources.h"

void registerAppResources()
{
    registerAppIcons();
    registerVersionInfo();
}
