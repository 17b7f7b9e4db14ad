/*
 * Turns a menu's items and shared look into child actors. A constructor or read supplies the items
 * and styles, but nothing is built until rebuild runs: it empties the child list, settles the
 * description box in the parent, measures the columns over the items and lets each item append its
 * group. The list attributes_ borrows the styles' pointers, so code that replaces a style has to
 * refill it through collectAttributes. The description box lives outside the menu and is just
 * watched, except that pendingBox_ owns one taken from an older file until relinkScripts hands it
 * on.
 */
#include "model/actors/MenuActor.h"

#include "framework/ObjectFactory.h"
#include "platform/system/FileReplacement.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "model/actors/MenuActorItem.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/fonts/Fonts.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/styles/TextAttributes.h"
#include "model/tree/ElementList.h"
#include "model/tree/GroupActor.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/SysColors.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>

TAVU_REGISTER_CLASS(MenuActor)

namespace {

// Bold 12-point labels.
FontStyle* defaultLabelStyle()
{
    auto* style = new FontStyle(12);
    style->font().lfWeight = FW_BOLD;
    return style;
}

struct SampleItem {
    const char* label;
    const char* line;
};
constexpr SampleItem sampleMenu[] = {
    {"home", "Home page"},
    {"products", "Come and see our huge range of products"},
    {"purchase", "Purchase our products in our online store"},
    {"support", "Get help on using our products"},
    {"company", "Company profile and history"},
    {"contact us", "Contact details"},
};
constexpr SampleItem sampleButton[] = {{"List products", "Go to products page"}};

// The description box gets at least this height, however close the stage's edge is.
constexpr int minimumBoxHeight = 10;

} // namespace

void MenuActor::Destroy::operator()(MultiLineTextActor* box) const { box->destroy(); }

MenuActor::MenuActor(bool button)
    : ContainerActor(10, 10, 20, 20)
    , layout_(button ? MenuLayouts::Button : MenuLayouts::Vertical)
    , showDescription_(!button)
    , labelStyle_(defaultLabelStyle())
    , highlight_(std::make_unique<HighlightAttribute>())
    , border_(std::make_unique<BorderAttribute>())
{
    if (!button) {
        marker_ = std::make_unique<MarkerAttribute>(0x000080FF, 0);
        marker_->setMarkerShape(1);
    }
    // The two arrays differ in length, but both decay to the same pointer type, so one loop serves
    // menu and button.
    const auto samples = button ? std::begin(sampleButton) : std::begin(sampleMenu);
    const auto end = button ? std::end(sampleButton) : std::end(sampleMenu);
    for (auto sample = samples; sample != end; ++sample) {
        auto* item = new MenuActorItem(this, sample->label);
        item->lines().push_back(sample->line);
        items_.push_back(item);
    }
    // Runs last, because the list takes the raw pointers of the styles made above.
    collectAttributes();
}

// The default label style is there before read runs because labelStyle() dereferences the pointer
// without a test.
MenuActor::MenuActor(ObjInputStream& in)
    : ContainerActor(in)
    , labelStyle_(defaultLabelStyle())
{
}

ClassId MenuActor::classId() const { return ClassIds::MenuActor; }

// Defaulted here, where the style classes are complete types; the header only declares them. A box
// still waiting in pendingBox_ is destroyed along with the menu.
MenuActor::~MenuActor() = default;

void MenuActor::write(ObjOutputStream& out)
{
    ContainerActor::write(out);
    // The player receives the built actors only.
    if (out.getMagic() == PresentationMagic)
        return;
    // The order of the fields from here on has to match the branches for version 69 and later in
    // read.
    out << std::uint32_t(resolveColour(colour_)) << layout_ << itemHeight_ << showDescription_;
    MultiLineTextActor* box = getDescriptionBox();
    // A copied selection refers to the box only if the box was copied too. Otherwise the reference
    // is written as none, and the new menu can make its own box at its next rebuild.
    if (box && out.getMagic() == SelectionMagic) {
        ElementList* copied = ElementList::current();
        if (!copied || !copied->contains(box))
            box = nullptr;
    }
    out.writeObject(box);
    writePointerArray(out, &items_);
    out.writeObject(labelStyle_.get());
    out.writeObject(highlight_.get());
    out.writeObject(border_.get());
    out.writeObject(marker_.get());
}

