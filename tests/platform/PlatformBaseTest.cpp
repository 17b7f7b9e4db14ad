/*
 * Checks basic pieces of the Windows layer: rounding arithmetic and colours, the seeded random
 * sequence, conversion between GB2312 and Unicode, work posted to the GUI thread, message boxes
 * and the toolkit's own texts. The conversion tests go from whole texts to broken bytes, then to
 * refusal, and last to the text cache used by four threads at once. Several tests touch state
 * shared by the whole process, such as the random seed, the Qt application and the environment
 * variable for the message box log. They set up what they need first, and the log test unsets its
 * variable again.
 */
#include "platform/app/GuiApplication.h"
#include "platform/app/PostedWork.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Random.h"
#include "platform/win32/SysColors.h"
#include "platform/win32/Types.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// 10*96/72 is 13.33 and gives 13, while 3*1/-2 is -1.5 and gives -2. A zero divisor and a result
// too large for an int both answer -1. The last case has a product of 2^32, which fits only in a
// wider intermediate, although its result fits an int.
TEST(Win32Types, MulDivRoundsHalfAwayFromZero)
{
    const struct {
        int a, b, c, expected;
    } cases[] = {
        {12, 96, 72, 16}, {10, 96, 72, 13}, {1, 1, 2, 1}, {-1, 1, 2, -1}, {3, 1, -2, -2},
        {-3, -1, 2, 2},   {7, 0, 3, 0},     {5, 5, 0, -1}, {0x7FFFFFFF, 2, 1, -1},
        {0x40000000, 4, 4, 0x40000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Win32Types, ColourLayoutIsBlueGreenRed)
{
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
    EXPECT_EQ(GetRValue(0x00563412u), 0x12);
    EXPECT_EQ(GetBValue(0x00563412u), 0x56);
    // The flag marks the low bits as a system colour index to look up. Without the flag the value
    // is a plain colour and passes through unchanged.
    EXPECT_EQ(resolveColour(SYSTEM_COLOUR_FLAG | COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(resolveColour(SYSTEM_COLOUR_FLAG | COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(resolveColour(RGB(1, 2, 3)), RGB(1, 2, 3));
    // An index with no colour gives 0, which is also black, so the result can't tell the two
    // apart.
    EXPECT_EQ(GetSysColor(99), 0u);
}

TEST(CrtRandom, SameSequenceForTheSameSeedInTheClassicRange)
{
    crtSrand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected)
        EXPECT_EQ(crtRand(), value);
    crtSrand(12345);
    int first = crtRand();
    for (int i = 0; i < 1000; ++i) {
        int v = crtRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, CRT_RAND_MAX);
    }
    // Reseeding after a thousand draws must bring the first value back, so nothing of the earlier
    // sequence may survive the seed.
    crtSrand(12345);
    EXPECT_EQ(crtRand(), first);
}

TEST(Gb2312, ConvertsBothWaysAndReplacesWhatItCannotHold)
{
    const std::string gb = gbText(u8"中文");
    EXPECT_EQ(gb, "\xD6\xD0\xCE\xC4");
    EXPECT_EQ(utf8FromGb2312(gb), utf8Text(u8"中文"));
    EXPECT_EQ(utf16FromGb2312(gb), u"\u4E2D\u6587");
    EXPECT_EQ(gb2312FromUtf16(u"A\u4E2D"), "A\xD6\xD0");
    // The euro sign takes three bytes in UTF-8 but is one character, so it leaves one '?'.
    EXPECT_EQ(gb2312FromUtf8(utf8Text(u8"a€b")), "a?b");
    // The em dash of the texts is GB2312's dash A1AA, from both encodings.
    EXPECT_EQ(gb2312FromUtf8("\xE2\x80\x94"), (std::string{char(0xA1), char(0xAA)}));
    EXPECT_EQ(gb2312FromUtf16(u"\u2014"), (std::string{char(0xA1), char(0xAA)}));
    // The literal is split because a hex escape takes all the hex digits that follow it, and 'b'
    // would be read as one of them.
    EXPECT_EQ(utf8FromGb2312("a\xFF" "b"), utf8Text(u8"a\uFFFDb"));
    const char8_t* literal = u8"错误";
    // The same literal must give the same object, not just an equal string: the cache goes by
    // address, so callers can hold on to the reference.
    EXPECT_EQ(&gbText(literal), &gbText(literal));
    EXPECT_TRUE(isGbLeadByte(0xD6));
    EXPECT_FALSE(isGbLeadByte('A'));
}

// The decoder must not skip bytes on the strength of a lead byte alone. In the first case E9
// announces three bytes, but '.' is no continuation, so only E9 becomes '?' and the file extension
// survives.
TEST(Gb2312, ABrokenSequenceLosesOnlyItsOwnBytes)
{
    const struct {
        const char* utf8;
        const char* gb;
    } cases[] = {
        {"caf\xE9.tvd", "caf?.tvd"},         // a three-byte lead without its continuation
        {"a\xE4\xB8" "b", "a?b"},           // two of three bytes
        {"a\xF0\x9F" "bc", "a?bc"},         // two of four bytes
        {"\xC3", "?"},                        // a lead at the very end
        {"x\xE4\xB8", "x?"},                 // an unfinished sequence at the end
        {"a\x80" "b", "a?b"},                 // a stray continuation byte
        {"a\xE2\x82\xAC" "b", "a?b"},        // a whole character GB2312 lacks
    };
    for (const auto& c : cases)
        EXPECT_EQ(gb2312FromUtf8(c.utf8), c.gb) << c.utf8;
}

// The optional separates a '?' that was in the text from one that would stand for a lost
// character. The refused texts hold an accented letter, a traditional character, a broken sequence
// and a character beyond the 16-bit range.
TEST(Gb2312, ExactConversionRefusesWhatGb2312Lacks)
{
    EXPECT_EQ(exactGb2312FromUtf8(utf8Text(u8"图形")), std::optional<std::string>(gbText(u8"图形")));
    EXPECT_EQ(exactGb2312FromUtf8("a?b"), std::optional<std::string>("a?b"));
    EXPECT_EQ(exactGb2312FromUtf8(""), std::optional<std::string>(""));
    for (const char* lacking : {"j\xC3\xB6rg", "\xE9\xAB\x94\xE8\x82\xB2", "caf\xE9", "\xF0\x9F\x98\x80"})
        EXPECT_EQ(exactGb2312FromUtf8(lacking), std::nullopt) << lacking;
}

TEST(Gb2312, TextsAreCachedSafelyFromSeveralThreads)
{
    // Distinct addresses are distinct cache entries; they live as long as the cache does.
    static const std::vector<std::u8string> texts = [] {
        std::vector<std::u8string> made;
        // Growth of the vector moves the strings, so their addresses are taken only once it is
        // complete.
        for (int i = 0; i < 20000; ++i)
            made.push_back(u8"文" + std::u8string(reinterpret_cast<const char8_t*>(std::to_string(i).c_str())));
        return made;
    }();
    std::vector<std::thread> threads;
    // Each thread counts in its own slot, so the counters need no lock; they are read after the
    // joins.
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &wrong] {
            // Threads 0 and 2 walk the even entries and threads 1 and 3 the odd ones. Each pair
            // thus competes for the same new entries while the other pair adds different ones.
            for (std::size_t i = std::size_t(t); i < texts.size(); i += 2)
                if (gbText(texts[i].c_str()) != "\xCE\xC4" + std::to_string(i))
                    ++wrong[std::size_t(t)];
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(PostedWork, WorkFromAnotherThreadRunsOnTheGuiThreadInOrder)
{
    ASSERT_TRUE(ensureGuiApplication());
    std::vector<std::pair<int, std::thread::id>> ran;
    // The thread is joined before any events are processed, so all three pieces are waiting when
    // the first one runs. The vector needs no lock, because the posted work should touch it on the
    // GUI thread alone.
    std::thread([&ran] {
        for (int i = 0; i < 3; ++i)
            postToGuiThread([&ran, i] { ran.emplace_back(i, std::this_thread::get_id()); });
    }).join();
    EXPECT_TRUE(ran.empty());
    QCoreApplication::processEvents();
    const std::thread::id gui = std::this_thread::get_id();
    EXPECT_EQ(ran, (std::vector<std::pair<int, std::thread::id>>{{0, gui}, {1, gui}, {2, gui}}));
    // Nothing is left over: the event loop has already taken all the work.
    EXPECT_EQ(runPostedWork(), 0u);
}

TEST(MessageBoxService, RecorderRecordsAndAnswersFromItsScript)
{
    MessageBoxRecorder boxes;
    boxes.answer(IDNO);
    EXPECT_EQ(MessageBox(nullptr, gbText(u8"保存吗？"), gbText(u8"作品"), MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    // Script used up: the box's default button answers.
    EXPECT_EQ(MessageBox(nullptr, "a", "b", MB_YESNOCANCEL), IDYES);
    // Without a default flag the first button answers, as Yes did above. MB_DEFBUTTON2 moves the
    // default to the second, here Cancel.
    EXPECT_EQ(MessageBox(nullptr, "a", "b", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
    EXPECT_EQ(MessageBox(nullptr, "a", "b", MB_OK), IDOK);
    ASSERT_EQ(boxes.calls().size(), 4u);
    EXPECT_EQ(boxes.calls()[0].utf8Text(), utf8Text(u8"保存吗？"));
    EXPECT_EQ(boxes.calls()[0].utf8Caption(), utf8Text(u8"作品"));
    EXPECT_EQ(boxes.calls()[0].type, UINT(MB_YESNOCANCEL | MB_ICONQUESTION));
}

TEST(MessageBoxService, TheLogSettingWritesEachBoxAsALineAndAnswersOk)
{
    const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/boxes.log";
    // A log left by an earlier run would otherwise mix with the lines compared below.
    std::remove(path.c_str());
    setenv(messageBoxLogVariable, path.c_str(), 1);
    // The answer is IDOK even though this box offers only Yes and No.
    EXPECT_EQ(MessageBox(nullptr, gbText(u8"第一行\n第二行"), gbText(u8"警告"), MB_YESNO | MB_ICONQUESTION), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "b", nullptr, MB_OK), IDOK);
    {
        // A hook still comes first.
        MessageBoxRecorder boxes;
        MessageBox(nullptr, "c", "d", MB_OK);
        EXPECT_EQ(boxes.calls().size(), 1u);
    }
    unsetenv(messageBoxLogVariable);
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // The type is written in hexadecimal: MB_YESNO is 4 and MB_ICONQUESTION is 0x20, hence 24. A
    // line break in the text is escaped so that each box stays on one line, and a null caption is
    // logged as the default error caption. The box taken by the recorder does not appear.
    EXPECT_EQ(text.str(), utf8Text(u8"24\t警告\t第一行\\n第二行\n0\t错误\tb\n"));
    std::remove(path.c_str());
}

} // namespace

// Qt returns the English source text when it finds no translation, so a translation that isn't
// loaded shows up here as a mismatch.
TEST(GuiApplication, TheToolkitsOwnTextsAreSimplifiedChinese)
{
    ASSERT_TRUE(ensureWidgetApplication());
    // The file dialog's labels and the standard buttons.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), reinterpret_cast<const char*>(u8"查找范围："));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), reinterpret_cast<const char*>(u8"取消"));
}
