#pragma once
// A walk over the design tree through the elements' accept operations: every element,
// script table, script group and script met is offered to the visitor until it is done.

#include "framework/observers/Visitor.h"

class Actor;
class DesignElement;
class Script;
class ScriptGroup;
class ScriptTable;

class DesignVisitor : public Visitor {
public:
    DesignVisitor() = default;
    explicit DesignVisitor(ObjInputStream& in);

    ClassId classId() const override;
    ~DesignVisitor() override;

    // 0 for an actor without a parent, else one more than its parent's.
    virtual int depthOf(Actor* actor);
    virtual void visitElement(DesignElement* element);
    virtual void visitScriptTable(ScriptTable* table);
    virtual void visitScriptGroup(ScriptGroup* group);
    virtual void visitScript(Script* script);
};
