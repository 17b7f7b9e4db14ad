#pragma once
// A link action: a web address, opened in the page or in a named frame (kinds 21 and 22,
// template 8, "地址链接"), or a movie or image loaded into the target actor or a level
// (kind 60, template 30, "加载影片到目标演员"). OK refuses an address or file name of
// fewer than 3 characters and a ticked frame box with an empty frame or level, then
// writes the kind (21 or 22), the text and the frame (each at most 999 bytes) and
// announces the action.

#include "dialogs/PropertyDialog.h"
#include "framework/observers/ObserverRef.h"

class ActionScript;

class UrlLinkEditDlg : public PropertyDialog {
public:
    UrlLinkEditDlg(TWindow* parent, ActionScript* action);

    void SetupWindow() override;
    bool CanClose() override;

private:
    void updateFrameControls();
    ActionScript* action();
    bool isMovie() const { return movie_; }

    ObserverRef action_;
    bool movie_;
    TCheckBox* useFrame_;

    DECLARE_RESPONSE_TABLE(UrlLinkEditDlg);
};

// The action editor's entry (kinds 21, 22, 60): true on OK.
bool editUrlLink(TWindow* parent, ActionScript* action);