Pobject* MenuActor::read(ObjInputStream& in)
{
    ContainerActor::read(in);
    // write stops at the same point for this kind of stream, so reading on would take the next
    // object's data for menu fields.
    if (in.getMagic() == PresentationMagic)
        return this;
    const int version = in.getVersion(-1);
    // The old state goes first, so an object that is read into twice doesn't mix two menus.
    // Resetting pendingBox_ destroys a box that never reached a parent.
    attributes_.clear();
    descriptionBox_.set(nullptr);
    pendingBox_.reset();
    moveDescriptionBox_ = false;
    items_.clear();

    std::uint32_t colour = 0;
    std::uint32_t oldMarkerColour = 0;
    std::uint8_t oldMarkerSide = 0;
    in >> colour;
    colour_ = colour;
    // Files before version 69 keep the marker's colour and side between the menu's own fields.
    // Both are read whatever the layout, to keep the stream in step, though only a vertical menu
    // uses them.
    if (version < 69)
        in >> oldMarkerColour;
    in >> layout_;
    if (version < 69)
        in >> oldMarkerSide;
    in >> itemHeight_;
    if (version >= 69) {
        in >> showDescription_;
        descriptionBox_.set(readMultiLineTextActorRef(in));
    } else {
        // Older files have no flag for the description; a vertical menu counts as having one.
        showDescription_ = layout_ == MenuLayouts::Vertical;
    }
    std::uint16_t count = 0;
    in >> count;
    for (std::uint16_t i = 0; i < count; ++i) {
        in.check();
        // A reference that reads as none is skipped, so items_ can end up shorter than count. The
        // item doesn't keep the menu stored with it, so the link back is set here.
        if (MenuActorItem* item = readMenuActorItemRef(in)) {
            item->setMenu(this);
            items_.push_back(item);
        }
    }
    setLabelStyle(in.readOwnedOrNone<FontStyle>());
    if (version >= 69) {
        highlight_.reset(in.readOwnedOrNone<HighlightAttribute>());
        border_.reset(in.readOwnedOrNone<BorderAttribute>());
        marker_.reset(in.readOwnedOrNone<MarkerAttribute>());
    } else {
        highlight_.reset();
        border_.reset();
        marker_.reset();
        if (layout_ == MenuLayouts::Vertical) {
            marker_ = std::make_unique<MarkerAttribute>(oldMarkerColour, oldMarkerSide);
            // The box was the menu's child then; relinking hands it to the parent.
            for (std::size_t i = 0; i < children_.size(); ++i)
                if (auto* box = dynamic_cast<MultiLineTextActor*>(children_[i])) {
                    // release takes the box out of the child list without destroying it, and
                    // pendingBox_ owns it from here. Only the first box is moved; the loop ends at
                    // once because the later indexes have shifted.
                    children_.release(i);
                    box->setParent(nullptr);
                    pendingBox_.reset(box);
                    descriptionBox_.set(box);
                    moveDescriptionBox_ = true;
                    break;
                }
        }
    }
    // Before version 82 the font height follows from the item height and replaces the one in the
    // style just read, so this has to come after setLabelStyle.
    if (version < 82)
        labelStyle_->font().lfHeight = floorThreeQuarters(itemHeight_);
    // setLabelStyle has already filled the list, but with the highlight, marker and border from
    // before they were replaced. Without this second call it would keep pointers to deleted
    // styles.
    collectAttributes();
    in.check();
    return this;
}

void MenuActor::description(std::string& out)
{
    std::string actorText;
    ContainerActor::description(actorText);
    std::string name;
    // A layout value outside the three known ones leaves the name empty, and the text then starts
    // with the colon.
    switch (layout_) {
    case MenuLayouts::Vertical: name = gbText(u8"垂直菜单"); break;
    case MenuLayouts::Horizontal: name = gbText(u8"水平菜单"); break;
    case MenuLayouts::Button: name = gbText(u8"按键"); break;
    default: break;
    }
    out = name + ": " + actorText;
}

