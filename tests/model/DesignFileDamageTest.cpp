#include "DesignFileFixtures.h"

#include "framework/observers/Modified.h"
#include "framework/streams/RefMgr.h"
#include "framework/streams/StreamKinds.h"
#include "framework/undo/ChangeManager.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Production.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Every way a damaged file may be reported; anything else is a failure to report.
bool isDamageReport(const MessageBoxCall& call)
{
    static const std::string texts[] = {
        utf8Text(u8"损坏的文件"),
        utf8Text(u8"读取文件出错 - 可能的原因：\n\n1. 它是新版的 Tavu 工作室创建的；\n\n2. 它可能已被损坏。"),
        utf8Text(u8"你试图打开一个该版本 Tavu 工作室不支持格式的设计文件。\n\n你将需要一个更新版本的程序以编辑该文件。\n\n"),
        utf8Text(u8"因为设计文件格式的版本问题，输出器不能对它工作。\n\n"),
    };
    for (const std::string& text : texts)
        if (call.utf8Text() == text)
            return (call.type & MB_ICONERROR) != 0;
    return false;
}

class DesignFileDamageTest : public ::testing::Test {
protected:
    // Opens bytes as a design: it must be refused with a damage report, leaving the
    // current production, the modified flag and the undo history as they were.
    void expectRefused(const Bytes& bytes, const std::string& what)
    {
        writeFileBytes(dir.file("bad.tvd"), bytes);
        Production* current = manager.getProduction();
        MessageBoxRecorder rec;
        if (!ChangeManager::instance()->canUndo())
            current->setPosition(1, 1, Actor::Record, false);
        setModified(true);
        EXPECT_FALSE(manager.openFile(dir.file("bad"), DesignMagic, true)) << what;
        EXPECT_EQ(manager.getProduction(), current) << what;
        EXPECT_TRUE(isModified()) << what;
        EXPECT_TRUE(ChangeManager::instance()->canUndo()) << what;
        ASSERT_FALSE(rec.calls().empty()) << what;
        EXPECT_TRUE(isDamageReport(rec.calls().back())) << what << ": " << rec.calls().back().utf8Text();
    }

    // A flipped byte in the writer's mark makes an unmarked file, which is read as an
    // older writer's file would be: its content is intact, so it opens.
    void expectRefusedUnlessUnmarked(const Bytes& bytes, std::size_t at)
    {
        const std::size_t markStart = 27; // the header word follows the 27-byte stream header
        if (at < markStart || at >= markStart + 3) {
            expectRefused(bytes, "byte " + std::to_string(at));
            return;
        }
        writeFileBytes(dir.file("unmarked.tvd"), bytes);
        MessageBoxRecorder rec;
        EXPECT_TRUE(manager.openFile(dir.file("unmarked"), DesignMagic, true)) << at;
        EXPECT_TRUE(rec.calls().empty()) << at;
    }

    TempDir dir;
    ProductionManager manager;
};

TEST_F(DesignFileDamageTest, EveryTruncationIsReported)
{
    manager.replaceProduction(manager.newProduction());
    ASSERT_TRUE(manager.saveFile(dir.file("small"), DesignMagic));
    const Bytes whole = readFileBytes(dir.file("small.tvd"));
    for (std::size_t length = 0; length < whole.size(); ++length)
        expectRefused(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(length)), "length " + std::to_string(length));
}

TEST_F(DesignFileDamageTest, FlippedBytesAreReported)
{
    buildRichProduction(manager);
    ASSERT_TRUE(manager.saveFile(dir.file("rich"), DesignMagic));
    const Bytes whole = readFileBytes(dir.file("rich.tvd"));
    manager.replaceProduction(manager.newProduction());
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> position(0, whole.size() - 1);
    std::uniform_int_distribution<int> mask(1, 255);
    for (int round = 0; round < 400; ++round) {
        Bytes damaged = whole;
        const std::size_t at = position(random);
        damaged[at] = std::uint8_t(damaged[at] ^ mask(random));
        expectRefusedUnlessUnmarked(damaged, at);
    }
    // Each byte of the headers and of the first records once.
    for (std::size_t at = 0; at < std::min<std::size_t>(whole.size(), 120); ++at) {
        Bytes damaged = whole;
        damaged[at] = std::uint8_t(~damaged[at]);
        expectRefusedUnlessUnmarked(damaged, at);
    }
}

TEST_F(DesignFileDamageTest, RepairsOfOneReadAreReportedOnceAfterIt)
{
    // Without the writer's mark nothing checks the bytes: the reader repairs what it can.
    const Bytes repaired = addressActionDesign(0x65, 5000);
    writeFileBytes(dir.file("repaired.tvd"), repaired);
    {
        MessageBoxRecorder rec;
        ASSERT_TRUE(manager.openFile(dir.file("repaired"), DesignMagic, true));
        ASSERT_EQ(rec.calls().size(), 1u);
        EXPECT_EQ(rec.calls()[0].utf8Caption(), utf8Text(u8"警告"));
        EXPECT_EQ(rec.calls()[0].utf8Text().rfind(utf8Text(u8"在文件中检测到 5000 个无效的脚本，错误已被纠正。"), 0), 0u);
    }
    // A read that fails after its repairs reports the damage alone.
    writeFileBytes(dir.file("cut.tvd"), Bytes(repaired.begin(), repaired.end() - 12));
    MessageBoxRecorder rec;
    EXPECT_FALSE(manager.openFile(dir.file("cut"), DesignMagic, true));
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_TRUE(isDamageReport(rec.calls()[0])) << rec.calls()[0].utf8Text();
}

TEST_F(DesignFileDamageTest, TrailingBytesAreReported)
{
    manager.replaceProduction(manager.newProduction());
    ASSERT_TRUE(manager.saveFile(dir.file("small"), DesignMagic));
    Bytes longer = readFileBytes(dir.file("small.tvd"));
    longer.push_back(0);
    expectRefused(longer, "one more byte");
}

TEST_F(DesignFileDamageTest, NestingPastTheLimitIsDamage)
{
    // The deepest design the reader accepts opens, is saved and opens again.
    writeFileBytes(dir.file("deepest.tvd"), nestedDesign(int(RefMgr::maxNesting) - 1));
    ASSERT_TRUE(manager.openFile(dir.file("deepest"), DesignMagic, true));
    ASSERT_TRUE(manager.saveFile(dir.file("again"), DesignMagic));
    ASSERT_TRUE(manager.openFile(dir.file("again"), DesignMagic, true));

    expectRefused(nestedDesign(int(RefMgr::maxNesting)), "one level too deep");
    const Bytes megabyte = nestedDesign(37000);
    ASSERT_GE(megabyte.size(), std::size_t(1) << 20);
    expectRefused(megabyte, "a megabyte of nesting");

    // A design one level deeper is not saved: it could not be opened again.
    const Bytes saved = readFileBytes(dir.file("again.tvd"));
    CompositeActor* last = manager.getProduction();
    while (!last->children().empty())
        last = dynamic_cast<CompositeActor*>(last->children()[0]);
    ASSERT_NE(last, nullptr);
    last->appendChild(new CompositeActor(0, 0, 10, 10));
    setModified(true);
    MessageBoxRecorder rec;
    EXPECT_FALSE(manager.saveFile(dir.file("again"), DesignMagic));
    EXPECT_TRUE(isModified());
    ASSERT_EQ(rec.calls().size(), 1u);
    EXPECT_EQ(rec.calls()[0].utf8Text(), utf8Text(u8"文件不能被保存。"));
    EXPECT_EQ(readFileBytes(dir.file("again.tvd")), saved);
}

} // namespace
