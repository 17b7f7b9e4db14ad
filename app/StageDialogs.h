#pragma once
// The property dialogs behind the stage's dialog entries (stage/core/StageBoxes.h), and
// the sequencer's action editor behind the dialogs' (dialogs/ActionEditing.h): the
// application puts them in place while it lives, so the stage's and the dialogs' own
// tests keep their scripted answers.

// Installs the dialogs.
void installStageDialogs();
// Restores the entries' defaults.
void removeStageDialogs();
