/*
 * Checks how fill, line and current colour work together in the rectangle, ellipse and node shapes
 * and in their common base. The styles decide the design colour, while a separate current colour
 * takes over the design value when resetScripts runs; an ellipse's sweep angle follows the same
 * pattern. Edits reach a shape through its setters or as property descriptors passed to
 * applyProperty, and an AnnouncementLog attached to the shape records what the edit announced. A
 * log sees just what happens after it is attached, so its place in a test matters. Several tests
 * walk a table of cases.
 */
#include "TreeTestSupport.h"

#include "framework/properties/PropertyDescriptor.h"
#include "model/actors/ColouredShape.h"
#include "model/actors/EllipseActor.h"
#include "model/actors/NodeShapeActor.h"
#include "model/actors/RectangleActor.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/styles/FillStyle.h"
#include "model/styles/GradientFill.h"
#include "model/styles/LineStyle.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/SysColors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace treetest;

namespace {

// COLORREF keeps red in the low byte and blue in the third, so 0x00FF0000 is pure blue and
// 0x00808000 is green and blue in equal parts.
constexpr COLORREF Blue = 0x00FF0000;
constexpr COLORREF Teal = 0x00808000;

// The descriptor of the outline choice with the option of value selected.
std::unique_ptr<ChoiceProperty> outlineChoice(std::uint32_t value)
{
    auto choice = std::make_unique<ChoiceProperty>("", "", ClassIds::ColouredShape, 2);
    // Each call passes the selected value along with its own option number, so the choice needs no
    // second pass to mark the selection. The options 0 to 15 match the sixteen that the shape
    // itself offers.
    for (std::uint32_t option = 0; option < 16; ++option)
        choice->addOption(option, std::to_string(option), value);
    return choice;
}

} // namespace

