/*
 * Exercises script actions from creation through description, storage, link resolution and
 * execution. Descriptions and stored text are GB2312 and are converted to UTF-8 for comparison. An
 * action goes through a write and a read in memory, and some tests use raw records to imitate
 * older versions or bad links. Scene links are stored as an index and become pointers once
 * resolveLinks() runs against the current production. advance() then either changes the target
 * itself or hands the action to the production manager.
 */
#include "ScriptTestSupport.h"

#include "framework/observers/Modified.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/LegacyActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/tree/Actor.h"
#include "model/tree/ElementList.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <vector>

namespace {

// Descriptions come out in GB2312; converting them lets the expected text be written as UTF-8
// literals.
std::string describe(Script& script)
{
    std::string text;
    script.description(text);
    return utf8FromGb2312(text);
}

std::string gb(const char8_t* text) { return gbText(text); }

class ActionScriptTest : public ScriptFixture {
protected:
    Actor* actor = place(new Actor(0, 0, 10, 10));
};

TEST_F(ActionScriptTest, DescriptionsAndStreamRoundTrips)
{
    // One row is one action. The flag is signed here so that a step backwards can be written as
    // -3.
    struct Case {
        std::uint8_t kind;
        std::int8_t flag;
        const char8_t* text;
        const char8_t* frame;
        const char8_t* description;
        const char8_t* afterRoundTrip; // parameters that are not stored are lost
    };
    // Kind 33 loses its font name and kind 42 its flag in the stream, so on (开) reads back as off
    // (关). For kind 54 the sign picks the wording: -3 is back (后退) 3, 2 is forward (前进) 2, and 0
    // counts as back. Kind 200 is unknown and is described as a question mark.
    const Case cases[] = {
        {2, 0, u8"", u8"", u8"转到下一布景", nullptr},
        {3, 0, u8"", u8"", u8"转到上一布景", nullptr},
        {5, 0, u8"", u8"", u8"后退 ", nullptr},
        {11, 0, u8"", u8"", u8"停止全部声音", nullptr},
        {21, 0, u8"index.htm", u8"", u8"转到index.htm", nullptr},
        {22, 0, u8"a.htm", u8"main", u8"转到a.htm（帧：main)", nullptr},
        {31, 0, u8"你好", u8"", u8"设置文字：你好", nullptr},
        {32, 0, u8"", u8"", u8"设置多行文字", nullptr},
        {33, 0, u8"Arial", u8"", u8"设置字体到Arial", u8"设置字体到"},
        {34, 3, u8"", u8"", u8"设置字体样式", nullptr},
        {41, 0, u8"x.gif", u8"", u8"设置图形名称x.gif", nullptr},
        {42, 1, u8"", u8"", u8"衡量图形以适合：开", u8"衡量图形以适合：关"},
        {51, 0, u8"pic", u8"", u8"设置图形前缀pic", nullptr},
        {52, 7, u8"", u8"", u8"转到帧：7", nullptr},
        {53, 1, u8"", u8"", u8"循环图形周期", nullptr},
        {53, 2, u8"", u8"", u8"单个播放图形周期", nullptr},
        {54, -3, u8"", u8"", u8"后退3图形", nullptr},
        {54, 2, u8"", u8"", u8"前进2图形", nullptr},
        {54, 0, u8"", u8"", u8"后退0图形", nullptr},
        {55, 0, u8"", u8"", u8"停止目标演员的动画", nullptr},
        {56, 0, u8"", u8"", u8"播放目标演员的动画", nullptr},
        {57, 0, u8"", u8"", u8"重新开始目标演员的动画", nullptr},
        {60, 0, u8"m.swf", u8"top", u8"加载外部影片或图形到演员", nullptr},
        {61, 0, u8"a.wav", u8"", u8"设置音频名称：a.wav", nullptr},
        {62, 4, u8"", u8"", u8"", nullptr},
        {63, 0, u8"", u8"", u8"停止音频", nullptr},
        {63, 9, u8"", u8"", u8"位置状态音频", nullptr},
        {101, 0, u8"", u8"", u8"重置", nullptr},
        {102, 1, u8"", u8"", u8"踪迹开", nullptr},
        {102, 0, u8"", u8"", u8"踪迹关", nullptr},
        {110, 0, u8"", u8"", u8"显示", nullptr},
        {111, 0, u8"", u8"", u8"隐藏", nullptr},
        {200, 0, u8"", u8"", u8"?", nullptr},
    };
    for (const Case& c : cases) {
        ActionScript action(c.kind, nullptr);
        action.setTarget(nullptr); // the round trip carries the action alone
        action.setStartTime(250);
        // The flag field is an unsigned byte: -3 is held as 253 and must be taken as signed again
        // for the description.
        action.setFlag(std::uint8_t(c.flag));
        action.setText(gb(c.text));
        action.setFrameName(gb(c.frame));
        // Kind 57 alone gets a number here, a negative one, so that the comparison after the round
        // trip also covers the sign.
        action.setInteger(c.kind == 57 ? -99 : 0);
        // The second line is not ASCII, so the list is checked with two-byte characters as well.
        if (c.kind == 32)
            action.setLines({"one", gb(u8"二")});
        EXPECT_EQ(describe(action), utf8Text(c.description)) << int(c.kind);

        const auto back = roundTrip(&action);
        EXPECT_EQ(back->classId(), ClassIds::ActionScript);
        EXPECT_EQ(back->getKind(), c.kind);
        EXPECT_EQ(back->getStartTime(), 250);
        EXPECT_EQ(describe(*back), utf8Text(c.afterRoundTrip ? c.afterRoundTrip : c.description)) << int(c.kind);
        // Needed besides the description: kind 60 has a frame name that its description does not
        // show.
        EXPECT_EQ(back->getFrameName(), action.getFrameName()) << int(c.kind);
        EXPECT_EQ(back->getLines(), action.getLines());
        EXPECT_EQ(back->getInteger(), action.getInteger());
    }
}

TEST_F(ActionScriptTest, TimeOffsetsAreTenMillisecondUnitsThatTheFieldHolds)
{
    struct Case {
        std::int32_t ms;
        std::int16_t stored;
        const char8_t* description;
    };
    // The stored value is ms / 10 cut toward zero, so 1234 gives 123 and -15 gives -1. 400000
    // would be 40000, which 16 bits cannot hold, and stops at 32767. The description is built from
    // the stored value, hence 1230.
    const Case cases[] = {
        {1234, 123, u8"前进 1230 毫秒"},
        {-15, -1, u8"前进 -10 毫秒"},
        {400000, 32767, u8"前进 327670 毫秒"},
        {-400000, -32768, u8"前进 -327680 毫秒"},
    };
    for (const Case& c : cases) {
        ActionScript jump(ActionKinds::JumpInTime, nullptr);
        jump.setTimeOffset(c.ms);
        EXPECT_EQ(jump.getTimeOffsetField(), c.stored) << c.ms;
        EXPECT_EQ(describe(jump), utf8Text(c.description));
        jump.setTarget(nullptr);
        // getTimeOffset() turns the field back into milliseconds, so the digits lost in storing
        // stay lost.
        EXPECT_EQ(roundTrip(&jump)->getTimeOffset(), c.stored * 10);
    }
}

TEST_F(ActionScriptTest, OlderVersionsAreRenumbered)
{
    struct Case {
        const char* name;
        std::int16_t version;
        std::function<void(ObjOutputStream&)> body;
        std::uint8_t kind;
        std::uint8_t flag;
        std::string text;
        std::int16_t timeField;
    };
    // Writes what precedes the kind byte in the records of versions 85 and 86: a four-byte number
    // and a null object. The two oldest layouts below begin without it.
    auto targeted = [](ObjOutputStream& out) {
        out << std::int32_t(0);
        out.writeObject(nullptr);
    };
    // Up to version 85, kind 62 becomes kind 63 with flag 2, and a nonzero flag of kind 63 becomes
    // 1. At 49 the kind is one lower than today, so 30 turns into 31. At 39 the single byte is a
    // scene index: the kind becomes 1 and the index, 2, lands in the time offset field.
    const Case cases[] = {
        {"old audio plays once", 85, [&](ObjOutputStream& out) { targeted(out); out << std::uint8_t(62) << std::uint8_t(4); },
         63, 2, "", 0},
        {"audio mode becomes loop", 85, [&](ObjOutputStream& out) { targeted(out); out << std::uint8_t(63) << std::uint8_t(5); },
         63, 1, "", 0},
        {"audio stop stays", 85, [&](ObjOutputStream& out) { targeted(out); out << std::uint8_t(63) << std::uint8_t(0); },
         63, 0, "", 0},
        {"from version 86 kept", 86, [&](ObjOutputStream& out) { targeted(out); out << std::uint8_t(62) << std::uint8_t(4); },
         62, 4, "", 0},
        {"kinds before 50 count from 0", 49, [](ObjOutputStream& out) { out << std::uint8_t(30) << std::string("abc"); },
         31, 0, "abc", 0},
        {"before 40 only a scene index", 39, [](ObjOutputStream& out) { out << std::uint8_t(2); }, 1, 0, "", 2},
    };
    for (const Case& c : cases) {
        RawRecord stored(ClassIds::LegacyActionScript, c.body);
        // The version given here, not the record itself, decides which layout the reader expects.
        const auto action = readObjectStream<ActionScript>(streamAtVersion(&stored, c.version));
        // The object reports the current id although the record carried the legacy one, so it will
        // be saved under the current one.
        EXPECT_EQ(action->classId(), ClassIds::ActionScript) << c.name;
        EXPECT_EQ(action->getKind(), c.kind) << c.name;
        EXPECT_EQ(action->getFlag(), c.flag) << c.name;
        EXPECT_EQ(action->getText(), c.text) << c.name;
        EXPECT_EQ(action->getTimeOffsetField(), c.timeField) << c.name;
        EXPECT_EQ(action->getStartTime(), 0) << c.name;
    }
}

TEST_F(ActionScriptTest, PresentationLinesLoseTheirFirstBreak)
{
    ActionScript lines(ActionKinds::SetMultiLineText, nullptr);
    // For a presentation the first CR goes together with the character after it: "a\r\nb" becomes
    // "ab" and "x\ry\rz" becomes "x\rz". A CR at the very end goes alone, and later breaks stay.
    lines.setLines({"a\r\nb", "end\r", "x\ry\rz", "plain"});
    const auto presented = readFirst<ActionScript>(writeObjectStream(&lines, PresentationMagic), PresentationMagic);
    EXPECT_EQ(presented->getLines(), (std::vector<std::string>{"ab", "end", "x\rz", "plain"}));
    // Outside presentations the lines come back unchanged.
    EXPECT_EQ(roundTrip(&lines)->getLines(), lines.getLines());
}

TEST_F(ActionScriptTest, ProductionTargetIsReplacedByTheTriggerInPresentations)
{
    ActionScript next(ActionKinds::NextScene, nullptr);
    // Without an actor, this kind takes the production as its target.
    ASSERT_EQ(next.getTarget(), production());
    next.setTriggerActor(actor);
    EXPECT_FALSE(next.targetsActor());

    // Writes the action under the given magic and reports the class of the target that arrives, or
    // 0 for none. The same object is written both times, so any difference comes from the magic.
    auto targetClassIn = [&](std::uint32_t magic) {
        ObjInputStream in(new MemoryInputStream(writeObjectStream(&next, magic)), magic, DesignVersionKey);
        Pobject* object = in.readObject();
        auto* read = dynamic_cast<ActionScript*>(object);
        in.adopt(object);
        std::unique_ptr<ActionScript> keep(read);
        return read->getTarget() ? read->getTarget()->classId() : ClassId(0);
    };
    EXPECT_EQ(targetClassIn(PresentationMagic), ClassIds::Actor);
    EXPECT_EQ(targetClassIn(DesignMagic), ClassIds::Production);
}

TEST_F(ActionScriptTest, SelectionCopiesKeepOnlyTargetsInsideTheCopy)
{
    ActionScript show(ActionKinds::Show, actor);
    // The list is not passed to the writer; that the element is in a list is enough for the writer
    // to treat it as part of the copy. The list must therefore still exist while the action is
    // written.
    auto copiedTarget = [&](DesignElement* listed) {
        ElementList list;
        list.add(listed);
        ObjInputStream in(new MemoryInputStream(writeObjectStream(&show, SelectionMagic)), SelectionMagic, DesignVersionKey);
        Pobject* object = in.readObject();
        in.adopt(object);
        std::unique_ptr<Pobject> keep(object);
        return static_cast<ActionScript*>(object)->getTarget() != nullptr;
    };
    EXPECT_TRUE(copiedTarget(actor));
    Actor unrelated(0, 0, 1, 1);
    // The actor's list from the first call has ended, and now a different element is listed, so
    // the target is dropped.
    EXPECT_FALSE(copiedTarget(&unrelated));
}

TEST_F(ActionScriptTest, SceneLinks)
{
    auto* second = new Scene(production());
    second->setTitle(gb(u8"结尾"));
    // Position -1 appends, which makes this scene index 1.
    production()->insertScene(second, -1);

    ActionScript go(ActionKinds::GoToScene, nullptr);
    go.setTriggerActor(actor);
    go.setSceneIndex(1);
    EXPECT_EQ(go.getLinkedScene(), second);
    EXPECT_EQ(go.getSceneIndex(), 1);
    EXPECT_EQ(describe(go), utf8Text(u8"转到布景：结尾"));
    EXPECT_TRUE(go.refersTo(second, false));

    // Stored as an index, linked again when links are resolved.
    go.setTarget(nullptr);
    // With the target cleared, the round trip carries the action alone and not the production.
    auto back = roundTrip(&go);
    // Reading keeps just the index. Until links are resolved, the description says there is no
    // scene (无).
    EXPECT_EQ(back->getLinkedScene(), nullptr);
    EXPECT_EQ(utf8FromGb2312(gb(u8"转到布景：（无）")), describe(*back));
    back->resolveLinks();
    // Resolving also puts back the production as target, which was cleared before the write.
    EXPECT_EQ(back->getTarget(), production());
    EXPECT_EQ(back->getLinkedScene(), second);

    MessageBoxRecorder rec;
    // There are two scenes, so 7 is out of range. The action warns and falls back to the first
    // scene instead of keeping the old link.
    go.setSceneIndex(7);
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].utf8Caption(), utf8Text(u8"警告"));
    // A result of 0 from rfind with start 0 means that the text begins with this phrase; what
    // follows is not compared.
    EXPECT_EQ(rec.calls()[0].utf8Text().rfind(utf8Text(u8"“转到布景”动作属于演员："), 0), 0u);
    EXPECT_EQ(go.getLinkedScene(), scene());
}