void MenuActor::relinkScripts()
{
    ContainerActor::relinkScripts();
    for (MenuActorItem* item : items_)
        item->resolveClickLinks();
    MultiLineTextActor* box = getDescriptionBox();
    // Without a parent the box stays in pendingBox_ and the flag stays set, so a later call can
    // try again. While held there the box is in no child list, which is why its scripts are reset
    // and relinked here.
    if (moveDescriptionBox_ && box && box == pendingBox_.get() && parent_ && !parent_->contains(box)) {
        parent_->appendChild(pendingBox_.release());
        moveDescriptionBox_ = false;
        box->resetScripts();
        box->relinkScripts();
    }
}

Script* MenuActor::findScriptUsing(DesignElement* element, bool excludeTrigger, bool detach)
{
    // Only the watch is cleared; the box itself is not deleted. A later rebuild makes a new one if
    // the menu still shows descriptions.
    if (detach && element && element == descriptionBox_.get())
        descriptionBox_.set(nullptr);
    return ContainerActor::findScriptUsing(element, excludeTrigger, detach);
}

void MenuActor::rebuild()
{
    int x0 = 0, y0 = 0;
    getPosition(x0, y0);
    // Each child leaves the list before it is told that it is gone and destroyed, so the list
    // never holds a dying actor.
    while (!children_.empty()) {
        Actor* child = children_.release(0);
        child->notifyGone();
        child->destroy();
    }

    // These sizes apply when there is no production manager.
    std::int16_t stageWidth = 500, stageHeight = 260;
    if (ProductionManager* manager = ProductionManager::instance())
        manager->getStageSize(stageWidth, stageHeight);
    const int borderWidth = border_ ? border_->getWidth() : 0;
    // With six items 18 high and a border 1 wide, a vertical menu takes 6 * 19 = 114, and 124 with
    // the gap below. The other layouts count a single row without the border.
    const int rows = layout_ == MenuLayouts::Vertical ? int(items_.size()) * (itemHeight_ + borderWidth) : itemHeight_;
    const int menuHeight = rows + 10;

    if (!isButton() && showDescription_) {
        // A menu outside every container gets its box once it has a parent.
        if (!getDescriptionBox() && parent_) {
            // A menu at y 10 that is 124 high puts the box at 134. On a 500 x 260 stage the box
            // becomes 480 wide and 250 - 134 = 116 high. A box that already exists keeps its place
            // and size, even if the menu has grown.
            const int y = y0 + menuHeight;
            auto* box = new MultiLineTextActor(labelStyle_->getColour(), 10, y, stageWidth - 20,
                                               std::max(minimumBoxHeight, (stageHeight - 10) - y));
            // The box starts at the level to which the items' mouse-enter scripts lower it before
            // they swap the text.
            box->setBrightness(0);
            box->lines().clear();
            box->resetScripts();
            parent_->appendChild(box);
            descriptionBox_.set(box);
        }
    } else if (getDescriptionBox()) {
        deleteDescriptionBox();
    }

    // The columns are as wide as the neediest item, so labels line up in a vertical menu. With 10
    // before, 60 for the label and 5 after, each group is 75 wide and its label runs from 10 to
    // 70.
    const int before = maxItemSpace(ItemParts::Before);
    const int label = maxItemSpace(ItemParts::Label);
    const int after = maxItemSpace(ItemParts::After);
    int h = 0, v = 0;
    borderInsets(h, v, false);
    MultiLineTextActor* box = getDescriptionBox();

    beginUpdate(true);
    int x = 0, y = 0;
    for (MenuActorItem* item : items_) {
        if (layout_ == MenuLayouts::Vertical) {
            item->buildActors(box, x, x + before, x + before + label, y, before + label + after, itemHeight_);
            y += itemHeight_ + v;
        } else {
            // Side by side, each item takes just its own label width: a label of 30 with 10 before
            // and 5 after moves x on by 45 plus the border gap.
            const int width = item->space(ItemParts::Label);
            item->buildActors(box, x, x + before, x + before + width, y, before + width + after, itemHeight_);
            x += before + width + after + h;
        }
    }
    beginUpdate(false);
    notifyChanged();
}

