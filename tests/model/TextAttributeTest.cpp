/*
 * Checks how the marker, highlight, border and label style of a menu item become actors with
 * rollover scripts, and how these attributes are stored. The fixture holds a menu with one item. A
 * test changes the menu's attributes, rebuilds it, and inspects the group made for that item, or
 * calls buildActor on an attribute directly. Scripts are flattened to rows of numbers so that
 * their order and values are compared together. The stream test writes records in the layouts of
 * several format versions by hand and checks which fields fall back to defaults.
 */
#include "ScriptTestSupport.h"
#include "TreeTestSupport.h"

#include "model/actors/MenuActor.h"
#include "model/actors/MenuActorItem.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextActor.h"
#include "model/fonts/Fonts.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/ScriptGroup.h"
#include "model/scripts/ScriptTable.h"
#include "model/styles/FillStyle.h"
#include "model/styles/LineStyle.h"
#include "model/styles/TextAttributes.h"
#include "model/tree/GroupActor.h"
#include "platform/text/Gb2312.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

using treetest::readAt;
using treetest::rectOf;
using treetest::scriptsOf;

namespace {

using Rect = std::vector<int>;

// An item of a menu with the given label style, built into a group of its own.
class AttributeTest : public ScriptFixture {
protected:
    // The menu's own items give way to a single known one. The row height of 18 is also the height
    // passed to buildActor in the tests, and the marker positions are worked out from it.
    AttributeTest()
    {
        menu.items().clear();
        menu.items().push_back(new MenuActorItem(&menu, "label"));
        menu.setItemHeight(18);
    }
    MenuActorItem& item() { return *menu.items()[0]; }
    // Attribute changes have to come before this call, since the rebuild turns them into actors.
    // With one item its group is child 0, and the cast gives null if that child is of another
    // type.
    GroupActor* builtGroup()
    {
        menu.rebuild();
        return dynamic_cast<GroupActor*>(menu.children().at(0));
    }

