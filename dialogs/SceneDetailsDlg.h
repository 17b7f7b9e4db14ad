#pragma once
// A scene's details (template 2, "布景属性"): name, frame interval, lifetime, repetition,
// end action, transition, common layers and background colour. The end-action buttons,
// the transition and the background colour change the scene at once; the first two
// then turn Cancel into "关闭", and closing so marks the design modified without
// announcing the scene. OK checks the name, writes the rest, announces the scene and
// warns when its colour differs from the production's.

#include "dialogs/PropertyDialog.h"
#include "framework/observers/ObserverRef.h"

class ActionScript;
class Scene;

class SceneDetailsDlg : public PropertyDialog {
public:
    SceneDetailsDlg(TWindow* parent, Scene* scene, int resourceId = 2, TModule* module = nullptr);

    void SetupWindow() override;
    bool CanClose() override;
    void CmCancel() override;

private:
    void updateControls();
    void editBackgroundColour();
    void editTransition();
    void newSceneLink();
    void newUrlLink();
    void newEndAction(int kind);
    void editEndAction();
    void defaultEndAction();
    void setNeverEnds() { setLifetime(true); }
    void clearNeverEnds() { setLifetime(false); }
    void setRepeatAlways() { setRepetition(true); }
    void clearRepeatAlways() { setRepetition(false); }
    void setLifetime(bool neverEnds);
    void setRepetition(bool always);
    // Cancel can no longer undo: it reads "关闭".
    void changedAtOnce();
    Scene* scene();

    ObserverRef scene_;
    TCheckBox* useBackground_;
    TCheckBox* useForeground_;
    bool neverEnds_;
    bool repeatAlways_;
    bool changedAtOnce_ = false;

    DECLARE_RESPONSE_TABLE(SceneDetailsDlg);
};

// The scene manager's and the target dialog's entry: the dialog's result.
int editSceneDetails(TWindow* parent, Scene* scene);
