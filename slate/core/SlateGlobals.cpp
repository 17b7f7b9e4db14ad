/*
 * Clears the Ctrl-pressed pointer only if it names this icon, then has SelectionBehaviour forget
 * it.
 */
#include "slate/core/SlateGlobals.h"

#include "slate/core/SelectionBehaviour.h"

void forgetIconGlobally(Icon* icon)
{
    if (ctrlClickedIcon == icon)
        ctrlClickedIcon = nullptr;
    SelectionBehaviour::forget(icon);
}