    MenuActor menu{false};
};

TEST_F(AttributeTest, HighlightsChangeOnRolloverAndFadeOnlyWhenAskedTo)
{
    // Without a marker or border the highlight's rectangle is the first child of the group, which
    // is where the test looks for it.
    menu.setMarker(nullptr);
    menu.setBorder(nullptr);
    // 10000 equals the brightness at rest, so no fade is needed and only the colour scripts are
    // expected. 2500 differs and adds one fade for each trigger.
    for (std::int32_t rollover : {10000, 2500}) {
        SCOPED_TRACE(rollover);
        menu.getHighlight()->setBrightness(10000);
        menu.getHighlight()->setRolloverBrightness(rollover);
        GroupActor* group = builtGroup();
        auto* rectangle = dynamic_cast<RectangleActor*>(group->children()[0]);
        ASSERT_NE(rectangle, nullptr);
        EXPECT_EQ(rectangle->getColour(), COLORREF(0x00FFFFFF));
        std::vector<std::vector<int>> seen;
        for (std::uint8_t trigger : {TriggerEvents::MouseEnter, TriggerEvents::MouseExit})
            for (Script* script : scriptsOf(*group, trigger)) {
                // The group's scripts may aim at other actors in it, and those are left out of the
                // comparison.
                if (script->getTarget() != rectangle)
                    continue;
                auto* animation = dynamic_cast<PropertyAnimation*>(script);
                ASSERT_NE(animation, nullptr);
                auto* colour = dynamic_cast<ColourAnimation*>(script);
                // A row holds trigger, kind, value, start and end. A colour animation keeps its
                // value as a target colour, so that is read in place of the general target value.
                seen.push_back({trigger, animation->getKind(),
                                colour ? int(colour->getTargetColour()) : animation->getTargetValue(),
                                animation->getStartTime(), animation->getEndTime()});
            }
        // Trigger 4 is entering and 5 leaving; kind 2 changes the colour and kind 3 the
        // brightness. Entering moves to the rollover values, leaving goes back to those at rest,
        // and the colour comes before the brightness each time. The colours are the attribute's
        // defaults, as the test sets none.
        std::vector<std::vector<int>> expected{{4, 2, 0x00F2DED7, 0, 250}};
        if (rollover != 10000)
            expected.push_back({4, 3, rollover, 0, 250});
        expected.push_back({5, 2, 0x00FFFFFF, 0, 250});
        if (rollover != 10000)
            expected.push_back({5, 3, 10000, 0, 250});
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(AttributeTest, BordersOfSomeEdgesAreBarsRoundTheBox)
{
    struct Case {
        std::uint8_t edges;
        std::vector<Rect> bars; // after the anchor
    };
    // The box is 100x18 and the border 2 wide. The lower bar lies at 2 + 18 = 20 and the right one
    // at 2 + 100 = 102. Bars that meet overlap at the corner: with Left and Top, the top bar is
    // 102 long and the left one 20.
    const Case cases[] = {
        {BorderEdges::Top | BorderEdges::Bottom, {{0, 0, 100, 2}, {0, 20, 100, 2}}},
        {BorderEdges::Left | BorderEdges::Right, {{0, 0, 2, 18}, {102, 0, 2, 18}}},
        {BorderEdges::Left | BorderEdges::Top, {{0, 0, 102, 2}, {0, 0, 2, 20}}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.edges));
        BorderAttribute border;
        border.setWidth(2);
        border.setEdges(c.edges);
        border.setBrightness(6000);
        std::unique_ptr<Actor> built(border.buildActor(item(), 0, 0, 0, 0, 100, 18));
        auto* group = dynamic_cast<GroupActor*>(built.get());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->getBrightness(), 6000);
        ASSERT_EQ(group->children().size(), c.bars.size() + 1);
        // The first child is a 1x1 anchor at the origin with brightness 0. It is there even with
        // no edges chosen, when it is the group's only child.
        EXPECT_EQ(rectOf(*group->children()[0]), (Rect{0, 0, 1, 1}));
        EXPECT_EQ(group->children()[0]->getBrightness(), 0);
        for (std::size_t i = 0; i < c.bars.size(); ++i) {
            EXPECT_EQ(rectOf(*group->children()[i + 1]), c.bars[i]) << i;
            EXPECT_EQ(dynamic_cast<RectangleActor*>(group->children()[i + 1])->getColour(), COLORREF(0x000080FF));
        }
        int x = 0, y = 0;
        group->getPosition(x, y);
        EXPECT_EQ((Rect{x, y}), (Rect{0, 0}));
    }

    // Every edge: one outline round the box.
    BorderAttribute all;
    // No edges are set, so this relies on a new border having all of them.
    all.setWidth(2);
    std::unique_ptr<Actor> built(all.buildActor(item(), 2, 0, 0, 2, 100, 18));
    auto* outline = dynamic_cast<RectangleActor*>(built.get());
    ASSERT_NE(outline, nullptr);
    // The outline lies one border width outside the box at 2, 2: it starts at 2 - 2 = 0 and
    // measures 100 + 4 by 18 + 4.
    EXPECT_EQ(rectOf(*outline), (Rect{0, 0, 104, 22}));
    EXPECT_FALSE(outline->hasFill());
    ASSERT_TRUE(outline->hasLine());
    // Line widths are counted in twentieths of a pixel, so a border of 2 becomes 40.
    EXPECT_EQ(outline->getLine().getWidth(), 40);
    EXPECT_EQ(outline->getColour(), COLORREF(0x000080FF));
}

// A marker takes room only on its own side of the label and is centred on the row's height.
TEST_F(AttributeTest, MarkersAreSizedFromTheLabelFont)
{
    // 12 points are 16 pixels; 35 % of them make a 5-pixel marker.
    for (std::uint8_t side : {0, 1}) {
        SCOPED_TRACE(int(side));
        MarkerAttribute marker(0x000000FF, side);
        // 35 % of 16 is 5.6, cut to 5. The side that holds the marker reserves 15 pixels, the
        // other side and the label none.
        EXPECT_EQ(marker.space(item(), ItemParts::Before), side == 0 ? 15 : 0);
        EXPECT_EQ(marker.space(item(), ItemParts::Label), 0);
        EXPECT_EQ(marker.space(item(), ItemParts::After), side == 1 ? 15 : 0);
        marker.setMarkerShape(1);
        std::unique_ptr<Actor> built(marker.buildActor(item(), 4, 30, 80, 6, 120, 18));
        auto* square = dynamic_cast<RectangleActor*>(built.get());
        ASSERT_NE(square, nullptr);
        // Before the label, the marker sits at the right end of its space: 4 + 15 - 5 = 14. After
        // the label it starts at 80, where that part begins. Vertically it is the top 6 plus half
        // the row, 9, less half the marker, 2.
        EXPECT_EQ(rectOf(*square), (Rect{side == 0 ? 14 : 80, 6 + 9 - 2, 5, 5}));
        EXPECT_EQ(square->getColour(), COLORREF(0x000000FF));
    }
    // Only the production's seven markers are built.
    for (std::int16_t index : {std::int16_t(-1), std::int16_t(7), std::int16_t(300)}) {
        MarkerAttribute marker(0, 0);
        // The setter takes an index outside 0 to 6; it is buildActor that answers with null, so
        // callers have to expect no actor.
        marker.setMarkerShape(index);
        EXPECT_EQ(marker.buildActor(item(), 0, 0, 0, 0, 10, 18), nullptr) << index;
    }
}

TEST_F(AttributeTest, LabelsTakeTheStyleAndItsRollover)
{
    // With the other three attributes gone, the label is the group's first child and the only
    // target of its scripts.
    menu.setMarker(nullptr);
    menu.setHighlight(nullptr);
    menu.setBorder(nullptr);
    struct Case {
        bool bold;
        std::uint8_t style;
    };
    for (const Case& c : {Case{false, 0}, Case{true, FontStyleBits::Italic}, Case{true, FontStyleBits::Bold}}) {
        SCOPED_TRACE(testing::Message() << c.bold << " " << int(c.style));
        FontStyle& style = menu.labelStyle();
        // The style belongs to the menu and outlives the pass, so italic and weight are both
        // written each time; otherwise a bit from the previous case would remain.
        style.font().lfItalic = (c.style & FontStyleBits::Italic) ? 1 : 0;
        style.font().lfWeight = (c.style & FontStyleBits::Bold) ? FW_BOLD : FW_NORMAL;
        style.setBoldOnRollover(c.bold);
        style.setColour(0x00010203);
        style.setRolloverColour(0x00040506);
        GroupActor* group = builtGroup();
        auto* label = dynamic_cast<TextActor*>(group->children()[0]);
        ASSERT_NE(label, nullptr);
        // The label is as high as its font, 16 pixels, and not as high as the 18-pixel row.
        EXPECT_EQ(rectOf(*label)[3], 16);
        EXPECT_EQ(label->getColour(), COLORREF(0x00010203));
        EXPECT_EQ(label->getStyle(), c.style);
        EXPECT_GE(rectOf(*label)[2], item().space(ItemParts::Label) - 20);

        std::vector<std::vector<int>> seen;
        for (std::uint8_t trigger : {TriggerEvents::MouseEnter, TriggerEvents::MouseExit})
            for (Script* script : scriptsOf(*group, trigger)) {
                EXPECT_EQ(script->getTarget(), label);
                if (auto* colour = dynamic_cast<ColourAnimation*>(script))
                    seen.push_back({trigger, int(colour->getTargetColour()), colour->getEndTime()});
                else if (auto* action = dynamic_cast<ActionScript*>(script))
                    seen.push_back({trigger, action->getKind(), action->getFlag()});
            }
        // The style action carries complete flags, not only the bold bit. An italic label gets
        // Italic and Bold on entering, and Italic alone on leaving. Without bold on rollover there
        // is no style action at all.
        std::vector<std::vector<int>> expected{{4, 0x00040506, 250}};
        if (c.bold)
            expected.push_back({4, ActionKinds::SetFontStyle, c.style | FontStyleBits::Bold});
        expected.push_back({5, 0x00010203, 250});
        if (c.bold)
            expected.push_back({5, ActionKinds::SetFontStyle, c.style & ~FontStyleBits::Bold});
        EXPECT_EQ(seen, expected);
    }
}

TEST_F(AttributeTest, AStyleIsReadBackFromATextActorsRollover)
{
    auto* label = place(new TextActor("hi", 0x00112233, 0, 0, 50, 20));
    // With no rollover scripts to read, the rollover colour equals the actor's own colour and bold
    // on rollover is off.
    FontStyle plain(*label);
    EXPECT_EQ(plain.getColour(), COLORREF(0x00112233));
    EXPECT_EQ(plain.getRolloverColour(), COLORREF(0x00112233));
    EXPECT_FALSE(plain.isBoldOnRollover());

    FontStyle style(0);
    style.setColour(0x00AA0000);
    style.setRolloverColour(0x0000BB00);
    style.setBoldOnRollover(true);
    LOGFONT font = style.getFont();
    font.lfHeight = 20;
    // string::copy adds no terminator. Clearing the whole array first and copying at most
    // LF_FACESIZE - 1 bytes keeps the name terminated and drops the remains of the old one.
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), '\0');
    gbText(u8"宋体").copy(font.lfFaceName, LF_FACESIZE - 1);
    style.font() = font;
    // Built twice on the label itself: the second replaces the first.
    style.buildRolloverScripts(label, nullptr);
    style.buildRolloverScripts(label, nullptr);
    // One colour and one style script for each trigger. Had the second build added to the first,
    // there would be four.
    EXPECT_EQ(scriptsOf(*label, TriggerEvents::MouseEnter).size(), 2u);
    EXPECT_EQ(scriptsOf(*label, TriggerEvents::MouseExit).size(), 2u);
    for (Script* script : scriptsOf(*label, TriggerEvents::MouseEnter))
        EXPECT_EQ(script->getStartTime(), 0);

    FontStyle back(*label);
    // The colour read back is the style's own, not the 0x00112233 that the actor was created with.
    EXPECT_EQ(back.getColour(), COLORREF(0x00AA0000));
    EXPECT_EQ(back.getRolloverColour(), COLORREF(0x0000BB00));
    EXPECT_TRUE(back.isBoldOnRollover());
    EXPECT_EQ(back.getFont().lfHeight, 20);
    EXPECT_EQ(std::string(back.getFont().lfFaceName), gbText(u8"宋体"));
}

