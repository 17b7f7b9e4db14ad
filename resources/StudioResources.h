#pragma once
// The data the studio keeps in the platform's resource table (dialog templates, icons,
// version information, menus, strings, glyphs), registered by the program at start-up and by tests before they
// open windows that use it. Registering again replaces the same entries.

#include <vector>

enum : int {
    IDI_PROGRAM = 900,
};

void registerStudioResources();

// By kind (each file of this folder registers one kind).
void registerStudioDialogs();
void registerStudioIcons();
void registerAppIcons();
void registerVersionInfo();
// The main menu and accelerators (100), the hints, the tool-bar glyphs.
void registerStudioMenus();
void registerStudioStrings();
void registerStudioGlyphs();
// The help sets "tavu" and "tut" (after the menus and strings they draw on).
void registerStudioHelp();
// The ruler marker, the track without a target, the clock digits.
void registerSequencerArt();
// The wizards' page picture.
void registerWizardArt();
// The sequencer's dialogs, each from its own file under dialogs/.
void registerSelectTargetTemplate();
void registerActionTriggeringTemplate();
void registerScriptConfigurationTemplate();

// The command ids that have a tool-bar glyph.
const std::vector<int>& studioGlyphIds();
