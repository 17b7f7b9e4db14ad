// The slate clipboard: the block layout, cut, copy, delete and paste, damaged blocks.

#include "support/slate/SlateTestSupport.h"

#include "framework/ObjectFactory.h"
#include "framework/observers/Subject.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/StreamKinds.h"
#include "platform/owl/CommandEnabler.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/MessageBox.h"
#include "slate/icons/IconObserver.h"
#include "support/MemoryStreams.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Returns a copy of the whole block, spare bytes included, or nothing when the format is absent.
// The handle stays the clipboard's property, so it is unlocked but not freed.
Bytes clipboardBlock(UINT format)
{
    OpenClipboard(nullptr);
    auto block = static_cast<HGLOBAL>(GetClipboardData(format));
    Bytes bytes;
    if (block) {
        const auto* data = static_cast<const std::uint8_t*>(GlobalLock(block));
        bytes.assign(data, data + GlobalSize(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return bytes;
}

void putOnClipboard(UINT format, const Bytes& bytes)
{
    OpenClipboard(nullptr);
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty())
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    // From here on the clipboard owns the memory; freeing it here would leave the clipboard with a
    // dead handle.
    SetClipboardData(format, block);
    CloseClipboard();
}

// A block as copy makes it: the length, the stream, 26 spare bytes.
Bytes blockWith(const Bytes& stream)
{
    // The length counts the stream alone, lowest byte first. A stream of 300 bytes starts with 2C
    // 01 00 00 and makes a block of 4 + 300 + 26 = 330 bytes.
    const auto n = std::uint32_t(stream.size());
    Bytes block = {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16), std::uint8_t(n >> 24)};
    block.insert(block.end(), stream.begin(), stream.end());
    block.resize(block.size() + 26);
    return block;
}

// A slate stream of the given records.
template <class... Objects>
Bytes slateStream(Objects*... objects)
{
    Bytes bytes;
    {
        // The inner block ends the stream's life before bytes is returned, so whatever its
        // destructor still writes is included.
        ObjOutputStream out(new MemoryOutputStream(bytes), SlateClipboardMagic, slateClipboardVersions());
        out << std::uint16_t(sizeof...(objects));
        (out.writeObject(objects), ...);
    }
    return bytes;
}

class Clipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSlateGlobals();
        useInProcessClipboard();
        // The members are constructed before SetUp runs, so the services already exist when the
        // core's window is set up.
        core.setupWindow();
    }
    TestIcon* add(RECT bounds)
    {
        auto* icon = new TestIcon(&core, bounds);
        core.addIcon(icon, false);
        return icon;
    }
    UINT format() { return core.selection().getClipboardFormat(); }
    std::vector<std::string> boxes() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxCall& call : messages.calls())
            texts.push_back(call.utf8Text());
        return texts;
    }

    KrSlateCore core;
    FakeServices services{core};
    MessageBoxRecorder messages;
};

TEST_F(Clipboard, CopyPutsALengthAStreamAndSpareBytesAndPasteAddsTheIconsSelected)
{
    TestIcon* a = add({10, 20, 30, 40});
    TestIcon* b = add({50, 60, 70, 80});
    core.selectAll();
    core.copy();
    const Bytes block = clipboardBlock(format());
    // 34 is the smallest block with a magic number in it: 4 for the length, 4 for the magic, 26
    // spare.
    ASSERT_GE(block.size(), 34u);
    const std::uint32_t n = block[0] | block[1] << 8 | block[2] << 16 | std::uint32_t(block[3]) << 24;
    EXPECT_EQ(block.size(), n + 30);
    EXPECT_EQ(Bytes(block.begin() + 4, block.begin() + 8), bytesOf({0x10, 0x2F, 0xEE, 0xDA}));
    EXPECT_EQ(core.icons().size(), 2u); // a copy deletes nothing

    // Pasting into a second core shows that the bounds come from the stream and that the pasted
    // icons point to the core that received them, not the one they were copied from.
    KrSlateCore other;
    FakeServices otherWindow(other);
    other.paste();
    ASSERT_EQ(other.icons().size(), 2u);
    EXPECT_EQ(boundsOf(other.icons()[0]), boundsOf(a));
    EXPECT_EQ(boundsOf(other.icons()[1]), boundsOf(b));
    EXPECT_EQ(other.selection().count(), 2u);
    EXPECT_EQ(other.icons()[0]->getSlateCore(), &other);
    EXPECT_EQ(other.selection().suspendCount(), 0);
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Clipboard, PastedGroupsGiveEveryIconInsideThemTheCore)
{
    auto* outer = new IconGroup(&core, {0, 0, 100, 100}, nullptr);
    // true selects the group, which is all copy needs here.
    core.addIcon(outer, true);
    auto* inner = new IconGroup(&core, {10, 10, 50, 50}, nullptr);
    outer->addChild(inner, false, -1);
    inner->addChild(new TestIcon(&core, {1, 1, 2, 2}), false, -1);
    core.copy();
    KrSlateCore other;
    FakeServices otherWindow(other);
    other.paste();
    ASSERT_EQ(other.icons().size(), 1u);
    auto* pastedOuter = dynamic_cast<IconGroup*>(other.icons()[0]);
    ASSERT_NE(pastedOuter, nullptr);
    auto* pastedInner = dynamic_cast<IconGroup*>((*pastedOuter->children())[0]);
    ASSERT_NE(pastedInner, nullptr);
    // Checked two levels down: handing the core to the top icon alone would leave the inner ones
    // without it.
    EXPECT_EQ(pastedInner->getSlateCore(), &other);
    EXPECT_EQ((*pastedInner->children())[0]->getSlateCore(), &other);
}

