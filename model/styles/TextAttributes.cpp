/*
 * Turns the look of a menu item into ordinary actors and rollover scripts, and can also take a
 * font look from an existing text actor. For layout, space() tells how much width an attribute
 * claims in a part of the row; buildActor() then makes the actor inside the box it is given, so
 * the two must agree on margins. Rollover scripts are attached to the item's group actor but aim
 * at the new actor, which makes the whole item react to the mouse. Font heights are held in points
 * and converted to pixels only when measuring or building. The read methods fill in defaults for
 * fields that older stream versions lack.
 */
#include "model/styles/TextAttributes.h"

#include "framework/ObjectFactory.h"
#include "framework/helpers/FontHelpers.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/actors/MenuActor.h"
#include "model/actors/MenuActorItem.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextActor.h"
#include "model/fonts/Fonts.h"
#include "model/manager/MarkerShapes.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/styles/LineStyle.h"
#include "model/tree/GroupActor.h"
#include "platform/win32/SysColors.h"

#include <initializer_list>

TAVU_REGISTER_CLASS(FontStyle)
TAVU_REGISTER_CLASS(MarkerAttribute)
TAVU_REGISTER_CLASS(HighlightAttribute)
TAVU_REGISTER_CLASS(BorderAttribute)

namespace {

constexpr int labelMargin = 10;

// The first script of the group of the trigger's table that scripts of this kind aimed at
// target would join; none without one.
Script* firstGroupedScript(const DesignElement& owner, std::uint8_t trigger, bool timed, int kind,
                           const DesignElement* target)
{
    // An element without scripts for this trigger may have no table at all.
    ScriptTable* table = owner.findScriptTable(trigger);
    if (!table)
        return nullptr;
    auto* aimedAt = const_cast<DesignElement*>(target); // compared by identity only
    // The first matching group decides: when it is empty the answer is none, and later groups are
    // not tried.
    for (ScriptGroup* group : table->groups())
        if (group->matches(timed, kind, aimedAt))
            return group->scripts().empty() ? nullptr : group->scripts().front();
    return nullptr;
}

// Makes an untimed action that sets the label's style bits. It is attached to nothing yet; the
// caller hands it to addScript.
ActionScript* newStyleAction(TextActor* label, std::uint8_t style)
{
    auto* action = new ActionScript(ActionKinds::SetFontStyle, label);
    action->setFlag(style);
    return action;
}

// The pixel height of the menu's label font, the base of the marker's size.
int markerSize(const MenuActorItem& item)
{
    const MenuActor* menu = item.getMenu();
    // The factor is applied after the conversion to pixels and the result is cut, so a label font
    // 16 pixels high gives 16 * 0.35 = 5.6, a marker of 5. An item outside a menu has no font to
    // measure by and gives 0.
    return menu ? int(pointsToPixels(menu->labelStyle().getFont().lfHeight) * 0.35) : 0;
}

// Stores the resolved colour as 32 bits; readColour takes back the same width and does no
// resolving of its own.
void writeColour(ObjOutputStream& out, COLORREF colour) { out << std::uint32_t(resolveColour(colour)); }

COLORREF readColour(ObjInputStream& in)
{
    std::uint32_t colour = 0;
    in >> colour;
    return colour;
}

} // namespace

// The times are relative to the trigger that starts the script. The animation belongs to the
// caller until it is added to an element, which need not be its target.
ColourAnimation* newColourChange(DesignElement* target, COLORREF colour, std::int32_t start, std::int32_t end)
{
    auto* animation = new ColourAnimation();
    animation->setTargetColour(colour);
    animation->setStartTime(start);
    animation->setEndTime(end);
    animation->setTarget(target);
    return animation;
}

// The same pattern for brightness, whose value is 16 bits wide here while the attributes keep 32.
PropertyAnimation* newBrightnessChange(DesignElement* target, std::int16_t value, std::int32_t start, std::int32_t end)
{
    auto* animation = new PropertyAnimation(PropertyKinds::Brightness);
    animation->setTargetValue(value);
    animation->setStartTime(start);
    animation->setEndTime(end);
    animation->setTarget(target);
    return animation;
}