// A shape has a single colour when exactly one of fill and line is set and that one is solid.
// getColour asks the fill first, then the line, and falls back to the current colour when neither
// supplies one.
TEST(ShapeActorTest, StylesDecideTheColourAndWhetherItIsSingle)
{
    // The styles come from factories, so a row creates its own pair when it runs and hands it to
    // the shape; the test never deletes them. The 0x00FF0000 in the empty-fill row is the fixed
    // answer of NoFill, which happens to equal Blue.
    const struct {
        const char* what;
        std::function<FillStyle*()> fill;
        std::function<LineStyle*()> line;
        bool single;
        COLORREF colour; // Teal stands for the current colour
    } cases[] = {
        {"solid fill", [] { return new SolidFill(Blue); }, [] { return nullptr; }, true, Blue},
        {"gradient", [] { return new LinearGradientFill(Blue); }, [] { return nullptr; }, false, Blue},
        {"empty fill", [] { return new NoFill(); }, [] { return nullptr; }, false, 0x00FF0000},
        {"fill and line", [] { return new SolidFill(Blue); }, [] { return new SolidLine(20, 0); }, false, Blue},
        {"outline", [] { return nullptr; }, [] { return new SolidLine(20, Blue); }, true, Blue},
        {"empty line", [] { return nullptr; }, [] { return new NoLine(); }, false, Teal},
        {"neither", [] { return nullptr; }, [] { return nullptr; }, false, Teal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectangleActor shape(0, 0, 0, 10, 10);
        shape.setFill(c.fill());
        shape.setLine(c.line());
        // No style in the table uses Teal, so a Teal answer can come from nowhere but the current
        // colour.
        shape.setCurrentColour(Teal);
        EXPECT_EQ(shape.hasSingleColour(), c.single);
        EXPECT_EQ(shape.getColour(), c.colour);
    }

    // The constructor turns its colour into a solid fill and also makes it the current colour;
    // there is no line and the corners are square.
    RectangleActor fresh(Blue, 1, 2, 3, 4);
    EXPECT_TRUE(fresh.hasFill());
    EXPECT_EQ(fresh.effectiveStyle().getKind(), FillKinds::Solid);
    EXPECT_FALSE(fresh.hasLine());
    // Without a line the getter answers the shared empty line instead of null, so callers can ask
    // for its width or kind without a check. The fill works the same way once it is removed below.
    EXPECT_EQ(&fresh.getLine(), &sharedNoLine());
    EXPECT_EQ(fresh.cornerWidth(), 0);
    EXPECT_EQ(fresh.cornerHeight(), 0);
    EXPECT_EQ(fresh.currentColour(), Blue);
    fresh.setFill(nullptr);
    EXPECT_EQ(&fresh.effectiveStyle(), &sharedNoFill());
}

TEST(ShapeActorTest, ColourGoesToTheFillAndTheCurrentColourFollowsAtReset)
{
    EllipseActor shape(Blue, 0, 0, 10, 10);
    AnnouncementLog log(&shape);
    shape.setColour(Teal);
    EXPECT_EQ(shape.getColour(), Teal);
    // The design colour has changed, but the current colour stays Blue until resetScripts copies
    // the new value over.
    EXPECT_EQ(shape.currentColour(), Blue);
    EXPECT_EQ(log.kinds, (std::vector<int>{UpdateData::Changed}));
    shape.resetScripts();
    EXPECT_EQ(shape.currentColour(), Teal);

    // An outline-only shape keeps its colour and announces nothing.
    shape.setLine(new SolidLine(20, Blue));
    // The line has to be there before the fill goes, so that the shape is outline-only when
    // setColour runs. The log still holds one entry afterwards, which also shows that
    // resetScripts, setLine and setFill announced nothing.
    shape.setFill(nullptr);
    shape.setColour(Teal);
    EXPECT_EQ(shape.getColour(), Blue);
    EXPECT_EQ(log.kinds.size(), 1u);

    // A flagged value names a system colour by index instead of holding red, green and blue.
    // currentColourRef looks it up when it gets a null pointer; a colour passed by pointer takes
    // precedence over the current colour.
    const COLORREF highlight = SYSTEM_COLOUR_FLAG | COLOR_HIGHLIGHT;
    shape.setCurrentColour(highlight);
    EXPECT_EQ(shape.currentColourRef(nullptr), GetSysColor(COLOR_HIGHLIGHT));
    const COLORREF given = 0x00010203;
    EXPECT_EQ(shape.currentColourRef(&given), given);
}

TEST(ShapeActorTest, ClonesOwnCopiesOfTheStyles)
{
    RectangleActor rectangle(Blue, 5, 6, 70, 80);
    rectangle.setName("r");
    rectangle.setFill(new RadialGradientFill(Teal));
    rectangle.setLine(new SolidLine(60, Blue));
    // A corner height of -1 means the same as the width: cornerHeight still reports -1, while
    // roundedCornerHeight resolves it to 12.
    rectangle.setCornerRounding(12, -1);
    // Differs from both style colours, so the clone must have copied the current colour itself and
    // not derived it from a fill or line.
    rectangle.setCurrentColour(0x00000042);
    std::unique_ptr<Actor> copy(rectangle.clone());
    auto* clone = dynamic_cast<RectangleActor*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getName(), "r");
    EXPECT_EQ(clone->cornerWidth(), 12);
    EXPECT_EQ(clone->cornerHeight(), -1);
    EXPECT_EQ(clone->roundedCornerHeight(), 12);
    EXPECT_EQ(clone->currentColour(), 0x00000042u);
    EXPECT_NE(&clone->effectiveStyle(), &rectangle.effectiveStyle());
    EXPECT_NE(&clone->getLine(), &rectangle.getLine());
    EXPECT_EQ(clone->effectiveStyle().getKind(), FillKinds::RadialGradient);
    EXPECT_EQ(clone->getLine().getWidth(), 60);
    // The original gives up its styles before the clone's colour is read, so a clone that merely
    // pointed at them would fail here.
    rectangle.setFill(nullptr);
    rectangle.setLine(nullptr);
    EXPECT_EQ(clone->getColour(), Teal);

    EllipseActor ellipse(Blue, 0, 0, 10, 10);
    ellipse.setSweepAngle(90);
    ellipse.setLine(new SolidLine(20, 0));
    // The constructor makes a fill by default, so cloning has to carry over its absence too;
    // otherwise the arc would come back filled.
    ellipse.setFill(nullptr);
    std::unique_ptr<Actor> arc(ellipse.clone());
    auto* arcClone = dynamic_cast<EllipseActor*>(arc.get());
    ASSERT_NE(arcClone, nullptr);
    EXPECT_EQ(arcClone->getSweepAngle(), 90);
    EXPECT_FALSE(arcClone->hasFill());
    EXPECT_TRUE(arcClone->hasLine());

    // The base shape is not copied directly.
    ColouredShape plain(Blue, 0, 0, 1, 1);
    EXPECT_EQ(plain.clone(), nullptr);
}

