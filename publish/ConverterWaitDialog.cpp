/*
 * Blocks in a modal box until a child process ends or the user cancels. SetupWindow registers a
 * callback that closes the box; it captures the dialog, so both Execute and the destructor clear
 * it before the dialog can go away.
 */
#include "publish/ConverterWaitDialog.h"

#include "platform/shell/ChildProcess.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

namespace {

void registerTemplate()
{
    if (findDialogResource(ConverterWaitDialog::ResourceId))
        return;
    DialogTemplate t;
    t.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | DS_CENTER;
    t.caption = "Tavu";
    t.fontFace = gbText(u8"宋体");
    t.pointSize = 9;
    t.cx = 160;
    t.cy = 50;
    using C = DialogItemClass;
    t.items = {
        {C::Static, ConverterWaitDialog::MessageId, gbText(u8"正在生成 .swf 文件……"), SS_LEFT, 10, 9, 140, 10},
        {C::Button, IDCANCEL, gbText(u8"取消"), BS_DEFPUSHBUTTON | WS_TABSTOP, 55, 28, 50, 14},
    };
    registerDialogResource(ConverterWaitDialog::ResourceId, t);
}

} // namespace

// The comma expression registers the template before the TDialog base is constructed with its id.
ConverterWaitDialog::ConverterWaitDialog(TWindow* parent, std::shared_ptr<ChildProcess> process)
    : TDialog(parent, (registerTemplate(), ResourceId))
    , process_(std::move(process))
{
}

ConverterWaitDialog::~ConverterWaitDialog()
{
    if (process_)
        process_->whenEnded({});
}

int ConverterWaitDialog::Execute()
{
    if (!process_ || !process_->running())
        return IDOK;
    const int result = TDialog::Execute();
    process_->whenEnded({});
    // Any result other than IDOK counts as a cancel, including a box that could not be shown.
    return result == IDOK ? IDOK : IDCANCEL;
}

void ConverterWaitDialog::SetupWindow()
{
    TDialog::SetupWindow();
    process_->whenEnded([this](const ProcessEnd&) {
        if (GetHandle())
            CloseWindow(IDOK);
    });
}