TEST_F(ActionScriptTest, StoredLinkBeyondTheScenesGoesToTheFirstWithAWarning)
{
    // Written by hand because setSceneIndex() would already correct the bad index. After the kind
    // comes the index, 5, in two bytes.
    RawRecord stored(ClassIds::ActionScript, [](ObjOutputStream& out) {
        out << std::int32_t(0);
        out.writeObject(nullptr);
        out << std::uint8_t(ActionKinds::GoToScene) << std::int16_t(5);
    });
    auto action = readObjectStream<ActionScript>(writeObjectStream(&stored));
    // The warning names the trigger, so one must be set before links are resolved; it supplies the
    // "scene" at the start of the text.
    action->setTriggerActor(scene());
    MessageBoxRecorder rec;
    action->resolveLinks();
    ASSERT_EQ(rec.calls().size(), 1u);
    const std::string text = rec.calls()[0].utf8Text();
    EXPECT_EQ(text.rfind("scene" + utf8Text(u8"：\n\n")), 0u);
    EXPECT_NE(text.find(utf8Text(u8"包含一个布景链接动作到一个无效的目标文件。")), std::string::npos);
    EXPECT_EQ(action->getLinkedScene(), scene());
    // The fallback replaces the stored index, so the bad 5 is gone.
    EXPECT_EQ(action->getSceneIndex(), 0);
}