TextAttribute::TextAttribute(ObjInputStream& in)
    : Pobject(in)
{
}

ClassId TextAttribute::classId() const { return ClassIds::TextAttribute; }
TextAttribute::~TextAttribute() = default;
bool TextAttribute::isSame(const TextAttribute* other) const { return other == this; }

FontStyle::FontStyle(int height)
{
    font_.lfHeight = height;
    font_.lfWeight = FW_NORMAL;
    font_.lfCharSet = DEFAULT_CHARSET;
    std::string("Arial").copy(font_.lfFaceName, LF_FACESIZE - 1);
}

// The rollover colour starts as the label's own, so a label without a mouse-enter colour animation
// yields a style that does not change colour. Only scripts aimed at the label itself count, not
// those it holds for other elements.
FontStyle::FontStyle(const TextActor& label)
    : colour_(label.getColour())
    , rolloverColour_(label.getColour())
    , font_(label.getFont())
{
    const std::uint8_t enter = TriggerEvents::MouseEnter;
    if (auto* change = dynamic_cast<ColourAnimation*>(
            firstGroupedScript(label, enter, true, PropertyKinds::Colour, &label)))
        rolloverColour_ = change->getTargetColour();
    // The style action is looked up as untimed, the colour animation above as timed; the two kinds
    // live in different groups of the same table.
    if (auto* style = dynamic_cast<ActionScript*>(
            firstGroupedScript(label, enter, false, ActionKinds::SetFontStyle, &label)))
        boldOnRollover_ = (style->getFlag() & FontStyleBits::Bold) != 0;
}

FontStyle::FontStyle(ObjInputStream& in)
    : TextAttribute(in)
{
}

ClassId FontStyle::classId() const { return ClassIds::FontStyle; }
FontStyle::~FontStyle() = default;

void FontStyle::write(ObjOutputStream& out)
{
    TextAttribute::write(out);
    // The order of these fields is the stream format and must stay the same as in read().
    writeColour(out, colour_);
    writeColour(out, rolloverColour_);
    writeLogFont(out, font_);
    out << boldOnRollover_;
}

Pobject* FontStyle::read(ObjInputStream& in)
{
    TextAttribute::read(in);
    colour_ = readColour(in);
    rolloverColour_ = readColour(in);
    readLogFont(in, font_);
    in >> boldOnRollover_;
    in.check();
    // A height of 0 would give a label of no pixel height, so such records fall back to 10 points.
    if (font_.lfHeight == 0)
        font_.lfHeight = 10;
    return this;
}

int FontStyle::space(const MenuActorItem& item, int part) const
{
    if (part != ItemParts::Label)
        return 0;
    // The measuring font is a copy: font_ must keep its height in points, or the next conversion
    // would scale it again. Text 60 pixels wide asks for 60 + 2 * 10 = 80.
    LOGFONT font = font_;
    font.lfHeight = pointsToPixels(font_.lfHeight);
    const std::string& label = item.getLabel();
    return int(measureTextExtent(font, label, label.size()).cx) + 2 * labelMargin;
}

Actor* FontStyle::buildActor(MenuActorItem& item, int, int textLeft, int textRight, int top, int, int height)
{
    // The label is centred by its font height: with top 100, height 30 and h 16 it starts at 100 +
    // 15 - 8 = 107. With textLeft 20 and textRight 120 it starts at 30 and is 80 wide, which takes
    // back the two margins that space() added.
    const int h = pointsToPixels(font_.lfHeight);
    const int width = textRight - textLeft - 2 * labelMargin;
    // The colour given here is only a placeholder, since buildRolloverScripts sets the style's own
    // colour and font next.
    auto* label = new TextActor(item.getLabel(), 0x00FF0000, textLeft + labelMargin, top + height / 2 - h / 2, width, h);
    buildRolloverScripts(label, item.getActor());
    // A generated label goes with its menu's rebuild: no undo record may refer to it.
    label->storeAlignment(TextAlignments::Left);
    // The final width is asked for only now, because widthFor must see the font that
    // buildRolloverScripts has set.
    label->setSize(label->widthFor(width, h), h, Actor::Store);
    return label;
}