void MenuActor::deleteDescriptionBox()
{
    // The callers make sure that a box exists. The watch is cleared first, so it doesn't refer to
    // a box being deleted, and a box still in pendingBox_ has no container and is destroyed by the
    // reset.
    MultiLineTextActor* box = getDescriptionBox();
    descriptionBox_.set(nullptr);
    if (box == pendingBox_.get()) {
        pendingBox_.reset();
        return;
    }
    // Deleted by the container that holds it, which a damaged file may not have made the
    // menu's parent.
    if (CompositeActor* holder = box->getParent())
        holder->deleteChild(box);
}

bool MenuActor::writeSiteMap(const std::string& folder)
{
    std::string page =
        "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\"></HEAD><BODY>\n";
    // Items without an address link add nothing, so a menu of such items still gives a page, with
    // an empty body.
    for (const MenuActorItem* item : items_)
        item->writeSiteMap(page);
    page += "</BODY></HTML>\n";
    return replaceFileContent((std::filesystem::path(folder) / siteMapFileName).string(), page);
}

int MenuActor::maxItemSpace(int part)
{
    collectAttributes();
    int most = 0;
    for (const MenuActorItem* item : items_)
        most = std::max(most, item->space(part));
    return most;
}

void MenuActor::borderInsets(int& horizontal, int& vertical, bool forItem) const
{
    horizontal = 0;
    vertical = 0;
    if (!border_)
        return;
    // An item is shifted only by a left or top edge, while the spacing between items also counts
    // right and bottom ones. A border 2 wide with just a right edge gives 0 for the item and 2 for
    // the menu. Two opposite edges still count the width once.
    const std::uint8_t edges = border_->getEdges();
    if (edges & (forItem ? BorderEdges::Left : BorderEdges::Left | BorderEdges::Right))
        horizontal = border_->getWidth();
    if (edges & (forItem ? BorderEdges::Top : BorderEdges::Top | BorderEdges::Bottom))
        vertical = border_->getWidth();
}

void MenuActor::dropSceneLinks()
{
    // Groups already built keep their own copies of these actions until the next rebuild.
    for (MenuActorItem* item : items_)
        if (ActionScript* action = item->getClickAction(); action && action->getKind() == ActionKinds::GoToScene)
            item->setClickAction(nullptr);
}

MultiLineTextActor* MenuActor::getDescriptionBox() const
{
    // The cast holds because rebuild and read put nothing but multi-line text actors into the
    // watch.
    return static_cast<MultiLineTextActor*>(descriptionBox_.get());
}

void MenuActor::collectAttributes()
{
    // The list doesn't own its entries, so clearing it deletes nothing. Its order is also the
    // order of the children in each item's group.
    attributes_.clear();
    for (TextAttribute* attribute : std::initializer_list<TextAttribute*>{highlight_.get(), marker_.get(),
                                                                          labelStyle_.get(), border_.get()})
        if (attribute)
            attributes_.push_back(attribute);
}

bool MenuActor::isButton() const { return layout_ == MenuLayouts::Button; }

MenuActorItem* MenuActor::itemBuilding(const DesignElement* actor) const
{
    // An item that isn't built has a null actor, so a null argument would otherwise match it.
    if (!actor)
        return nullptr;
    for (MenuActorItem* item : items_)
        if (item->getActor() == actor)
            return item;
    return nullptr;
}

void MenuActor::setLabelStyle(FontStyle* style)
{
    // None falls back to the default, which keeps the label style non-null. Don't pass the style
    // already held: reset would delete it and keep the dead pointer.
    labelStyle_.reset(style ? style : defaultLabelStyle());
    collectAttributes();
}

void MenuActor::setMarker(MarkerAttribute* marker)
{
    // The old marker is deleted here while attributes_ still lists it, so the list is refilled at
    // once. The next two setters follow the same rule.
    marker_.reset(marker);
    collectAttributes();
}

void MenuActor::setHighlight(HighlightAttribute* highlight)
{
    highlight_.reset(highlight);
    collectAttributes();
}

void MenuActor::setBorder(BorderAttribute* border)
{
    border_.reset(border);
    collectAttributes();
}

MenuActor* readMenuActorRef(ObjInputStream& in) { return in.readRefOrDiscard<MenuActor>(); }
