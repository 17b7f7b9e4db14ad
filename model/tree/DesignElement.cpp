/*
 * Holds the scripts an element owns, in tables found by trigger code, and a second list of
 * scripts, not owned, that act on the element during playback. collectActiveScripts links the two:
 * it walks this element's table for a trigger and enters each targeted script in the active list
 * of its target, which may be another element. An active list can therefore point into tables of
 * other elements. The setters of name, visibility and lock notify observers, while read and
 * copyNameFrom fill the fields directly.
 */
#include "model/tree/DesignElement.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/UpdateData.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Actor.h"
#include "model/visitors/DesignVisitor.h"
#include "model/visitors/ScriptQueryVisitor.h"
#include "platform/text/Gb2312.h"

#include <memory>

TAVU_REGISTER_CLASS(DesignElement)

DesignElement::DesignElement()
    : name_(gbText(u8"无标题"))
{
}

DesignElement::DesignElement(const DesignElement& other)
    : Subject(other)
    , name_(gbText(u8"无标题"))
{
    // copyNameFrom is virtual, but inside a constructor this class's version runs, so an override
    // in a derived class has no effect on the copied name.
    copyNameFrom(other);
}

DesignElement::DesignElement(ObjInputStream& in)
    : Subject(in)
{
}

ClassId DesignElement::classId() const { return ClassIds::DesignElement; }

DesignElement::~DesignElement()
{
    // Scripts of the own tables may act on this element and leave activeScripts as they
    // go, so the list is emptied first and stays valid while the tables are deleted.
    activeScripts_.clear();
    scriptTables_.clear();
}

void DesignElement::write(ObjOutputStream& out)
{
    Subject::write(out);
    const bool presentation = out.getMagic() == PresentationMagic;
    if (!presentation)
        out << name_;
    // The count leaves out tables without groups and the loop below skips the same ones; both
    // tests must agree, or a reader would expect the wrong number of tables. With three tables,
    // one of them empty, 2 is written, then two pairs of code and table.
    std::uint16_t count = 0;
    for (ScriptTable* table : scriptTables_)
        if (!table->groups().empty())
            ++count;
    out << count;
    for (ScriptTable* table : scriptTables_) {
        if (table->groups().empty())
            continue;
        out << table->getCode();
        out.writeObject(table);
    }
    if (!presentation)
        out << shown_ << locked_;
}

Pobject* DesignElement::read(ObjInputStream& in)
{
    Subject::read(in);
    scriptTables_.clear();
    activeScripts_.clear();
    const int version = in.getVersion(-1);
    const bool presentation = in.getMagic() == PresentationMagic;

    // Presentation streams carry no name, and others below version 64 have none at this point, so
    // the placeholder name stands in; GroupActor::read fetches the name later from those older
    // streams.
    if (!presentation && version >= 64)
        in >> name_;
    else
        name_ = gbText(u8"无标题");

    // Streams below version 34 have no tables here, so the list stays empty. From version 50 on a
    // trigger code precedes each table. Versions 34 to 49 have no code, but a loose script may
    // follow the table; it is aimed at this element, if that is an actor, and added to the table.
    if (version >= 34) {
        std::uint16_t count = 0;
        in >> count;
        for (std::uint16_t i = 0; i < count; ++i) {
            in.check();
            std::uint8_t code = 0;
            if (version >= 50)
                in >> code;
            ScriptTable* table = in.readOwnedOrNone<ScriptTable>();
            if (!table)
                continue;
            scriptTables_.push_back(table);
            table->setOwner(this);
            table->setTriggerActorOfAll(this);
            if (version >= 50) {
                table->setCode(code);
            } else if (Script* script = in.readOwnedOrNone<Script>()) {
                script->setTarget(dynamic_cast<Actor*>(this));
                table->addScript(script, this, true);
            }
        }
        in.check();
    }

    if (!presentation && version >= 87) {
        in >> shown_ >> locked_;
    } else {
        shown_ = true;
        locked_ = false;
    }
    return this;
}

void DesignElement::copyNameFrom(const IDesignElement& other) { name_ = other.getName(); }

RECT DesignElement::queryWaypointBounds(std::uint8_t trigger)
{
    ScriptTable* table = findScriptTable(trigger);
    if (!table)
        return RECT{0, 0, 0, 0};
    ScriptQueryVisitor visitor(trigger);
    table->accept(visitor);
    return visitor.getBounds();
}

void DesignElement::resetScripts()
{
    activeScripts_.clear();
    for (ScriptTable* table : scriptTables_)
        table->resetScripts();
}

bool DesignElement::acceptsActionKind(bool timed, int kind) const
{
    if (timed)
        return false;
    return kind == ActionKinds::Reset || kind == ActionKinds::Show || kind == ActionKinds::Hide;
}

void DesignElement::accept(DesignVisitor& visitor)
{
    visitor.visitElement(this);
    if (visitor.isDone())
        return;
    for (ScriptTable* table : scriptTables_) {
        table->accept(visitor);
        if (visitor.isDone())
            return;
    }
}

