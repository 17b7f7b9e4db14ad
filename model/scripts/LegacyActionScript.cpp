/*
 * Registers the class and hands stream construction to ActionScript, adding no behaviour of its
 * own.
 */
#include "model/scripts/LegacyActionScript.h"

#include "framework/ObjectFactory.h"

TAVU_REGISTER_CLASS(LegacyActionScript)

LegacyActionScript::LegacyActionScript(ObjInputStream& in)
    : ActionScript(in)
{
}

LegacyActionScript::~LegacyActionScript() = default;