// Sets the resting look first, then adds the scripts that leave it and return to it. Works both
// for generated labels, whose scripts sit on the item's group, and for a free label that holds its
// own.
void FontStyle::buildRolloverScripts(TextActor* label, DesignElement* holder)
{
    label->setColour(colour_);
    label->setFont(font_);
    ColourAnimation* enter = newColourChange(label, rolloverColour_, 0, rolloverEnterTime);
    // Only the label's own tables are cleared. A given holder may carry scripts for other actors
    // of the item, and these are left alone.
    if (!holder) {
        holder = label;
        // The label's earlier rollover gives way to this one.
        for (std::uint8_t trigger : {TriggerEvents::MouseEnter, TriggerEvents::MouseExit})
            for (auto [timed, kind] : {std::pair<bool, int>{true, PropertyKinds::Colour},
                                       std::pair<bool, int>{false, ActionKinds::SetFontStyle}})
                if (Script* old = firstGroupedScript(*label, trigger, timed, kind, label)) {
                    // Detached before it is destroyed, so that the table keeps no pointer to a
                    // dead script. At most one script goes for each pair of trigger and kind.
                    label->findScriptTable(trigger)->detachScript(old);
                    old->destroy();
                }
    }
    // The style of the label's new font, so that an italic label stays italic.
    const std::uint8_t style = label->getStyle();
    // Enter and exit scripts are added in pairs; a change without its way back would leave the
    // label in its rollover look after the mouse has gone.
    holder->addScript(TriggerEvents::MouseEnter, enter);
    if (boldOnRollover_)
        holder->addScript(TriggerEvents::MouseEnter, newStyleAction(label, style | FontStyleBits::Bold));
    holder->addScript(TriggerEvents::MouseExit, newColourChange(label, colour_, 0, rolloverExitTime));
    if (boldOnRollover_)
        holder->addScript(TriggerEvents::MouseExit, newStyleAction(label, std::uint8_t(style & ~FontStyleBits::Bold)));
}

MarkerAttribute::MarkerAttribute(COLORREF colour, std::uint8_t side)
    : side_(side)
    , colour_(colour)
{
}

MarkerAttribute::MarkerAttribute(ObjInputStream& in)
    : TextAttribute(in)
{
}

ClassId MarkerAttribute::classId() const { return ClassIds::MarkerAttribute; }
MarkerAttribute::~MarkerAttribute() = default;

void MarkerAttribute::write(ObjOutputStream& out)
{
    TextAttribute::write(out);
    out << side_;
    writeColour(out, colour_);
    out << markerShape_;
}

Pobject* MarkerAttribute::read(ObjInputStream& in)
{
    TextAttribute::read(in);
    in >> side_;
    colour_ = readColour(in);
    // Streams before version 83 hold no shape index and mean the first shape. It is set here
    // because the field is then not read at all.
    markerShape_ = 0;
    if (in.getVersion(-1) >= 83)
        in >> markerShape_;
    in.check();
    return this;
}

int MarkerAttribute::space(const MenuActorItem& item, int part) const
{
    // A marker claims room on one side only. Any side value other than 0 or 1 claims none,
    // although buildActor places it on the right.
    const bool mySide = (part == ItemParts::Before && side_ == 0) || (part == ItemParts::After && side_ == 1);
    // With a marker of 5 pixels this is 15 on its own side and 0 elsewhere, including the label
    // part.
    return mySide ? markerSize(item) + labelMargin : 0;
}

