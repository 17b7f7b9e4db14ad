#pragma once
// The shell's tests: a private settings folder per test, the program's resources, and
// the application started as the program starts it (without its message loop).

#include "app/tavuApp.h"
#include "app/windows/TSplash.h"
#include "platform/app/GuiApplication.h"
#include "platform/window/Messaging.h"
#include "resources/StudioResources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ensureWidgetApplication());
        registerStudioResources();
        char pattern[] = "/tmp/tavu-app-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        home_ = pattern;
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldHome_ = old;
        ::setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    }
    void TearDown() override
    {
        PumpWaitingMessages();
        if (oldHome_)
            ::setenv("XDG_CONFIG_HOME", oldHome_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(home_);
    }

    // The application after InitInstance, with the given show command and arguments.
    // Unless the start is kept, the splash of a start without arguments is closed without
    // the start-up question or dialog.
    static std::unique_ptr<tavuApp> start(int showCommand = SW_SHOWNORMAL, std::vector<std::string> arguments = {},
                                          bool keepStart = false)
    {
        std::vector<char*> argv{const_cast<char*>("tavu")};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        setProgramEntry(int(argv.size()), argv.data(), showCommand);
        auto app = std::make_unique<tavuApp>();
        app->InitInstance();
        if (!keepStart && app->getSplash()) {
            app->forgoStartup();
            app->getSplash()->CloseWindow(0);
            // What its posted message does, at once (the queue waits untouched).
            app->deleteSplashDlg(IDOK, 0);
        }
        return app;
    }

    // A file in the settings folder.
    std::string settingsFile(const char* name) const { return home_ + "/tavu/" + name; }
    std::string readSettings(const char* name) const
    {
        std::ifstream in(settingsFile(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void writeSettings(const char* name, const std::string& content) const
    {
        std::filesystem::create_directories(home_ + "/tavu");
        std::ofstream(settingsFile(name), std::ios::binary) << content;
    }
    const std::string& home() const { return home_; }

private:
    std::string home_;
    std::optional<std::string> oldHome_;
};
