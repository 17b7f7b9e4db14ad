/*
 * Checks the bytes that shapes and styles write and how records of older layouts are read back
 * into present-day objects. Older input is built by hand: writeShapeFields writes the common
 * fields of a given version, a RawRecord adds the fields of one class, and readAt reads the result
 * as that version. The field order in these lambdas is the file format itself, so a field moved or
 * left out shifts everything behind it. Versions 97, 99 and 100 are the turning points: the fill
 * becomes an object, the line gets its own record, and shapes stop sharing fills.
 */
#include "TreeTestSupport.h"

#include "model/actors/ColouredShape.h"
#include "model/actors/EllipseActor.h"
#include "model/actors/NodeShapeActor.h"
#include "model/actors/RectangleActor.h"
#include "model/styles/FillStyle.h"
#include "model/styles/GradientFill.h"
#include "model/styles/LineStyle.h"
#include "model/styles/StyleMarkers.h"
#include "model/tree/CompositeActor.h"
#include "platform/win32/SysColors.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace treetest;

namespace {

constexpr COLORREF Teal = 0x00808000;

// The length test has to come first: with a longer tail the subtraction would wrap around and
// compare would throw instead of answering false.
bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The element, actor and coloured-shape fields of an older layout: the design colour as
// a number before 97, else the fill record, and from 99 the line record.
void writeShapeFields(ObjOutputStream& out, int version, COLORREF colour, Pobject* fill, Pobject* line = nullptr)
{
    // Arguments that a version has no room for are silently left out: 96 writes the colour and
    // ignores the fill, while 97 and 98 write the fill and ignore the line. From 97 on the colour
    // argument is unused.
    writeElementFields(out, version);
    writeActorFields(out, version, 1, 2, 30, 40);
    if (version < 97)
        out << std::uint32_t(colour);
    else
        out.writeObject(fill);
    if (version >= 99)
        out.writeObject(line);
}

// T has to be named at the call. That lets a generic lambda convert to the std::function parameter
// and gives its auto& the concrete type.
template <class T>
std::unique_ptr<T> make(const std::function<void(T&)>& setUp, auto&&... arguments)
{
    auto object = std::make_unique<T>(arguments...);
    setUp(*object);
    return object;
}

// The nodes sit in opposite corners of a shape 100 wide and high. Stored points run from 0 to
// 10000 across the shape, so 100 is written as 10000, or 27 10 in hexadecimal.
std::unique_ptr<NodeShapeActor> twoNodes(bool open)
{
    auto shape = std::make_unique<NodeShapeActor>(0, 0, 0, 100, 100, open);
    shape->addNode(POINT{0, 0}, -1);
    shape->addNode(POINT{100, 100}, -1);
    return shape;
}

// A 32-bit count of 6, then x and y in 16 bits each. Every node contributes itself, a handle on
// itself and a handle on the next node: (0,0) twice and (10000,10000) for the first, then
// (10000,10000) twice and (0,0) for the second, which leads back to the start.
const char* const SixPoints = "00 00 00 06 00 00 00 00 00 00 00 00 27 10 27 10 27 10 27 10 27 10 27 10 00 00 00 00";

} // namespace

