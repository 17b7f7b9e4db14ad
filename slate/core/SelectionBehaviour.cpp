/*
 * Lets hit-testing skip icons above the selected one: while armed, accepts refuses each icon
 * offered until the reference itself has come by, and then passes the others.
 */
#include "slate/core/SelectionBehaviour.h"

#include "slate/icons/Icon.h"

namespace {
constexpr UINT hittableCapabilities = 0xBA8;
}

void SelectionBehaviour::setHitReference(Icon* icon)
{
    armed_ = true;
    reference_ = icon;
}

bool SelectionBehaviour::accepts(Icon* icon)
{
    if (!reference_)
        return (icon->getCapabilities() & hittableCapabilities) != 0;
    if (icon == reference_) {
        armed_ = false;
        return false;
    }
    return !armed_;
}

void SelectionBehaviour::forget(Icon* icon)
{
    if (reference_ == icon)
        reference_ = nullptr;
}
