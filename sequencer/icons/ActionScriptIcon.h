#pragma once
// The icon of an instantaneous action: a 16 x 16 picture at the action's start, 2 pixels
// below the row's top, over its shadow; the picture says what the action does (stop,
// play, loop, back to the start, or any other) and lights up while the icon is
// selected. Its editor goes by the action's kind: texts
// and names in a text box, the frame of a go-to-frame action, information about the
// kinds without settings.

#include "sequencer/icons/ScriptIcon.h"

#include <string>

class ActionScript;

class ActionScriptIcon : public ScriptIcon {
public:
    static constexpr int MarkSize = 16;
    // The pictures; each has its highlighted form at id + 1 and its shadow at id + 2.
    enum : int {
        GenericPicture = 1030,
        StopPicture = 1035,
        PlayPicture = 1040,
        LoopPicture = 1045,
        BackToStartPicture = 1050,
    };

    ActionScriptIcon(KrSlateCore* core, Script* script, int top);
    explicit ActionScriptIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::ActionScriptIcon; }
    int buildContextMenu(HMENU menu) override;
    void draw(TDC& dc, const RECT* update, int flag) override;
    // The picture of the action's kind (and, for the play modes, its mode).
    int pictureId();
    // Selectable, movable and with a menu, but without resize handles.
    UINT getCapabilities() override;
    void updateBoundsFromTimes() override;
    // After a change the mark keeps its size at the new start.
    void update(UpdateData* data) override;
    bool edit(TWindow* parent, bool quiet) override;

    // The editor of the action by its kind; true when it ended with OK (the action then
    // announces its change). The scene, address, movie, multi-line text and font-style
    // editors are not built here: those kinds answer false and change nothing.
    static bool editActionProperties(TWindow* parent, ActionScript* script, bool quiet);
};

// A text box of at most 99 characters on the text; true on OK, when the text becomes
// what was typed (a longer text left as it was stays whole).
bool runActionTextInput(TWindow* parent, std::string& text, const char* title, const char* prompt);
