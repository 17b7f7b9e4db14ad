#include "resources/StudioResources.h"

void registerStudioResources()
{
    registerStudioDialogs();
    registerStudioIcons();
    registerAppIcons();
    registerVersionInfo();
    registerStudioMenus();
    registerStudioStrings();
    registerStudioGlyphs();
    registerSequencerArt();
    registerSelectTargetTemplate();
    registerActionTriggeringTemplate();
    registerScriptConfigurationTemplate();
}
