/*
 * Draws an action as a small fixed-size picture at its start time and runs the editor that suits
 * the action's kind. Painting goes through pictureId, which turns the kind, and for two kinds the
 * flag, into an icon number. Editing goes from edit, through the base class's check, to
 * editActionProperties, which tries the special dialogs first, then the text boxes, the frame
 * number and the information boxes. Each accepted edit ends with notifyChanged, and update answers
 * a change by placing the mark again and redrawing it.
 */
#include "sequencer/icons/ActionScriptIcon.h"

#include "dialogs/ActionEditing.h"
#include "dialogs/FontStyleDialog.h"
#include "dialogs/MultiLineEditDlg.h"
#include "framework/ObjectFactory.h"
#include "framework/observers/UpdateData.h"
#include "model/actors/MultiLineTextActor.h"
#include "model/manager/ProductionManager.h"
#include "model/scripts/ActionScript.h"
#include "model/tree/Production.h"
#include "platform/gdi/Dc.h"
#include "platform/owl/InputDialog.h"
#include "platform/owl/Validators.h"
#include "platform/owl/Window.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"
#include "platform/window/Icons.h"
#include "stage/window/tavuWindow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

TAVU_REGISTER_CLASS(ActionScriptIcon)

ActionScriptIcon::ActionScriptIcon(KrSlateCore* core, Script* script, int top)
    : ScriptIcon(core, script, top)
{
    // The height is fixed to the mark instead of the row: a row at 40 gives a mark from 42 to 58.
    // The left and right edges follow from the script's times in the call below.
    bounds_.top = top + 2;
    bounds_.bottom = top + 2 + MarkSize;
    updateBoundsFromTimes();
}

ActionScriptIcon::ActionScriptIcon(ObjInputStream& in)
    : ScriptIcon(in)
{
}

int ActionScriptIcon::buildContextMenu(HMENU menu)
{
    // The base class's answer is dropped and 1 is returned in every case.
    ScriptIcon::buildContextMenu(menu);
    return 1;
}

int ActionScriptIcon::pictureId()
{
    auto* action = dynamic_cast<ActionScript*>(getScript());
    // A script that is not an ActionScript still gets a picture, the generic one.
    if (!action)
        return GenericPicture;
    switch (action->getKind()) {
    case ActionKinds::StopAllSounds:
    case ActionKinds::StopAnimation: return StopPicture;
    case ActionKinds::SetCyclingMode:
    case ActionKinds::SetAudioPlayMode:
        // The flag holds the play mode for these two kinds only, so it is read only here.
        // SetCyclingMode with flag 1 gives LoopPicture, and a value above 2 falls back to the
        // generic picture.
        switch (action->getFlag()) {
        case 0: return StopPicture;
        case 1: return LoopPicture;
        case 2: return PlayPicture;
        default: return GenericPicture;
        }
    case ActionKinds::PlayAnimation: return PlayPicture;
    case ActionKinds::RestartAnimation: return BackToStartPicture;
    default: return GenericPicture;
    }
}

void ActionScriptIcon::draw(TDC& dc, const RECT*, int)
{
    // The three forms of a picture are found by offset. For PlayPicture they are 1040 plain, 1041
    // selected and 1042 shadow.
    const int id = pictureId();
    // The shadow goes first so that the picture covers all of it but the part that sticks out 3
    // pixels to the right and below. An icon that fails to load is skipped.
    if (HICON shadow = LoadIcon(programInstance(), UINT(id + 2)))
        DrawIcon(dc, bounds_.left + 3, bounds_.top + 3, shadow);
    if (HICON picture = LoadIcon(programInstance(), UINT(isSelected() ? id + 1 : id)))
        DrawIcon(dc, bounds_.left, bounds_.top, picture);
}

UINT ActionScriptIcon::getCapabilities()
{
    return 0xF28;
}

