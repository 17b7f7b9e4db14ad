/*
 * Checks the fill and line styles on their own, without a shape around them: default values,
 * cloning, property editing and the reading of damaged gradients. A gradient keeps its colours in
 * a stop list sorted by position, and its first stop answers for the whole gradient. The tests
 * therefore compare complete stop lists through stopsOf, which turns them into plain values.
 */
#include "TreeTestSupport.h"

#include "framework/properties/PropertyDescriptor.h"
#include "model/styles/FillStyle.h"
#include "model/styles/GradientFill.h"
#include "model/styles/LineStyle.h"
#include "platform/text/Gb2312.h"

#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <vector>

using namespace treetest;

namespace {

// A value copy of a stop, so that lists can be compared with == by content instead of by pointer.
struct Stop {
    COLORREF colour;
    float opacity;
    float position;
    friend bool operator==(const Stop&, const Stop&) = default;
};

std::vector<Stop> stopsOf(GradientFill& fill)
{
    std::vector<Stop> stops;
    for (const GradientStop* stop : fill.getStops())
        stops.push_back(Stop{stop->getColour(), stop->getOpacity(), stop->getPosition()});
    return stops;
}

} // namespace

TEST(StyleTest, NewGradientsHoldTheTwoDefaultStops)
{
    LinearGradientFill linear(0x00112233);
    RadialGradientFill radial(0x00112233);
    const std::vector<Stop> defaults{{0x00112233, 1.0f, 0.0f}, {0x00112233, 0.3f, 1.0f}};
    EXPECT_EQ(stopsOf(linear), defaults);
    EXPECT_EQ(stopsOf(radial), defaults);
    EXPECT_EQ(linear.getAngle(), 0);
    EXPECT_EQ(radial.getCentreX(), 50);
    EXPECT_EQ(radial.getCentreY(), 50);
    EXPECT_EQ(linear.getColour(), 0x00112233u);
    // An index past the end or below zero answers null, so callers can probe for a stop without
    // asking for the count.
    EXPECT_EQ(linear.stopAt(2), nullptr);
    EXPECT_EQ(linear.stopAt(-1), nullptr);

    // Another colour adds its default stops; the first stop in position order decides.
    linear.setColour(0x00445566);
    // setColour does not recolour the existing stops: two old and two new ones make four. Two of
    // them now share position 0.
    EXPECT_EQ(linear.getStops().size(), 4u);
    EXPECT_EQ(linear.getStops().at(0)->getPosition(), 0.0f);

    // A gradient emptied of its stops answers black.
    radial.getStops().clear();
    EXPECT_EQ(radial.getColour(), 0u);
}

TEST(StyleTest, StopsStaySortedByPositionExceptDuringABulkAdd)
{
    GradientStopList list;
    // Added out of order, yet the list reads 0.2, 0.7, 1.0, because a normal add keeps it sorted.
    for (float position : {0.7f, 0.2f, 1.0f})
        list.add(new GradientStop(0, 1.0f, position));
    std::vector<float> order;
    for (const GradientStop* stop : list)
        order.push_back(stop->getPosition());
    EXPECT_EQ(order, (std::vector<float>{0.2f, 0.7f, 1.0f}));

    // During a bulk add a new stop goes to the end, here index 3. The order holds again after
    // endBulkAdd, which moves 0.1 to the front, so each begin needs its end before positions are
    // relied on.
    list.beginBulkAdd();
    list.add(new GradientStop(0, 1.0f, 0.1f));
    EXPECT_EQ(list.at(3)->getPosition(), 0.1f);
    list.endBulkAdd();
    EXPECT_EQ(list.at(0)->getPosition(), 0.1f);

    // Position alone decides the order. Stops a and b differ in opacity but neither comes before
    // the other, as a strict sorting order requires.
    const GradientStop a(0, 1.0f, 0.5f), b(0, 0.2f, 0.5f), c(0, 1.0f, 0.6f);
    EXPECT_TRUE(a.samePosition(b));
    EXPECT_FALSE(a.isBefore(b));
    EXPECT_TRUE(a.isBefore(c));
}

TEST(StyleTest, EmptyStylesAnswerTheirFixedValues)
{
    NoFill fill;
    // Setting a colour on an empty fill has no effect. That matters for the shared instance, which
    // stands in for any missing fill.
    fill.setColour(0x00123456);
    EXPECT_EQ(fill.getColour(), 0x00FF0000u);
    EXPECT_EQ(sharedNoFill().getColour(), 0x00FF0000u);
    EXPECT_EQ(sharedNoFill().getKind(), FillKinds::None);
    EXPECT_EQ(sharedNoLine().getKind(), LineKinds::None);
    EXPECT_EQ(sharedNoLine().getWidth(), 0);
}

// Fills and lines number their kinds separately: 1 is a linear gradient for a fill but no line at
// all for a line. Numbers outside the known range, negative ones included, get the name for
// unknown.
TEST(StyleTest, KindNames)
{
    const struct {
        int kind;
        const char8_t* fill;
        const char8_t* line;
    } cases[] = {
        {0, u8"立体", u8"立体"}, {1, u8"线性变化", u8"无"},   {2, u8"放射变化", u8"未知"},
        {3, u8"无", u8"未知"},   {7, u8"未知", u8"未知"}, {-1, u8"未知", u8"未知"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fillKindName(c.kind), gbText(c.fill)) << c.kind;
        EXPECT_EQ(lineKindName(c.kind), gbText(c.line)) << c.kind;
    }
}

