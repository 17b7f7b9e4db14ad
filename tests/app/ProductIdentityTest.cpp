/*
 * Checks the texts and rules that depend on the product: names, file extensions, the file dialog
 * filter, the version text and the reminder about version checks. Names and extensions come from
 * the current Signage object, the version from the registered version resource, and the reminder
 * from a day number in the settings file. These sources are shared by the whole process, so tests
 * that replace the identity or the version put the program's own back.
 */
#include "AppTestSupport.h"

#include "app/identity/Installation.h"
#include "app/identity/ProductSignage.h"
#include "app/identity/ResourceFileInfo.h"
#include "framework/streams/StreamKinds.h"
#include "model/files/DesignPaths.h"
#include "model/manager/ProductionManager.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/LocalTime.h"
#include "platform/window/Resources.h"

namespace {

namespace fs = std::filesystem;

using ProductIdentityTest = AppTest;

// The filter is a row of label and pattern pairs, each part ended by a bar, so the order of the
// pairs is the order in the dialog's list.
TEST_F(ProductIdentityTest, TheFilterOffersDesignsThenPresentationsThenEveryFile)
{
    Signage* signage = Signage::instance();
    ASSERT_NE(signage, nullptr) << "built before main";
    EXPECT_EQ(signage->productName(), "Tavu");
    EXPECT_EQ(signage->fileDialogFilter(), "Tavu " + gbText(u8"工作室文件") + "   (*.tvd)|*.tvd|Tavu " + gbText(u8"演示文件")
                                               + "     (*.tvp)|*.tvp|" + gbText(u8"所有文件") + " (*.*)|*.*|");
    EXPECT_EQ(signage->helpFileName(), "tavu.hlp");
    auto app = start();
    EXPECT_EQ(tavuApp::defaultExtension(), "tvd");
    EXPECT_STREQ(app->getFileData().Filter, signage->fileDialogFilter().c_str());
}

// An identity of another product, for the time it lives.
class OtherSignage : public Signage {
public:
    // Building a Signage makes it the current one, and its end brings the earlier one back. The
    // first two arguments are the design and presentation extensions.
    OtherSignage()
        : Signage("abd", "abp", "", "", "", "other.hlp")
    {
    }
    std::string productName() override { return "Other"; }
};

// Saves and reopens under the other identity, then checks that the program's own extensions
// return.
TEST_F(ProductIdentityTest, DesignFilesTakeTheExtensionsOfTheIdentity)
{
    // Has no extension: saving adds it by the kind of file, so one base gives both show.abd and
    // show.abp.
    const std::string base = home() + "/show";
    {
        // The inner scope sets how long the other identity lives; the checks after it need it
        // gone.
        OtherSignage other;
        EXPECT_EQ(Signage::instance(), &other);
        ProductionManager manager;
        manager.replaceProduction(manager.newProduction());
        ASSERT_TRUE(manager.saveFile(base, DesignMagic));
        ASSERT_TRUE(manager.saveFile(base, PresentationMagic));
        manager.setFilePath(base + ".abp");
        EXPECT_TRUE(manager.openDocument()) << "a presentation path opens its design";
        EXPECT_EQ(manager.getFilePath(), base + ".abd");
    }
    EXPECT_TRUE(fs::exists(base + ".abd"));
    EXPECT_TRUE(fs::exists(base + ".abp"));
    EXPECT_EQ(Signage::instance()->productName(), "Tavu") << "the program's identity again";
    EXPECT_EQ(DesignPaths::designExtension(), "tvd");
    EXPECT_EQ(DesignPaths::presentationExtension(), "tvp");
}

TEST_F(ProductIdentityTest, TheVersionTextComesFromTheProgramFilesVersionResource)
{
    EXPECT_EQ(Installation("tavu.ini").versionText(), "5.3.4.0");
    // The language forms the high half and the code page the low half: 0x0409 and 0x04E4 give
    // 0x040904E4.
    EXPECT_EQ(ResourceFileInfo().translation(), 0x040904E4u);
    int otherModule = 0;
    // The address of a local variable serves as a handle that differs from the program's module.
    EXPECT_FALSE(ResourceFileInfo(reinterpret_cast<HMODULE>(&otherModule)).hasVersionBlock())
        << "another module's file has none";

    VersionResource withoutFileVersion;
    withoutFileVersion.translations = {{0x0409, 0x04E4}};
    withoutFileVersion.stringTables = {{0x0409, 0x04E4, {{"ProductName", "Tavu"}}}};
    // The translation points to a table that does not exist, so the 9.9 in the other table must
    // not be found.
    VersionResource otherTranslation;
    otherTranslation.translations = {{0x0804, 0x03A8}};
    otherTranslation.stringTables = {{0x0409, 0x04E4, {{"FileVersion", "9.9"}}}};
    // The cast is needed because a braced list must have a single element type, and a bare nullptr
    // has its own. The null entry stands for no version resource at all.
    for (VersionResource* version : {&withoutFileVersion, &otherTranslation, static_cast<VersionResource*>(nullptr)}) {
        if (version)
            registerVersionResource(*version);
        else
            unregisterResource(ResourceType::Version, VS_VERSION_INFO);
        EXPECT_EQ(Installation("tavu.ini").versionText(), "0.0");
    }
    // Brings back the program's version, which the loop replaced and finally removed.
    registerVersionInfo();
}

// Arguments are day, month, year. The first two dates are known fixed points of the day count, the
// second being the first day of the Gregorian calendar. The third check shows that year 99 is read
// as 1999.
TEST_F(ProductIdentityTest, TheReminderFollowsTheRecordedCheckBySevenDays)
{
    EXPECT_EQ(Installation::julianDayNumber(1, 1, 2000), 2451545);
    EXPECT_EQ(Installation::julianDayNumber(15, 10, 1582), 2299161);
    EXPECT_EQ(Installation::julianDayNumber(31, 12, 99), Installation::julianDayNumber(31, 12, 1999));

    Installation installation("tavu.ini");
    EXPECT_EQ(Installation::instance(), &installation);
    EXPECT_EQ(installation.reminderState(), 0) << "no settings file";
    writeSettings("tavu.ini", "[Other]\nkey=1\n");
    EXPECT_EQ(installation.reminderState(), 0) << "no section";

    ManualDate date(2024, 3, 10);
    installation.recordCheck();
    // The new section is added after the existing text, which stays as it was. 10 March 2024 is 69
    // days after 1 January, day 2460311, hence 2460380.
    EXPECT_EQ(readSettings("tavu.ini"), "[Other]\nkey=1\n[" + utf8Text(u8"版本") + "]\nlastChecked=2460380\n");

    // State 1 means fewer than seven days have passed, state 2 seven or more: from 10 March, the
    // 16th gives 1 and the 17th gives 2. The December rows cross a year end, and the last row,
    // with today before the recorded day, still gives 1.
    struct Case {
        WORD recordedYear, recordedMonth, recordedDay;
        WORD year, month, day;
        int state;
    } cases[] = {
        {2024, 3, 10, 2024, 3, 10, 1}, {2024, 3, 10, 2024, 3, 16, 1}, {2024, 3, 10, 2024, 3, 17, 2},
        {2023, 12, 28, 2024, 1, 3, 1}, {2023, 12, 28, 2024, 1, 4, 2}, {2024, 3, 10, 2024, 3, 9, 1},
    };
    for (const Case& c : cases) {
        // The clock has to stand on the recorded day while the check is recorded and is moved to
        // today only afterwards.
        date.set(c.recordedYear, c.recordedMonth, c.recordedDay);
        installation.recordCheck();
        date.set(c.year, c.month, c.day);
        EXPECT_EQ(installation.reminderState(), c.state) << c.year << "-" << c.month << "-" << c.day;
    }
}

} // namespace
