#pragma once
// The three scene-start scripts the playback benchmarks give each actor: a waypoint path,
// a brightness fade and a colour animation, all ending with the scene, their timings
// varied by the actor's number.

#include "model/scripts/ColourAnimation.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Actor.h"

#include <cstdint>

inline void addPlaybackScripts(Actor* actor, int i, std::int32_t sceneLength)
{
    auto* path = new WaypointScript(std::int16_t(400 - i % 400), std::int16_t(i % 250), 30, 30);
    path->setTarget(actor);
    path->setEndTime(sceneLength);
    path->setTimingBytes(std::uint8_t(i % 14), std::uint8_t(0x80 | (i % 7)));
    path->setVerticalPeriod(1000);
    actor->addScript(TriggerEvents::SceneStart, path);

    auto* fade = new PropertyAnimation(PropertyKinds::Brightness);
    fade->setTarget(actor);
    fade->setEndTime(sceneLength);
    fade->setTargetValue(2000);
    fade->setTimingByte(std::uint8_t(i % 14));
    actor->addScript(TriggerEvents::SceneStart, fade);

    auto* colour = new ColourAnimation();
    colour->setTarget(actor);
    colour->setEndTime(sceneLength);
    colour->setTargetColour(RGB(10, 220, 90));
    colour->setTimingByte(std::uint8_t(0x80 | 3));
    colour->setTimingWord(std::uint16_t(0x8000 | 2000));
    actor->addScript(TriggerEvents::SceneStart, colour);
}
