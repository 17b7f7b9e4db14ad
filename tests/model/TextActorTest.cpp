/*
 * Exercises text actors from design to playback: how the stored width follows text, font, height
 * and alignment, and how that state passes through undo, property edits, cloning and three stream
 * forms. An actor holds a design text and font beside a current text and font. Timed actions
 * change only the current pair, and resetScripts copies the design back over it, so playback tests
 * reset first, then collect the scripts, then advance the time. Expected text widths are measured
 * at run time or asked of GDI, which keeps the tests independent of the metrics of an installed
 * font.
 */
#include "ScriptTestSupport.h"
#include "TreeTestSupport.h"

#include "framework/helpers/FontHelpers.h"
#include "framework/properties/PropertyDescriptor.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/TextActor.h"
#include "model/fonts/Fonts.h"
#include "platform/gdi/FontSubstitution.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "model/styles/FillStyle.h"
#include "platform/text/Gb2312.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using namespace treetest;

namespace {

// A COLORREF holds blue in its third byte and red in its lowest, so this value is blue although it
// would read as red in RGB order.
constexpr COLORREF Blue = 0x00FF0000;

int designWidth(const Actor& actor)
{
    int width = 0, height = 0;
    actor.getSize(width, height);
    return width;
}

// A text actor of the mode whose width was stored as given, not fitted.
std::unique_ptr<TextActor> textOf(const std::string& text, std::int8_t mode, int width, int height)
{
    // The alignment is stored after construction and does not refit the actor, so a test can begin
    // with a width of 1 or 5 that the text would not fit in.
    auto actor = std::make_unique<TextActor>(text, Blue, 0, 0, width, height);
    actor->storeAlignment(mode);
    return actor;
}

// Descriptions come as GB2312 bytes. Converting them to UTF-8 lets them be compared with utf8Text
// literals and printed legibly on failure.
std::string describe(DesignElement& element)
{
    std::string text;
    element.description(text);
    return utf8FromGb2312(text);
}

// Left and Centre widen a too narrow box to the text, Right keeps a box that is wider than the
// text, Stretch takes the width it is given, and AutoWidth ignores the given width and follows
// text and height.
TEST(TextActorTest, HandResizesKeepTheWidthRuleOfTheAlignment)
{
    ManagerFixture fixture;
    const int natural = textOf("Hello studio", TextAlignments::AutoWidth, 1, 20)->widthFor(0, 20);
    // The cases ask for widths of 1, 3 and 5 as values below the text's own width, which holds
    // only if the measured text is wider than that.
    ASSERT_GT(natural, 20);
    EXPECT_GT(textOf("Hello studio, hello", TextAlignments::AutoWidth, 1, 20)->widthFor(0, 20), natural);

    struct Case {
        std::int8_t mode;
        int width, height;
        int expected; // -1: twice the natural width at height 20, within rounding
    };
    const Case cases[] = {
        {TextAlignments::Left, 1, 20, natural},
        {TextAlignments::Centre, 1, 20, natural},
        {TextAlignments::Right, natural + 40, 20, natural + 40},
        {TextAlignments::Stretch, 3, 20, 3},
        {TextAlignments::AutoWidth, 500, 20, natural},
        {TextAlignments::AutoWidth, 1, 40, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.width << "x" << c.height);
        // A new 200x20 actor for each case keeps one resize from influencing the next.
        auto actor = textOf("Hello studio", c.mode, 200, 20);
        actor->setSize(c.width, c.height, Actor::Record);
        if (c.expected < 0)
            EXPECT_LE(std::abs(designWidth(*actor) - 2 * natural), 1);
        else
            EXPECT_EQ(designWidth(*actor), c.expected);
    }

    // Undo and redo take the recorded width, even one below the natural width.
    auto narrow = textOf("Hello studio", TextAlignments::Left, 5, 20);
    // The width stays 5 and only the height changes, yet the resize applies the Left rule and
    // widens the box to the text at height 40.
    narrow->setSize(5, 40, Actor::Record);
    const int grown = designWidth(*narrow);
    EXPECT_GT(grown, natural);
    // Undo and redo answer 0 on success. Undo has to bring back 5 exactly; running the width rule
    // again at height 20 would give the natural width instead.
    ASSERT_EQ(ChangeManager::instance()->undo(), 0);
    EXPECT_EQ(designWidth(*narrow), 5);
    ASSERT_EQ(ChangeManager::instance()->redo(), 0);
    EXPECT_EQ(designWidth(*narrow), grown);

    // Without text an auto-width actor stays wide enough to be picked.
    auto empty = textOf("", TextAlignments::AutoWidth, 30, 8);
    empty->fitWidth();
    EXPECT_EQ(designWidth(*empty), 1);
}

// Text, font and alignment are edited one after the other through applyProperty on the same actor,
// so each step starts from the width the previous one left.
TEST(TextActorTest, PropertyPageEditsTextAlignmentAndFont)
{
    ManagerFixture fixture;
    auto actor = textOf("ab", TextAlignments::AutoWidth, 10, 20);
    actor->fitWidth();
    const int before = designWidth(*actor);

    PropertyList list(true);
    actor->appendProperties(list);
    const ChoiceProperty* alignment = nullptr;
    for (PropertyDescriptor* descriptor : list)
        if (auto* choice = propertyFor<ChoiceProperty>(*descriptor, ClassIds::TextActor, 2))
            alignment = choice;
    ASSERT_NE(alignment, nullptr);
    std::vector<std::int32_t> values;
    for (const ChoiceOption* option : alignment->getOptions())
        values.push_back(std::int32_t(option->getValue()));
    EXPECT_EQ(values, (std::vector<std::int32_t>{-1, 0, 1, 100, 101}));
    // The selected index is a position in the options, not an alignment value: AutoWidth is at
    // index 4 and has the value 101, Stretch is at index 3 and has the value 100.
    EXPECT_EQ(alignment->getSelectedIndex(), 4);
    EXPECT_EQ(utf8FromGb2312(alignment->getOptions()[4]->getText()), utf8Text(u8"自动宽度"));

    // With the history emptied here, the later canUndo can only be true because of the text edit.
    ChangeManager::discardHistory();
    StringProperty text("", "", ClassIds::TextActor, 1, gbText(u8"更长的文字内容"), false);
    actor->applyProperty(text);
    EXPECT_EQ(actor->getText(), gbText(u8"更长的文字内容"));
    const int longer = designWidth(*actor);
    EXPECT_GT(longer, before);
    ASSERT_TRUE(ChangeManager::instance()->canUndo());

    LOGFONT bold = actor->getFont();
    // Only the weight changes, so the derived style must be exactly Bold. The width may stay
    // equal, since a bold face need not be wider than the regular one.
    bold.lfWeight = FW_BOLD;
    FontProperty font("", "", ClassIds::TextActor, 3, bold, false);
    actor->applyProperty(font);
    EXPECT_EQ(actor->getStyle(), FontStyleBits::Bold);
    EXPECT_GE(designWidth(*actor), longer);

    // The copied descriptor keeps the class and id that applyProperty matches on. Once Stretch is
    // in force the text no longer decides the width, and 7 is kept.
    ChoiceProperty stretch(*alignment);
    stretch.setSelectedIndex(3);
    actor->applyProperty(stretch);
    EXPECT_EQ(actor->alignment(), TextAlignments::Stretch);
    actor->setSize(7, 20, Actor::Record);
    EXPECT_EQ(designWidth(*actor), 7);
}

TEST(TextActorTest, CurrentFontStyleSetsAndClearsEachBit)
{
    auto actor = textOf("x", 0, 10, 10);
    LOGFONT font = actor->getFont();
    font.lfWeight = FW_BOLD;
    font.lfUnderline = 1;
    actor->setFont(font);
    // setFont writes the design font. The reset copies it to the current font, which is what the
    // getCurrent calls read.
    actor->resetScripts();
    EXPECT_EQ(actor->getCurrentStyle(), FontStyleBits::Bold | FontStyleBits::Underline);

    // The argument is the whole new style, not bits to add: Italic alone also takes away Bold and
    // Underline, and the weight falls back to FW_NORMAL.
    actor->setCurrentFontStyle(FontStyleBits::Italic);
    EXPECT_EQ(actor->getCurrentStyle(), FontStyleBits::Italic);
    EXPECT_EQ(actor->getCurrentFont().lfWeight, FW_NORMAL);
    EXPECT_EQ(actor->getCurrentFont().lfItalic, 1);
    EXPECT_EQ(actor->getCurrentFont().lfUnderline, 0);
    actor->setCurrentFontStyle(FontStyleBits::Bold | FontStyleBits::StrikeOut);
    EXPECT_EQ(actor->getCurrentFont().lfWeight, FW_BOLD);
    EXPECT_EQ(actor->getCurrentFont().lfItalic, 0);
    EXPECT_EQ(actor->getCurrentFont().lfStrikeOut, 1);

    // Going back to Bold and Underline shows that the current style changes above never reached
    // the design font.
    actor->resetScripts();
    EXPECT_EQ(actor->getCurrentFont().lfWeight, FW_BOLD);
    EXPECT_EQ(actor->getCurrentFont().lfUnderline, 1);
    EXPECT_EQ(actor->getStyle(), FontStyleBits::Bold | FontStyleBits::Underline);
}

// GDI's A and C widths are the space before and after a glyph, negative where it overhangs. The
// measured width is the whole extent less the first A and the last C: an extent of 1000 with A -50
// and C -30 gives 1080.
TEST(TextActorTest, MeasuredLinesLoseTheOuterOverhangs)
{
    LOGFONT font = defaultTextFont();
    font.lfHeight = 1000;
    font.lfItalic = 1; // overhangs at both ends
    FontMeasure measure(font);

    SIZE extent;
    POINT offset;
    // An empty line has no first or last character to ask about. It gets a fixed 1x20 extent and
    // an offset of 1, even though this font is 1000 high.
    measureTextLine(measure.dc(), "", &extent, &offset);
    EXPECT_EQ(extent, (SIZE{1, 20}));
    EXPECT_EQ(offset, (POINT{1, 0}));

    for (const std::string& text : {std::string("fAj"), gbText(u8"f中"), std::string("W")}) {
        SCOPED_TRACE(text);
        SIZE whole;
        ASSERT_TRUE(GetTextExtentPoint32A(measure.dc(), text.data(), int(text.size()), &whole));
        ABC first, last;
        // The byte at each end is widened with its sign: the last byte of 中 is 0xD0 and becomes
        // 0xFFFFFFD0. Widening it as unsigned would ask GDI for a different code.
        const UINT firstCode = UINT(std::int32_t(static_cast<signed char>(text.front())));
        const UINT lastCode = UINT(std::int32_t(static_cast<signed char>(text.back())));
        ASSERT_TRUE(GetCharABCWidthsA(measure.dc(), firstCode, firstCode, &first));
        ASSERT_TRUE(GetCharABCWidthsA(measure.dc(), lastCode, lastCode, &last));
        measureTextLine(measure.dc(), text, &extent, &offset);
        EXPECT_EQ(extent.cx, whole.cx - first.abcA - last.abcC);
        EXPECT_EQ(offset, (POINT{first.abcA, 0}));
        // The offset is optional. The extent measured without it is the one the actor's widths are
        // compared with below.
        measureTextLine(measure.dc(), text, &extent, nullptr);

        TextActor actor(text, Blue, 0, 0, 10, 10);
        EXPECT_EQ(actor.measureWidth(measure.dc(), text, 1000), extent.cx);
        // Height 40 is a 25th of the font's 1000. Rounding to a whole pixel is off by at most a
        // half, and 25 times that is 12.5, hence the limit of 13. An extent of 1510 gives 60.4,
        // stored as 60, and 60 * 25 is 10 short.
        EXPECT_LE(std::abs(actor.measureWidth(measure.dc(), text, 40) * 25 - extent.cx), 13);
    }
}

TEST(TextActorTest, EveryStreamFormHoldsFontTextAndAlignment)
{
    const std::string text = gbText(u8"你好 Tavu");
    TextActor actor(text, Blue, 5, 6, 70, 20);
    actor.storeAlignment(TextAlignments::Right);
    LOGFONT font = actor.getFont();
    font.lfHeight = 18;
    font.lfItalic = 1;
    actor.setFont(font);
    // Has the same colour and box as the text actor, so its write produces the leading part of the
    // expected record.
    ColouredShape plain(Blue, 5, 6, 70, 20);
    for (std::uint32_t magic : {DesignMagic, PresentationMagic, SelectionMagic}) {
        SCOPED_TRACE(magic);
        const bool presentation = magic == PresentationMagic;
        RawRecord expected(ClassIds::TextActor, [&](ObjOutputStream& out) {
            plain.write(out);
            // The field order is face, style, height, text, alignment. A presentation names
            // Helvetica in place of Arial and scales the height by 4/3, so 18 is written as 24;
            // the other two forms store the values unchanged.
            out << std::string(presentation ? "Helvetica" : "Arial") << std::uint8_t(FontStyleBits::Italic)
                << std::int32_t(presentation ? 24 : 18) << text << std::int8_t(1);
        });
        EXPECT_EQ(hexOf(objectRecordBytes(&actor, magic)), hexOf(objectRecordBytes(&expected, magic)));

        auto copy = roundTrip(&actor, magic);
        EXPECT_EQ(copy->getText(), text);
        EXPECT_EQ(copy->alignment(), TextAlignments::Right);
        EXPECT_EQ(faceNameOf(copy->getFont()), "Arial");
        // Reading turns the face back into Arial but leaves the height scaled, so a presentation
        // does not give the design height back.
        EXPECT_EQ(copy->getFont().lfHeight, presentation ? 24 : 18);
        EXPECT_EQ(copy->getStyle(), FontStyleBits::Italic);
        EXPECT_EQ(copy->getColour(), Blue);
    }
}

TEST(TextActorTest, CloneCopiesEveryField)
{
    TextActor actor("abc", Blue, 1, 2, 30, 40);
    actor.storeAlignment(TextAlignments::AutoWidth);
    actor.setName("named");
    LOGFONT font = actor.getFont();
    font.lfHeight = 33;
    actor.setFont(font);
    // Differs from the design text, so a clone that filled one text from the other would be
    // noticed.
    actor.setCurrentText("now");
    // clone hands over a raw pointer, and the unique_ptr takes charge of deleting it.
    std::unique_ptr<Actor> copy(actor.clone());
    auto* text = dynamic_cast<TextActor*>(copy.get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getText(), "abc");
    EXPECT_EQ(text->getCurrentText(), "now");
    EXPECT_EQ(text->alignment(), TextAlignments::AutoWidth);
    EXPECT_EQ(text->getFont().lfHeight, 33);
    EXPECT_EQ(text->getColour(), Blue);
    EXPECT_EQ(text->getName(), "named");
    // The clone keeps the stored width of 30 although its alignment is AutoWidth: cloning does not
    // refit.
    EXPECT_EQ(designWidth(*text), 30);
}

TEST(TextActorTest, DescriptionsAndAcceptedKinds)
{
    // The colour bytes differ so that their order shows: the lowest byte is red, and the
    // description prints 1, 2, 3.
    TextActor text(gbText(u8"标题"), 0x00030201, 1, 2, 3, 4);
    EXPECT_EQ(describe(text), utf8Text(u8"文字演员 '无标题' x: 1 y: 2 w: 3 h: 4 颜色：（1, 2, 3）：“标题”"));
    MultiLineTextActor multi(0, 5, 6, 7, 8);
    EXPECT_EQ(describe(multi), utf8Text(u8"多行文字  '无标题' x: 5 y: 6 w: 7 h: 8"));

    struct Case {
        bool timed;
        int kind;
        bool text, multi;
    };
    // Timed and untimed kinds are numbered separately. Kind 31 is accepted by the single-line
    // actor when untimed and refused by both when timed.
    const Case cases[] = {
        {false, 31, true, false}, {false, 32, false, true}, {false, 33, true, true}, {false, 34, true, true},
        {false, 41, false, false}, {false, 110, true, true}, {true, 2, true, true},  {true, 6, false, true},
        {true, 7, true, false},   {true, 3, true, true},   {true, 31, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.timed ? "timed " : "") << c.kind);
        EXPECT_EQ(text.acceptsActionKind(c.timed, c.kind), c.text);
        EXPECT_EQ(multi.acceptsActionKind(c.timed, c.kind), c.multi);
    }
    EXPECT_TRUE(text.isText());
    EXPECT_TRUE(multi.isText());
}