// The text is a prefix that depends on the class, followed by name, position, size and colour in
// one common form. The colour is printed as decimal red, green and blue.
TEST(ShapeActorTest, DescriptionsNameTheShapeAndItsCurrentColour)
{
    const struct {
        std::function<ColouredShape*()> make;
        const char8_t* prefix;
    } cases[] = {
        {[] { return new ColouredShape(0, 1, 2, 3, 4); }, u8""},
        {[] { return new RectangleActor(0, 1, 2, 3, 4); }, u8"矩形  "},
        {[] { return new EllipseActor(0, 1, 2, 3, 4); }, u8"椭圆形  "},
        {[] { return new NodeShapeActor(0, 1, 2, 3, 4, false); }, u8"Polygon "},
    };
    for (const auto& c : cases) {
        std::unique_ptr<ColouredShape> shape(c.make());
        shape->setName("a");
        // Has to come before setCurrentColour, since a reset puts the design colour 0 back.
        // Printing 10, 200, 30 then proves that the description uses the current colour.
        shape->resetScripts();
        shape->setCurrentColour(RGB(10, 200, 30));
        std::string text;
        shape->description(text);
        EXPECT_EQ(text, gbText(c.prefix) + gbText(u8"'a' x: 1 y: 2 w: 3 h: 4 颜色：（10, 200, 30）"));
    }
}

TEST(ShapeActorTest, PropertyPagesOfferColourAndOutline)
{
    RectangleActor shape(Blue, 0, 0, 10, 10);
    PropertyList plain;
    shape.appendProperties(plain);
    ASSERT_EQ(plain.size(), 7u); // the actor's six, then the colour
    auto* colour = propertyFor<ColourProperty>(*plain.back(), ClassIds::ColouredShape, 1);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getName(), gbText(u8"颜色"));
    EXPECT_EQ(colour->getDescription(), gbText(u8"演员的颜色"));
    EXPECT_EQ(colour->getValue(), Blue);

    // The outline choice joins the list just when the shape has a line, which makes eight entries.
    // Its selected option is the width divided by 20, so 60 selects option 3.
    shape.setLine(new SolidLine(60, 0));
    PropertyList outlined;
    shape.appendProperties(outlined);
    ASSERT_EQ(outlined.size(), 8u);
    auto* outline = propertyFor<ChoiceProperty>(*outlined.back(), ClassIds::ColouredShape, 2);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->getName(), gbText(u8"轮廓宽度"));
    EXPECT_EQ(outline->getDescription(), gbText(u8"线的厚度"));
    ASSERT_EQ(outline->getOptions().size(), 16u);
    EXPECT_EQ(outline->getOptions()[0]->getText(), gbText(u8"已填充，无轮廓"));
    EXPECT_EQ(outline->getOptions()[15]->getText(), "15");
    EXPECT_EQ(outline->selectedOption()->getValue(), 3u);

    // The colour edit reaches the fill.
    auto* edited = propertyFor<ColourProperty>(*outlined[6], ClassIds::ColouredShape, 1);
    ASSERT_NE(edited, nullptr);
    // Changing the descriptor leaves the shape alone; applyProperty carries the value over.
    edited->setValue(Teal);
    shape.applyProperty(*edited);
    EXPECT_EQ(shape.getColour(), Teal);
}