void ActionScriptIcon::updateBoundsFromTimes()
{
    spanTimes(false);
    // Set after spanTimes, so the mark stays 16 pixels wide whatever span the script's times give.
    bounds_.right = bounds_.left + MarkSize;
}

void ActionScriptIcon::update(UpdateData* data)
{
    // Read before the base class handles the data, so the test below does not depend on what that
    // call does.
    const bool changed = data->kind() == UpdateData::Changed;
    ScriptIcon::update(data);
    if (changed) {
        updateBoundsFromTimes();
        redraw();
    }
}

bool ActionScriptIcon::edit(TWindow* parent, bool quiet)
{
    auto* action = dynamic_cast<ActionScript*>(getScript());
    // A new link (a scene or address jump) gets the production as its target only once it
    // is added: the production's own kinds need no target to be edited.
    ProductionManager* manager = ProductionManager::instance();
    Production* production = manager ? manager->getProduction() : nullptr;
    // True only for an action with no target yet whose kind the production itself accepts. Such an
    // action skips the base class's edit, which could otherwise end the editing here.
    const bool productionKind = action && !action->getTarget() && production &&
                                production->acceptsActionKind(false, action->getKind());
    if (!productionKind && !ScriptIcon::edit(parent, quiet))
        return false;
    // A script that is not an ActionScript has no properties to edit and answers false, even after
    // the base class's edit succeeded.
    return action && editActionProperties(parent, action, quiet);
}

namespace {

// Both sizes count the closing zero, which leaves 99 bytes for a text and 9 for a frame number. A
// Chinese character takes two bytes in GB2312.
constexpr int textBuffer = 100;
constexpr int frameBuffer = 10;

// One row for each kind whose only setting is a text: all of them share getText and setText and
// differ in kind, title and prompt.
struct TextEditor {
    std::uint8_t kind;
    const char8_t* title;
    const char8_t* prompt;
};
constexpr TextEditor textEditors[] = {
    {ActionKinds::SetText, u8"设置文字", u8"输入新文字："},
    {ActionKinds::SetImageFile, u8"设置图形名称", u8"输入文件名："},
    {ActionKinds::SetImagePrefix, u8"设置图形前缀", u8"输入图形前缀："},
    {ActionKinds::SetAudioFile, u8"设置音频名称", u8"输入文件名："},
};

// Kinds without a setting. Their box only explains the action, so showing it never counts as an
// edit.
struct Information {
    std::uint8_t kind;
    const char8_t* caption;
    const char8_t* text;
};
constexpr Information informations[] = {
    {ActionKinds::StopAnimation, u8"停止属性", u8"停止目标演员的活动。"},
    {ActionKinds::PlayAnimation, u8"播放属性", u8"开始使目标演员活动。"},
    {ActionKinds::RestartAnimation, u8"转到开始属性", u8"从头重新开始目标演员的动画次序。"},
    {ActionKinds::Reset, u8"重置属性", u8"重置全部演员的属性到它们最初的状态并停止任何已触发的和当前正在执行的动作。"},
};

// The multi-line text of kind 32: the action's own holder's text edited, then broken
// into the holder's lines for the target's width and font.
bool editMultiLineAction(TWindow* parent, ActionScript& script)
{
    MultiLineTextActor* holder = script.getLinesActor();
    if (!holder)
        return false;
    std::string text;
    holder->joinedText(text);
    // The dialog works on a joined copy, so cancelling leaves the holder's lines as they were.
    if (editMultiLineText(parent, &text) != IDOK)
        return false;
    applyMultiLineText(text, holder->lines(), dynamic_cast<MultiLineTextActor*>(script.getTarget()));
    return true;
}

// The editors of the dialogs' folder: scene and time jumps, addresses and movies, the
// multi-line text and the font style.
bool editWithDialog(TWindow* parent, ActionScript& script, bool& handled)
{
    const std::uint8_t kind = script.getKind();
    // Separates two meanings of a false result: with handled true the user cancelled or the edit
    // failed, and with handled false the kind has no dialog here and the caller must go on
    // looking.
    handled = true;
    if ((kind >= ActionKinds::GoToScene && kind <= 6) || kind == ActionKinds::GoToAddress ||
        kind == ActionKinds::GoToAddressInFrame || kind == ActionKinds::LoadMovie)
        return editLinkAction(parent, &script);
    if (kind == ActionKinds::SetMultiLineText)
        return editMultiLineAction(parent, script);
    if (kind == ActionKinds::SetFontStyle) {
        // A copy is edited, and the script's flag is set only after OK.
        std::uint8_t style = script.getFlag();
        if (editFontStyle(parent, &style) != IDOK)
            return false;
        script.setFlag(style);
        return true;
    }
    handled = false;
    return false;
}

HWND ownerOf(TWindow* parent) { return parent ? parent->GetHandle() : nullptr; }

} // namespace

