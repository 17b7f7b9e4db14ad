#pragma once
// The start dialog "开始使用" (template 10008), modal on the main window: a new blank
// design, a recent design, an existing one (the caller runs the open dialog), a wizard
// or the guide; the version check, and the reminder question when a check is due.

#include "platform/owl/Dialog.h"

#include <string>
#include <vector>

class tavuApp;

class StartDialog : public TDialog {
public:
    enum : int { Done = 0, RunOpenDialog = 1 };

    explicit StartDialog(TWindow* parent);

    // 0: the choice was carried out or there is nothing to do; 1: the caller runs the
    // open dialog.
    int result() const { return result_; }

    void SetupWindow() override;
    // By the selected choice; a recent choice without a selected entry stays open.
    void CmOk() override;
    void CmHelp();
    void checkVersion();
    // The list takes the focus: the recent choice.
    void selectRecentChoice();
    // The selected entry, when its path is 2 bytes or longer: closes with Cancel, opens it.
    void openSelectedRecent();

private:
    void askAboutVersion();

    TListBox* recentList_;
    // The recent designs' native paths, in the list's order.
    std::vector<std::string> recentPaths_;
    int result_ = Done;

    DECLARE_RESPONSE_TABLE(StartDialog);
};
