// The application's start: the splash and the about box, and once per run the intro
// question or the start dialog.

#include "app/TraceScope.h"
#include "app/tavuApp.h"
#include "app/windows/StartDialog.h"
#include "app/windows/TSplash.h"
#include "app/windows/TavuSplitter.h"
#include "dialogs/KrMessageBox.h"
#include "platform/owl/FrameWindow.h"
#include "platform/text/Gb2312.h"

void tavuApp::CmAbout()
{
    // One at a time: a second About raises the open one.
    if (splash_ && splash_->GetHandle()) {
        splash_->BringWindowToTop();
        return;
    }
    // A splash object whose window is already gone is destroyed by this assignment.
    splash_ = std::make_unique<TSplash>(GetMainWindow(), false);
    if (splash_->Create())
        splash_->ShowWindow(SW_SHOW);
}

TResult tavuApp::deleteSplashDlg(WPARAM, LPARAM)
{
    TraceScope trace("tavuApp:deleteSplashDlg");
    // The splash goes first, so that the start dialog doesn't open with it still in place.
    splash_.reset();
    setTitle();
    // The flag makes the start dialog a matter of once per run: closing the About box later comes
    // through here too and finds it cleared.
    if (startupDialogPending_) {
        showStartupDialog();
        startupDialogPending_ = false;
    }
    return 1;
}

void tavuApp::showStartupDialog()
{
    TraceScope trace("tavuApp:showStartupDialog");
    // A design named on the command line is opened instead, so neither the intro question nor the
    // start dialog is wanted.
    if (!GetArguments().empty())
        return;
    TFrameWindow* main = GetMainWindow();
    KrMessageBox intro(main,
                       gbText(u8"Tavu 的“快速开始”介绍是开始使用 Tavu 最快速和最容易的方法。"
                              u8"我们高度推荐首次使用的用户查看该介绍。\n\n你希望现在查看它吗？")
                           .c_str(),
                       gbText(u8"欢迎使用 Tavu！").c_str(), 4, "intro", "tavu.ini", false);
    // When the intro question is not to be shown it isn't run, and the start dialog follows just
    // as after a No.
    if (intro.shouldShow() && intro.Execute() == IDYES) {
        tutorial();
    } else {
        // The stage and the scene pane take no input while the start dialog is open. Either may be
        // missing, so each is tested before use, and again afterwards.
        TWindow* panes[] = {getStageWindow(), splitter_ ? splitter_->getSceneManagerPane() : nullptr};
        for (TWindow* pane : panes)
            if (pane && pane->GetHandle())
                pane->EnableWindow(false);
        StartDialog start(main);
        start.Execute();
        for (TWindow* pane : panes)
            if (pane && pane->GetHandle())
                pane->EnableWindow(true);
        // The file dialog waits until the panes are enabled again, so the design opens into a
        // working window.
        if (start.result() == StartDialog::RunOpenDialog)
            openFileDialog(nullptr);
        else if (start.result() != StartDialog::Done)
            if (TWindow* stage = getStageWindow())
                stage->MessageBox(gbText(u8"未处理过的开始动作").c_str(), "", MB_OK);
    }
    // Both ways end with the focus on the stage, if its window exists.
    if (TWindow* stage = getStageWindow(); stage && stage->GetHandle())
        stage->SetFocus();
}