bool runActionTextInput(TWindow* parent, std::string& text, const char* title, const char* prompt)
{
    // Filled with zeros, so the copy of at most 99 bytes below is always terminated.
    std::vector<char> buffer(textBuffer, '\0');
    // A text of 150 bytes is offered as its first 99. If the user presses OK without a change all
    // 150 are kept; if the user edits it, the typed text replaces the whole.
    const std::string shown = text.substr(0, textBuffer - 1);
    std::memcpy(buffer.data(), shown.data(), shown.size());
    if (TInputDialog(parent, title, prompt, buffer.data(), textBuffer).Execute() != IDOK)
        return false;
    // An unchanged OK leaves a text longer than the box whole.
    if (buffer.data() != shown)
        text = buffer.data();
    return true;
}

bool ActionScriptIcon::editActionProperties(TWindow* parent, ActionScript* script, bool quiet)
{
    if (!script)
        return false;
    const std::uint8_t kind = script->getKind();
    bool handled = false;
    // The call has to run before handled is tested, since it sets handled; the two-part condition
    // keeps that order. A cancelled dialog returns false without announcing a change.
    if (const bool accepted = editWithDialog(parent, *script, handled); handled) {
        if (accepted)
            script->notifyChanged();
        return accepted;
    }
    for (const TextEditor& e : textEditors)
        if (e.kind == kind) {
            // Works on a copy, so cancelling changes nothing. OK stores the text and announces a
            // change even if the text is the same.
            std::string text = script->getText();
            if (!runActionTextInput(parent, text, gbText(e.title).c_str(), gbText(e.prompt).c_str()))
                return false;
            script->setText(text);
            script->notifyChanged();
            return true;
        }
    if (kind == ActionKinds::GoToFrame) {
        char buffer[frameBuffer] = {};
        std::snprintf(buffer, sizeof buffer, "%d", int(script->getFlag()));
        // The frame index is kept in the action's one-byte flag. The range 0 to 255 protects the
        // cast below, where 256 would turn into 0.
        TInputDialog dialog(parent, gbText(u8"转到帧").c_str(), gbText(u8"输入帧索引：").c_str(), buffer, frameBuffer,
                            nullptr, new TRangeValidator(0, 255));
        if (dialog.Execute() != IDOK)
            return false;
        script->setFlag(std::uint8_t(std::atoi(buffer)));
        script->notifyChanged();
        return true;
    }
    for (const Information& i : informations)
        if (i.kind == kind) {
            // Shown even when quiet is set. The answer is false because the action has not
            // changed.
            MessageBox(ownerOf(parent), gbText(i.text), gbText(i.caption), MB_ICONINFORMATION);
            return false;
        }
    // The last resort for a kind that no editor or information box above has taken. This is the
    // only box that quiet suppresses.
    if (!quiet) {
        std::string description;
        script->description(description);
        MessageBox(ownerOf(parent), description, gbText(u8"动作属性"), MB_ICONINFORMATION);
    }
    return false;
}