TEST(ActionScriptWithoutScenes, LinksNoneAndStoresMinusOne)
{
    ProductionManager manager;
    // Created directly and not through newProduction(), which would bring a first scene along.
    manager.replaceProduction(new Production());
    ActionScript go(ActionKinds::GoToScene, nullptr);
    MessageBoxRecorder rec;
    // With no scene to fall back to, the link stays empty and no warning appears.
    go.setSceneIndex(0);
    go.resolveLinks();
    EXPECT_TRUE(rec.calls().empty());
    EXPECT_EQ(go.getLinkedScene(), nullptr);
    EXPECT_EQ(go.getSceneIndex(), -1);
    go.setTarget(nullptr);
    // The link index and the time offset share one stored field, so the -1 for "no scene" can be
    // read there.
    EXPECT_EQ(roundTrip(&go)->getTimeOffsetField(), -1);
}

TEST(ActionScriptLinks, ASecondManagerLeavesTheFirstDesignAlone)
{
    TempDir dir;
    ProductionManager first;
    first.replaceProduction(first.newProduction());
    Production* production = first.getProduction();
    // newProduction() already holds one scene, so this one is index 1, the one linked below.
    production->insertScene(new Scene(production), -1);
    auto* actor = new Actor(0, 0, 10, 10);
    production->sceneAt(0)->getMainLayer()->appendChild(actor);
    auto* go = new ActionScript(ActionKinds::GoToScene, nullptr);
    actor->addScript(TriggerEvents::MouseClick, go);
    go->setSceneIndex(1);
    // Set to true so that a second manager clearing the flag would be noticed.
    setModified(true);
    {
        // Created while the first manager is in use; it must not take over as the current
        // instance.
        ProductionManager second;
        EXPECT_TRUE(isModified());
        EXPECT_EQ(ProductionManager::instance(), &first);
        EXPECT_EQ(go->getSceneIndex(), 1);
        ASSERT_TRUE(first.saveFile(dir.file("show"), DesignMagic));
        // The design is read while both managers exist, so its links have to be resolved against
        // the first.
        ASSERT_TRUE(first.openFile(dir.file("show"), DesignMagic, true));
        // Fetched again because opening brings in a new design; the pointers taken from the
        // earlier one are not used after this.
        Production* opened = first.getProduction();
        Actor* readActor = opened->sceneAt(0)->getMainLayer()->children()[0];
        auto* readGo = dynamic_cast<ActionScript*>(readActor->firstScript(TriggerEvents::MouseClick));
        ASSERT_NE(readGo, nullptr);
        // The link must lead to a scene of the opened design, not to one of the design that was
        // saved.
        EXPECT_EQ(readGo->getLinkedScene(), opened->sceneAt(1));
        EXPECT_EQ(readGo->getTarget(), opened);
    }
    // The second manager has been destroyed by now, and its end must not clear the current
    // instance either.
    EXPECT_EQ(ProductionManager::instance(), &first);
}

