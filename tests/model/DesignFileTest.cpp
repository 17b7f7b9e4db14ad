/*
 * Saves designs and presentations through a ProductionManager, then checks the bytes on disk and
 * the state the manager is left in. The path given to setFilePath decides which file openDocument
 * reads and saveDocument writes, while saveFile takes a name without extension and adds one
 * itself. expectedFile builds the bytes to compare with, around a record that productionRecord
 * makes directly from the production. The message recorder shows whether a step spoke to the user,
 * so tests clear it before the step they want to watch.
 */
#include "DesignFileFixtures.h"

#include "framework/observers/Modified.h"
#include "framework/streams/StreamKinds.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <vector>

namespace {

// Writes the value high byte first: the shift runs 24, 16, 8, 0, so 0x54564472 goes out as 54 56
// 44 72. The shift has to be signed, because the loop ends when it reaches -8.
void appendLong(Bytes& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(std::uint8_t(value >> shift));
}

// The stream header, design header, record and trailer that a file of this kind must hold.
Bytes expectedFile(const Bytes& streamHeader, std::uint8_t version, const Bytes& record)
{
    Bytes bytes = streamHeader;
    appendLong(bytes, 0x54564400u | version);
    // The 10 stands for the two longs and the two single bytes between stream header and record.
    // The value is therefore the offset where the trailer starts: a 27-byte header and a 100-byte
    // record give 137.
    appendLong(bytes, std::uint32_t(streamHeader.size() + 10 + record.size()));
    bytes.push_back(0x00);
    bytes.push_back(0x07);
    bytes.insert(bytes.end(), record.begin(), record.end());
    // The sum covers everything written so far, stream header included, and is taken before its
    // own four bytes are appended.
    appendLong(bytes, byteSum(bytes, bytes.size()));
    return bytes;
}

class DesignFileTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir.file(name); }

    // Members are destroyed in reverse order, so the manager goes first, while the recorder and
    // the folder still exist.
    TempDir dir;
    MessageBoxRecorder rec;
    ProductionManager manager;
};

TEST_F(DesignFileTest, NewDesignAndPresentationFilesHaveTheirLayout)
{
    manager.replaceProduction(manager.newProduction());
    Production* production = manager.getProduction();
    // Set by hand before each save, so the checks tell the two kinds apart: saving the design
    // clears the flag, saving the presentation leaves it, since the design may still hold unsaved
    // work.
    setModified(true);
    ASSERT_TRUE(manager.saveFile(path("new"), DesignMagic));
    EXPECT_FALSE(isModified());
    setModified(true);
    ASSERT_TRUE(manager.saveFile(path("new"), PresentationMagic));
    EXPECT_TRUE(isModified());

    const Bytes designRecord = productionRecord(production, DesignMagic);
    // Guards the three-byte range taken on the next line.
    ASSERT_GE(designRecord.size(), 3u);
    EXPECT_EQ(hexOf(Bytes(designRecord.begin(), designRecord.begin() + 3)), hexOf(bytesOf({0x01, 0x04, 0x60})));
    // The version stands at offset 22 of this 27-byte header. The shorter presentation header
    // below holds its own, 0x71, at offset 5.
    const Bytes designHeader = bytesOf({0xCA, 0xFE, 0xDE, 0x51, 0x7F, 0xFE, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00,
                                        0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x72, 0x00, 0x00, 0x00, 0x00});
    ASSERT_EQ(designHeader.size(), 27u);
    const Bytes design = readFileBytes(path("new.tvd"));
    EXPECT_EQ(hexOf(design), hexOf(expectedFile(designHeader, 0x72, designRecord)));

    const Bytes presentationRecord = productionRecord(production, PresentationMagic);
    const Bytes presentationHeader = bytesOf({0xCA, 0xFE, 0xBE, 0xEF, 0x00, 0x71, 0x00, 0x00, 0x00, 0x00});
    const Bytes presentation = readFileBytes(path("new.tvp"));
    EXPECT_EQ(hexOf(presentation), hexOf(expectedFile(presentationHeader, 0x71, presentationRecord)));
    // The same production gives different records for the two kinds, so a record must be made with
    // the magic of the file it is compared with.
    EXPECT_NE(hexOf(presentationRecord), hexOf(designRecord));
    EXPECT_TRUE(rec.calls().empty());
}

