/*
 * Holds one callback for the whole program and runs it on request; installing another hands the
 * old one back, so it can be restored.
 */
#include "dialogs/SceneListRefresh.h"

namespace {

SceneListRebuilder& installedRebuilder()
{
    static SceneListRebuilder rebuilder;
    return rebuilder;
}

} // namespace

SceneListRebuilder setSceneListRebuilder(SceneListRebuilder rebuilder)
{
    SceneListRebuilder previous = std::move(installedRebuilder());
    installedRebuilder() = std::move(rebuilder);
    return previous;
}

void rebuildSceneList()
{
    // Calls a copy, so a callback that installs another does not destroy itself while running.
    if (SceneListRebuilder rebuilder = installedRebuilder())
        rebuilder();
}
