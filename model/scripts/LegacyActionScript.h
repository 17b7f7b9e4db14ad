#pragma once
// An action of an older file. Read under its own id, it answers the id of an action
// script, so it is written back as one; it reads and writes exactly as an action.

#include "model/scripts/ActionScript.h"

class LegacyActionScript : public ActionScript {
public:
    explicit LegacyActionScript(ObjInputStream& in);
    ~LegacyActionScript() override;
};