TEST_F(ActionScriptTest, ActorCommandsAtTheStartTime)
{
    // Hidden first, so that Show has something to change.
    actor->setCurrentProperty(ActorProperties::Visibility, 0);
    ActionScript show(ActionKinds::Show, actor);
    ASSERT_EQ(show.getTarget(), actor);
    show.setStartTime(100);
    // advance() returns true while the action is still waiting. At 50 nothing happens; at exactly
    // 100 it runs and returns false.
    EXPECT_TRUE(show.advance(50));
    EXPECT_FALSE(actor->isCurrentVisible());
    EXPECT_FALSE(show.advance(100));
    EXPECT_TRUE(actor->isCurrentVisible());

    ActionScript hide(ActionKinds::Hide, actor);
    // No start time is set, so the action is due at once.
    EXPECT_FALSE(hide.advance(0));
    EXPECT_FALSE(actor->isCurrentVisible());

    actor->setCurrentProperty(ActorProperties::Brightness, 10);
    ActionScript reset(ActionKinds::Reset, actor);
    reset.advance(0);
    // Reset brings the current value back to the actor's own brightness, 10000, from the 10 set
    // above.
    EXPECT_EQ(actor->getCurrentBrightness(), 10000);

    ActionScript trace(ActionKinds::Trace, nullptr);
    trace.setTriggerActor(actor);
    // Trace was given no actor; its target, the scene, is found here by way of the trigger.
    trace.resolveLinks();
    ASSERT_EQ(trace.getTarget(), scene());
    trace.setOn(true);
    trace.advance(0);
    // The scene's flag runs the other way round: tracing on is 0 and tracing off is 1.
    EXPECT_EQ(scene()->getTraceFlag(), 0);
    trace.setOn(false);
    trace.advance(0);
    EXPECT_EQ(scene()->getTraceFlag(), 1);

    ActionScript untargeted(ActionKinds::Show, nullptr);
    // Without a target there is nothing to do, and the action counts as finished.
    EXPECT_FALSE(untargeted.advance(0));
}

