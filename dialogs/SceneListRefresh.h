#pragma once
// How the dialogs tell the scene manager pane that the production's scenes changed: the
// application installs the pane's rebuild; without one (or without the pane) nothing
// happens.

#include <functional>

using SceneListRebuilder = std::function<void()>;
// Answers the previous one.
SceneListRebuilder setSceneListRebuilder(SceneListRebuilder rebuilder);
void rebuildSceneList();