class TextPlaybackTest : public ScriptFixture {
protected:
    ActionScript* act(Actor* target, std::uint8_t kind, std::int32_t start)
    {
        auto* action = new ActionScript(kind, nullptr);
        action->setTarget(target);
        // The target is read back to prove that it was taken. EXPECT is used because ASSERT cannot
        // appear in a function that returns a value.
        EXPECT_EQ(action->getTarget(), target) << int(kind);
        action->setStartTime(start);
        target->addScript(TriggerEvents::SceneStart, action);
        return action;
    }
};

TEST_F(TextPlaybackTest, TextLinesAndStyleActionsChangeTheCurrentStateAtTheirTime)
{
    auto* text = place(new TextActor("before", Blue, 0, 0, 100, 20));
    auto* multi = place(new MultiLineTextActor(Blue, 0, 30, 200, 60));
    multi->lines() = {"one\r\n", "two"};
    act(text, ActionKinds::SetText, 100)->setText(gbText(u8"之后"));
    act(text, ActionKinds::SetFontStyle, 200)->setFlag(FontStyleBits::Bold | FontStyleBits::Italic);
    act(multi, ActionKinds::SetMultiLineText, 100)->setLines({"three", gbText(u8"四")});
    act(multi, ActionKinds::SetFontStyle, 200)->setFlag(FontStyleBits::Underline);

    // The order matters: the reset loads the design into the current state, collecting picks the
    // scripts of the trigger, and advancing then applies those whose time has come.
    scene()->resetScripts();
    scene()->collectActiveScripts(TriggerEvents::SceneStart);
    // One unit before the start nothing has changed, while at exactly 100 the action has taken
    // effect: start times are inclusive.
    scene()->advanceTo(99);
    EXPECT_EQ(text->getCurrentText(), "before");
    EXPECT_EQ(multi->getCurrentLines(), multi->getLines());
    scene()->advanceTo(100);
    EXPECT_EQ(text->getCurrentText(), gbText(u8"之后"));
    EXPECT_EQ(multi->getCurrentLines(), (std::vector<std::string>{"three", gbText(u8"四")}));
    // The style actions start at 200, so the text action at 100 must leave the style alone.
    EXPECT_EQ(text->getCurrentStyle(), 0);
    scene()->advanceTo(200);
    EXPECT_EQ(text->getCurrentStyle(), FontStyleBits::Bold | FontStyleBits::Italic);
    EXPECT_EQ(text->getCurrentFont().lfWeight, FW_BOLD);
    // A multi-line actor shows its current font through its inner actor.
    EXPECT_EQ(multi->inner().getCurrentFont().lfUnderline, 1);

    // Playback left the design alone.
    EXPECT_EQ(text->getText(), "before");
    EXPECT_EQ(multi->getLines(), (std::vector<std::string>{"one\r\n", "two"}));
    scene()->resetScripts();
    EXPECT_EQ(text->getCurrentText(), "before");
    EXPECT_EQ(multi->getCurrentLines(), multi->getLines());
    EXPECT_EQ(multi->inner().getCurrentFont().lfUnderline, 0);
}

} // namespace