TEST_F(Clipboard, AnIconCopiedOutOfAGroupIsPastedOnItsOwn)
{
    auto* group = new IconGroup(&core, {100, 100, 200, 200}, nullptr);
    core.addIcon(group, false);
    auto* child = new TestIcon(&core, {10, 10, 20, 20});
    group->addChild(child, false, -1);
    group->addChild(new TestIcon(&core, {30, 30, 40, 40}), false, -1);
    // The child is selected without its group or its sibling, so the copy holds one record. Its
    // bounds come back as 10 to 20, without the group's 100 added.
    core.selection().select(child, true);
    core.copy();
    KrSlateCore other;
    FakeServices otherWindow(other);
    other.paste();
    ASSERT_EQ(other.icons().size(), 1u);
    EXPECT_EQ(dynamic_cast<IconGroup*>(other.icons()[0]), nullptr);
    EXPECT_EQ(other.icons()[0]->getOwner(), nullptr);
    EXPECT_EQ(boundsOf(other.icons()[0]), (RECT{10, 10, 20, 20}));
}

TEST_F(Clipboard, DamagedBlocksPasteNothingAndSayTheStreamFailed)
{
    KrSlateCore source;
    TestIcon icon(&source, {1, 2, 3, 4});
    const Bytes good = slateStream(&icon);
    Bytes truncated = good;
    // blockWith takes the length from the shortened stream, so the data ends inside the record;
    // reading on into the spare bytes would hide the damage.
    truncated.resize(good.size() - 3);
    Bytes wrongMagic = good;
    wrongMagic[0] ^= 0xFF;
    Bytes badTag = good;
    // The tag is followed by 1 + 2 + 1 + 2 bytes and four 4-byte values, 22 in all, so it is the
    // 23rd byte from the end.
    badTag[good.size() - 1 - 4 * 4 - 2 - 1 - 2 - 1] = 9; // the record's tag
    Bytes lengthPastTheBlock = blockWith(good);
    // The low two bytes become 65535, far more than the block holds. The last two cases in the
    // list are shorter than the 4-byte length itself.
    lengthPastTheBlock[0] = 0xFF;
    lengthPastTheBlock[1] = 0xFF;
    const Bytes cases[] = {blockWith(truncated), blockWith(wrongMagic), blockWith(badTag), lengthPastTheBlock, Bytes{1, 0}, Bytes{}};
    for (const Bytes& block : cases) {
        messages.clear();
        // Each round adds an icon and selects all, so there is a selection for the paste to clear;
        // the count is taken afterwards because it grows every round.
        add({0, 0, 5, 5});
        core.selectAll();
        const std::size_t icons = core.icons().size();
        putOnClipboard(format(), block);
        core.paste();
        EXPECT_EQ(core.icons().size(), icons) << block.size();
        EXPECT_EQ(boxes(), std::vector<std::string>{"input stream fail"}) << block.size();
        EXPECT_EQ(core.selection().count(), 0u); // the paste cleared it first
        EXPECT_EQ(core.selection().suspendCount(), 0);
    }
}

TEST_F(Clipboard, AStreamOfSubjectsAddsNothingToABaseCore)
{
    // Model objects are made by the model's classes; a plain subject stands in for them.
    ObjectFactory::registerForTest(ClassIds::Subject, [](ObjInputStream& in) -> Pobject* { return new Subject(in); });
    Subject subject;
    // The stream names the same subject twice and reads without an error: no message appears,
    // though nothing becomes an icon.
    putOnClipboard(format(), blockWith(slateStream(&subject, &subject)));
    core.paste();
    ObjectFactory::unregister(ClassIds::Subject);
    EXPECT_TRUE(core.icons().empty());
    EXPECT_TRUE(messages.calls().empty());
}

