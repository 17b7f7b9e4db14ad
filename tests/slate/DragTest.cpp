// Dragging an icon from one slate to another through the registered messages.

#include "support/slate/SlateTestSupport.h"

#include "platform/win32/Cursor.h"
#include "slate/core/DragData.h"

#include <gtest/gtest.h>

namespace {

// A slate that takes drops by a script: which kinds it accepts.
class Receiver : public KrSlateCore {
public:
    // A defaulted comparison checks kind and point together, so whole histories can be compared as
    // vectors in a single expectation.
    struct Seen {
        std::int32_t kind;
        POINT point;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    void dragCanAccept(DragData* record) override
    {
        // The record is noted before the answer is worked out, so refused notifications show up in
        // seen as well. The kind is then used as an index and must lie between 0 and 3.
        seen.push_back({record->kind, record->point});
        record->accepted = acceptsKind[std::size_t(record->kind)];
        // The hand cursor is asked for only on acceptance; a refusal leaves the record's cursor as
        // it came.
        if (record->accepted)
            record->cursor = {true, IDC_HAND};
    }
    void dragDrop(DragData* record) override { drops.push_back({record->kind, record->point}); }

    bool acceptsKind[4] = {false, true, true, true};
    std::vector<Seen> seen;
    std::vector<Seen> drops;
};

// Two slates stand side by side on a pretend screen: source covers x from 0 to 400 and target
// starts at x = 400. Source coordinates therefore equal screen coordinates, and a point at 450 is
// 50 inside the target. Each window refers to its slate, so the slate is declared before it.
class Dragging : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetSlateGlobals();
        icon = new TestIcon(&source, {10, 10, 50, 50}, 0xF69 | 0x80);
        source.addIcon(icon, false);
    }
    void TearDown() override { resetSlateGlobals(); }
    // Keeps the order of sending but drops the window handles, so a test that cares about the
    // addressee must look at sourceWindow.sent itself.
    std::vector<UINT> messagesSent() const
    {
        std::vector<UINT> messages;
        for (const auto& m : sourceWindow.sent)
            messages.push_back(m.second);
        return messages;
    }

    KrSlateCore source;
    FakeServices sourceWindow{source, 400, 300, {0, 0}};
    Receiver target;
    FakeServices targetWindow{target, 400, 300, {400, 0}};
    TestIcon* icon = nullptr;
};

TEST_F(Dragging, NotificationsFollowThePointerFromSlateToSlateAndTheDropFollowsAcceptance)
{
    press(source, 20, 20);
    // This first move of 5 pixels only creates the drag record. Notifications start with the next
    // move, hence the empty list below.
    moveTo(source, 25, 25); // the drag begins
    ASSERT_NE(source.dragData(), nullptr);
    EXPECT_TRUE(sourceWindow.sent.empty());
    moveTo(source, 30, 30); // over the source itself, which refuses
    EXPECT_EQ(sourceWindow.sent.size(), 1u);
    EXPECT_EQ(sourceWindow.systemCursors.back(), UINT(IDC_NO));
    moveTo(source, 450, 40); // onto the other slate
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    moveTo(source, 460, 50);
    release(source, 460, 50);
    // Points arrive in the target's own coordinates: 450 - 400 = 50 and 460 - 400 = 60. The
    // release brings one more notification, of kind 3, at the same point as the last move.
    EXPECT_EQ(target.seen, (std::vector<Receiver::Seen>{{1, {50, 40}}, {2, {60, 50}}, {3, {60, 50}}}));
    EXPECT_EQ(target.drops, (std::vector<Receiver::Seen>{{3, {60, 50}}}));
    const UINT accept = dragCanAcceptMessage(), drop = dragDropMessage();
    // The five accept messages are: one to the source at (30, 30), one to the source as the
    // pointer leaves it, one to the target as it enters, one for the move to (460, 50), and one at
    // release. The drop comes last, after the final answer.
    EXPECT_EQ(messagesSent(), (std::vector<UINT>{accept, accept, accept, accept, accept, drop}));
    EXPECT_EQ(sourceWindow.sent[1].first, sourceWindow.getHandle()); // "left" to the source
    EXPECT_EQ(source.dragData(), nullptr);
    EXPECT_EQ(DragData::live(), nullptr);
}

TEST_F(Dragging, AReceiverThatRefusesAtTheLastNotificationGetsNoDrop)
{
    // Kinds 1 and 2 are still accepted, so the target looks willing during the whole drag and only
    // the answer at release can stop the drop.
    target.acceptsKind[3] = false;
    press(source, 20, 20);
    moveTo(source, 25, 25);
    moveTo(source, 450, 40);
    // x = 700 would still be within the target, but both windows are only 300 high, so y = 400
    // lies below them.
    moveTo(source, 700, 400); // off every slate
    EXPECT_EQ(sourceWindow.systemCursors.back(), UINT(IDC_NO));
    moveTo(source, 460, 50);
    release(source, 460, 50);
    EXPECT_TRUE(target.drops.empty());
    ASSERT_FALSE(target.seen.empty());
    EXPECT_EQ(target.seen.back().kind, 3);
}

TEST_F(Dragging, AnIconThatNeverMovedSendsNothingAndStrangeRecordsAreIgnored)
{
    // Press and release without a move between them never start a drag.
    click(source, 20, 20);
    EXPECT_TRUE(sourceWindow.sent.empty());
    DragData stray(nullptr);
    DragData live(nullptr); // the live record is the latest one
    // The handler gets only an address in the message parameter. An address that isn't the live
    // record must be turned away with 0 before the slate's own dragCanAccept is reached.
    EXPECT_EQ(target.handleDragMessage(dragCanAcceptMessage(), LPARAM(&stray)), 0);
    EXPECT_TRUE(target.seen.empty());
    target.handleDragMessage(dragCanAcceptMessage(), LPARAM(&live));
    EXPECT_EQ(target.seen.size(), 1u);
}

TEST_F(Dragging, ReceiversOutlineTheDraggedIconAndTheOutlineLeavesNoTrace)
{
    // This copy of the untouched screen is what the last step must restore pixel for pixel.
    const std::vector<COLORREF> before = targetWindow.screenPixels();
    DragData record(icon);
    record.kind = DragData::Entered;
    record.point = {100, 100};
    target.showDragFeedback(&record);
    EXPECT_NE(targetWindow.screenPixels(), before);
    record.kind = DragData::Moving;
    // previousPoint must repeat the point of the call before, because that is where the old
    // outline stands and has to be taken away. With a different point, traces would remain on the
    // screen.
    record.previousPoint = {100, 100};
    record.point = {120, 110};
    target.showDragFeedback(&record);
    record.kind = DragData::Left;
    record.previousPoint = {120, 110};
    target.showDragFeedback(&record);
    EXPECT_EQ(targetWindow.screenPixels(), before);
    SIZE size;
    target.getDragSize(&record, size);
    // The size comes from the icon's bounds, 50 - 10 in each direction, and not from any point in
    // the record.
    EXPECT_EQ(size, (SIZE{40, 40}));
    EXPECT_EQ(targetWindow.getDC(), targetWindow.getDC());
}

} // namespace
