#pragma once
// Base of every node of the production tree: observable, persistent, named, shown or
// hidden, locked or not, and the owner of the script tables of its trigger events.
// For playback it also keeps the scripts (of any element) that act on it now.

#include "framework/OwnedPtrVector.h"
#include "framework/observers/Subject.h"
#include "framework/properties/PropertyDescriptor.h"
#include "platform/win32/Types.h"

#include <cstdint>
#include <string>

class DesignElement;
class DesignVisitor;
class Script;
class ScriptTable;
class TargetedScript;

// What the scene manager's panes and the stage read and set on any element.
class IDesignElement {
public:
    virtual ~IDesignElement() = default;
    // Hiding does nothing when mayHide refuses; announces Changed.
    virtual void setShown(bool shown) = 0;
    virtual bool isShown() const = 0;
    // Announces Locked or Unlocked.
    virtual void setLocked(bool locked) = 0;
    virtual bool isLocked() const = 0;
    // Announces Changed.
    virtual void setName(const std::string& name) = 0;
    virtual std::string getName() const = 0;
    virtual DesignElement* element() = 0;
};

// What property pages use to get and apply an element's editable properties.
class PropertySource {
public:
    virtual ~PropertySource() = default;
    virtual DesignElement* getElement() = 0;
    // Appends the element's properties after those of its base classes.
    virtual void appendProperties(PropertyList& list) = 0;
    virtual bool allowsEdit(int first, int second) = 0;
    // Handles the descriptors of its own class id and passes the rest to its base.
    virtual void applyProperty(PropertyDescriptor& descriptor) = 0;
    // Groups are applied child by child; every other descriptor goes to applyProperty.
    virtual void applyProperties(PropertyList& list) = 0;
};

class DesignElement : public Subject, public IDesignElement, public PropertySource {
public:
    // Named "无标题", shown, not locked, without scripts.
    DesignElement();
    // The same name, but no scripts; shown and not locked.
    DesignElement(const DesignElement& other);
    DesignElement& operator=(const DesignElement&) = delete;
    explicit DesignElement(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~DesignElement() override;

    // Takes the other's name without announcing.
    virtual void copyNameFrom(const IDesignElement& other);
    // Left, top, right, bottom of the waypoints in the trigger's table; all 0 without one.
    virtual RECT queryWaypointBounds(std::uint8_t trigger);
    // Empties activeScripts, then resets every table.
    virtual void resetScripts();
    virtual bool acceptsActionKind(bool timed, int kind) const;
    // The element, then its tables, stopping once the visitor is done.
    virtual void accept(DesignVisitor& visitor);
    // Takes the script into the trigger's table, creating the table when needed.
    virtual void addScript(std::uint8_t trigger, Script* script);
    // Registers each targeted script of the trigger's table with its target, once.
    virtual void collectActiveScripts(std::uint8_t trigger);
    virtual void removeScriptTable(std::uint8_t trigger);
    virtual Script* firstScript(std::uint8_t trigger) const;
    virtual ScriptTable* findScriptTable(std::uint8_t trigger) const;
    virtual ScriptTable* findScriptTableOf(const Script* script) const;
    virtual void relinkScripts();
    // Rebuilds the script tables (links, order, waypoint numbers) after the scripts
    // changed or arrived from elsewhere, the children's too.
    void refreshScriptTables() { relinkScripts(); }
    virtual void deleteScripts();
    // Adds a show (110) or hide (111) action at time to the trigger's table.
    virtual void makeShowHideAction(std::int32_t time, bool show, std::uint8_t trigger);
    virtual bool mayHide() const;

    void setShown(bool shown) override;
    bool isShown() const override;
    void setLocked(bool locked) override;
    bool isLocked() const override;
    void setName(const std::string& name) override;
    std::string getName() const override;
    DesignElement* element() override;

    DesignElement* getElement() override;
    void appendProperties(PropertyList& list) override;
    bool allowsEdit(int first, int second) override;
    void applyProperty(PropertyDescriptor& descriptor) override;
    void applyProperties(PropertyList& list) override;

    const OwnedPtrVector<ScriptTable>& scriptTables() const { return scriptTables_; }
    // The scripts acting on this element at the current time (not owned); only targeted
    // scripts are ever added.
    const OwnedPtrVector<Script>& activeScripts() const { return activeScripts_; }
    bool hasActiveScript(const Script* script) const { return activeScripts_.contains(script); }
    void addActiveScript(TargetedScript* script);
    // Takes the script out of activeScripts (first occurrence), if there.
    void removeActiveScript(const Script* script);

protected:
    std::string name_;
    bool shown_ = true;
    bool locked_ = false;
    OwnedPtrVector<ScriptTable> scriptTables_{true};
    OwnedPtrVector<Script> activeScripts_{false};
};
