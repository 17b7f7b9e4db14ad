/*
 * Shows a scene's settings and applies them along two paths. Lifetime and repetition are held in
 * two flags that the radio buttons set, and updateControls derives the enabled controls from those
 * flags and the scene's end action. The end action, transition and background buttons write to the
 * scene straight away, while the other fields wait for CanClose. The editors run modal loops in
 * which the scene can vanish, so handlers ask scene() for it again instead of keeping a pointer
 * across them.
 */
#include "dialogs/SceneDetailsDlg.h"

#include "dialogs/ActionEditing.h"
#include "dialogs/TransitionDialog.h"
#include "framework/observers/Modified.h"
#include "model/scripts/ActionScript.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "resources/dialogs/SceneDialogIds.h"

#include <cstdlib>

using namespace SceneDetailsIds;

namespace {

// The duration that marks a scene without an end; it lies far above longestScene, so no typed time
// can equal it.
constexpr std::int32_t neverEnding = 0x7FFFFFFF;
constexpr std::int32_t longestScene = 600000;
// Counted in bytes: 24 two-byte characters take 48, and a 25th would no longer fit.
constexpr std::size_t nameLimit = 49;

} // namespace

DEFINE_RESPONSE_TABLE1(SceneDetailsDlg, PropertyDialog)
EV_COMMAND(EditBackground, editBackgroundColour), EV_COMMAND(EditTransition, editTransition),
    EV_COMMAND(NewSceneLink, newSceneLink), EV_COMMAND(NewUrlLink, newUrlLink), EV_COMMAND(EditEndAction, editEndAction),
    EV_COMMAND(DefaultEndAction, defaultEndAction), EV_COMMAND(NeverEnds, setNeverEnds),
    EV_COMMAND(EndsAfter, clearNeverEnds), EV_COMMAND(RepeatAlways, setRepeatAlways),
    EV_COMMAND(PlayTimes, clearRepeatAlways),
END_RESPONSE_TABLE;

SceneDetailsDlg::SceneDetailsDlg(TWindow* parent, Scene* scene, int resourceId, TModule* module)
    : PropertyDialog(parent, resourceId, HelpTopics::SceneDetails, module)
    , scene_(scene)
    , useBackground_(new TCheckBox(this, UseBackgroundLayer))
    , useForeground_(new TCheckBox(this, UseForegroundLayer))
    , neverEnds_(scene && scene->getDuration(false) == neverEnding)
    , repeatAlways_(scene && scene->getRepeatCount() == 0)
{
    new TEdit(this, Name);
    makeRangedEdit(this, EndTime, 0, longestScene);
    makeRangedEdit(this, FrameInterval, 40, 1000);
    makeRangedEdit(this, PlayCount, 1, 100);
    new TStatic(this, EndAction);
    for (int id : {NeverEnds, EndsAfter, RepeatAlways, PlayTimes})
        new TRadioButton(this, id);
    addSwatch(BackgroundSwatch, scene ? scene->getBackgroundColour() : 0);
}

Scene* SceneDetailsDlg::scene() { return static_cast<Scene*>(scene_.getSubject()); }

void SceneDetailsDlg::SetupWindow()
{
    PropertyDialog::SetupWindow();
    Scene* shown = scene();
    if (!shown)
        return;
    SetDlgItemText(Name, shown->getName().c_str());
    // A scene that never ends has no usable time, so 10000 is offered, which lies within the
    // edit's range should the user switch to a timed end.
    SetDlgItemInt(EndTime, UINT(neverEnds_ ? 10000 : shown->getDuration(true)));
    SetDlgItemInt(FrameInterval, UINT(shown->getFrameInterval()));
    // The stored 0 of a scene that always repeats is outside the edit's range of 1 to 100, so 1 is
    // shown.
    SetDlgItemInt(PlayCount, UINT(repeatAlways_ ? 1 : shown->getRepeatCount()));
    useBackground_->SetCheck(shown->getBackgroundLayer() ? BST_CHECKED : BST_UNCHECKED);
    useForeground_->SetCheck(shown->getForegroundLayer() ? BST_CHECKED : BST_UNCHECKED);
    updateControls();
}