// The chosen option times 20 becomes the line width: 3 gives 60 and 15 gives 300. Option 0 removes
// the line if a fill remains, but an outline-only shape keeps its line of 40 and announces
// nothing, because it would otherwise have no style left.
TEST(ShapeActorTest, OutlineChoiceSetsTheWidthButKeepsOneStyle)
{
    const struct {
        const char* what;
        bool fill;
        int lineWidth; // -1: no line
        std::uint32_t choice;
        int widthAfter; // -1: no line
        bool fillAfter;
        bool announced;
    } cases[] = {
        {"remove the outline of a filled shape", true, 40, 0, -1, true, true},
        {"keep the outline of an outline-only shape", false, 40, 0, 40, false, false},
        {"add an outline", true, -1, 3, 60, true, true},
        {"widen", false, 20, 15, 300, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RectangleActor shape(Blue, 0, 0, 10, 10);
        if (c.lineWidth >= 0)
            shape.setLine(new SolidLine(std::int16_t(c.lineWidth), Teal));
        if (!c.fill)
            shape.setFill(nullptr);
        // Attached after the styles are in place, so the log can hold nothing but the effect of
        // the edit.
        AnnouncementLog log(&shape);
        shape.applyProperty(*outlineChoice(c.choice));
        EXPECT_EQ(shape.hasLine() ? shape.getLine().getWidth() : -1, c.widthAfter);
        EXPECT_EQ(shape.hasFill(), c.fillAfter);
        EXPECT_EQ(!log.kinds.empty(), c.announced);
        // A line added by the edit has no earlier colour to keep and starts out black, although
        // the fill is Blue.
        if (c.lineWidth < 0 && shape.hasLine()) {
            EXPECT_EQ(dynamic_cast<SolidLine&>(shape.getLine()).getColour(), 0u); // black
        }
    }
}

TEST(ShapeActorTest, CornerAndSweepEditsAnnounce)
{
    RectangleActor rectangle(Blue, 0, 0, 10, 10);
    AnnouncementLog rectangleLog(&rectangle);
    // 0x105 is 261, whose low byte is 5. Neither this value nor the -1 below is clamped to the
    // range 0 to 127 given with it.
    NumericProperty width("", "", ClassIds::RectangleActor, 1, 0x105, 0, 127); // the low byte counts
    NumericProperty height("", "", ClassIds::RectangleActor, 2, -1, 0, 127);
    // The rectangle has no property 3 of its own, so this edit is ignored and the log ends with
    // two entries instead of three.
    NumericProperty other("", "", ClassIds::RectangleActor, 3, 9, 0, 127);
    rectangle.applyProperty(width);
    rectangle.applyProperty(height);
    rectangle.applyProperty(other);
    EXPECT_EQ(rectangle.cornerWidth(), 5);
    EXPECT_EQ(rectangle.cornerHeight(), -1);
    EXPECT_EQ(rectangle.roundedCornerHeight(), 5);
    EXPECT_EQ(rectangleLog.kinds.size(), 2u);

    EllipseActor ellipse(Blue, 0, 0, 10, 10);
    PropertyList list;
    ellipse.appendProperties(list);
    auto* sweep = propertyFor<NumericProperty>(*list.back(), ClassIds::EllipseActor, 1);
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->getName(), gbText(u8"掠过角度"));
    EXPECT_EQ(sweep->getDescription(), gbText(u8"掠过椭圆的角度（度）"));
    EXPECT_EQ(sweep->getValue(), 360);
    EXPECT_EQ(sweep->getMinimum(), 0);
    EXPECT_EQ(sweep->getMaximum(), 360);
    AnnouncementLog ellipseLog(&ellipse);
    // The edit changes the design angle and is announced once. The current angle keeps its 360
    // until resetScripts copies the 90.
    sweep->setValue(90);
    ellipse.applyProperty(*sweep);
    EXPECT_EQ(ellipse.getSweepAngle(), 90);
    EXPECT_EQ(ellipse.getCurrentSweepAngle(), 360);
    EXPECT_EQ(ellipseLog.kinds, (std::vector<int>{UpdateData::Changed}));
    ellipse.resetScripts();
    EXPECT_EQ(ellipse.getCurrentProperty(PropertyKinds::SweepAngle), 90);
}

TEST(ShapeActorTest, EllipsesAnimateTheirSweepAngle)
{
    RectangleActor rectangle(Blue, 0, 0, 10, 10);
    EllipseActor ellipse(Blue, 0, 0, 10, 10);
    // The sweep angle is accepted just by the ellipse, and there just for a timed action; the font
    // height suits neither shape.
    const struct {
        bool timed;
        int kind;
        bool rectangle;
        bool ellipse;
    } cases[] = {
        {true, PropertyKinds::Colour, true, true},    {true, PropertyKinds::Shadow, true, true},
        {true, PropertyKinds::Rotation, true, true},  {true, PropertyKinds::SweepAngle, false, true},
        {true, PropertyKinds::FontHeight, false, false}, {false, PropertyKinds::SweepAngle, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rectangle.acceptsActionKind(c.timed, c.kind), c.rectangle) << c.kind;
        EXPECT_EQ(ellipse.acceptsActionKind(c.timed, c.kind), c.ellipse) << c.kind;
    }

    // Current values can be set without touching the design: the sweep goes to 45 while
    // getSweepAngle still answers 360. The brightness of 300 is kept as given. A rectangle has no
    // sweep angle and answers Unknown instead of failing.
    ellipse.setCurrentProperty(PropertyKinds::SweepAngle, 45);
    ellipse.setCurrentProperty(PropertyKinds::Brightness, 300);
    EXPECT_EQ(ellipse.getCurrentSweepAngle(), 45);
    EXPECT_EQ(ellipse.getCurrentBrightness(), 300);
    EXPECT_EQ(ellipse.getSweepAngle(), 360);
    EXPECT_EQ(rectangle.getCurrentProperty(PropertyKinds::SweepAngle), ActorProperties::Unknown);
}
