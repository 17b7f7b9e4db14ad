/*
 * Measures one menu entry and turns it into a group actor inside the menu. buildActors makes the
 * group, hangs the description and click scripts on it and then lets each of the menu's attributes
 * build a child in coordinates relative to the group. The label, lines and click action are the
 * lasting data, while the group is replaced at each rebuild and only watched here. The two script
 * methods find the group through getActor, so actor_ has to be set before they run. Without a
 * menu, measuring gives 0 and building does nothing.
 */
#include "model/actors/MenuActorItem.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptTable.h"
#include "model/styles/TextAttributes.h"
#include "model/tree/GroupActor.h"
#include "model/visitors/LinkCollector.h"

#include <algorithm>

TAVU_REGISTER_CLASS(MenuActorItem)

namespace {

// Where a built actor starts before the children are moved to (0, 0).
constexpr int farAway = 10000000;

} // namespace

MenuActorItem::MenuActorItem(MenuActor* menu, const std::string& label)
    : label_(label)
    , menu_(menu)
{
}

MenuActorItem::MenuActorItem(ObjInputStream& in)
    : Pobject(in)
{
}

ClassId MenuActorItem::classId() const { return ClassIds::MenuActorItem; }

MenuActorItem::~MenuActorItem() { setClickAction(nullptr); }

void MenuActorItem::write(ObjOutputStream& out)
{
    out << label_;
    // read passes over this reference, but it has to stay in the sequence so that the fields after
    // it are found.
    out.writeObject(menu_);
    out << out.fitted<std::uint16_t>(lines_.size());
    for (const std::string& line : lines_)
        out << line;
    out.writeObject(clickAction_);
}

Pobject* MenuActorItem::read(ObjInputStream& in)
{
    actor_.set(nullptr);
    // Stays null until the menu reading the item calls setMenu; until then the item can't be
    // measured or built.
    menu_ = nullptr;
    // Destroys the old action now, because the new one is later assigned straight to the pointer.
    setClickAction(nullptr);
    label_.clear();
    readStdString(in, label_);
    // The menu that reads the item owns it and says so; the stored reference is not used.
    readMenuActorRef(in);
    lines_.clear();
    std::uint16_t count = 0;
    in >> count;
    for (std::uint16_t i = 0; i < count; ++i) {
        in.check();
        std::string line;
        in >> line;
        lines_.push_back(std::move(line));
    }
    // Every rebuild copies the action as an action script: nothing else is kept.
    clickAction_ = in.readOwnedOrNone<ActionScript>();
    in.check();
    return this;
}

int MenuActorItem::totalSpace() const
{
    return space(ItemParts::Before) + space(ItemParts::Label) + space(ItemParts::After);
}

int MenuActorItem::space(int part) const
{
    if (!menu_)
        return 0;
    // Refreshes the list first, so that it matches the menu's current styles. The attributes share
    // the columns, so the largest need counts and not the sum: 12 for one and 8 for another give
    // 12.
    menu_->collectAttributes();
    int most = 0;
    for (const TextAttribute* attribute : menu_->attributes())
        most = std::max(most, attribute->space(*this, part));
    return most;
}

bool MenuActorItem::isSame(const MenuActorItem* other) const { return other == this; }