Actor* MarkerAttribute::buildActor(MenuActorItem& item, int left, int, int textRight, int top, int, int)
{
    ProductionManager* manager = ProductionManager::instance();
    MarkerShapes* shapes = manager ? manager->markerShapes() : nullptr;
    const MenuActor* menu = item.getMenu();
    // A negative index is caught before the cast, which would turn it into a huge unsigned number.
    // Without a manager, shapes or menu there is nothing to copy or to measure by, so no marker is
    // made.
    Actor* shape = shapes && menu && markerShape_ >= 0 ? shapes->getShapes().at(std::size_t(markerShape_)) : nullptr;
    // The shape in the manager's list is a pattern shared by all items, so position, size and
    // colour are set on a copy. clone() may itself return null, as the base Actor does.
    Actor* marker = shape ? shape->clone() : nullptr;
    if (!marker)
        return nullptr;
    const int m = markerSize(item);
    // On the left the gap comes before the marker, on the right after it, which fits the room
    // claimed by space(). The vertical centre comes from the menu's item height, not the height
    // passed in: top 100, item height 30 and size 5 give 100 + 15 - 2 = 113.
    marker->setPosition(side_ == 0 ? left + labelMargin : textRight, top + menu->getItemHeight() / 2 - m / 2,
                        Actor::Store, false);
    marker->setSize(m, m, Actor::Store);
    marker->setColour(colour_);
    return marker;
}

HighlightAttribute::HighlightAttribute() = default;

HighlightAttribute::HighlightAttribute(ObjInputStream& in)
    : TextAttribute(in)
{
}

ClassId HighlightAttribute::classId() const { return ClassIds::HighlightAttribute; }
HighlightAttribute::~HighlightAttribute() = default;

void HighlightAttribute::write(ObjOutputStream& out)
{
    TextAttribute::write(out);
    writeColour(out, colour_);
    writeColour(out, rolloverColour_);
    out << brightness_ << rolloverBrightness_;
}

Pobject* HighlightAttribute::read(ObjInputStream& in)
{
    TextAttribute::read(in);
    colour_ = readColour(in);
    rolloverColour_ = readColour(in);
    // Both values default to full brightness first, as streams before version 104 carry neither.
    brightness_ = 10000;
    rolloverBrightness_ = 10000;
    if (in.getVersion(-1) >= 104)
        in >> brightness_ >> rolloverBrightness_;
    in.check();
    return this;
}

// The highlight fills the item's box behind the label and so takes no width of its own.
int HighlightAttribute::space(const MenuActorItem&, int) const { return 0; }

Actor* HighlightAttribute::buildActor(MenuActorItem& item, int left, int, int, int top, int width, int height)
{
    auto* rectangle = new RectangleActor(colour_, left, top, width, height);
    // Brightness is kept and streamed as 32 bits but actors take 16, so values must fit the 16-bit
    // range.
    rectangle->setBrightness(std::int16_t(brightness_));
    GroupActor* holder = item.getActor();
    // Without a group there is nowhere to hang the mouse scripts; the rectangle then keeps its
    // resting look.
    if (!holder)
        return rectangle;
    // Equal values need no brightness scripts: 10000 and 10000 add two colour changes only, while
    // 10000 and 5000 add four scripts.
    const bool fades = brightness_ != rolloverBrightness_;
    holder->addScript(TriggerEvents::MouseEnter, newColourChange(rectangle, rolloverColour_, 0, rolloverEnterTime));
    if (fades)
        holder->addScript(TriggerEvents::MouseEnter,
                          newBrightnessChange(rectangle, std::int16_t(rolloverBrightness_), 0, rolloverEnterTime));
    holder->addScript(TriggerEvents::MouseExit, newColourChange(rectangle, colour_, 0, rolloverExitTime));
    if (fades)
        holder->addScript(TriggerEvents::MouseExit,
                          newBrightnessChange(rectangle, std::int16_t(brightness_), 0, rolloverExitTime));
    return rectangle;
}

std::int32_t HighlightAttribute::getBrightness() const { return brightness_; }
void HighlightAttribute::setBrightness(std::int32_t value) { brightness_ = value; }
std::int32_t HighlightAttribute::getRolloverBrightness() const { return rolloverBrightness_; }
void HighlightAttribute::setRolloverBrightness(std::int32_t value) { rolloverBrightness_ = value; }

