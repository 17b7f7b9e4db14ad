/*
 * Builds empty panes without a parent, the sequencer's also without a title.
 */
#include "app/windows/PanePlaceholder.h"

PanePlaceholder::PanePlaceholder(const char* title)
    : TWindow(nullptr, title)
{
}

SequencerPlaceholder::SequencerPlaceholder()
    : PanePlaceholder(nullptr)
{
}
