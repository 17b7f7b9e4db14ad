/*
 * Finds a stage's slate core by casting its window.
 */
#include "app/windows/CommandPanes.h"

#include "slate/host/KrOwlSlate.h"

KrSlateCore* StagePane::slateCore()
{
    auto* slate = dynamic_cast<KrOwlSlate*>(&paneWindow());
    return slate ? slate->getCore() : nullptr;
}