BorderAttribute::BorderAttribute() = default;

BorderAttribute::BorderAttribute(ObjInputStream& in)
    : TextAttribute(in)
{
}

ClassId BorderAttribute::classId() const { return ClassIds::BorderAttribute; }
BorderAttribute::~BorderAttribute() = default;

void BorderAttribute::write(ObjOutputStream& out)
{
    TextAttribute::write(out);
    writeColour(out, colour_);
    out << width_ << edges_ << brightness_;
}

Pobject* BorderAttribute::read(ObjInputStream& in)
{
    TextAttribute::read(in);
    const int version = in.getVersion(-1);
    colour_ = readColour(in);
    in >> width_;
    // 255 has all four edge bits set, so borders from streams before version 82 come out as a full
    // outline.
    edges_ = 255;
    if (version >= 82)
        in >> edges_;
    brightness_ = 10000;
    if (version >= 104)
        in >> brightness_;
    in.check();
    return this;
}

// The border is drawn outside the item's box and asks for no room in the row.
int BorderAttribute::space(const MenuActorItem&, int) const { return 0; }

Actor* BorderAttribute::buildActor(MenuActorItem&, int left, int, int, int top, int width, int height)
{
    const int w = width_;
    // Only the four edge bits are compared, since the default of 255 has higher bits set as well.
    if ((edges_ & BorderEdges::All) == BorderEdges::All) {
        // The rectangle is grown by the border width on each side: left 100, width 50 and w 2 give
        // left 98 and width 54.
        auto* outline = new RectangleActor(colour_, left - w, top - w, width + 2 * w, height + 2 * w);
        // Line widths are in twentieths of a pixel, so 2 pixels become 40. The new line passes to
        // the outline.
        outline->setLine(new SolidLine(std::int16_t(w * 20), colour_));
        // Without a fill only the outline is drawn and the item stays visible inside it.
        outline->setFill(nullptr);
        outline->setBrightness(std::int16_t(brightness_));
        return outline;
    }
    const bool hasLeft = edges_ & BorderEdges::Left;
    const bool hasRight = edges_ & BorderEdges::Right;
    const bool hasTop = edges_ & BorderEdges::Top;
    const bool hasBottom = edges_ & BorderEdges::Bottom;
    // Starts from the full outer size and takes off one bar thickness for each missing side. Width
    // 50 and w 2 give 54 with both sides, 52 with one and 50 with none.
    const int across = width + 2 * w - (hasLeft ? 0 : w) - (hasRight ? 0 : w);
    const int down = height + 2 * w - (hasTop ? 0 : w) - (hasBottom ? 0 : w);
    // The item's box begins after the left and top bars inside the group, so these offsets are 0
    // when that bar is missing.
    const int dx = hasLeft ? w : 0;
    const int dy = hasTop ? w : 0;

    auto* group = new GroupActor();
    group->setSize(width, height, Actor::Store);
    group->beginUpdate(true);
    auto* anchor = new RectangleActor(colour_, 0, 0, 1, 1);
    anchor->setBrightness(0);
    group->appendChild(anchor);
    // Horizontal bars run the whole outer width and vertical ones the whole outer height, so they
    // overlap at shared corners and leave no gap. With a top bar, w 2 and height 30, the bottom
    // bar starts at 2 + 30 = 32 and ends at 34, which equals down.
    const struct {
        bool present;
        int x, y, width, height;
    } bars[] = {
        {hasTop, 0, 0, across, w},
        {hasBottom, 0, dy + height, across, w},
        {hasLeft, 0, 0, w, down},
        {hasRight, dx + width, 0, w, down},
    };
    for (const auto& bar : bars)
        if (bar.present)
            group->appendChild(new RectangleActor(colour_, bar.x, bar.y, bar.width, bar.height));
    group->beginUpdate(false);
    group->setBrightness(std::int16_t(brightness_));
    return group;
}

std::int32_t BorderAttribute::getBrightness() const { return brightness_; }
void BorderAttribute::setBrightness(std::int32_t value) { brightness_ = value; }