void MenuActorItem::buildActors(MultiLineTextActor* box, int x, int labelX, int labelEnd, int y, int width, int height)
{
    if (!menu_)
        return;
    auto* group = new GroupActor();
    group->setPosition(x, y, Actor::Store, false);
    group->setSize(width, height, Actor::Store);
    group->setName(label_);
    actor_.set(group);
    buildDescriptionScripts(box);
    attachClickAction();

    int h = 0, v = 0;
    menu_->borderInsets(h, v, true);
    group->beginUpdate(true);
    int minX = farAway, minY = farAway;
    for (TextAttribute* attribute : menu_->attributes()) {
        // The label's range arrives in menu coordinates and is made relative to the group, then
        // shifted by the left border. With x 100, label 110 to 170 and h 2 it becomes 12 to 72. An
        // attribute may build nothing, which is skipped.
        Actor* built = attribute->buildActor(*this, h, labelX - x + h, labelEnd - x + h, v, width, height);
        if (!built)
            continue;
        int builtX = 0, builtY = 0;
        built->getPosition(builtX, builtY);
        minX = std::min(minX, builtX);
        minY = std::min(minY, builtY);
        group->appendChild(built);
        built->resetScripts();
    }
    // The smallest x and y can come from different children. Children at (2, 1) and (12, 3) move
    // to (0, 0) and (10, 2), keeping their distances. If nothing was built, the minimums are still
    // far away, but there is no child to move.
    if (minX != 0 || minY != 0)
        for (Actor* child : group->children()) {
            int childX = 0, childY = 0;
            child->getPosition(childX, childY);
            child->setPosition(childX - minX, childY - minY, Actor::Store, false);
        }
    group->beginUpdate(false);
    menu_->appendChild(group);
    group->resetScripts();
}

void MenuActorItem::buildDescriptionScripts(MultiLineTextActor* box)
{
    GroupActor* group = getActor();
    if (!box || !group)
        return;
    const std::uint8_t enter = TriggerEvents::MouseEnter;
    // The three scripts follow one another so that the text changes while the box is dark. With an
    // exit time of 300 and an enter time of 500, the fade out runs from 1 to 299, the lines change
    // at 300 and the fade in runs from 300 to 800.
    group->addScript(enter, newBrightnessChange(box, 0, 1, rolloverExitTime - 1));
    auto* swap = new ActionScript(ActionKinds::SetMultiLineText, box);
    swap->setStartTime(rolloverExitTime);
    swap->setLines(lines_);
    group->addScript(enter, swap);
    group->addScript(enter, newBrightnessChange(box, 10000, rolloverExitTime, rolloverExitTime + rolloverEnterTime));
}

void MenuActorItem::attachClickAction()
{
    GroupActor* group = getActor();
    if (!clickAction_ || !group)
        return;
    // The group gets a copy because it goes away at the next rebuild, while the item keeps its
    // action for later ones. The target is set on the copy, as the group is a new object each
    // time.
    auto* copy = new ActionScript(*clickAction_);
    if (copy->targetsActor())
        copy->setTarget(group);
    group->addScript(TriggerEvents::MouseClick, copy);
}

// The cast holds because buildActors alone sets a non-null actor, and it is a group.
GroupActor* MenuActorItem::getActor() const { return static_cast<GroupActor*>(actor_.get()); }

// Whole-number division: a height of 18 gives 2, and heights below 8 give 0.
int MenuActorItem::spacingUnit() const { return menu_ ? menu_->getItemHeight() / 8 : 0; }

void MenuActorItem::resolveClickLinks()
{
    if (!clickAction_)
        return;
    // Its links are found through the menu's tree, and a warning names the menu.
    clickAction_->setTriggerActor(menu_);
    clickAction_->resolveLinks();
}

void MenuActorItem::writeSiteMap(std::string& out) const
{
    if (!clickAction_)
        return;
    const std::uint8_t kind = clickAction_->getKind();
    if (kind != ActionKinds::GoToAddress && kind != ActionKinds::GoToAddressInFrame)
        return;
    // For these two kinds the action's text serves as the link's address. The lines below are
    // parted by plain line breaks, so a browser shows them as one running paragraph.
    out += htmlAnchor(clickAction_->getText(), label_) + "\n<br>\n";
    for (const std::string& line : lines_)
        out += escapeHtml(line) + " \n";
    out += "<br>\n";
}

void MenuActorItem::setClickAction(ActionScript* action)
{
    // Without this test, passing the current action again would destroy it and then keep the dead
    // pointer.
    if (clickAction_ == action)
        return;
    if (clickAction_)
        clickAction_->destroy();
    clickAction_ = action;
}

MenuActorItem* readMenuActorItemRef(ObjInputStream& in) { return in.readOwnedOrNone<MenuActorItem>(); }
