// The application's help: the help commands and the dialogs' help buttons, context help
// by Shift+F1 and F1 in menus, the tutorial and the product's web pages.

#include "app/StudioProductionManager.h"
#include "app/TraceScope.h"
#include "app/identity/Installation.h"
#include "app/identity/Signage.h"
#include "app/tavuApp.h"
#include "framework/helpers/FileHelpers.h"
#include "platform/owl/FrameWindow.h"
#include "platform/shell/Help.h"
#include "platform/system/ProgramFolder.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/Cursor.h"
#include "platform/win32/KeyState.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Messaging.h"

namespace {

using WebPage = Signage::WebPage;

std::string helpFileName()
{
    Signage* signage = Signage::instance();
    return signage ? signage->helpFileName() : std::string("tavu.hlp");
}

// A file of the program folder; the bare name when the folder is unknown.
std::string programFile(const std::string& name)
{
    const std::string folder = getProgramFolder();
    return folder.empty() ? name : folder + "/" + name;
}

// GetKeyState sets the top bit of its short result while the key is down, which makes the number
// negative.
bool f1Held() { return GetKeyState(VK_F1) < 0; }

// Every byte but the unreserved characters of an address as %XX.
std::string percentEncoded(const std::string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be taken as unsigned: a byte of 128 or more would otherwise be negative, and
    // its shifted value would index in front of the digits.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
            || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            // The upper four bits give the first digit and the lower four the second, so a blank,
            // 0x20, becomes %20.
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

} // namespace

void tavuApp::help(UINT command, DWORD data)
{
    TFrameWindow* main = GetMainWindow();
    // Help still opens without a main window, just with no owner. The flag records whether this
    // latest call succeeded.
    helpOpened_ = WinHelpA(main ? main->GetHandle() : nullptr, programFile(helpFileName()).c_str(), command, data)
        != FALSE;
}

void tavuApp::CmHelpContents() { help(HELP_FINDER, 0); }

void tavuApp::CmIntroduction() { help(HELP_CONTEXT, 100); }

std::string tavuApp::tutorialDesignPath() { return programFile("tavutimes.tvd"); }

void tavuApp::tutorial()
{
    if (!mayCloseDesign())
        return;
    // The shipped design opens untitled: saving it asks for a name elsewhere, and it
    // takes no place in the recent list.
    const std::string path = tutorialDesignPath();
    setDesignPath(path);
    productionManager_->setFilePath(path);
    if (!productionManager_->openDocument())
        productionManager_->replaceProduction(productionManager_->newProduction());
    setDesignPath(std::string());
    productionManager_->setFilePath(std::string());
    setTitle();
    TFrameWindow* main = GetMainWindow();
    // The tutorial has a help file of its own, so this can't go through help(), which opens the
    // product's file.
    helpOpened_ = WinHelpA(main ? main->GetHandle() : nullptr, programFile("tut.hlp").c_str(), HELP_CONTENTS, 0)
        != FALSE;
}

void tavuApp::enterHelpMode()
{
    helpMode_ = true;
    // The cursor is kept because ProcessAppMsg has to set it again on each mouse move while the
    // mode lasts.
    helpCursor_ = LoadCursor(programInstance(), IDC_CONTEXT_HELP);
    SetCursor(helpCursor_);
}

void tavuApp::leaveHelpMode()
{
    // This clears the state but leaves the cursor on the screen alone; the Escape branch sets the
    // arrow itself.
    helpMode_ = false;
    helpCursor_ = nullptr;
}

bool tavuApp::contextHelpCommand(UINT id)
{
    // A command asks for help when the mode is on or when F1 is held as it is chosen. True tells
    // the caller that the command has been used up and must not run.
    if (!helpMode_ && !f1Held())
        return false;
    // The mode ends with the first command it explains, so the next one runs as usual.
    leaveHelpMode();
    TFrameWindow* main = GetMainWindow();
    WinHelpA(main ? main->GetHandle() : nullptr, helpFilePath().c_str(), HELP_CONTEXT, id);
    return true;
}

bool tavuApp::ProcessAppMsg(MSG& msg)
{
    TFrameWindow* main = GetMainWindow();
    // Returning true keeps a message from being handled any further; whatever isn't taken here
    // goes on to the base class at the end.
    switch (msg.message) {
    case WM_KEYDOWN:
        if (msg.wParam == VK_F1) {
            if (GetKeyState(VK_SHIFT) < 0)
                enterHelpMode();
            else
                WinHelpA(main ? main->GetHandle() : nullptr, helpFilePath().c_str(), HELP_CONTENTS, 0);
            return true;
        }
        // Escape is taken in help mode alone, so that dialogs and windows get it at other times.
        if (msg.wParam == VK_ESCAPE && helpMode_) {
            leaveHelpMode();
            SetCursor(LoadCursor(nullptr, IDC_ARROW));
            return true;
        }
        break;
    case WM_COMMAND:
        // The low word holds the command's number; the high word carries a notification code and
        // must be cut off.
        if (contextHelpCommand(LOWORD(msg.wParam)))
            return true;
        break;
    case WM_ENTERIDLE:
        // While a menu is open the owner gets this idle message. F1 turns help mode on and posts
        // Return, which makes the menu choose its highlighted item; the resulting WM_COMMAND is
        // then answered with help. The mode is needed because F1 may be up again by then.
        if (msg.wParam == MSGF_MENU && f1Held()) {
            helpMode_ = true;
            if (main)
                PostMessage(main->GetHandle(), WM_KEYDOWN, VK_RETURN, 0);
            return true;
        }
        break;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_INITMENU:
        // Windows would put their own cursor back on these messages, so in help mode the help
        // cursor is set again and the message is swallowed.
        if (helpMode_) {
            SetCursor(helpCursor_);
            return true;
        }
        break;
    default: break;
    }
    return TApplication::ProcessAppMsg(msg);
}

void tavuApp::openWebPage(int page)
{
    // Without a product identity there is no address, and the command does nothing.
    if (Signage* signage = Signage::instance())
        shellExecutePath(signage->webPageAddress(WebPage(page)));
}

void tavuApp::homePage() { openWebPage(int(WebPage::Home)); }
void tavuApp::productPage() { openWebPage(int(WebPage::Product)); }
void tavuApp::supportPage() { openWebPage(int(WebPage::Support)); }
void tavuApp::CmFeatureMap() { openWebPage(int(WebPage::FeatureMap)); }
void tavuApp::CmQuestions() { openWebPage(int(WebPage::Questions)); }
void tavuApp::CmDiscussion() { openWebPage(int(WebPage::Discussion)); }

void tavuApp::notImplemented()
{
    TFrameWindow* main = GetMainWindow();
    MessageBox(main ? main->GetHandle() : nullptr, gbText(u8"还未被执行").c_str(), "", MB_OK);
}

std::string tavuApp::versionFamily() { return "5.x"; }

void tavuApp::checkRelease()
{
    TraceScope trace("tavuApp:checkRelease");
    Installation* installation = Installation::instance();
    const std::string version = installation ? installation->versionText() : std::string("0.0");
    // Searching for "eta" finds both "Beta" and "beta". Such a version goes to the beta page and
    // sends no version number.
    if (version.find("eta") != std::string::npos) {
        openWebPage(int(WebPage::BetaInfo));
    } else if (Signage* signage = Signage::instance()) {
        const std::string address = signage->webPageAddress(WebPage::VersionInfo);
        // The query is joined with "?" or, when the address already has one, with "&". For the
        // fallback version "0.0" it ends in "command=vi&vn=0.0", as dots and digits need no
        // encoding.
        shellExecutePath(address + (address.find('?') == std::string::npos ? "?" : "&") + "command=vi&vn="
                         + percentEncoded(version));
    }
    // The check is recorded whichever page was chosen, and even when no page could be opened.
    if (installation)
        installation->recordCheck();
}