// Design and selection copies must be identical and survive a round trip. A presentation holds
// less: a gradient shrinks to its colour without stops, angle or centre, and a node shape drops
// its node count and flags.
TEST(ShapeStreamTest, EachClassWritesItsThreeForms)
{
    const COLORREF highlight = SYSTEM_COLOUR_FLAG | COLOR_HIGHLIGHT; // written as 0A 24 6A
    // A count of two, then two stop records with colour, opacity and position, high byte first. 3F
    // 80 00 00 is 1.0 and 3E 99 99 9A is 0.3, so these are the default stops: opacity 1.0 at
    // position 0 and 0.3 at position 1.
    const std::string tealStops = "00 02 01 14 B9 00 80 80 00 3F 80 00 00 00 00 00 00 "
                                  "01 14 B9 00 80 80 00 3E 99 99 9A 3F 80 00 00";
    // A null style takes a single 00 byte, which is why a shape without a line has one after its
    // fill. Negative numbers are in two's complement: the angle -30 ends as FF E2 and the corner
    // height -1 as FF. The system colour is stored as the plain colour it stands for, without the
    // flag.
    const struct {
        std::unique_ptr<Pobject> object;
        std::string design;       // the end of the record in design and selection copies
        std::string presentation; // the end of the presentation record
    } cases[] = {
        {std::make_unique<SolidFill>(highlight), "01 14 B5 00 6A 24 0A", "01 14 B5 00 6A 24 0A"},
        {make<LinearGradientFill>([](auto& f) { f.setAngle(-30); }, Teal), "01 14 B7 " + tealStops + " FF E2",
         "01 14 B7 00 80 80 00"},
        {make<RadialGradientFill>(
             [](auto& f) {
                 // The centre follows the stops as two 16-bit numbers, so 10 and 90 appear as 00
                 // 0A and 00 5A. Different values show up a swapped order.
                 f.setCentreX(10);
                 f.setCentreY(90);
             },
             Teal),
         "01 14 B8 " + tealStops + " 00 0A 00 5A", "01 14 B8 00 80 80 00"},
        {std::make_unique<GradientStop>(0x00FF0000, 0.5f, 0.25f), "01 14 B9 00 FF 00 00 3F 00 00 00 3E 80 00 00",
         "01 14 B9 00 FF 00 00 3F 00 00 00 3E 80 00 00"},
        {std::make_unique<NoFill>(), "01 14 BE", "01 14 BE"},
        {std::make_unique<NoLine>(), "01 14 BF 00 00", "01 14 BF 00 00"},
        {std::make_unique<SolidLine>(40, highlight), "01 14 C0 00 28 00 6A 24 0A", "01 14 C0 00 28 00 6A 24 0A"},
        {std::make_unique<StyleMarkerA>(), "01 14 BC", "01 14 BC"},
        {std::make_unique<StyleMarkerB>(), "01 14 C1", "01 14 C1"},
        {std::make_unique<ColouredShape>(Teal, 1, 2, 3, 4), "01 14 B5 00 80 80 00 00", "01 14 B5 00 80 80 00 00"},
        {make<RectangleActor>(
             [](auto& r) {
                 // Gives the tail after the fill: width 40 as 00 28, four bytes of black, then one
                 // byte for each corner size.
                 r.setLine(new SolidLine(40, 0));
                 r.setCornerRounding(5, -1);
             },
             Teal, 1, 2, 3, 4),
         "01 14 B5 00 80 80 00 01 14 C0 00 28 00 00 00 00 05 FF", "01 14 B5 00 80 80 00 01 14 C0 00 28 00 00 00 00 05 FF"},
        {make<EllipseActor>(
             [](auto& e) {
                 e.setFill(new LinearGradientFill(Teal));
                 e.setSweepAngle(90);
             },
             0, 1, 2, 3, 4),
         "01 14 B7 " + tealStops + " 00 00 00 00 5A", "01 14 B7 00 80 80 00 00 00 5A"},
        // Closed: flags, then all six points.
        {twoNodes(false), "01 14 B5 00 00 00 00 00 00 00 00 02 00 00 " + std::string(SixPoints) + " 00",
         "01 14 B5 00 00 00 00 00 " + std::string(SixPoints) + " 00"},
        // Open: 3N - 2 points in a presentation, no flags.
        {twoNodes(true), "00 01 14 C0 00 28 00 00 00 00 00 00 00 02 00 00 " + std::string(SixPoints) + " 01",
         "00 01 14 C0 00 28 00 00 00 00 00 00 00 04 00 00 00 00 00 00 00 00 27 10 27 10 27 10 27 10 01"},
        // An open path without nodes writes no points, not a negative count.
        {std::make_unique<NodeShapeActor>(0, 0, 0, 10, 10, true), "00 00 00 00 00 00 00 00 01",
         "00 28 00 00 00 00 00 00 00 00 01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.object->classId());
        const std::string design = hexOf(objectRecordBytes(c.object.get(), DesignMagic));
        // Just the end is compared, since an actor's record begins with the general element and
        // actor fields, which are not the subject here.
        EXPECT_TRUE(endsWith(design, c.design)) << design;
        EXPECT_EQ(hexOf(objectRecordBytes(c.object.get(), SelectionMagic)), design);
        const std::string presentation = hexOf(objectRecordBytes(c.object.get(), PresentationMagic));
        EXPECT_TRUE(endsWith(presentation, c.presentation)) << presentation;
        // What is read back writes the same bytes.
        for (std::uint32_t magic : {DesignMagic, SelectionMagic}) {
            // Comparing the rewritten bytes covers every stored field without a getter for each.
            // Presentations are left out, because they no longer hold the full design.
            const Bytes written = writeObjectStream(c.object.get(), magic);
            auto read = readObjectStream<Pobject>(written, magic);
            EXPECT_EQ(hexOf(writeObjectStream(read.get(), magic)), hexOf(written));
        }
    }
}

// A style of the wrong type in a slot is discarded instead of being moved to the other slot. A
// shape left without any style gets a black solid fill, hence the colour 0 for versions 98 and
// 100. With an outline alone, as in 99, the line supplies the colour.
TEST(ShapeStreamTest, ColouredShapesReadTheStylesOfEachLayout)
{
    SolidFill fill(0x00112233);
    SolidLine line(40, 0x00112233);
    LinearGradientFill gradient(0x00112233);
    NoLine noLine;
    const struct {
        int version;
        Pobject* fill;
        Pobject* line;
        int fillKind; // -1: none
        int lineKind; // -1: none
        COLORREF colour;
    } cases[] = {
        {96, nullptr, nullptr, FillKinds::Solid, -1, 0x00112233},             // the colour as a number
        {97, &fill, nullptr, FillKinds::Solid, -1, 0x00112233},               // no line yet
        {98, &line, nullptr, FillKinds::Solid, -1, 0},                        // a line in the fill's place
        {99, nullptr, &line, -1, LineKinds::Solid, 0x00112233},               // outline only
        {100, &line, &fill, FillKinds::Solid, -1, 0},                         // both misplaced
        {DesignFormatVersion, &gradient, &noLine, FillKinds::LinearGradient, LineKinds::None, 0x00112233},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // Declared inside the loop because the lambda refers to the row; it must not outlive the
        // iteration.
        RawRecord record(ClassIds::ColouredShape,
                         [&](ObjOutputStream& out) { writeShapeFields(out, c.version, 0x00112233, c.fill, c.line); });
        auto shape = readAt<ColouredShape>(std::int16_t(c.version), &record);
        EXPECT_EQ(shape->hasFill() ? shape->effectiveStyle().getKind() : -1, c.fillKind);
        EXPECT_EQ(shape->hasLine() ? shape->getLine().getKind() : -1, c.lineKind);
        EXPECT_EQ(shape->getColour(), c.colour);
    }
}

TEST(ShapeStreamTest, AFillSharedInAnOlderFileBecomesOneFillPerShape)
{
    // A group of two rectangles that refer to one fill object.
    const auto readGroup = [](int version) {
        // Both rectangles write this same object, so the second record refers back to the first
        // one's fill instead of holding a copy.
        SolidFill shared(0x00445566);
        const auto rectangle = [&](ObjOutputStream& out) {
            writeShapeFields(out, version, 0, &shared);
            out << std::int8_t(0) << std::int8_t(0);
            // Up to version 98 a rectangle ends with an outline byte. Zero means no outline, so
            // both shapes keep their fill.
            if (version <= 98)
                out << std::uint8_t(0);
        };
        RawRecord first(ClassIds::RectangleActor, rectangle);
        RawRecord second(ClassIds::RectangleActor, rectangle);
        RawRecord group(ClassIds::CompositeActor, [&](ObjOutputStream& out) {
            writeElementFields(out, version);
            writeActorFields(out, version, 0, 0, 100, 100);
            // The group stores its number of children in 16 bits, then the child records. It must
            // match the two writeObject calls.
            out << std::uint16_t(2);
            out.writeObject(&first);
            out.writeObject(&second);
        });
        return readAt<CompositeActor>(std::int16_t(version), &group);
    };
    auto composite = readGroup(98);
    ASSERT_EQ(composite->children().size(), 2u);
    auto& a = dynamic_cast<RectangleActor&>(*composite->children()[0]);
    auto& b = dynamic_cast<RectangleActor&>(*composite->children()[1]);
    // Equal colours at different addresses: each rectangle has its own fill, so editing or
    // deleting one leaves the other intact.
    EXPECT_NE(&a.effectiveStyle(), &b.effectiveStyle());
    EXPECT_EQ(a.getColour(), 0x00445566u);
    EXPECT_EQ(b.getColour(), 0x00445566u);

    // From version 100 on every shape writes its own fill: a shared one is damage.
    EXPECT_THROW(readGroup(100), LorpException);
}

// A shape of an older file that draws as an outline only, or a node shape fitted with
// the other style, drops a style it read while the stream still lists it: the next shape
// that shares the fill copies it, and one that takes the dropped line is damage (both
// reached freed memory before; run under the sanitizers).
TEST(ShapeStreamTest, AStyleDroppedWhileReadingStaysValidForLaterRecords)
{
    // Older node shapes store just their anchors: a 32-bit count, then x and y in 16 bits. The two
    // anchors here are (0,0) and (10000,10000).
    const auto anchors = [](ObjOutputStream& out) {
        out << std::int32_t(2);
        for (int value : {0, 0, 10000, 10000})
            out << std::int16_t(value);
    };
    SolidFill fill(0x00445566);
    SolidLine line(60, 0x00112233);
    // In each row the first record makes its shape drop a style and the second refers to the same
    // style object. A shared fill is copied and reading succeeds; a line has no such copying, so
    // the last row must fail.
    const struct {
        const char* what;
        int version;
        ClassId firstClass;
        std::function<void(ObjOutputStream&)> first; // drops the style
        ClassId secondClass;
        std::function<void(ObjOutputStream&)> second; // refers to it again
        bool damaged;
    } cases[] = {
        {"outlined rectangle, then a rectangle sharing its fill", 98, ClassIds::RectangleActor,
         [&](ObjOutputStream& out) {
             // The closing outline byte 2 makes this rectangle outline-only, so the fill just read
             // is dropped.
             writeShapeFields(out, 98, 0, &fill);
             out << std::int8_t(0) << std::int8_t(0) << std::uint8_t(2);
         },
         ClassIds::RectangleActor,
         [&](ObjOutputStream& out) {
             writeShapeFields(out, 98, 0, &fill);
             out << std::int8_t(0) << std::int8_t(0) << std::uint8_t(0);
         },
         false},
        {"outlined ellipse, then a node shape sharing its fill", 97, ClassIds::EllipseActor,
         [&](ObjOutputStream& out) {
             // An ellipse has its outline byte before the sweep angle. Here 1 asks for an outline,
             // which again drops the fill.
             writeShapeFields(out, 97, 0, &fill);
             out << std::uint8_t(1) << std::int16_t(360);
         },
         ClassIds::NodeShapeActor,
         [&](ObjOutputStream& out) {
             // The closing false marks a closed path, which keeps a fill, so this shape needs its
             // own copy.
             writeShapeFields(out, 97, 0, &fill);
             anchors(out);
             out << false;
         },
         false},
        {"open path without a line, then a rectangle sharing its fill", 99, ClassIds::NodeShapeActor,
         [&](ObjOutputStream& out) {
             // An open path needs a line. With none stored, the shape is fitted with one and gives
             // up its fill.
             writeShapeFields(out, 99, 0, &fill, nullptr);
             anchors(out);
             out << true;
         },
         ClassIds::RectangleActor,
         [&](ObjOutputStream& out) {
             writeShapeFields(out, 99, 0, &fill, nullptr);
             out << std::int8_t(0) << std::int8_t(0);
         },
         false},
        {"closed shape without a fill, then a rectangle taking its line", 99, ClassIds::NodeShapeActor,
         [&](ObjOutputStream& out) {
             // The reverse case: a closed path needs a fill, so it is fitted with one and gives up
             // the line it read.
             writeShapeFields(out, 99, 0, nullptr, &line);
             anchors(out);
             out << false;
         },
         ClassIds::RectangleActor,
         [&](ObjOutputStream& out) {
             // Asks for the line that the first shape has already dropped, which counts as damage.
             writeShapeFields(out, 99, 0, nullptr, &line);
             out << std::int8_t(0) << std::int8_t(0);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawRecord first(c.firstClass, c.first);
        RawRecord second(c.secondClass, c.second);
        RawRecord group(ClassIds::CompositeActor, [&](ObjOutputStream& out) {
            writeElementFields(out, c.version);
            writeActorFields(out, c.version, 0, 0, 100, 100);
            out << std::uint16_t(2);
            out.writeObject(&first);
            out.writeObject(&second);
        });
        if (c.damaged) {
            // The whole group is refused, not just the second child.
            EXPECT_THROW(readAt<CompositeActor>(std::int16_t(c.version), &group), LorpException);
            continue;
        }
        auto composite = readAt<CompositeActor>(std::int16_t(c.version), &group);
        ASSERT_EQ(composite->children().size(), 2u);
        auto& dropped = dynamic_cast<ColouredShape&>(*composite->children()[0]);
        auto& sharing = dynamic_cast<ColouredShape&>(*composite->children()[1]);
        // Confirms that the first shape really dropped its fill; without that the row would not
        // exercise a later reference to a dropped style.
        EXPECT_FALSE(dropped.hasFill());
        EXPECT_TRUE(dropped.hasLine());
        ASSERT_TRUE(sharing.hasFill());
        EXPECT_EQ(sharing.getColour(), 0x00445566u);
    }
}

// The layout grows and then shrinks: version 34 has neither corners nor outline, 50 has corners,
// 60 to 98 add an outline byte, and 99 replaces that byte with a line record. Absent corners are
// read as 0.
TEST(ShapeStreamTest, RectanglesOfOlderLayouts)
{
    SolidFill fill(0x00112233);
    const struct {
        int version;
        int outline; // the byte written, or -1 for none
        int corners; // 0: none written
        int lineWidth; // -1: none
    } cases[] = {
        {34, -1, 0, -1},
        {50, -1, 7, -1},
        {60, 2, 7, 40},
        {60, 0, 7, -1},
        {98, 1, 7, 20},
        {99, -1, 7, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        RawRecord record(ClassIds::RectangleActor, [&](ObjOutputStream& out) {
            writeShapeFields(out, c.version, 0x00112233, &fill);
            if (c.corners)
                out << std::int8_t(c.corners) << std::int8_t(-1);
            if (c.outline >= 0)
                out << std::uint8_t(c.outline);
        });
        auto rectangle = readAt<RectangleActor>(std::int16_t(c.version), &record);
        EXPECT_EQ(rectangle->cornerWidth(), c.corners);
        EXPECT_EQ(rectangle->cornerHeight(), c.corners ? -1 : 0);
        // The outline byte counts in steps of 20, so 2 gives a width of 40 and 1 gives 20, while 0
        // gives no line at all.
        EXPECT_EQ(rectangle->hasLine() ? rectangle->getLine().getWidth() : -1, c.lineWidth);
        // An outlined shape of an older file is drawn as an outline only, in the same colour.
        EXPECT_EQ(rectangle->hasFill(), c.lineWidth < 0);
        EXPECT_EQ(rectangle->getColour(), 0x00112233u);
    }
}

// Version 40 stores nothing of its own and gets a full sweep of 360. Version 70 has outline,
// rotation and sweep, 90 has no rotation here any more, and 99 has just the sweep. Using 33 and 90
// in one row shows up swapped fields.
TEST(ShapeStreamTest, EllipsesOfOlderLayouts)
{
    SolidFill fill(0x00112233);
    const struct {
        int version;
        std::function<void(ObjOutputStream&)> fields;
        int lineWidth; // -1: none
        int rotation;
        int sweep;
    } cases[] = {
        {40, [](ObjOutputStream&) {}, -1, 0, 360},
        {70, [](ObjOutputStream& out) { out << std::uint8_t(2) << std::int16_t(33) << std::int16_t(90); }, 40, 33, 90},
        {90, [](ObjOutputStream& out) { out << std::uint8_t(0) << std::int16_t(180); }, -1, 0, 180},
        {99, [](ObjOutputStream& out) { out << std::int16_t(45); }, -1, 0, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        RawRecord record(ClassIds::EllipseActor, [&](ObjOutputStream& out) {
            writeShapeFields(out, c.version, 0x00112233, &fill);
            c.fields(out);
        });
        auto ellipse = readAt<EllipseActor>(std::int16_t(c.version), &record);
        EXPECT_EQ(ellipse->hasLine() ? ellipse->getLine().getWidth() : -1, c.lineWidth);
        EXPECT_EQ(ellipse->getRotation(), c.rotation);
        EXPECT_EQ(ellipse->getSweepAngle(), c.sweep);
        // Reading sets the design angle alone; the current one keeps its starting value of 360
        // until a reset.
        EXPECT_EQ(ellipse->getCurrentSweepAngle(), 360);
    }
}

// Before version 100 a style that does not suit the path is replaced, and the new one takes over
// the colour. A closed path with just a line of 0x00445566 becomes a fill of that colour, and an
// open path from version 96 gets a line of width 20. An open path that has both styles keeps both,
// and its fill decides the colour.
TEST(ShapeStreamTest, NodeShapesOfOlderLayouts)
{
    SolidFill fill(0x00112233);
    SolidLine line(60, 0x00445566);
    const auto anchors = [](ObjOutputStream& out) {
        out << std::int32_t(3);
        for (int value : {0, 0, 10000, 0, 10000, 10000})
            out << std::int16_t(value);
    };
    const struct {
        const char* what;
        int version;
        Pobject* fill;
        Pobject* line;
        bool open;
        bool filled;
        int lineWidth; // -1: none
        COLORREF colour;
    } cases[] = {
        {"closed", 111, &fill, nullptr, false, true, -1, 0x00112233},
        {"open path fitted with a line", 96, nullptr, nullptr, true, false, 20, 0x00112233},
        {"open path keeps its line", 99, &fill, &line, true, true, 60, 0x00112233},
        {"closed shape fitted with a fill", 99, nullptr, &line, false, true, -1, 0x00445566},
        {"open path as stored", 100, nullptr, &line, true, false, 60, 0x00445566},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RawRecord record(ClassIds::NodeShapeActor, [&](ObjOutputStream& out) {
            writeShapeFields(out, c.version, 0x00112233, c.fill, c.line);
            anchors(out);
            out << c.open;
        });
        auto shape = readAt<NodeShapeActor>(std::int16_t(c.version), &record);
        // Three points per stored anchor, every segment straight.
        EXPECT_EQ(shape->points(), (std::vector<POINT>{{0, 0}, {0, 0}, {10000, 0}, {10000, 0}, {10000, 0},
                                                       {10000, 10000}, {10000, 10000}, {10000, 10000}, {0, 0}}));
        // Older records hold no flags, so one zero per node is filled in; the two lists must stay
        // equal in length.
        EXPECT_EQ(shape->nodeFlags(), (std::vector<std::uint8_t>{0, 0, 0}));
        EXPECT_EQ(shape->getSelectedPoint(), -1);
        EXPECT_EQ(shape->hasFill(), c.filled);
        EXPECT_EQ(shape->hasLine() ? shape->getLine().getWidth() : -1, c.lineWidth);
        EXPECT_EQ(shape->getColour(), c.colour);
    }
}

// A node shape of the present layout stores the point count separately from the node count, and
// the two must agree. With two nodes 6 points are right, while 5 and 7 are refused instead of
// being cut or padded.
TEST(ShapeStreamTest, StoredNodeShapesNeedThreePointsPerNode)
{
    SolidFill fill(0);
    for (int points : {6, 5, 7}) {
        SCOPED_TRACE(points);
        RawRecord record(ClassIds::NodeShapeActor, [&](ObjOutputStream& out) {
            writeShapeFields(out, DesignFormatVersion, 0, &fill);
            // The node count comes first, then one flag byte per node, then the point count. The
            // flags 0 and 1 differ so that their order is checked too.
            out << std::int32_t(2) << std::uint8_t(0) << std::uint8_t(1) << std::int32_t(points);
            // Point i is (i, i), so the last one must come back as (5, 5); a lost or shifted
            // number would show.
            for (int i = 0; i < points; ++i)
                out << std::int16_t(i) << std::int16_t(i);
            out << false;
        });
        if (points == 6) {
            auto shape = readAt<NodeShapeActor>(DesignFormatVersion, &record);
            EXPECT_EQ(shape->nodeFlags(), (std::vector<std::uint8_t>{0, 1}));
            EXPECT_EQ(shape->points()[5], (POINT{5, 5}));
            // Straight after reading, the pixel points hold the same values as the stored ones.
            EXPECT_EQ(shape->pixelPoints(), shape->points());
        } else {
            EXPECT_THROW(readAt<NodeShapeActor>(DesignFormatVersion, &record), LorpException);
        }
    }
}
