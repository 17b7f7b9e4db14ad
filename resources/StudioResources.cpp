/*
 * Fills the resource table in one pass, with the help sets placed after the menus and strings they
 * draw on; keep that order.
 */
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
    registerStudioHelp();
    registerSequencerArt();
    registerWizardArt();
    registerSelectTargetTemplate();
    registerActionTriggeringTemplate();
    registerScriptConfigurationTemplate();
}