void SceneDetailsDlg::updateControls()
{
    CheckDlgButton(NeverEnds, neverEnds_ ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(EndsAfter, neverEnds_ ? BST_UNCHECKED : BST_CHECKED);
    // Everything that depends on the lifetime is switched off first, and the steps below switch on
    // what applies. A scene that never ends stops there; one that always repeats gets the time and
    // the repeat choice; a counted one also gets the play count and the end action.
    enableItems({EndTime, RepeatAlways, PlayTimes, PlayCount, EndAction, EndTimeUnit, RepeatLabel, PlayCountUnit,
                 EndActionLabel, NewSceneLink, NewUrlLink, EditEndAction, DefaultEndAction},
                false);
    Scene* shown = scene();
    TargetedScript* action = shown ? shown->getEndAction() : nullptr;
    std::string description = gbText(u8"转到在序列中的下一个布景（默认）");
    if (action) {
        description.clear();
        action->description(description);
    }
    SetDlgItemText(EndAction, description.c_str());
    if (neverEnds_)
        return;
    enableItems({EndTime, RepeatAlways, PlayTimes, EndTimeUnit, RepeatLabel, PlayCountUnit}, true);
    CheckDlgButton(RepeatAlways, repeatAlways_ ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(PlayTimes, repeatAlways_ ? BST_UNCHECKED : BST_CHECKED);
    if (repeatAlways_)
        return;
    enableItems({PlayCount, EndAction, EndActionLabel, DefaultEndAction}, true);
    // An existing action can be edited or reset to the default; the two buttons that make a new
    // one work only while there is none.
    if (action)
        enableItems({EditEndAction}, true);
    else
        enableItems({NewSceneLink, NewUrlLink}, true);
}

void SceneDetailsDlg::setLifetime(bool neverEnds)
{
    neverEnds_ = neverEnds;
    updateControls();
}

void SceneDetailsDlg::setRepetition(bool always)
{
    repeatAlways_ = always;
    updateControls();
}

void SceneDetailsDlg::changedAtOnce()
{
    changedAtOnce_ = true;
    SetDlgItemText(IDCANCEL, gbText(u8"关闭").c_str());
}

void SceneDetailsDlg::editBackgroundColour()
{
    if (chooseSwatchColour(BackgroundSwatch) != IDOK)
        return;
    // The swatch already holds the choice; this passes it on to the scene without waiting for OK.
    if (Scene* shown = scene())
        shown->setBackgroundColour(swatchColour(BackgroundSwatch));
}

void SceneDetailsDlg::editTransition()
{
    Scene* shown = scene();
    if (shown && TransitionDialog(this, shown).Execute() == IDOK)
        changedAtOnce();
}

void SceneDetailsDlg::newSceneLink() { newEndAction(ActionKinds::GoToScene); }
void SceneDetailsDlg::newUrlLink() { newEndAction(ActionKinds::GoToAddress); }

void SceneDetailsDlg::newEndAction(int kind)
{
    Scene* shown = scene();
    if (!shown)
        return;
    // Making and dropping a link that was not accepted is no change.
    const bool wasModified = isModified();
    auto* action = new ActionScript(std::uint8_t(kind), nullptr);
    // The action is tied to the scene before the editor opens, so the editor works on an action
    // that already has its trigger.
    action->setTriggerActor(shown);
    const bool accepted = editActionProperties(this, action);
    // The editor ran a modal loop: the scene may be gone.
    if (accepted && (shown = scene())) {
        // From here the scene holds the action. On the other branch nobody took it, so it must be
        // destroyed here.
        shown->setEndAction(action);
        changedAtOnce();
    } else {
        action->destroy();
        // Restored after the destroy, so that a mark set while the action is dropped is undone
        // too.
        setModified(wasModified);
    }
    updateControls();
}

void SceneDetailsDlg::editEndAction()
{
    Scene* shown = scene();
    // An end action of another class gives null here, and the button then changes nothing.
    auto* action = shown ? dynamic_cast<ActionScript*>(shown->getEndAction()) : nullptr;
    if (action && editActionProperties(this, action))
        changedAtOnce();
    updateControls();
}

void SceneDetailsDlg::defaultEndAction()
{
    changedAtOnce();
    // No action means going on to the next scene, as the text in updateControls says.
    if (Scene* shown = scene())
        shown->setEndAction(nullptr);
    updateControls();
}

void SceneDetailsDlg::CmCancel()
{
    // What the buttons changed stays; the design counts as changed though the scene
    // was not announced.
    if (changedAtOnce_)
        setModified(true);
    PropertyDialog::CmCancel();
}

bool SceneDetailsDlg::CanClose()
{
    if (!PropertyDialog::CanClose())
        return false;
    Scene* shown = scene();
    if (!shown)
        return true;
    // The name is checked before the first write, so a refusal leaves the scene's fields
    // untouched.
    const std::string name = itemText(Name, nameLimit);
    if (name.empty()) {
        MessageBox(gbText(u8"无效的布景名称。").c_str(), "Tavu", MB_ICONEXCLAMATION | MB_TASKMODAL);
        return false;
    }
    shown->setName(name);
    // Nine characters at most are converted: 999999999 still fits a 32-bit int, so long input
    // cannot overflow atoi. Empty text gives 0.
    shown->setFrameInterval(std::int16_t(std::atoi(GetDlgItemText(FrameInterval).substr(0, 9).c_str())));
    shown->setDuration(neverEnds_ ? neverEnding : std::atoi(GetDlgItemText(EndTime).substr(0, 9).c_str()));
    shown->setRepeatCount(std::uint8_t(repeatAlways_ ? 0 : std::atoi(GetDlgItemText(PlayCount).substr(0, 9).c_str())));
    const bool background = useBackground_->GetCheck() == BST_CHECKED;
    // The setter is called only when the box differs from whether the scene has the layer now, so
    // an untouched box leaves the layer alone. The foreground below works the same way.
    if ((shown->getBackgroundLayer() != nullptr) != background)
        shown->setUseBackgroundLayer(background);
    const bool foreground = useForeground_->GetCheck() == BST_CHECKED;
    if ((shown->getForegroundLayer() != nullptr) != foreground)
        shown->setUseForegroundLayer(foreground);
    // Comes after all the writes, so observers told here find the complete new settings.
    shown->notifyChanged();
    Production* production = shown->getProduction();
    // Only a warning: the values are already written and the dialog closes whatever the colours
    // are.
    if (production && shown->getBackgroundColour() != production->backgroundColour)
        MessageBox(gbText(u8"你已设置该布景的背景色为一个不同于作品背景色的颜色。若你希望图形淡入该布景，你应该明白它们将渐变到作品背景色而不是布景背景色。你可以通过点击“编辑”→“作品属性...”来修改作品背景色以匹配该布景。")
                       .c_str(),
                   gbText(u8"警告：布景颜色不同于作品背景").c_str(), MB_ICONEXCLAMATION);
    return true;
}

int editSceneDetails(TWindow* parent, Scene* scene)
{
    SceneDetailsDlg dialog(parent, scene);
    return dialog.Execute();
}
