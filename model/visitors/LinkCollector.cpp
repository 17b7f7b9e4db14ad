/*
 * Turns the address actions met on a walk into lines of HTML. visitScript picks the actions by
 * kind, linkText finds the words to show from the trigger, and htmlAnchor escapes both before the
 * line is appended in walk order.
 */
#include "model/visitors/LinkCollector.h"

#include "model/actors/MenuActor.h"
#include "model/actors/MenuActorItem.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/TextActor.h"
#include "model/scripts/ActionScript.h"
#include "model/tree/DesignElement.h"

LinkCollector::LinkCollector(ObjInputStream& in)
    : DesignVisitor(in)
{
}

ClassId LinkCollector::classId() const { return ClassIds::LinkCollector; }
LinkCollector::~LinkCollector() = default;

Pobject* LinkCollector::read(ObjInputStream& in)
{
    DesignVisitor::read(in);
    // The lines are not streamed, so a visitor that is read again drops those of an earlier walk.
    lines.clear();
    return this;
}

std::string escapeHtml(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // One pass over the bytes, so the ampersand of an added entity is not escaped again. Both
    // bytes of a GB2312 character lie above the ASCII range and pass through unchanged.
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

std::string htmlAnchor(const std::string& address, const std::string& text)
{
    return "<a href=\"" + escapeHtml(address) + "\">" + escapeHtml(text) + "</a>";
}

namespace {

// The text a link shows: the trigger actor's own text where it has one (a multi-line
// text's first line, a menu item's label), else its name.
std::string linkText(DesignElement* trigger)
{
    if (!trigger)
        return std::string();
    if (auto* text = dynamic_cast<TextActor*>(trigger))
        return text->getText();
    if (auto* multi = dynamic_cast<MultiLineTextActor*>(trigger))
        return multi->getLines().empty() ? std::string("mltaBlank") : multi->getLines().front();
    // A menu item is recognised through its parent; when the menu gives no item for this actor,
    // the name below is used.
    if (auto* actor = dynamic_cast<Actor*>(trigger))
        if (auto* menu = dynamic_cast<MenuActor*>(actor->getParent()))
            if (MenuActorItem* item = menu->itemBuilding(actor))
                return item->getLabel();
    return trigger->getName();
}

} // namespace

void LinkCollector::visitScript(Script* script)
{
    auto* action = dynamic_cast<ActionScript*>(script);
    if (!action || (action->getKind() != 21 && action->getKind() != 22))
        return;
    lines.push_back(htmlAnchor(action->getText(), linkText(action->getTriggerActor())));
}