TEST(StyleTest, ClonesAreDeepAndNotShared)
{
    RadialGradientFill radial(0x00000010);
    radial.setCentreX(20);
    radial.setCentreY(70);
    // A count other than zero on the original shows that the clone starts its own count at 0
    // instead of copying this one.
    radial.setShareCount(3);
    std::unique_ptr<FillStyle> copy(radial.clone());
    auto* copied = dynamic_cast<RadialGradientFill*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->getShareCount(), 0);
    EXPECT_EQ(copied->getCentreX(), 20);
    EXPECT_EQ(copied->getCentreY(), 70);
    EXPECT_EQ(stopsOf(*copied), stopsOf(radial));
    EXPECT_NE(copied->stopAt(0), radial.stopAt(0));
    // Recolours the copy's first stop. The original keeps its colour just because the stops
    // themselves were cloned, not the pointers to them.
    copied->stopAt(0)->setColour(0x00FFFFFF);
    EXPECT_EQ(radial.getColour(), 0x00000010u);

    SolidLine line(60, 0x00ABCDEF);
    std::unique_ptr<LineStyle> lineCopy(line.clone());
    EXPECT_EQ(lineCopy->getWidth(), 60);
    EXPECT_EQ(dynamic_cast<SolidLine&>(*lineCopy).getColour(), 0x00ABCDEFu);
}

TEST(StyleTest, SolidFillEditsItsColourThroughAPropertyPage)
{
    SolidFill fill(0x00000001);
    PropertyList list;
    // The base number 10 is for the group heading; the colour takes the next one, 11. The same
    // base has to be given to applyProperty later.
    fill.addProperties(list, gbText(u8"填充"), 10, 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(dynamic_cast<PropertyGroup*>(list[0]), nullptr);
    EXPECT_EQ(list[0]->getName(), gbText(u8"填充"));
    auto* colour = propertyFor<ColourProperty>(*list[1], ClassIds::SolidFill, 11);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getName(), gbText(u8"颜色"));
    EXPECT_EQ(colour->getDescription(), gbText(u8"演员的颜色"));
    EXPECT_EQ(colour->getValue(), 0x00000001u);

    colour->setValue(0x00000002);
    // With base 9 the fill looks for number 10, so the descriptor numbered 11 is passed over.
    fill.applyProperty(*colour, nullptr, 9); // another base: not this fill's property
    EXPECT_EQ(fill.getColour(), 0x00000001u);
    // Number and name match, but the class does not, so this one is ignored as well. Both class
    // and number have to fit.
    ColourProperty foreign(colour->getName(), "", ClassIds::ColouredShape, 11, 0x00000003);
    fill.applyProperty(foreign, nullptr, 10);
    EXPECT_EQ(fill.getColour(), 0x00000001u);
    fill.applyProperty(*colour, nullptr, 10);
    EXPECT_EQ(fill.getColour(), 0x00000002u);

    // The other styles add nothing.
    PropertyList none;
    NoFill().addProperties(none, "x", 0, 0);
    LinearGradientFill(0).addProperties(none, "x", 0, 0);
    EXPECT_TRUE(none.empty());
}

TEST(StyleTest, StoredGradientsKeepOnlyStopsAndAtLeastTwo)
{
    // A complete line record in a place where a stop belongs. It has to be read in full and then
    // discarded.
    RawRecord stray(ClassIds::SolidLine, [](ObjOutputStream& out) { out << std::int16_t(20) << std::uint32_t(0); });
    RawRecord stop(ClassIds::GradientStop, [](ObjOutputStream& out) {
        // Floats travel as their 32-bit patterns, so 0.5 and 0.8 come back exactly and can be
        // compared with ==.
        out << std::uint32_t(0x00445566) << std::bit_cast<std::uint32_t>(0.5f) << std::bit_cast<std::uint32_t>(0.8f);
    });
    // Fewer than two usable stops bring in the default pair. An empty list gets it in black; the
    // single stop at 0.8 gets it in its own colour and ends up sorted between positions 0 and 1.
    const struct {
        std::vector<Pobject*> records;
        std::vector<Stop> expected;
    } cases[] = {
        {{}, {{0, 1.0f, 0.0f}, {0, 0.3f, 1.0f}}},
        {{nullptr, &stray, &stop}, {{0x00445566, 1.0f, 0.0f}, {0x00445566, 0.5f, 0.8f}, {0x00445566, 0.3f, 1.0f}}},
    };
    for (const auto& c : cases) {
        RawRecord gradient(ClassIds::LinearGradientFill, [&](ObjOutputStream& out) {
            // The count covers null and stray records too, since the reader has to step over them
            // to reach the angle. Reading 45 proves that it did.
            out << std::uint16_t(c.records.size());
            for (Pobject* record : c.records)
                out.writeObject(record);
            out << std::int16_t(45);
        });
        auto fill = readAt<LinearGradientFill>(DesignFormatVersion, &gradient);
        EXPECT_EQ(stopsOf(*fill), c.expected);
        EXPECT_EQ(fill->getAngle(), 45);
    }
}
