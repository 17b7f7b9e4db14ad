#pragma once
// The base of the wizards: the page picture (owner-drawn static 101 showing a bitmap,
// 90 x 285 pixels), the help button (9) and the one way of finishing. OK (finish) passes
// the base close check, lets the wizard write its answers (applyToModel), closes with
// IDOK, attaches the shown scene to the stage again and runs afterApply (the base: the
// finishing visitor over the production). The wizard announces nothing itself: its
// actor's rebuild does.
//
// Cancel writes no answers. A wizard whose actor was changed in place meanwhile (an edit
// that takes effect at once) marks it with actorChangedInPlace; Cancel then rebuilds
// the actor (rebuildOnCancel) and attaches the shown scene, so the stage shows what the
// model holds.

#include "dialogs/PropertyDialog.h"

class WizardDialog : public PropertyDialog {
public:
    WizardDialog(TWindow* parent, int resourceId, int helpTopic, TModule* module = nullptr);

    // Command 1.
    virtual void finish();
    // Command 9: the wizard's help topic.
    virtual void showHelp();
    // Writes the answers into the model; the base writes nothing and answers false.
    virtual bool applyToModel();
    virtual void afterApply();
    // The page picture's bitmap: 6.
    virtual int pageBitmapId() const;

    void CmCancel() override;
    // The base first, then the page picture for control 101.
    void EvDrawItem(UINT controlId, DRAWITEMSTRUCT& draw);

protected:
    void actorChangedInPlace() { changedInPlace_ = true; }
    // Cancel after an in-place change: the base does nothing.
    virtual void rebuildOnCancel();

private:
    // The shown scene attached to the stage again.
    static void attachShownScene();

    bool changedInPlace_ = false;

    DECLARE_RESPONSE_TABLE(WizardDialog);
};