TEST(TextAttributeStreamTest, AttributesKeepTheirFieldsAndReadOlderLayouts)
{
    FontStyle style(14);
    style.setColour(0x00010203);
    style.setRolloverColour(0x00040506);
    style.setBoldOnRollover(true);
    auto styleCopy = roundTrip(&style);
    EXPECT_EQ(styleCopy->getColour(), COLORREF(0x00010203));
    EXPECT_EQ(styleCopy->getRolloverColour(), COLORREF(0x00040506));
    EXPECT_TRUE(styleCopy->isBoldOnRollover());
    EXPECT_EQ(styleCopy->getFont().lfHeight, 14);
    style.font().lfHeight = 0;
    // A stored height of 0 is not kept: reading replaces it with 10.
    EXPECT_EQ(roundTrip(&style)->getFont().lfHeight, 10);

    MarkerAttribute marker(0x00102030, 1);
    marker.setMarkerShape(4);
    HighlightAttribute highlight;
    highlight.setColour(0x00111111);
    highlight.setRolloverColour(0x00222222);
    highlight.setBrightness(3000);
    highlight.setRolloverBrightness(4000);
    BorderAttribute border;
    border.setColour(0x00333333);
    border.setWidth(5);
    border.setEdges(BorderEdges::Left);
    border.setBrightness(2000);

    struct Case {
        std::int16_t version;
        std::int16_t markerShape;
        std::int32_t brightness, rolloverBrightness;
        std::uint8_t edges;
        std::int32_t borderBrightness;
    };
    // The marker shape exists from version 83, the edges from 82 and the two brightness pairs'
    // fields from 104. At 103 only the brightness values fall back to 10000, at 82 the shape falls
    // back to 0 as well, and at 81 the edges also become 255, meaning all of them.
    for (const Case& c : {Case{DesignFormatVersion, 4, 3000, 4000, BorderEdges::Left, 2000},
                          Case{103, 4, 10000, 10000, BorderEdges::Left, 10000},
                          Case{82, 0, 10000, 10000, BorderEdges::Left, 10000},
                          Case{81, 0, 10000, 10000, 255, 10000}}) {
        SCOPED_TRACE(c.version);
        // Older writers stopped before the fields the version lacks.
        RawRecord oldMarker(ClassIds::MarkerAttribute, [&](ObjOutputStream& out) {
            out << std::uint8_t(1) << std::uint32_t(0x00102030);
            if (c.version >= 83)
                out << std::int16_t(4);
        });
        RawRecord oldHighlight(ClassIds::HighlightAttribute, [&](ObjOutputStream& out) {
            out << std::uint32_t(0x00111111) << std::uint32_t(0x00222222);
            if (c.version >= 104)
                out << std::int32_t(3000) << std::int32_t(4000);
        });
        RawRecord oldBorder(ClassIds::BorderAttribute, [&](ObjOutputStream& out) {
            out << std::uint32_t(0x00333333) << std::int32_t(5);
            if (c.version >= 82)
                out << std::uint8_t(BorderEdges::Left);
            if (c.version >= 104)
                out << std::int32_t(2000);
        });
        // The attributes write the current layout, so their bytes can match a handmade record only
        // at the current version. This also confirms the field order that the older records are
        // built on.
        if (c.version == DesignFormatVersion) {
            EXPECT_EQ(hexOf(writeObjectStream(&marker)), hexOf(streamAtVersion(&oldMarker, c.version)));
            EXPECT_EQ(hexOf(writeObjectStream(&highlight)), hexOf(streamAtVersion(&oldHighlight, c.version)));
            EXPECT_EQ(hexOf(writeObjectStream(&border)), hexOf(streamAtVersion(&oldBorder, c.version)));
        }
        // The version tells the reader where each record ends. Trying to read a field the version
        // lacks would take bytes that belong to something else or run out of data.
        auto markerCopy = readAt<MarkerAttribute>(c.version, &oldMarker);
        EXPECT_EQ(markerCopy->getSide(), 1);
        EXPECT_EQ(markerCopy->getColour(), COLORREF(0x00102030));
        EXPECT_EQ(markerCopy->getMarkerShape(), c.markerShape);
        auto highlightCopy = readAt<HighlightAttribute>(c.version, &oldHighlight);
        EXPECT_EQ(highlightCopy->getRolloverColour(), COLORREF(0x00222222));
        EXPECT_EQ(highlightCopy->getBrightness(), c.brightness);
        EXPECT_EQ(highlightCopy->getRolloverBrightness(), c.rolloverBrightness);
        auto borderCopy = readAt<BorderAttribute>(c.version, &oldBorder);
        EXPECT_EQ(borderCopy->getWidth(), 5);
        EXPECT_EQ(borderCopy->getEdges(), c.edges);
        EXPECT_EQ(borderCopy->getBrightness(), c.borderBrightness);
    }
}

} // namespace