TEST_F(Clipboard, PastedIconsDropTheSubjectsTheStreamBroughtAlong)
{
    ObjectFactory::registerForTest(ClassIds::Subject, [](ObjInputStream& in) -> Pobject* { return new Subject(in); });
    Subject subject;
    KrSlateCore source;
    IconGroup group(&source, {0, 0, 50, 50}, nullptr);
    // The observer sits inside a group, so its subject has to be dropped below the top level as
    // well.
    group.addChild(new IconObserver(&source, &subject, {1, 1, 5, 5}, nullptr), false, -1);
    putOnClipboard(format(), blockWith(slateStream(&group)));
    core.paste();
    // Runs before the assertions, since a failing ASSERT returns at once and would leave the
    // creator registered for later tests.
    ObjectFactory::unregister(ClassIds::Subject);
    ASSERT_EQ(core.icons().size(), 1u);
    auto* pasted = dynamic_cast<IconGroup*>(core.icons()[0]);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ((*pasted->children())[0]->getSubject(), nullptr);
    core.clearAll();
}

TEST_F(Clipboard, CopyingNothingPutsAnEmptyStreamWhosePasteStillClearsTheSelection)
{
    // The core is still empty, so the stream has a count of 0. That is still a valid stream: paste
    // runs, clears the selection and adds nothing.
    core.copy();
    TestIcon* a = add({0, 0, 5, 5});
    core.selection().select(a, true);
    core.paste();
    EXPECT_EQ(core.icons().size(), 1u);
    EXPECT_EQ(core.selection().count(), 0u);
}

TEST_F(Clipboard, CutDeletesOnlyWhatReachedTheClipboard)
{
    add({0, 0, 5, 5});
    add({10, 0, 15, 5});
    add({20, 0, 25, 5});
    core.selectAll();
    // As long as the clipboard is held, the core cannot open it. Cut then shows one message and
    // keeps its three icons and their selection, which is why the second cut needs no new
    // selectAll.
    OpenClipboard(reinterpret_cast<HWND>(0x99)); // another window holds it
    core.cut();
    CloseClipboard();
    EXPECT_EQ(boxes(), std::vector<std::string>{utf8Text(u8"不能打开剪贴板")});
    EXPECT_EQ(core.icons().size(), 3u);
    core.cut();
    EXPECT_TRUE(core.icons().empty());
    EXPECT_EQ(core.selection().count(), 0u);
    core.paste();
    EXPECT_EQ(core.icons().size(), 3u);
}

TEST_F(Clipboard, DeletingIconsThatShowSubjectsInABaseCoreLeavesThemWithAMessageEach)
{
    Subject first, second;
    core.addIcon(new IconObserver(&core, &first, {0, 0, 5, 5}, nullptr), false);
    core.addIcon(new IconObserver(&core, &second, {10, 0, 15, 5}, nullptr), false);
    core.selectAll();
    // A base core does not part an icon from its subject: each icon stays and brings its own
    // message, but the selection is emptied all the same.
    core.deleteSelection();
    EXPECT_EQ(core.icons().size(), 2u);
    EXPECT_EQ(core.selection().count(), 0u);
    EXPECT_EQ(boxes(), (std::vector<std::string>{utf8Text(u8"不分离"), utf8Text(u8"不分离")}));
    EXPECT_EQ(messages.calls()[0].utf8Caption(), utf8Text(u8"错误"));
    EXPECT_EQ(messages.calls()[0].type, UINT(MB_OK));
}

TEST_F(Clipboard, PasteIsEnabledOnlyWhileTheClipboardOffersTheSlateFormat)
{
    TCommandState before(24324);
    core.enableIfPastable(before);
    EXPECT_FALSE(before.enabled);
    add({0, 0, 5, 5});
    core.selectAll();
    core.copy();
    TCommandState after(24324);
    core.enableIfPastable(after);
    EXPECT_TRUE(after.enabled);
    // Emptying the clipboard takes the slate format away, though the icon stays selected; that is
    // why cut is still enabled below.
    putOnClipboard(CF_TEXT, {'x', 0}); // another program's text
    TCommandState replaced(24324);
    core.enableIfPastable(replaced);
    EXPECT_FALSE(replaced.enabled);
    TCommandState cut(24322);
    core.enableIfSelection(cut);
    EXPECT_TRUE(cut.enabled);
    core.selection().clear(nullptr);
    // Without a selection the enabler leaves the state unanswered instead of disabling it.
    TCommandState untouched(24325);
    core.enableIfDeletable(untouched);
    EXPECT_FALSE(untouched.GetHandled());
}

} // namespace
