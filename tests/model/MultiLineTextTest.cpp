/*
 * Pins down how a multi-line text actor wraps, joins, stores and replays its text. The actor keeps
 * the lines itself and leaves font and alignment to an inner actor, so many checks change one of
 * the two and read the other. Wrapping is compared with a line-by-line reference loop and with
 * small worked cases. Stream tests build records field by field, for the current layout and older
 * ones, and check what is written or read back. The last test runs a timed script through a
 * manager to check the current state as opposed to the design state.
 */
#include "ScriptTestSupport.h"
#include "TreeTestSupport.h"

#include "bench/LineByLineWrap.h"
#include "framework/helpers/FontHelpers.h"
#include "framework/properties/PropertyDescriptor.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/actors/RectangleActor.h"
#include "model/actors/TextActor.h"
#include "model/fonts/Fonts.h"
#include "platform/gdi/FontSubstitution.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptTable.h"
#include "platform/text/Gb2312.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

using namespace treetest;

namespace {

// COLORREF keeps blue in the high byte and red in the low one, so these two look swapped to a
// reader used to RRGGBB.
constexpr COLORREF Blue = 0x00FF0000;
constexpr COLORREF Red = 0x000000FF;
using Lines = std::vector<std::string>;

int designHeight(const Actor& actor)
{
    int width = 0, height = 0;
    actor.getSize(width, height);
    return height;
}

// The font wrapping measures with: the inner font at its character height in pixels.
LOGFONT measuringFont(const MultiLineTextActor& actor)
{
    LOGFONT font = actor.inner().getFont();
    // The inner font holds its height in points. A negative lfHeight asks GDI for character height
    // rather than cell height, so without the sign the measured widths would belong to a smaller
    // font.
    font.lfHeight = -pointsToPixels(font.lfHeight);
    return font;
}

// The default width and font suit no test in particular, so callers give both. The points go into
// the inner font as they stand, and measuringFont turns them into pixels when a test measures.
std::unique_ptr<MultiLineTextActor> multiOf(int width, int height, int points = 10)
{
    auto actor = std::make_unique<MultiLineTextActor>(Blue, 0, 0, width, height);
    LOGFONT font = actor->inner().getFont();
    font.lfHeight = points;
    actor->inner().setFont(font);
    return actor;
}

// Words of both scripts, words wider than an actor, runs of blanks, breaks and a line of
// blanks only.
std::string mixedParagraph(std::size_t bytes, unsigned seed)
{
    const std::string words[] = {"studio", "actor", "a", "wrapping", "Tavu,", gbText(u8"文字"), gbText(u8"多行文字演员"),
                                 gbText(u8"布景。"), "supercalifragilisticexpialidocious", "x"};
    // Five of the nine entries are not a single blank: a double blank, breaks with blanks before
    // or after them, and a run of 70 blanks that overflows narrow actors before its break comes.
    const std::string separators[] = {" ", " ", " ", " ", "  ", "\r\n", " \r\n", "\r\n   ", std::string(70, ' ') + "\r\n"};
    // The output of mt19937 is fixed by the standard, and picking with a remainder instead of a
    // library distribution keeps the text the same with every standard library. A seed therefore
    // names one paragraph.
    std::mt19937 random(seed);
    std::string text = "  ";
    // The size is tested before a word and separator are added, so the text ends at or somewhat
    // above the requested bytes, plus the three closing blanks.
    while (text.size() < bytes) {
        text += words[random() % std::size(words)];
        text += separators[random() % std::size(separators)];
    }
    return text + "   ";
}

// Both sides get the same font and text, so a difference can only come from where the lines are
// cut. The height of 30000 leaves room for the lines, which keeps height growth out of this test.
TEST(MultiLineTextTest, WrapGivesTheLinesOfTheLineByLineLoop)
{
    struct Case {
        int width;
        int points;
        unsigned seed;
    };
    for (const Case& c : {Case{300, 10, 1}, Case{300, 24, 2}, Case{60, 12, 3}, Case{1, 10, 4}}) {
        SCOPED_TRACE(testing::Message() << c.width << " px, " << c.points << " pt");
        auto actor = multiOf(c.width, 30000, c.points);
        const std::string text = mixedParagraph(700, c.seed);
        actor->wrapText(text, actor->lines());
        // The wrap width is 97 percent of the actor width in whole pixels: 300 gives 291, 60 gives
        // 58 and 1 gives 0. With 0 no word fits, which exercises the path where each line must
        // still take something.
        const Lines expected = lineByLineWrap(measuringFont(*actor), c.width * 97 / 100, text);
        EXPECT_EQ(actor->getLines(), expected);
        // Guards against two wraps that agree only because the text was too short to be cut.
        EXPECT_GT(expected.size(), 5u);
    }
}

// Each case wraps a text, compares the lines, then joins them again. A blank dropped at a cut
// comes back through joinedText, while leading blanks are lost for good, which is why that case
// alone names a joined text.
TEST(MultiLineTextTest, WrapCutsAtBlanksAndBreaks)
{
    struct Case {
        const char* what;
        std::string text;
        int width;
        Lines lines;
        std::string joined; // empty: the text
    };
    const std::string longWord = "Pneumonoultramicroscopicsilicovolcanoconiosis";
    const Case cases[] = {
        {"a word wider than the actor stays whole", longWord, 20, {longWord}, ""},
        {"a break ends the line", "a\r\nb", 200, {"a\r\n", "b"}, ""},
        {"leading blanks go", "   one\r\n  two", 200, {"one\r\n", "two"}, "one\r\ntwo"},
        {"words move to the next line", "one two three", 1, {"one", "two", "three"}, ""},
        {"a wide line of blanks only is cut, never emptied", std::string(80, ' '), 20, {}, ""},
        {"no text, no lines", "", 100, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto actor = multiOf(c.width, 30000);
        actor->wrapText(c.text, actor->lines());
        // An empty text also has no character other than a blank, so the second condition keeps
        // the "no text" case on the ordinary path, where no lines are expected.
        if (c.text.find_first_not_of(' ') == std::string::npos && !c.text.empty()) {
            // How many blanks fit a line depends on the font, so this case fixes no lines. It asks
            // for more than one, none of them empty, since an empty line would mean that a cut
            // made no progress.
            ASSERT_GT(actor->getLines().size(), 1u);
            std::string all;
            for (const std::string& line : actor->getLines()) {
                EXPECT_FALSE(line.empty());
                all += line;
            }
            // Plain concatenation instead of joinedText shows that the cuts neither lose nor add a
            // blank among the 80.
            EXPECT_EQ(all, c.text);
            continue;
        }
        EXPECT_EQ(actor->getLines(), c.lines);
        std::string joined;
        actor->joinedText(joined);
        EXPECT_EQ(joined, c.joined.empty() ? c.text : c.joined);
    }

    // Wrapped lines fit the wrap width unless they hold no blank.
    auto actor = multiOf(300, 30000);
    actor->wrapText(mixedParagraph(1500, 9), actor->lines());
    for (const std::string& line : actor->getLines()) {
        if (line.find(' ') != std::string::npos) {
            // 291 is 300 * 97 / 100. A line without a blank may be one word wider than that, so it
            // is left out.
            EXPECT_LE(measureTextExtent(measuringFont(*actor), line, line.size()).cx, 291) << line;
        }
    }

    // Writing through lines() stores these without wrapping. joinedText puts one blank between
    // neighbours except after a line that ends in a break, so "two" and "a" are separated and "b"
    // follows the break directly.
    actor->lines() = {"one", "two", "a\r\n", "b"};
    std::string joined;
    actor->joinedText(joined);
    EXPECT_EQ(joined, "one two a\r\nb");
}

TEST(MultiLineTextTest, WrapGrowsTheHeightToTheLinesButNeverShrinksIt)
{
    // The height change is recorded for undo in the ChangeManager, which the fixture has to
    // provide before the first wrap.
    ManagerFixture fixture;
    auto actor = multiOf(100, 20);
    const LONG lineHeight = measureTextExtent(measuringFont(*actor), "a", 1).cy;
    actor->wrapText("one two three four five six seven eight nine ten", actor->lines());
    const int count = int(actor->getLines().size());
    ASSERT_GT(count, 2);
    // Multiplication comes before the division, so only the final result is cut to whole pixels.
    // With 16 pixel lines and 5 of them this is 16 * 5 * 105 / 100 = 84.
    EXPECT_EQ(designHeight(*actor), lineHeight * count * 105 / 100);
    ASSERT_TRUE(ChangeManager::instance()->canUndo());
    ASSERT_EQ(ChangeManager::instance()->undo(), 0);
    // Undo brings back the height from before the wrap, so the growth is a recorded change and not
    // a silent side effect.
    EXPECT_EQ(designHeight(*actor), 20);

    // Clears what the first actor left behind, so that canUndo below speaks only for the second
    // one: a text that fits must record nothing.
    ChangeManager::discardHistory();
    auto roomy = multiOf(100, 500);
    roomy->wrapText("short", roomy->lines());
    EXPECT_EQ(designHeight(*roomy), 500);
    EXPECT_FALSE(ChangeManager::instance()->canUndo());

    // Lines that need more than the height field holds take the largest height.
    std::string many;
    for (int i = 0; i < 3000; ++i)
        many += "a\r\n";
    roomy->wrapText(many, roomy->lines());
    EXPECT_EQ(roomy->getLines().size(), 3000u);
    // At 16 pixels a line the rule above would ask for 3000 * 16 * 105 / 100 = 50400, beyond the
    // 32767 that a signed 16-bit value can hold. The result is clamped and does not wrap round to
    // a negative height.
    EXPECT_EQ(designHeight(*roomy), 32767);
}

TEST(MultiLineTextTest, PropertyPageEditsTheJoinedTextAlignmentAndFont)
{
    ManagerFixture fixture;
    auto actor = multiOf(150, 400);
    // The lines are set directly, so the page has to build its text from them by joining; no wrap
    // has run yet.
    actor->lines() = {"one", "two\r\n", "three"};
    PropertyList list(true);
    actor->appendProperties(list);
    const StringProperty* text = nullptr;
    const ChoiceProperty* alignment = nullptr;
    const FontProperty* font = nullptr;
    for (PropertyDescriptor* descriptor : list) {
        const ClassId owner = ClassIds::MultiLineTextActor;
        // Each pointer keeps the first descriptor that matches its id and stays null until then,
        // so the assertion after the loop catches a property missing from the page.
        text = text ? text : propertyFor<StringProperty>(*descriptor, owner, 1);
        alignment = alignment ? alignment : propertyFor<ChoiceProperty>(*descriptor, owner, 2);
        font = font ? font : propertyFor<FontProperty>(*descriptor, owner, 3);
    }
    ASSERT_TRUE(text && alignment && font);
    EXPECT_EQ(text->getValue(), "one two\r\nthree");
    EXPECT_TRUE(text->getFlag());
    EXPECT_TRUE(font->getFlag());
    ASSERT_EQ(alignment->getOptions().size(), 3u);
    EXPECT_EQ(alignment->getSelectedIndex(), 0); // left

    // The edits are made on copies, and the list keeps the values that the page was opened with.
    StringProperty edited(*text);
    edited.setValue("alpha beta gamma delta epsilon zeta eta theta");
    actor->applyProperty(edited);
    const Lines atTen = actor->getLines();
    EXPECT_GT(atTen.size(), 1u);

    FontProperty larger(*font);
    LOGFONT big = font->getValue();
    big.lfHeight = 20;
    larger.setValue(big);
    actor->applyProperty(larger);
    EXPECT_EQ(actor->inner().getFont().lfHeight, 20);
    // A new font must wrap again: twice the height makes the words wider, so the same 150 pixels
    // need more lines. The wrap starts from the joined text, which is why that text comes out
    // unchanged below.
    EXPECT_GT(actor->getLines().size(), atTen.size());
    std::string joined;
    actor->joinedText(joined);
    EXPECT_EQ(joined, edited.getValue());

    ChoiceProperty right(*alignment);
    // The options are counted from 0, left being the first and right the third.
    right.setSelectedIndex(2);
    actor->applyProperty(right);
    EXPECT_EQ(actor->alignment(), TextAlignments::Right);
}

TEST(MultiLineTextTest, EveryStreamFormHoldsTheInnerActorAndTheLines)
{
    auto actor = multiOf(120, 80, 14);
    actor->setName("para");
    // The alignment is stored in the inner actor only, and the outer alignment() is expected to
    // report it.
    actor->inner().storeAlignment(TextAlignments::Right);
    actor->lines() = {"first\r\n", gbText(u8"第二行"), "x\ry\r\nz"};
    actor->setJitter(6);
    for (std::uint32_t magic : {DesignMagic, PresentationMagic, SelectionMagic}) {
        SCOPED_TRACE(magic);
        const bool presentation = magic == PresentationMagic;
        // A plain actor with the same rectangle, name and jitter supplies the base fields, so the
        // expected record spells out only what the multi-line actor adds: the inner object, a
        // 16-bit line count and the lines.
        Actor plain(0, 0, 120, 80);
        plain.setName("para");
        plain.setJitter(6);
        RawRecord expected(ClassIds::MultiLineTextActor, [&](ObjOutputStream& out) {
            plain.write(out);
            out.writeObject(&actor->inner());
            out << std::uint16_t(3) << std::string(presentation ? "first" : "first\r\n") << gbText(u8"第二行")
                << std::string(presentation ? "x\r\nz" : "x\ry\r\nz");
        });
        EXPECT_EQ(hexOf(objectRecordBytes(actor.get(), magic)), hexOf(objectRecordBytes(&expected, magic)));

        auto copy = roundTrip(actor.get(), magic);
        // The presentation form alters the lines: the closing break of the first is dropped, and
        // "x\ry\r\nz" is reduced to "x\r\nz". The other two forms keep them byte for byte.
        const Lines presented{"first", gbText(u8"第二行"), "x\r\nz"};
        EXPECT_EQ(copy->getLines(), presentation ? presented : actor->getLines());
        EXPECT_EQ(copy->alignment(), TextAlignments::Right);
        EXPECT_EQ(copy->getColour(), Blue);
        // The presentation form holds the height in pixels: 14 points at 96 dots per inch are 14 *
        // 96 / 72 = 18.67, rounded to 19.
        EXPECT_EQ(copy->inner().getFont().lfHeight, presentation ? 19 : 14);
        EXPECT_EQ(copy->getJitter(), 6); // kept through the inner actor
        // The presentation form does not give the name back; the actor is read with the
        // placeholder name instead.
        EXPECT_EQ(copy->getName(), presentation ? gbText(u8"无标题") : "para");
    }
}

// The fields of an actor record of version 47 or 80, jitter and the scene-start list of
// the oldest layouts included.
void writeOldActor(ObjOutputStream& out, int version, std::uint8_t jitter, Pobject* script = nullptr)
{
    writeElementFields(out, version);
    // From version 50 these five fields take 16 bits each, before that 32. A wrong width would
    // shift every field that follows.
    if (version >= 50)
        out << std::int16_t(10000) << std::int16_t(1) << std::int16_t(2) << std::int16_t(30) << std::int16_t(40);
    else
        out << std::int32_t(10000) << std::int32_t(1) << std::int32_t(2) << std::int32_t(30) << std::int32_t(40);
    out << jitter << std::uint8_t(0);
    if (version >= 80)
        out << std::int16_t(0);
    if (version < 50) {
        // A count comes before the objects, so a null script writes 0 and no object. Without the
        // count the reader could not tell where the list ends.
        out << std::uint16_t(script ? 1 : 0);
        if (script)
            out.writeObject(script);
        out << std::uint16_t(0);
    }
}

TEST(MultiLineTextTest, OlderLayoutsTidyLinesAndMoveScripts)
{
    RawRecord show(ClassIds::ActionScript, [](ObjOutputStream& out) { out << std::uint8_t(109); }); // 110 before 50
    // Version and script are captured by value in the inner lambda, because they are parameters of
    // this one and would be gone if the record ran its writer later.
    const auto innerOf = [&](int version, Pobject* script) {
        return RawRecord(ClassIds::TextActor, [version, script](ObjOutputStream& out) {
            writeOldActor(out, version, 4, script);
            out << std::uint32_t(Blue) << std::string("Courier");
            // The style is one byte from version 50 and a 32-bit word before; both values must be
            // read as italic.
            if (version >= 50)
                out << std::uint8_t(FontStyleBits::Italic);
            else
                out << std::int32_t(2); // the style word
            out << std::int32_t(16) << std::string("") << std::int8_t(-1);
        });
    };
    struct Case {
        int version;
        Lines stored;
        Lines lines;
        int points;
    };
    // Lines lose the blanks at their ends. One left empty becomes a single break at the start, as
    // in the second case, but two breaks after "a", which has no break of its own. The stored
    // height 16 becomes 16 * 3 / 4 = 12 points, and in version 47 16 * 1.68 * 3 / 4 = 20.16, thus
    // 20.
    const Case cases[] = {
        {80, {"  a  ", "", " b c "}, {"a", "\r\n\r\n", "b c"}, 12},
        {80, {" ", "x"}, {"\r\n", "x"}, 12},
        {47, {"one"}, {"one"}, 20}, // 16 × 1.68, then three quarters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Only layouts before 50 carry the script list, so the script is passed for those alone.
        RawRecord inner = innerOf(c.version, c.version < 50 ? &show : nullptr);
        RawRecord record(ClassIds::MultiLineTextActor, [&](ObjOutputStream& out) {
            writeOldActor(out, c.version, 9);
            out.writeObject(&inner);
            out << std::uint16_t(c.stored.size());
            for (const std::string& line : c.stored)
                out << line;
        });
        auto actor = readAt<MultiLineTextActor>(std::int16_t(c.version), &record);
        EXPECT_EQ(actor->getLines(), c.lines);
        // The outer record says 9 and the inner one 4: when an inner actor is present, its jitter
        // wins.
        EXPECT_EQ(actor->getJitter(), 4);
        EXPECT_EQ(actor->inner().getFont().lfHeight, c.points);
        EXPECT_EQ(faceNameOf(actor->inner().getFont()), "Courier New");
        EXPECT_EQ(actor->inner().getStyle(), FontStyleBits::Italic);
        EXPECT_EQ(actor->getColour(), Blue);
        if (c.version < 50) {
            // The script was stored with the inner actor and must now belong to the outer one,
            // including its trigger actor; a trigger still pointing at the inner actor would fail
            // the last check.
            EXPECT_TRUE(actor->inner().scriptTables().empty());
            Script* moved = actor->firstScript(TriggerEvents::SceneStart);
            ASSERT_NE(moved, nullptr);
            EXPECT_EQ(moved->getTriggerActor(), actor.get());
        }
    }
}

TEST(MultiLineTextTest, AMissingInnerActorIsReplacedByADefaultOne)
{
    RectangleActor rectangle(Red, 0, 0, 5, 5);
    // The casts give both elements the type Pobject*, which the braced list needs in order to have
    // one element type.
    for (Pobject* inner : {static_cast<Pobject*>(nullptr), static_cast<Pobject*>(&rectangle)}) {
        SCOPED_TRACE(inner ? "another class" : "none");
        Actor plain(11, 12, 130, 40);
        plain.setJitter(3);
        RawRecord record(ClassIds::MultiLineTextActor, [&](ObjOutputStream& out) {
            plain.write(out);
            out.writeObject(inner);
            out << std::uint16_t(1) << std::string("kept");
        });
        auto actor = readAt<MultiLineTextActor>(DesignFormatVersion, &record);
        EXPECT_EQ(actor->getLines(), Lines{"kept"});
        // With no usable inner actor the jitter comes from the outer record, the reverse of the
        // case where the inner value wins.
        EXPECT_EQ(actor->getJitter(), 3);
        int x = 0, y = 0, width = 0, height = 0;
        actor->inner().getPosition(x, y);
        actor->inner().getSize(width, height);
        // The replacement takes over the rectangle of the outer actor. The extra parentheses keep
        // the macro from splitting its arguments at the commas inside the braces.
        EXPECT_EQ((std::vector<int>{x, y, width, height}), (std::vector<int>{11, 12, 130, 40}));
        // Every forwarded operation has an actor to go to.
        actor->resetScripts();
        actor->setCurrentFontStyle(FontStyleBits::Bold);
        actor->setCurrentProperty(6, 30);
        EXPECT_EQ(actor->getCurrentProperty(6), 30);
        EXPECT_EQ(actor->alignment(), TextAlignments::Left);
        actor->wrapText("a b", actor->lines());
        EXPECT_EQ(actor->getLines(), Lines{"a b"});
    }
}

TEST(MultiLineTextTest, ColourRotationFontHeightAndJitterReachTheInnerActor)
{
    MultiLineTextActor actor(Blue, 0, 0, 50, 50);
    EXPECT_EQ(actor.inner().alignment(), TextAlignments::Left);
    EXPECT_EQ(actor.getLines(), Lines{MultiLineTextActor::sampleText()});
    // The sample text sits in the outer lines only; the inner actor serves for its font and
    // colours, not for its text.
    EXPECT_EQ(actor.inner().getText(), "");
    actor.setCurrentColour(Red);
    EXPECT_EQ(actor.inner().currentColourRef(nullptr), Red);
    const COLORREF other = 0x00123456;
    EXPECT_EQ(actor.currentColourRef(&other), Red); // the argument is ignored
    // Setting the current colour leaves the design colour as it was.
    EXPECT_EQ(actor.getColour(), Blue);

    actor.setRotation(30);
    EXPECT_EQ(actor.getRotation(), 30);
    EXPECT_EQ(actor.inner().getRotation(), 30);
    actor.setCurrentProperty(ActorProperties::Rotation, 12);
    EXPECT_EQ(actor.getCurrentRotation(), 12);
    EXPECT_EQ(actor.inner().getCurrentRotation(), 12);
    actor.setCurrentProperty(6, 44);
    EXPECT_EQ(actor.inner().getCurrentFont().lfHeight, 44);
    EXPECT_EQ(actor.getCurrentProperty(6), 44);
    actor.setCurrentProperty(ActorProperties::Brightness, 500);
    EXPECT_EQ(actor.getCurrentBrightness(), 500);
    // Brightness is not forwarded: the outer actor takes 500 while the inner one stays at 10000.
    EXPECT_EQ(actor.inner().getCurrentBrightness(), 10000);

    actor.setJitter(8);
    EXPECT_EQ(actor.inner().getJitter(), 8);
    actor.setProperty(ActorProperties::Jitter, 2);
    // Reading prefers the inner jitter, so getting 2 back shows that setProperty reached the inner
    // actor just as setJitter did.
    EXPECT_EQ(roundTrip(&actor)->getJitter(), 2);
}

class MultiLinePlaybackTest : public ScriptFixture {};

TEST_F(MultiLinePlaybackTest, AColourChangeShowsTheActorAtTheCurrentTime)
{
    auto* actor = place(new MultiLineTextActor(Blue, 0, 0, 200, 100));
    auto* lines = new ActionScript(ActionKinds::SetMultiLineText, actor);
    lines->setLines({"later"});
    lines->setStartTime(100);
    actor->addScript(TriggerEvents::SceneStart, lines);
    manager.applyViewSettings(scene());
    // Time 500 lies past the script start at 100, so the current lines now differ from the design
    // lines.
    manager.setCurrentTime(500);
    ASSERT_EQ(actor->getCurrentLines(), Lines{"later"});

    // The log starts after the setup, so it holds only what setColour announces, which must be
    // exactly one change.
    AnnouncementLog log(actor);
    actor->setColour(Red);
    EXPECT_EQ(actor->getColour(), Red);
    EXPECT_EQ(actor->currentColourRef(nullptr), Red);
    // Changing the design colour must bring the current state up to time 500 again. A mere reset
    // to the design state would show the sample text here.
    EXPECT_EQ(actor->getCurrentLines(), Lines{"later"});
    EXPECT_EQ(log.kinds, std::vector<int>{UpdateData::Changed});

    // Off the stage the actor shows its design state in the new colour.
    MultiLineTextActor loose(Blue, 0, 0, 10, 10);
    // The current colour is first moved away from the design colour, so that Red afterwards proves
    // that setColour replaced it as well.
    loose.setCurrentColour(0);
    loose.setColour(Red);
    EXPECT_EQ(loose.currentColourRef(nullptr), Red);
}

} // namespace
