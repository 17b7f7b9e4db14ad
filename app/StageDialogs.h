#pragma once
// The property dialogs behind the stage's dialog entries (stage/core/StageBoxes.h): the
// application puts them in place while it lives, so the stage's own tests keep their
// scripted answers.

class TApplication;

// Installs the dialogs; the parent of the scene dialog is the application's main window.
void installStageDialogs(TApplication* application);
// Restores the entries' defaults.
void removeStageDialogs();
