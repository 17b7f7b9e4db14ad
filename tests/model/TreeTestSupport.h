#pragma once
// Shared pieces of the design-tree tests: records of older stream layouts written field
// by field, streams headed with any format version, and a manager to play in.

#include "framework/observers/IObserver.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/VersionManager.h"
#include "framework/undo/ChangeManager.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Actor.h"
#include "support/MemoryStreams.h"
#include "support/AnnouncementLog.h"
#include "support/OldLayouts.h"
#include "support/StreamRoundTrip.h"

#include <functional>
#include <memory>
#include <vector>

namespace treetest {

template <class T>
std::unique_ptr<T> readAt(std::int16_t version, Pobject* record, std::uint32_t magic = DesignMagic)
{
    return readObjectStream<T>(streamAtVersion(record, version, magic), magic);
}

// The element fields of an older layout: the name (from 64), no tables (from 34) and
// the shown and locked flags (from 87).
inline void writeElementFields(ObjOutputStream& out, int version, const std::string& name = "old")
{
    if (version >= 64)
        out << name;
    if (version >= 34)
        out << std::uint16_t(0);
    if (version >= 87)
        out << true << false;
}

// The actor fields of any older layout: visible (from 84), brightness and rectangle
// (32-bit before 50), jitter, shadow (from 35), rotation (from 80), origin (from 105),
// and before 50 two empty script lists.
inline void writeActorFields(ObjOutputStream& out, int version, int x, int y, int width, int height)
{
    if (version >= 84)
        out << true;
    if (version >= 50)
        out << std::int16_t(10000) << std::int16_t(x) << std::int16_t(y) << std::int16_t(width)
            << std::int16_t(height);
    else
        out << std::int32_t(10000) << std::int32_t(x) << std::int32_t(y) << std::int32_t(width)
            << std::int32_t(height);
    out << std::uint8_t(0);
    if (version >= 35)
        out << std::uint8_t(0);
    if (version >= 80)
        out << std::int16_t(0);
    if (version >= 105)
        out << std::int16_t(500) << std::int16_t(500);
    if (version < 50)
        out << std::uint16_t(0) << std::uint16_t(0);
}

// An actor's design rectangle: x, y, width, height.
inline std::vector<int> rectOf(const Actor& actor)
{
    int x = 0, y = 0, width = 0, height = 0;
    actor.getPosition(x, y);
    actor.getSize(width, height);
    return {x, y, width, height};
}

// The scripts of an element's table for the trigger, group by group.
inline std::vector<Script*> scriptsOf(const DesignElement& element, std::uint8_t trigger)
{
    std::vector<Script*> scripts;
    if (ScriptTable* table = element.findScriptTable(trigger))
        for (ScriptGroup* group : table->groups())
            for (Script* script : group->scripts())
                scripts.push_back(script);
    return scripts;
}

// A production manager for the test's lifetime, with a fresh undo history.
struct ManagerFixture {
    ManagerFixture() { ChangeManager::discardHistory(); }
    ~ManagerFixture() { ChangeManager::discardHistory(); }
    ProductionManager manager;
};

} // namespace treetest
