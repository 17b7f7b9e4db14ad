/*
 * One class serves two templates, and the action's kind at construction decides between them.
 * SetupWindow loads the action into the controls, the frame box switches the frame edit, and
 * CanClose checks everything before it writes anything. An address records its use of a frame in
 * its kind, a movie in a frame name that is not empty, so loading and saving both branch on
 * isMovie.
 */
#include "dialogs/UrlLinkEditDlg.h"

#include "model/scripts/ActionScript.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/MediaDialogIds.h"

using namespace UrlLinkIds;

namespace {
constexpr std::uint8_t loadMovie = 60;
constexpr std::uint8_t address = 21;
constexpr std::uint8_t addressInFrame = 22;
constexpr std::size_t textLimit = 999;
} // namespace

DEFINE_RESPONSE_TABLE1(UrlLinkEditDlg, PropertyDialog)
EV_COMMAND(UseFrame, updateFrameControls),
END_RESPONSE_TABLE;

// A null action gets the address template. The movie flag is fixed here, as the template cannot
// change once chosen.
UrlLinkEditDlg::UrlLinkEditDlg(TWindow* parent, ActionScript* action)
    : PropertyDialog(parent, action && action->getKind() == loadMovie ? MovieTemplate : AddressTemplate,
                     action && action->getKind() == loadMovie ? HelpTopics::LoadMovieLink : HelpTopics::UrlLink)
    , action_(action)
    , movie_(action && action->getKind() == loadMovie)
    , useFrame_(new TCheckBox(this, UseFrame))
{
    new TEdit(this, Address);
    new TEdit(this, Frame);
}

ActionScript* UrlLinkEditDlg::action() { return static_cast<ActionScript*>(action_.getSubject()); }

void UrlLinkEditDlg::SetupWindow()
{
    PropertyDialog::SetupWindow();
    ActionScript* link = action();
    if (!link)
        return;
    // A link of kind 21 that still carries a frame name opens with the box off, because for
    // addresses the kind decides.
    const bool framed = isMovie() ? !link->getFrameName().empty() : link->getKind() == addressInFrame;
    if (framed) {
        useFrame_->SetCheck(BST_CHECKED);
        SetDlgItemText(Frame, link->getFrameName().c_str());
    }
    enableItems({Frame}, framed);
    SetDlgItemText(Address, link->getText().c_str());
}

// Ticking the box moves the focus to the frame edit, ready for typing; unticking disables the edit
// but leaves its text.
void UrlLinkEditDlg::updateFrameControls()
{
    const bool on = useFrame_->GetCheck() == BST_CHECKED;
    enableItems({Frame}, on);
    if (TWindow* frame = on ? ChildWithId(Frame) : nullptr)
        frame->SetFocus();
}

bool UrlLinkEditDlg::CanClose()
{
    if (!PropertyDialog::CanClose())
        return false;
    const UINT box = MB_ICONEXCLAMATION | MB_TASKMODAL;
    const std::string text = itemText(Address, textLimit);
    // The size counts bytes: "ab" is refused and "abc" passes.
    const bool tooShort = GetDlgItemText(Address).size() < 3;
    if (tooShort)
        MessageBox(gbText(isMovie() ? u8"你必须输入一个影片文件名（*.swf）或图像文件名。" : u8"你必须输入一个地址。").c_str(), "Tavu", box);
    const bool framed = useFrame_->GetCheck() == BST_CHECKED;
    // The frame is checked even after a short address was reported, so one press of OK can show
    // both messages.
    if (framed && GetDlgItemText(Frame).empty()) {
        MessageBox(gbText(u8"框架名称必须大于 0 个字符。若你不想使用框架参数，禁用，该复选框。").c_str(), "Tavu", box);
        return false;
    }
    if (tooShort)
        return false;
    ActionScript* link = action();
    if (!link)
        return true;
    if (!isMovie())
        link->setKind(framed ? addressInFrame : address);
    link->setText(text);
    // A movie without a frame must have its name cleared, or it would open as framed next time. An
    // address keeps its old name, since kind 21 already says that no frame is used.
    if (framed)
        link->setFrameName(itemText(Frame, textLimit));
    else if (isMovie())
        link->setFrameName("");
    // Announced last, so that observers find the kind, text and frame already updated.
    link->notifyChanged();
    return true;
}

bool editUrlLink(TWindow* parent, ActionScript* action)
{
    UrlLinkEditDlg dialog(parent, action);
    return dialog.Execute() == IDOK;
}
