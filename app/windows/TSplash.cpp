/*
 * Builds the splash, lays it out around the measured size of its picture and ends it through one
 * path. The space bar, a click, the timer and cancel all lead to CloseWindow, which gives back
 * what SetupWindow took (timer, mouse capture, keyboard hook) before it notifies the parent and
 * closes. A hook callback gets no object pointer, so the current splash and the hook handle are
 * kept in file-wide variables.
 */
#include "app/windows/TSplash.h"

#include "app/identity/Installation.h"
#include "platform/owl/PictureWindow.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/SystemMetrics.h"
#include "platform/window/KeyboardHook.h"
#include "platform/window/Messaging.h"
#include "resources/dialogs/StartDialogIds.h"

#include <cstdio>

DEFINE_RESPONSE_TABLE1(TSplash, TDialog)
EV_WM_LBUTTONDOWN,
EV_WM_TIMER,
END_RESPONSE_TABLE;

namespace {

TSplash* splashInstance = nullptr;
HHOOK splashHook = nullptr;

LRESULT splashKeyboardHook(int code, WPARAM virtualKey, LPARAM keyData)
{
    // Copied first, because CloseWindow clears splashHook and the next hook still has to be
    // called.
    const HHOOK hook = splashHook;
    if (code >= 0 && virtualKey == VK_SPACE && splashInstance)
        splashInstance->CloseWindow(0);
    return CallNextHookEx(hook, code, virtualKey, keyData);
}

} // namespace

// The comma expression makes ensureSplashBitmap run before the picture window that names the
// bitmap is made.
TSplash::TSplash(TWindow* parent, bool autoClose, int resourceId, TModule* module)
    : TDialog(parent, resourceId, module)
    , picture_((ensureSplashBitmap(), new TPictureWindow(this, SplashIds::Bitmap, MarginPixels, MarginPixels)))
    , notice_(new TStatic(this, SplashIds::Notice))
    , version_(new TStatic(this, SplashIds::Version))
    , autoClose_(autoClose)
{
    splashInstance = this;
}

TSplash::~TSplash()
{
    // A newer splash may have taken over the pointer and the hook; both are then left to it.
    if (splashInstance != this)
        return;
    splashInstance = nullptr;
    if (splashHook) {
        UnhookWindowsHookEx(splashHook);
        splashHook = nullptr;
    }
}

TSplash* TSplash::instance() { return splashInstance; }

void TSplash::SetupWindow()
{
    TDialog::SetupWindow();
    // Never shown (there is no caption bar), but it keeps the window apart from the
    // main window "Tavu" in the desktop's lists.
    SetCaption(gbText(u8"Tavu 启动画面").c_str());
    const Installation* installation = Installation::instance();
    const std::string versionText = installation ? installation->versionText() : std::string("0.0");
    char line[160];
    std::snprintf(line, sizeof line, gbText(u8"版本 %s").c_str(), versionText.c_str());
    version_->SetText(line);
    // One thread hook serves whichever splash is current, so a second one is not installed beside
    // it.
    if (!splashHook)
        splashHook = SetWindowsHookExA(WH_KEYBOARD, splashKeyboardHook, nullptr, GetCurrentThreadId());

    const int m = MarginPixels;
    const int pictureWidth = picture_->BitmapWidth(), pictureHeight = picture_->BitmapHeight();
    const TRect notice = notice_->GetClientRect(), version = version_->GetClientRect();
    const int width = pictureWidth + 2 * m;
    const int height = notice.Height() + version.Height() + pictureHeight + 4 * m;
    version_->MoveWindow(width / 2 - version.Width() / 2, pictureHeight + 2 * m, version.Width(), version.Height());
    notice_->MoveWindow(width / 2 - notice.Width() / 2, height - notice.Height() - m, notice.Width(), notice.Height());
    picture_->MoveWindow(m, m, pictureWidth, pictureHeight);
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(HWND_TOPMOST, left, top, width, height, 0);

    if (autoClose_)
        SetTimer(TimerId, AutoCloseMs);
    SetCapture();
    SetFocus();
}

void TSplash::CloseWindow(int retVal)
{
    // The hook and a click may both ask while the window goes.
    if (closing_ || !GetHandle())
        return;
    // Set before anything is released, so a nested call returns at the check above.
    closing_ = true;
    if (autoClose_)
        KillTimer(TimerId);
    ReleaseCapture();
    if (splashHook) {
        UnhookWindowsHookEx(splashHook);
        splashHook = nullptr;
    }
    // Posted, not sent: the parent handles it from its message queue, after this call is done with
    // the object's members.
    if (Parent && Parent->GetHandle())
        Parent->PostMessage(WM_USER + 1, IDOK, 0);
    TDialog::CloseWindow(retVal);
    closing_ = false;
}

void TSplash::CmCancel() { CloseWindow(IDCANCEL); }

void TSplash::EvLButtonDown(UINT, const TPoint&) { CloseWindow(0); }

void TSplash::EvTimer(UINT timerId)
{
    if (timerId != TimerId)
        return;
    DefaultProcessing();
    CloseWindow(0);
}