class RecordingManager : public ProductionManager {
public:
    // Stands in for the player: notes the kind and carries nothing out.
    void performAction(ActionScript* action) override { performed.push_back(action->getKind()); }
    std::vector<int> performed;
};

TEST(ActionScriptHandOff, PlayerCommandsGoToThePerformHook)
{
    // The actions below are not told about this manager; they reach it as the current instance, so
    // it must exist before they run.
    RecordingManager manager;
    manager.replaceProduction(manager.newProduction());
    Actor* actor = new Actor(0, 0, 10, 10);
    manager.getProduction()->sceneAt(0)->getMainLayer()->appendChild(actor);
    const std::vector<int> handedOff = {1, 2, 3, 4, 5, 11, 21, 22, 55, 56, 57, 60};
    for (int kind : handedOff) {
        ActionScript action(std::uint8_t(kind), actor);
        // Some kinds may come out of the constructor without a target. They get the actor here, so
        // that a missing target does not end advance() before the hand-off.
        if (!action.getTarget())
            action.setTarget(actor);
        // Handing over finishes the action, even though the player may still be busy with it.
        EXPECT_FALSE(action.advance(0)) << kind;
    }
    ActionScript show(ActionKinds::Show, actor);
    show.advance(0);
    // Comparing the whole list also proves that Show was carried out by the script itself and not
    // handed over.
    EXPECT_EQ(manager.performed, handedOff);
}

TEST_F(ActionScriptTest, CopyHoldsEveryField)
{
    ActionScript original(ActionKinds::SetMultiLineText, actor);
    original.setStartTime(40);
    // Differs from the target, so a copy that mixed up the two would fail.
    original.setTriggerActor(scene());
    original.setLines({"l1", "l2"});
    original.setText("t");
    ActionScript copy(original);
    EXPECT_EQ(copy.getTarget(), actor);
    EXPECT_EQ(copy.getTriggerActor(), scene());
    EXPECT_EQ(copy.getStartTime(), 40);
    EXPECT_EQ(copy.getLines(), original.getLines());
    ASSERT_NE(copy.getLinesActor(), nullptr);
    // The lines are kept in an actor belonging to the script. The copy needs one of its own, or
    // the change to the original below would alter the copy as well.
    EXPECT_NE(copy.getLinesActor(), original.getLinesActor());
    original.setLines({"changed"});
    EXPECT_EQ(copy.getLines(), (std::vector<std::string>{"l1", "l2"}));
    EXPECT_EQ(copy.getText(), "t");
}

} // namespace
