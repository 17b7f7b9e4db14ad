#pragma once
// An older stored brightness script. Read under its own id, it answers the id of a
// property animation, so it is written back as one.

#include "model/scripts/PropertyAnimation.h"

class LegacyPropertyAnimation : public PropertyAnimation {
public:
    explicit LegacyPropertyAnimation(ObjInputStream& in);

    // Brightness; one ignored 32-bit value, then a 32-bit value whose low 16 bits are the target.
    void readKindValue(ObjInputStream& in) override;
    ~LegacyPropertyAnimation() override;
};
