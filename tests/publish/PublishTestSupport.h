#pragma once
// The export jobs' tests: a design folder W with a saved design, a program folder P with
// a fake converter and the SWFObject files, a host that answers for the application, a
// production manager whose design check can refuse, and the recorders.

#include "framework/observers/Modified.h"
#include "framework/streams/StreamKinds.h"
#include "model/actors/RectangleActor.h"
#include "model/manager/ProductionManager.h"
#include "model/tree/Layer.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/app/GuiApplication.h"
#include "platform/app/PostedWork.h"
#include "platform/owl/Dialog.h"
#include "platform/shell/Shell.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/MessageBox.h"
#include "publish/ExportHost.h"
#include "resources/StudioResources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace publishtest {

namespace fs = std::filesystem;

class CheckingManager : public ProductionManager {
public:
    bool checkDesign() override
    {
        ++checks;
        return !refuse && ProductionManager::checkDesign();
    }
    int checks = 0;
    bool refuse = false;
};

// The application as a job sees it. Saving an untitled design takes the name in
// saveAs (as the save dialog would), or nothing when it is empty (Cancel).
class FakeHost : public ExportHost {
public:
    std::string designPath() override { return path; }
    void saveDesign() override
    {
        ++saves;
        if (path.empty() && !saveAs.empty()) {
            ProductionManager::instance()->setFilePath(saveAs);
            if (ProductionManager::instance()->saveFile(saveAs.substr(0, saveAs.size() - 4), DesignMagic))
                path = saveAs;
        }
    }
    TWindow* stageWindow() override { return nullptr; }
    TWindow* mainWindow() override { return nullptr; }
    std::string programFolder() override { return program; }
    std::string productName() override { return product; }
    std::string creditLine() override { return "Tavu (c) 2005 Norvale Software"; }
    std::string homePageAddress() override { return "https://www.norvale.example/"; }
    std::string presentationExtension() override { return "tvp"; }

    std::string path;
    std::string saveAs;
    std::string program;
    std::string product = "Tavu";
    int saves = 0;
};

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

// Runs posted work until the condition holds (or 10 s passed).
template <typename Condition>
bool waitUntil(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        if (runPostedWork() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The converter's stand-in: records its arguments and whether the copy it was given was
// there, writes the movie, then ends as the file "code" in its folder says: a number is
// its exit code, "stay" waits for a file "release", "signal" and "crash" end it by
// SIGTERM and SIGSEGV.
constexpr const char* fakeConverter = R"(#!/bin/sh
dir=$(dirname "$0")
printf '%s\n' "$0" "$@" > "$dir/argv.txt"
if [ -f "$2" ]; then head -c 4 "$2" > "$dir/copy-seen"; fi
if [ "$3" != "__preview__" ]; then printf 'movie' > "$3"; fi
code=$(cat "$dir/code" 2>/dev/null || echo 0)
case "$code" in
  stay) n=0; while [ ! -e "$dir/release" ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done; code=0 ;;
  signal) kill -TERM $$ ;;
  crash) kill -SEGV $$ ;;
esac
exit $code
)";

class PublishTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ensureWidgetApplication());
        registerStudioResources();
        useInProcessClipboard();
        char pattern[] = "/tmp/tavu-publish-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
        folder = root + "/w";
        program = root + "/p";
        fs::create_directories(folder);
        fs::create_directories(program + "/supplements/swfobject");
        writeFile(program + "/drelix", fakeConverter);
        fs::permissions(program + "/drelix", fs::perms::owner_all);
        writeFile(program + "/supplements/swfobject/swfobject.js", "function SWFObject() {}\n");
        writeFile(program + "/supplements/swfobject/readme.txt", "readme\n");
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldHome = old;
        ::setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);

        manager.replaceProduction(manager.newProduction());
        manager.attachStage(scene(), nullptr);
        host.program = program;
    }
    void TearDown() override
    {
        runPostedWork();
        if (oldHome.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", oldHome.c_str(), 1);
        fs::permissions(folder, fs::perms::owner_all);
        fs::remove_all(root);
    }

    Production* production() { return manager.getProduction(); }
    Scene* scene() { return production()->sceneAt(0); }
    void addActor() { scene()->getMainLayer()->appendChild(new RectangleActor(RGB(255, 0, 0), 10, 10, 40, 30)); }
    std::string file(const std::string& name) const { return folder + "/" + name; }

    // An actor on the stage, saved as W/<name>.tvd and then changed without a save.
    void saveDesign(const std::string& name = "intro", bool withActor = true)
    {
        if (withActor)
            addActor();
        host.path = file(name + ".tvd");
        manager.setFilePath(host.path);
        ASSERT_TRUE(manager.saveFile(file(name), DesignMagic));
        designBytes = readFile(host.path);
        designTime = fs::last_write_time(host.path);
        if (withActor)
            addActor();
        setModified(true);
    }
    // The design file as the user saved it, the flag as it was, and no copy left.
    void expectDesignUntouched()
    {
        if (!designBytes.empty()) {
            EXPECT_EQ(readFile(host.path), designBytes);
            EXPECT_EQ(fs::last_write_time(host.path), designTime);
        }
        EXPECT_TRUE(isModified());
        EXPECT_EQ(manager.getFilePath(), host.path);
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            EXPECT_NE(name.rfind(".export-", 0), 0u) << name;
            EXPECT_NE(name, "_desbak_.tvd");
        }
    }
    // The argument vector the fake converter got.
    std::vector<std::string> converterArgs() const
    {
        std::vector<std::string> args;
        std::istringstream in(readFile(program + "/argv.txt"));
        for (std::string line; std::getline(in, line);)
            args.push_back(line);
        return args;
    }
    void converterEnds(const std::string& how) { writeFile(program + "/code", how); }

    // The clipboard's "HTML Format" text, or empty.
    static std::string clipboardHtml()
    {
        std::string text;
        if (!OpenClipboard(nullptr))
            return text;
        if (HANDLE block = GetClipboardData(RegisterClipboardFormat("HTML Format"))) {
            text = static_cast<const char*>(GlobalLock(static_cast<HGLOBAL>(block)));
            GlobalUnlock(static_cast<HGLOBAL>(block));
        }
        CloseClipboard();
        return text;
    }
    std::vector<std::string> captions() const
    {
        std::vector<std::string> out;
        for (const MessageBoxCall& call : boxes.calls())
            out.push_back(call.utf8Caption());
        return out;
    }

    std::string root, folder, program, oldHome;
    CheckingManager manager;
    FakeHost host;
    MessageBoxRecorder boxes;
    std::unique_ptr<DialogDriver> dialogs = std::make_unique<DialogDriver>();
    FakeOpener opener;
    std::string designBytes;
    fs::file_time_type designTime;
};

// A dialog script for the converter's wait box: waits until the box closes by itself.
inline void waitForConverter(DialogTester& box)
{
    EXPECT_TRUE(waitUntil([&] { return !box.isOpen(); })) << "the box stayed open";
}

} // namespace publishtest
