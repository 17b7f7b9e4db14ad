#pragma once
// Visitors that remember where the walk is (scene, layer, actor) so that what they find
// can be reported with its place: the checks before saving and the script search.

#include "model/visitors/DesignVisitor.h"

#include <string>
#include <typeinfo>

class Layer;
class Scene;

class LocatingVisitor : public DesignVisitor {
public:
    LocatingVisitor() = default;
    explicit LocatingVisitor(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~LocatingVisitor() override;

    void visitElement(DesignElement* element) override;

    virtual Script* getFound();
    // The place of the walk: scene, layer and actor lines (GB2312).
    virtual std::string report();
    // True while the visitor is not done.
    virtual bool nothingFound();

protected:
    void setFound(Script* script);

    Scene* scene = nullptr;
    Layer* layer = nullptr;
    Actor* actor = nullptr;
    Script* found = nullptr;
};

// Finds an action whose target is a group, which a single edit cannot apply to.
class GroupActionCheck : public LocatingVisitor {
public:
    explicit GroupActionCheck(bool enabled);
    explicit GroupActionCheck(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~GroupActionCheck() override;

    void visitScript(Script* script) override;
    std::string report() override;

private:
    bool enabled = false;
};

// Finds a script without a target.
class UntargetedActionCheck : public LocatingVisitor {
public:
    UntargetedActionCheck() = default;
    explicit UntargetedActionCheck(ObjInputStream& in);

    ClassId classId() const override;
    ~UntargetedActionCheck() override;

    void visitScript(Script* script) override;
    std::string report() override;
};

// Finds the first script whose run-time class is exactly the wanted one.
class ElementSearchVisitor : public LocatingVisitor {
public:
    explicit ElementSearchVisitor(const std::type_info& wanted);
    explicit ElementSearchVisitor(ObjInputStream& in);

    ClassId classId() const override;
    ~ElementSearchVisitor() override;

    void visitScript(Script* script) override;

private:
    const std::type_info* wanted = &typeid(void);
};
