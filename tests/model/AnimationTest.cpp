/*
 * Checks how animation scripts move an actor's current values over time, and how they are
 * described, edited and streamed. A script gets a target and a time range, takes its start value
 * on the first advance() inside that range, and then works out later values from that start until
 * advance() returns false. The tests mostly call advance() directly, without a scene playing. The
 * later tests write scripts out and read them back, or build older records field by field to check
 * the values and defaults that result.
 */
#include "ScriptTestSupport.h"

#include "framework/observers/IObserver.h"
#include "framework/observers/UpdateData.h"
#include "framework/undo/ChangeManager.h"
#include "model/scripts/ColourAnimation.h"
#include "model/scripts/LegacyPropertyAnimation.h"
#include "model/scripts/PropertyAnimation.h"
#include "model/scripts/RateCurveSettings.h"
#include "model/scripts/ScriptTable.h"
#include "model/scripts/WaypointScript.h"
#include "model/tree/Actor.h"
#include "model/tree/GroupActor.h"
#include "platform/text/Gb2312.h"

namespace {

// Counts change announcements from one subject and ignores other kinds. It attaches itself on
// construction and detaches on destruction, so the subject has to outlive it.
class ChangeCount : public IObserver {
public:
    explicit ChangeCount(Subject* subject)
        : subject_(subject)
    {
        subject_->attach(this);
    }
    ~ChangeCount() override { subject_->detach(this); }
    void update(UpdateData* data) override { changes += data->kind() == UpdateData::Changed; }
    Subject* getSubject() override { return subject_; }
    int changes = 0;

private:
    Subject* subject_;
};

// The actor is created after the base fixture, whose place() it needs, and a new one is made for
// each test, so current values do not carry over.
class AnimationTest : public ScriptFixture {
protected:
    Actor* actor = place(new Actor(0, 0, 10, 10));
};

// Brightness goes from 10000 to 0 between 1000 and 2000, so 1500 gives 5000 and 1600 gives 4000.
// Calls before the start return true but capture nothing, and a call past the end lands exactly on
// the target.
TEST_F(AnimationTest, PropertyAnimationCapturesOnceAndFinishesAtItsEnd)
{
    PropertyAnimation fade(PropertyKinds::Brightness);
    fade.setTarget(actor);
    ASSERT_EQ(fade.getTarget(), actor);
    fade.setStartTime(1000);
    fade.setEndTime(2000);
    fade.setTargetValue(0);

    EXPECT_TRUE(fade.advance(500));
    EXPECT_FALSE(fade.isStarted());
    EXPECT_TRUE(fade.advance(1000));
    EXPECT_EQ(fade.getStartValue(), 10000);
    EXPECT_TRUE(fade.advance(1500));
    EXPECT_EQ(actor->getCurrentBrightness(), 5000);

    // An outside change during the run is overwritten, because the next value is worked out from
    // the captured 10000 and not from 1234.
    actor->setCurrentProperty(PropertyKinds::Brightness, 1234); // not captured again
    EXPECT_TRUE(fade.advance(1600));
    EXPECT_EQ(actor->getCurrentBrightness(), 4000);
    EXPECT_FALSE(fade.advance(9000));
    EXPECT_EQ(actor->getCurrentBrightness(), 0);

    // A reset forgets the captured start, so the next advance at the start time takes the actor's
    // value of that moment.
    fade.reset();
    actor->setCurrentProperty(PropertyKinds::Brightness, 8000);
    fade.advance(1000);
    EXPECT_EQ(fade.getStartValue(), 8000);
}

// Returning false tells the caller that the script is done, so one without a target does not stay
// active forever. It also must not count as started.
TEST_F(AnimationTest, AnimationWithoutTargetFinishesAtOnce)
{
    PropertyAnimation spin(PropertyKinds::Rotation);
    EXPECT_FALSE(spin.advance(0));
    EXPECT_FALSE(spin.isStarted());
    // A plain actor refuses colour, so the target stays as it was.
    ColourAnimation colour;
    colour.setTarget(actor);
    EXPECT_EQ(colour.getTarget(), nullptr);
}

// The result is 0 for a rising value, 1 for one that falls or stays, and 2 for a periodic curve,
// whatever its values are.
TEST_F(AnimationTest, Trend)
{
    PropertyAnimation first(PropertyKinds::Rotation);
    first.setTarget(actor);
    first.setTargetValue(90);
    EXPECT_EQ(first.trend(), 0); // current rotation 0 rises to 90
    first.setTargetValue(0);
    EXPECT_EQ(first.trend(), 1); // stays
    first.setTargetValue(90);
    PropertyAnimation second(PropertyKinds::Rotation);
    second.setTarget(actor);
    // With a previous script linked, the comparison starts from that script's target and not from
    // the actor's current value: 90 down to 45 falls, although 0 up to 45 would rise.
    second.setPrevious(&first);
    second.setTargetValue(45);
    EXPECT_EQ(second.trend(), 1); // from the previous target 90 down to 45
    second.setPeriodic(true);
    EXPECT_EQ(second.trend(), 2);
}

// Halfway, red and blue each have to move by 127.5. The expected 128 and 127 both fit a move cut
// to 127: 255 - 127 and 0 + 127.
TEST_F(AnimationTest, ColourChannelsMoveSeparately)
{
    auto* shape = place(new TestShape(RGB(255, 0, 0), 0, 0, 10, 10));
    ColourAnimation toBlue;
    toBlue.setTarget(shape);
    ASSERT_EQ(toBlue.getTarget(), shape);
    toBlue.setTargetColour(RGB(0, 0, 255));
    toBlue.setStartTime(0);
    toBlue.setEndTime(1000);
    // Captures red as the start colour; without this call the one at 500 would be the first in the
    // range.
    toBlue.advance(0);
    toBlue.advance(500);
    EXPECT_EQ(shape->currentColour(), RGB(128, 0, 127));
    EXPECT_FALSE(toBlue.advance(1000));
    EXPECT_EQ(shape->currentColour(), RGB(0, 0, 255));
}

// The first curve drives x and width, the second y and height. At 250 the straight one has gone a
// quarter of the way, x 25 and width 12.5, while the square wave still holds y at 0 and height at
// 10; at 500 it jumps to the full 100 and 20.
TEST_F(AnimationTest, WaypointFollowsTwoCurves)
{
    WaypointScript path(100, 100, 20, 20);
    path.setTarget(actor);
    path.setStartTime(0);
    path.setEndTime(1000);
    path.setTimingBytes(0, 8); // straight sideways, a 50 % square wave down

    struct Case {
        std::int32_t time;
        float x, y, width, height;
    };
    const Case cases[] = {
        {0, 0, 0, 10, 10},
        {250, 25, 0, 12.5f, 10},
        {500, 50, 100, 15, 20},
        {1000, 100, 100, 20, 20},
    };
    for (const Case& c : cases) {
        path.advance(c.time);
        float x = 0, y = 0, width = 0, height = 0;
        actor->getCurrentPosition(x, y);
        actor->getCurrentSize(width, height);
        EXPECT_NEAR(x, c.x, 0.01) << c.time;
        EXPECT_NEAR(y, c.y, 0.01) << c.time;
        EXPECT_NEAR(width, c.width, 0.01) << c.time;
        EXPECT_NEAR(height, c.height, 0.01) << c.time;
    }
}

// The base class stores a waypoint but does not apply it; the movement belongs to WaypointScript.
TEST_F(AnimationTest, PlainPathScriptMovesNothing)
{
    PathScript path(100, 100, 20, 20);
    path.setTarget(actor);
    path.setEndTime(1000);
    path.advance(0);
    path.advance(500);
    float x = 0, y = 0;
    actor->getCurrentPosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

// Changing a waypoint is announced once to the target actor's observers and once to the path's
// own, so views of either can refresh.
TEST_F(AnimationTest, WaypointModes)
{
    auto* path = new WaypointScript(10, 10, 20, 20);
    path->setTarget(actor);
    actor->addScript(TriggerEvents::SceneStart, path);
    ChangeManager::discardHistory();
    ChangeCount actorChanges(actor);
    ChangeCount pathChanges(path);

    path->setWaypointPosition(50, 60, PathScript::Record);
    int x = 0, y = 0;
    path->getWaypointPosition(x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    EXPECT_EQ(actorChanges.changes, 1);
    EXPECT_EQ(pathChanges.changes, 1);

    ChangeManager::instance()->undo();
    path->getWaypointPosition(x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 10);
    ChangeManager::instance()->redo();
    path->getWaypointPosition(x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);

    ChangeManager::discardHistory();
    path->setWaypointSize(40, 30, PathScript::Store);
    // Mode 7 is unknown and must be ignored, which leaves the stored 40 by 30 in place.
    path->setWaypointSize(1, 1, 7);
    int width = 0, height = 0;
    path->getWaypointSize(width, height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    EXPECT_FALSE(ChangeManager::instance()->canUndo());
    // Undo has to return to the size stored without a record, 40 by 30, and not to the 20 by 20
    // the script was created with.
    path->setWaypointSize(50, 50, PathScript::Record);
    ChangeManager::instance()->undo();
    path->getWaypointSize(width, height);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
}

// Each kind has its own sentence and its own scale: brightness 5000 is shown as 50 %, while shadow
// and jitter are already percentages. A kind without a sentence gives a question mark.
TEST_F(AnimationTest, Descriptions)
{
    struct Case {
        std::uint8_t kind;
        std::int16_t value;
        const char8_t* text;
    };
    const Case cases[] = {
        {PropertyKinds::Brightness, 5000, u8"修改亮度到 50%（0%=透明）"},
        {PropertyKinds::Shadow, 30, u8"修改阴影到高度的 30%"},
        {PropertyKinds::Jitter, 7, u8"修改抖动的高度的 7%"},
        {PropertyKinds::Rotation, 90, u8"从初始方向旋转直到 90 度"},
        {PropertyKinds::SweepAngle, 45, u8"设置弓形掠过角度到 45"},
        {PropertyKinds::FontHeight, 12, u8"?"},
    };
    for (const Case& c : cases) {
        PropertyAnimation animation(c.kind);
        animation.setTargetValue(c.value);
        std::string text;
        animation.description(text);
        // Descriptions come out in GB2312, so they are converted to UTF-8 before the comparison
        // with the literals.
        EXPECT_EQ(utf8FromGb2312(text), utf8Text(c.text)) << int(c.kind);
    }
    std::string text;
    ColourAnimation colour;
    colour.setTargetColour(RGB(1, 2, 3));
    colour.description(text);
    EXPECT_EQ(utf8FromGb2312(text), utf8Text(u8"设置颜色到 RGB（1，2，3）"));
    WaypointScript waypoint(1, 2, 3, 4);
    waypoint.description(text);
    EXPECT_EQ(utf8FromGb2312(text), utf8Text(u8"路径：移动到路点（1，2），调整大小到（3，4）"));
    PathScript path(1, 2, 3, 4);
    path.description(text);
    EXPECT_EQ(text, "?");
}

// The timing word takes two bytes and is left out for a curve that is not periodic, so a value set
// on such a script is lost when it is saved.
TEST_F(AnimationTest, TimingWordIsStoredOnlyForPeriodicCurves)
{
    PropertyAnimation once(PropertyKinds::Jitter);
    once.setTargetValue(40);
    once.setEndTime(3000);
    once.setTimingWord(1500);
    PropertyAnimation periodic(PropertyKinds::Jitter);
    RateCurveSettings settings;
    settings.periodic = true;
    settings.period = 1500;
    settings.curve = 4;
    periodic.saveCurveSettings(settings);

    // The other fields have a fixed width, so different target values and end times do not affect
    // the sizes, and the difference is the timing word alone.
    EXPECT_EQ(objectRecordBytes(&periodic).size(), objectRecordBytes(&once).size() + 2);
    auto onceBack = roundTrip(&once);
    // The 1500 set above was not written, so the reader's 10000 appears instead.
    EXPECT_EQ(onceBack->getTimingWord(), 10000);
    EXPECT_EQ(onceBack->getTargetValue(), 40);
    EXPECT_EQ(onceBack->getEndTime(), 3000);
    auto periodicBack = roundTrip(&periodic);
    EXPECT_EQ(periodicBack->getTimingWord(), 1500);
    RateCurveSettings loaded;
    periodicBack->loadCurveSettings(loaded);
    EXPECT_TRUE(loaded.periodic);
    EXPECT_EQ(loaded.curve, 4);
    EXPECT_EQ(loaded.period, 1500);

    WaypointScript path(5, 6, 7, 8);
    path.setVerticalTimingWord(333);
    auto pathBack = roundTrip(&path);
    // The vertical word follows the same rule but falls back to 1000, not 10000.
    EXPECT_EQ(pathBack->getVerticalTimingWord(), 1000);
    EXPECT_EQ(pathBack->classId(), ClassIds::WaypointScript);
    int x = 0, y = 0, w = 0, h = 0;
    pathBack->getWaypointPosition(x, y);
    pathBack->getWaypointSize(w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({5, 6, 7, 8}));

    ColourAnimation colour;
    colour.setTargetColour(RGB(9, 8, 7));
    auto colourBack = roundTrip(&colour);
    EXPECT_EQ(colourBack->getTargetColour(), RGB(9, 8, 7));
    EXPECT_EQ(colourBack->getKind(), PropertyKinds::Colour);
}

// A presentation stream stores waypoints with the group's position added: 20 + 100 = 120 and 30 +
// 50 = 80. The design stream keeps them relative to the group, so the script itself must not be
// changed by the writing.
TEST_F(AnimationTest, PresentationWaypointsAreAbsolute)
{
    auto* group = place(new GroupActor());
    auto* inner = new Actor(5, 5, 10, 10);
    group->appendChild(inner);
    group->setPosition(100, 50, Actor::Store, false);
    int gx = 0, gy = 0;
    group->getAbsolutePosition(gx, gy);
    ASSERT_EQ(gx, 100);
    ASSERT_EQ(gy, 50);

    WaypointScript path(20, 30, 10, 10);
    path.setTarget(inner);
    ASSERT_EQ(path.getTarget(), inner);
    auto presented = readFirst<WaypointScript>(writeObjectStream(&path, PresentationMagic), PresentationMagic);
    ASSERT_NE(presented, nullptr);
    int x = 0, y = 0;
    presented->getWaypointPosition(x, y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 80);
    EXPECT_EQ(presented->getTarget(), nullptr); // the stream took its copy of the actor along
    auto designed = readFirst<WaypointScript>(writeObjectStream(&path));
    designed->getWaypointPosition(x, y);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 30);
}

// Builds records as older versions wrote them. The order and width of the writes are the format,
// so they must not be adjusted to match the present classes.
TEST_F(AnimationTest, OlderLayouts)
{
    // Version 49: the end time before the target's place, no target, no timing.
    RawRecord v49(ClassIds::PropertyAnimation, [](ObjOutputStream& out) {
        out << std::int32_t(100) << std::int32_t(900) << std::uint8_t(PropertyKinds::Jitter) << std::int16_t(33);
    });
    auto old = readObjectStream<PropertyAnimation>(streamAtVersion(&v49, 49));
    EXPECT_EQ(old->getStartTime(), 100);
    EXPECT_EQ(old->getEndTime(), 900);
    EXPECT_EQ(old->getKind(), PropertyKinds::Jitter);
    EXPECT_EQ(old->getTargetValue(), 33);
    EXPECT_EQ(old->getTimingByte(), 0);
    EXPECT_EQ(old->getTimingWord(), 1000);

    // Version 84: a periodic word in 32 bits, of which the low 15 count.
    RawRecord v84(ClassIds::PropertyAnimation, [](ObjOutputStream& out) {
        out << std::int32_t(0);
        out.writeObject(nullptr);
        // The timing byte 0x83 has its high bit set, so a word follows it. The 32-bit 0x12345
        // keeps its low 15 bits, 0x2345 or 9029.
        out << std::uint8_t(PropertyKinds::Rotation) << std::int16_t(180) << std::int32_t(4000)
            << std::uint8_t(0x83) << std::int32_t(0x12345);
    });
    auto periodic = readObjectStream<PropertyAnimation>(streamAtVersion(&v84, 84));
    EXPECT_EQ(periodic->getTimingByte(), 0x83);
    EXPECT_EQ(periodic->getTimingWord(), 0x12345 & 0x7FFF);

    // An older brightness script: one ignored value, then the target in the low 16 bits.
    RawRecord legacy(ClassIds::LegacyPropertyAnimation, [](ObjOutputStream& out) {
        // The reader turns this record into an ordinary PropertyAnimation of the brightness kind.
        // The 77 is skipped, and 0x10000 + 2500 is cut to 2500. The timing byte is 0, so no word
        // follows.
        out << std::int32_t(0);
        out.writeObject(nullptr);
        out << std::int32_t(77) << std::int32_t(0x10000 + 2500) << std::int32_t(500) << std::uint8_t(0);
    });
    auto brightness = readObjectStream<PropertyAnimation>(streamAtVersion(&legacy, 90));
    EXPECT_EQ(brightness->classId(), ClassIds::PropertyAnimation);
    EXPECT_EQ(brightness->getKind(), PropertyKinds::Brightness);
    EXPECT_EQ(brightness->getTargetValue(), 2500);
    EXPECT_EQ(brightness->getEndTime(), 500);

    // A path of version 84: 16-bit waypoint, the vertical word copies the horizontal one.
    RawRecord path84(ClassIds::WaypointScript, [](ObjOutputStream& out) {
        out << std::int32_t(0);
        out.writeObject(nullptr);
        out << std::int32_t(1000) << std::uint8_t(0x80) << std::int32_t(700);
        // The second timing byte has the high bit set but no word after it, which is why the
        // vertical word has to be taken from the horizontal 700.
        out << std::int16_t(1) << std::int16_t(2) << std::int16_t(3) << std::int16_t(4) << std::uint8_t(0x80);
    });
    auto path = readObjectStream<WaypointScript>(streamAtVersion(&path84, 84));
    EXPECT_EQ(path->getVerticalTimingWord(), 700);
    EXPECT_EQ(path->getKind(), PropertyKinds::Path);

    // A path of version 49: the waypoint in four 32-bit values.
    RawRecord path49(ClassIds::PathScript, [](ObjOutputStream& out) {
        out << std::int32_t(0) << std::int32_t(800);
        // The extra 0x10000 in x shows that the 32-bit value is cut to 16 bits, leaving 11. This
        // layout has no timing fields, so the vertical word gets its default of 1000.
        out << std::int32_t(0x10000 + 11) << std::int32_t(22) << std::int32_t(33) << std::int32_t(44);
    });
    auto oldPath = readObjectStream<PathScript>(streamAtVersion(&path49, 49));
    int x = 0, y = 0, w = 0, h = 0;
    oldPath->getWaypointPosition(x, y);
    oldPath->getWaypointSize(w, h);
    EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({11, 22, 33, 44}));
    EXPECT_EQ(oldPath->getVerticalTimingWord(), 1000);
}

} // namespace
