/*
 * Keeps track of the scene, layer and actor last met, so that a script found on the walk can be
 * reported with its place. visitElement updates the place, the visitScript of a subclass tests
 * each script, and setFound stores the hit and marks the visitor done. The reports read these same
 * fields, so they belong after the walk.
 */
#include "model/visitors/LocatingVisitor.h"

#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/scripts/Script.h"
#include "model/tree/GroupActor.h"
#include "model/tree/Layer.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"

LocatingVisitor::LocatingVisitor(ObjInputStream& in)
    : DesignVisitor(in)
{
}

ClassId LocatingVisitor::classId() const { return ClassIds::LocatingVisitor; }
LocatingVisitor::~LocatingVisitor() = default;

void LocatingVisitor::write(ObjOutputStream& out)
{
    DesignVisitor::write(out);
    // read takes these four references back by position, so the order must be the same on both
    // sides.
    out.writeObject(scene);
    out.writeObject(layer);
    out.writeObject(actor);
    out.writeObject(found);
}

Pobject* LocatingVisitor::read(ObjInputStream& in)
{
    DesignVisitor::read(in);
    scene = in.readRef<Scene>();
    layer = in.readRef<Layer>();
    actor = in.readRef<Actor>();
    found = in.readRef<Script>();
    return this;
}

void LocatingVisitor::visitElement(DesignElement* element)
{
    // Each new element clears what lies below it, so a layer or actor of the previous scene is not
    // reported with a script of this one. Scenes are composites and thus actors too, which is why
    // the actor test comes last.
    if (auto* asScene = dynamic_cast<Scene*>(element)) {
        scene = asScene;
        layer = nullptr;
        actor = nullptr;
        found = nullptr;
    } else if (auto* asLayer = dynamic_cast<Layer*>(element)) {
        layer = asLayer;
        actor = nullptr;
        found = nullptr;
    } else if (auto* asActor = dynamic_cast<Actor*>(element)) {
        actor = asActor;
        found = nullptr;
    }
}

Script* LocatingVisitor::getFound() { return found; }
bool LocatingVisitor::nothingFound() { return !isDone(); }

void LocatingVisitor::setFound(Script* script)
{
    found = script;
    // Being done is also what makes nothingFound answer false.
    setDone(true);
}

std::string LocatingVisitor::report()
{
    std::string text;
    std::string part;
    if (scene) {
        // The same string serves both description calls; emptying it keeps the scene's words out
        // of the actor's line.
        part.clear();
        scene->description(part);
        text += gbText(u8"在") + part + "\n";
    }
    if (layer)
        text += gbText(u8"在层：") + layer->getName() + "\n";
    if (actor) {
        part.clear();
        actor->description(part);
        text += gbText(u8"在演员：") + part + "\n";
    }
    return text;
}

GroupActionCheck::GroupActionCheck(bool enabled)
    : enabled(enabled)
{
}

GroupActionCheck::GroupActionCheck(ObjInputStream& in)
    : LocatingVisitor(in)
{
}

ClassId GroupActionCheck::classId() const { return ClassIds::GroupActionCheck; }
GroupActionCheck::~GroupActionCheck() = default;

void GroupActionCheck::write(ObjOutputStream& out)
{
    LocatingVisitor::write(out);
    out << enabled;
}

Pobject* GroupActionCheck::read(ObjInputStream& in)
{
    LocatingVisitor::read(in);
    in >> enabled;
    return this;
}

void GroupActionCheck::visitScript(Script* script)
{
    // A script without a target fails the cast and is not reported here. With the check disabled
    // nothing is ever found, and report gives its heading alone.
    if (enabled && dynamic_cast<GroupActor*>(script->getTarget()))
        setFound(script);
}

std::string GroupActionCheck::report()
{
    // The place is told only with a finding: a walk without one ends wherever it ended.
    std::string text = gbText(u8"在单个编辑中动作不能被应用到组合：\n\n");
    if (found) {
        text += LocatingVisitor::report();
        std::string description;
        found->description(description);
        text += gbText(u8"动作：") + description + gbText(u8"\n应用到一个演员组合。这不允许单个编辑。\n\n")
            + gbText(u8"请移除动作或指派另外的目标演员。\n")
            + gbText(u8"要指派一个目标演员则在定序器窗口中右击动作并选择“触发”。之后点击“修改目标”按键以指定一个不是一组的目标演员。");
    }
    return text;
}

UntargetedActionCheck::UntargetedActionCheck(ObjInputStream& in)
    : LocatingVisitor(in)
{
}

ClassId UntargetedActionCheck::classId() const { return ClassIds::UntargetedActionCheck; }
UntargetedActionCheck::~UntargetedActionCheck() = default;

void UntargetedActionCheck::visitScript(Script* script)
{
    if (script->refersTo(nullptr, false))
        setFound(script);
}

std::string UntargetedActionCheck::report()
{
    std::string text = gbText(u8"未指派的演员：\n\n");
    // Without a finding the heading still comes back, so an empty text is no test for success;
    // nothingFound is.
    if (found) {
        text += LocatingVisitor::report();
        std::string description;
        found->description(description);
        text += gbText(u8"动作：") + description + gbText(u8"\n尚未被指派到目标演员。\n\n")
            + gbText(u8"请指定一个目标演员到该脚本或从设计中移除脚本。\n")
            + gbText(u8"要指派一个目标演员则在定序器窗口中右击动作并选择“触发”。")
            + gbText(u8"之后点击“修改目标”按键以指定一个不是一组的目标演员。") + gbText(u8"对动作。");
    }
    return text;
}

ElementSearchVisitor::ElementSearchVisitor(const std::type_info& wanted)
    : wanted(&wanted)
{
}

// The wanted class keeps its typeid(void) default here, which equals no script's class but leaves
// the comparison in visitScript valid.
ElementSearchVisitor::ElementSearchVisitor(ObjInputStream& in)
    : LocatingVisitor(in)
{
}

ClassId ElementSearchVisitor::classId() const { return ClassIds::ElementSearchVisitor; }
ElementSearchVisitor::~ElementSearchVisitor() = default;

void ElementSearchVisitor::visitScript(Script* script)
{
    // Dereferencing makes typeid give the run-time class, so a script of a class derived from the
    // wanted one does not match. The script must not be null, or typeid throws std::bad_typeid.
    if (typeid(*script) == *wanted)
        setFound(script);
}