TEST_F(DesignFileTest, FreeServerPresentationTakesTheCabExtension)
{
    manager.replaceProduction(manager.newProduction());
    // The flag belongs to the production, yet it changes the name of the file: the same saveFile
    // call would otherwise end in .tvp.
    manager.getProduction()->setFreeServer(true);
    ASSERT_TRUE(manager.saveFile(path("free"), PresentationMagic));
    EXPECT_TRUE(std::filesystem::exists(path("free.cab")));
    EXPECT_FALSE(std::filesystem::exists(path("free.tvp")));
}

TEST_F(DesignFileTest, RichDesignSavesOpensAndSavesAgainByteIdentical)
{
    Production* original = buildRichProduction(manager);
    // Taken as bytes now, because the original production is replaced before the opened one can be
    // compared with it.
    const Bytes originalRecord = productionRecord(original, DesignMagic);
    // Every class of the factory but those that only older files hold or only the reader
    // makes, and those no stream of a production holds.
    std::set<ClassId> expected(ClassIds::factoryIds);
    for (ClassId readOnly : {ClassIds::LegacyPropertyAnimation, ClassIds::LegacyActionScript, ClassIds::NullRecord,
                             ClassIds::StyleMarkerA, ClassIds::StyleMarkerB, ClassIds::ScriptGroup,
                             ClassIds::DesignElement, ClassIds::SplitSettings, ClassIds::TextSplitter,
                             ClassIds::CharacterSplitter})
        expected.erase(readOnly);
    const std::set<ClassId> written = classesWritten(original, DesignMagic);
    std::vector<ClassId> missing, extra;
    // set_difference needs sorted ranges, which the sets give. Running it both ways names the
    // classes the rich production fails to cover as well as those written unexpectedly.
    std::set_difference(expected.begin(), expected.end(), written.begin(), written.end(), std::back_inserter(missing));
    std::set_difference(written.begin(), written.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    EXPECT_EQ(missing, std::vector<ClassId>{});
    EXPECT_EQ(extra, std::vector<ClassId>{});
    manager.setFilePath(path("rich.tvd"));
    setModified(true);
    // One call writes both rich.tvd and rich.tvp.
    ASSERT_TRUE(manager.saveDocument(true));
    EXPECT_FALSE(isModified());
    const Bytes design = readFileBytes(path("rich.tvd"));
    const Bytes presentation = readFileBytes(path("rich.tvp"));
    ASSERT_EQ(rec.calls().size(), 1u); // the new media folders
    rec.clear();

    // The original is gone; the production in its place lives until the opened one is read.
    manager.replaceProduction(manager.newProduction());
    Production* placeholder = manager.getProduction();
    // A time other than 0 and a set modified flag, so that the resets made by opening can be seen
    // below.
    manager.setCurrentTime(3000);
    setModified(true);
    ASSERT_TRUE(manager.openDocument());
    // The streamed text is evaluated only when the check fails, so calls()[0] is not touched while
    // the list is empty.
    EXPECT_TRUE(rec.calls().empty()) << rec.calls()[0].utf8Text();
    Production* opened = manager.getProduction();
    ASSERT_NE(opened, nullptr);
    // Only the addresses are compared. They must differ because both productions exist at the same
    // time while the file is read.
    EXPECT_NE(opened, placeholder);
    EXPECT_FALSE(isModified());
    EXPECT_EQ(manager.getCurrentTime(), 0);
    EXPECT_EQ(manager.getStage(), opened->sceneAt(0));
    EXPECT_EQ(manager.getFilePath(), path("rich.tvd"));
    EXPECT_EQ(hexOf(productionRecord(opened, DesignMagic)), hexOf(originalRecord));

    // Saving under another name must give the same bytes, so neither the file name nor anything
    // set up by reading may leak into the content.
    manager.setFilePath(path("again.tvd"));
    ASSERT_TRUE(manager.saveDocument(true));
    EXPECT_EQ(hexOf(readFileBytes(path("again.tvd"))), hexOf(design));
    EXPECT_EQ(hexOf(readFileBytes(path("again.tvp"))), hexOf(presentation));
}

// Paths come as the file dialog gives them (UTF-8), also with characters GB2312 lacks.
TEST_F(DesignFileTest, PathsReachTheDiskAsTheyAreGiven)
{
    namespace fs = std::filesystem;
    // GB2312 has both characters of 设计 but lacks 體, ö and ñ. The empty folder puts the files
    // straight into the top folder.
    const struct {
        const char8_t* folder;
        const char8_t* name;
    } cases[] = {
        {u8"體育", u8"show"},
        {u8"jörg", u8"show"},
        {u8"", u8"diseño"},
        {u8"设计", u8"设计"},
    };
    for (const auto& c : cases) {
        // A folder for each round, so the recursive scan below sees just the entries this round
        // made.
        TempDir top;
        const std::string folder = top.path() + (c.folder[0] ? "/" + utf8Text(c.folder) : std::string());
        fs::create_directories(folder);
        const std::string base = folder + "/" + utf8Text(c.name);
        manager.replaceProduction(manager.newProduction());
        // The production holds the folder name in GB2312, while the disk must show it under its
        // Unicode name, as checked after the save.
        manager.getProduction()->setGraphicsFolder(gbText(u8"图形"));
        rec.clear();
        manager.setFilePath(base + ".tvd");
        ASSERT_TRUE(manager.saveDocument(true)) << base;
        EXPECT_TRUE(fs::is_regular_file(base + ".tvd")) << base;
        EXPECT_TRUE(fs::is_regular_file(base + ".tvp")) << base;
        EXPECT_TRUE(fs::is_directory(folder + "/" + utf8Text(u8"图形"))) << base;
        // A question mark is what a character becomes when GB2312 cannot hold it, so one in an
        // entry's name means the path was converted on its way to the disk.
        for (const auto& entry : fs::recursive_directory_iterator(top.path()))
            EXPECT_EQ(entry.path().string().find('?'), std::string::npos) << entry.path();
        EXPECT_EQ(rec.calls().size(), 1u) << base; // the new graphics folder

        Production* before = manager.getProduction();
        ASSERT_TRUE(manager.openDocument()) << base;
        EXPECT_NE(manager.getProduction(), before);
        EXPECT_EQ(manager.getFilePath(), base + ".tvd");
        // Still the one message from saving: opening adds none.
        EXPECT_EQ(rec.calls().size(), 1u) << base;
    }
}

// Puts the working folder back when the test ends.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder)
        : previous_(std::filesystem::current_path())
    {
        // The old folder is already stored by now. If this throws, the destructor does not run,
        // and nothing needs putting back.
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

TEST_F(DesignFileTest, ARelativePathOpensWhereItPointsAndTheWorkingFolderStays)
{
    namespace fs = std::filesystem;
    fs::create_directories(path("sub/sub"));
    manager.replaceProduction(manager.newProduction());
    ASSERT_TRUE(manager.saveFile(path("sub/sub/show"), DesignMagic));
    // Declared after the fixture's members exist and destroyed before them, so the process has
    // left the temporary folder by the time that folder goes.
    WorkingFolder working(dir.path());
    const struct {
        const char* given;
        const char* opened;
    } cases[] = {
        {"sub/sub/show.tvd", "sub/sub/show.tvd"},
        {"sub/sub/show.tvp", "sub/sub/show.tvd"}, // the design of the same name
        {"./sub/../sub/sub/show.tvd", "./sub/../sub/sub/show.tvd"},
    };
    for (const auto& c : cases) {
        Production* before = manager.getProduction();
        manager.setFilePath(c.given);
        ASSERT_TRUE(manager.openDocument()) << c.given;
        EXPECT_NE(manager.getProduction(), before);
        EXPECT_EQ(fs::current_path(), fs::path(dir.path())) << c.given;
        // The given path is joined to the working folder but not simplified: the third case keeps
        // its "./sub/../" in the stored path.
        EXPECT_EQ(manager.getFilePath(), path(c.opened)) << c.given;
    }
    EXPECT_TRUE(rec.calls().empty());

    // The path stays the file's, wherever the working folder goes later.
    fs::current_path(path("sub"));
    // A value to recognise the saved file by when it is opened again.
    manager.getProduction()->setRepeatCount(7);
    ASSERT_TRUE(manager.saveDocument(false));
    // Had the path stayed relative, "sub/sub/show.tvd" seen from the folder "sub" would mean
    // sub/sub/sub/show.tvd.
    EXPECT_FALSE(fs::exists(path("sub/sub/sub")));
    manager.setFilePath(path("sub/sub/show.tvd"));
    ASSERT_TRUE(manager.openDocument());
    EXPECT_EQ(manager.getProduction()->getRepeatCount(), 7);
}

} // namespace
