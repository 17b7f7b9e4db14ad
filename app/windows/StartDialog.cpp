/*
 * Offers the ways to begin and acts on the one chosen. Setup fills the recent list, checks a
 * matching choice and may ask about a version check. OK then either does the work here or, for an
 * existing design, leaves a result for the caller to read after closing. The recent list and its
 * paths run in parallel, so an index in one must fit the other.
 */
#include "app/windows/StartDialog.h"

#include "app/identity/Installation.h"
#include "app/identity/Signage.h"
#include "app/tavuApp.h"
#include "app/windows/NewWizardDialog.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/StartDialogIds.h"

#include <cstdio>

using namespace StartIds;

DEFINE_RESPONSE_TABLE1(StartDialog, TDialog)
EV_COMMAND(IDOK, CmOk),
EV_COMMAND(Help, CmHelp),
EV_COMMAND(CheckVersion, checkVersion),
EV_CHILD_NOTIFY(RecentList, LBN_SETFOCUS, selectRecentChoice),
EV_CHILD_NOTIFY(RecentList, LBN_DBLCLK, openSelectedRecent),
END_RESPONSE_TABLE;

namespace {

// Null when the current application is of another type, which the callers test.
tavuApp* application() { return dynamic_cast<tavuApp*>(TApplication::Current()); }

std::string productName()
{
    Signage* signage = Signage::instance();
    return signage ? signage->productName() : std::string();
}

constexpr int choices[] = {NewDesign, RecentDesign, ExistingDesign, Wizard, Guide};

// One choice checked, the others of the group cleared.
void checkChoice(TWindow& dialog, int chosen)
{
    for (int id : choices)
        dialog.CheckDlgButton(id, id == chosen ? BST_CHECKED : BST_UNCHECKED);
}

} // namespace

StartDialog::StartDialog(TWindow* parent)
    : TDialog(parent, Template)
    , recentList_(new TListBox(this, RecentList))
{
    for (int id : choices)
        new TRadioButton(this, id);
}

void StartDialog::SetupWindow()
{
    TDialog::SetupWindow();
    std::vector<std::string>& recent = recentPaths_;
    // Cleared because getMruList appends; a second setup would otherwise list the entries twice.
    recent.clear();
    if (tavuApp* app = application())
        app->getMruList(recent);
    // The list shows texts (GB2312); the paths themselves stay native.
    for (const std::string& entry : recent)
        recentList_->AddString(gb2312FromUtf8(entry).c_str());
    if (!recent.empty())
        recentList_->SetSelIndex(0);
    recentList_->SetHorizontalExtent(1000);
    // With no recent entries the new design is preselected, otherwise the recent one, whose first
    // entry is already selected.
    checkChoice(*this, recent.empty() ? NewDesign : RecentDesign);
    askAboutVersion();
}

void StartDialog::askAboutVersion()
{
    const Installation* installation = Installation::instance();
    if (!installation)
        return;
    // State 1 asks nothing, 0 asks whether the latest version is installed, and any other state
    // names the interval in days.
    const int state = installation->reminderState();
    if (state == 1)
        return;
    const std::string name = productName();
    char question[512];
    if (state == 0)
        std::snprintf(question, sizeof question, gbText(u8"你想要确认你已安装了最新版本的 %s 吗？").c_str(),
                      name.c_str());
    else
        std::snprintf(question, sizeof question,
                      gbText(u8"在你最近一次检查新版本的 %s 发布后已过了 %d 天。\n\n你想要到我们网站检查确认你是否拥有最新的版本？")
                          .c_str(),
                      name.c_str(), installation->reminderInterval());
    // Declining is recorded here as a check; accepting only starts the check.
    if (MessageBox(question, name.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES)
        checkVersion();
    else
        installation->recordCheck();
}

void StartDialog::CmOk()
{
    tavuApp* app = application();
    // Stays 0 when no button is checked, and the switch then leaves the dialog open.
    int chosen = 0;
    for (int id : choices)
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            chosen = id;
    switch (chosen) {
    case ExistingDesign:
        // Set before closing, so the result is in place when the dialog ends.
        result_ = RunOpenDialog;
        CloseWindow(IDOK);
        break;
    case RecentDesign:
        if (recentList_->GetSelIndex() >= 0)
            openSelectedRecent();
        break;
    case NewDesign: CloseWindow(IDOK); break;
    // Nothing is closed here: a chosen wizard closes this dialog as the chooser's parent, and a
    // cancelled chooser leaves it open.
    case Wizard: NewWizardDialog(this).Execute(); break;
    case Guide:
        if (app)
            app->tutorial();
        CloseWindow(IDOK);
        break;
    default: break;
    }
}

// Reached from OK and from a double click, so it checks the index itself; a list without a
// selection gives a negative one.
void StartDialog::openSelectedRecent()
{
    const int index = recentList_->GetSelIndex();
    if (index < 0 || index >= int(recentPaths_.size()))
        return;
    // A copy, so the path does not depend on the dialog's members once it is closed.
    const std::string path = recentPaths_[std::size_t(index)];
    if (path.size() < 2)
        return;
    // The dialog closes before the design opens, with IDCANCEL because the opening is done here.
    CloseWindow(IDCANCEL);
    if (tavuApp* app = application())
        app->openFile(path.c_str());
}

// Giving the list the focus is enough to check its radio button, so OK then opens the selected
// entry.
void StartDialog::selectRecentChoice() { checkChoice(*this, RecentDesign); }

void StartDialog::CmHelp()
{
    CloseWindow(IDCANCEL);
    if (tavuApp* app = application())
        app->CmIntroduction();
}

void StartDialog::checkVersion()
{
    if (tavuApp* app = application())
        app->checkRelease();
}
