#pragma once
// The dialogs' tests run on the studio's templates in a GUI application, with message
// boxes and dialogs answered by their test hooks.

#include "platform/app/GuiApplication.h"
#include "platform/owl/Dialog.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Messaging.h"
#include "resources/StudioResources.h"

#include <gtest/gtest.h>

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ensureWidgetApplication());
        registerStudioResources();
    }
    void TearDown() override { PumpWaitingMessages(); }

    MessageBoxRecorder boxes;
    DialogDriver driver;
};