void DesignElement::addScript(std::uint8_t trigger, Script* script)
{
    ScriptTable* table = findScriptTable(trigger);
    if (!table) {
        table = new ScriptTable(trigger);
        scriptTables_.push_back(table);
        table->setOwner(this);
    }
    table->addScript(script, this, true);
}

void DesignElement::collectActiveScripts(std::uint8_t trigger)
{
    ScriptTable* table = findScriptTable(trigger);
    if (!table)
        return;
    // Scripts that are not of the targeted kind, or have no target, are passed over. Since
    // addActiveScript ignores a script already listed, collecting the same trigger twice adds
    // nothing.
    for (ScriptGroup* group : table->groups())
        for (Script* script : group->scripts()) {
            auto* targeted = dynamic_cast<TargetedScript*>(script);
            DesignElement* target = targeted ? targeted->getTarget() : nullptr;
            if (target)
                target->addActiveScript(targeted);
        }
}

void DesignElement::removeScriptTable(std::uint8_t trigger)
{
    ScriptTable* table = findScriptTable(trigger);
    if (!table)
        return;
    scriptTables_.remove(table);
    table->clear();
    delete table;
}

Script* DesignElement::firstScript(std::uint8_t trigger) const
{
    ScriptTable* table = findScriptTable(trigger);
    if (!table || table->groups().empty())
        return nullptr;
    // Only the first group is looked at: when it is empty the answer is none, even if a later
    // group has scripts.
    const ScriptGroup* group = table->groups().front();
    return group->scripts().empty() ? nullptr : group->scripts().front();
}

ScriptTable* DesignElement::findScriptTable(std::uint8_t trigger) const
{
    for (ScriptTable* table : scriptTables_)
        if (table->getCode() == trigger)
            return table;
    return nullptr;
}

ScriptTable* DesignElement::findScriptTableOf(const Script* script) const
{
    for (ScriptTable* table : scriptTables_)
        if (table->findGroupOf(script))
            return table;
    return nullptr;
}

void DesignElement::relinkScripts()
{
    for (ScriptTable* table : scriptTables_)
        table->relinkAll();
}

void DesignElement::deleteScripts()
{
    while (!scriptTables_.empty()) {
        ScriptTable* table = scriptTables_.front();
        // The table is emptied while it is still in scriptTables, then leaves the list before it
        // is destroyed, so the list does not hold a destroyed table.
        table->clear();
        scriptTables_.release(0);
        table->destroy();
    }
}

void DesignElement::makeShowHideAction(std::int32_t time, bool show, std::uint8_t trigger)
{
    // The unique_ptr holds the action until it is handed to addScript, so a throw before that
    // frees it. An element that is not an actor gives a null target.
    auto action = std::make_unique<ActionScript>(show ? ActionKinds::Show : ActionKinds::Hide, nullptr);
    action->setStartTime(time);
    action->setTarget(dynamic_cast<Actor*>(this));
    addScript(trigger, action.release());
}

bool DesignElement::mayHide() const { return true; }

void DesignElement::setShown(bool shown)
{
    // A refused hide leaves the flag alone and sends no notice; showing is not subject to mayHide.
    // Setting the value it already has is announced again.
    if (!shown && !mayHide())
        return;
    shown_ = shown;
    notifyChanged();
}

bool DesignElement::isShown() const { return shown_; }

void DesignElement::setLocked(bool locked)
{
    locked_ = locked;
    UpdateData data(this, locked ? UpdateData::Locked : UpdateData::Unlocked);
    notify(&data);
}

bool DesignElement::isLocked() const { return locked_; }

void DesignElement::setName(const std::string& name)
{
    name_ = name;
    notifyChanged();
}

std::string DesignElement::getName() const { return name_; }
DesignElement* DesignElement::element() { return this; }
DesignElement* DesignElement::getElement() { return this; }

void DesignElement::appendProperties(PropertyList& list)
{
    // The class id and the number 1 together are the key by which applyProperty recognises this
    // descriptor again, so both places must use the same pair.
    appendProperty<StringProperty>(list, gbText(u8"名称"), gbText(u8"演员的名称"), ClassIds::DesignElement, 1,
                                   name_, false);
}

bool DesignElement::allowsEdit(int, int) { return true; }

void DesignElement::applyProperty(PropertyDescriptor& descriptor)
{
    if (auto* name = propertyFor<StringProperty>(descriptor, ClassIds::DesignElement, 1))
        setName(name->getValue());
}

void DesignElement::applyProperties(PropertyList& list)
{
    for (PropertyDescriptor* descriptor : list) {
        // Groups can nest: the recursion goes down until single descriptors reach applyProperty,
        // which is virtual, so a derived class gets to handle its own.
        if (auto* group = dynamic_cast<PropertyGroup*>(descriptor))
            applyProperties(group->getChildren());
        else
            applyProperty(*descriptor);
    }
}

void DesignElement::addActiveScript(TargetedScript* script)
{
    if (script && !activeScripts_.contains(script))
        activeScripts_.push_back(script);
}

void DesignElement::removeActiveScript(const Script* script) { activeScripts_.remove(script); }
