#pragma once
// The property dialogs behind the stage's dialog entries (stage/core/StageBoxes.h): the
// application puts them in place while it lives, so the stage's own tests keep their
// scripted answers.

// Installs the dialogs.
void installStageDialogs();
// Restores the entries' defaults.
void removeStageDialogs();
