#pragma once
// The stage icon of an image cycle or, with the actor's audio flag, a sound: a grey box
// naming the file prefix and the current frame, or for a sound the loudspeaker bitmap
// and the file name (not shown while the production plays). "属性..." and a double click
// open the production manager's cycle or sound dialog; a sound's menu has that one item.

#include "stage/icons/VisibleActorIcon.h"

class ImageCycleActor;

class ImageCycleActorIcon : public VisibleActorIcon {
public:
    ImageCycleActorIcon(StageSlateCore* slate, ImageCycleActor* actor);
    explicit ImageCycleActorIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::ImageCycleActorIcon; }
    ~ImageCycleActorIcon() override;
    int buildContextMenu(HMENU menu) override;
    // The dialog; the actor announces unless it was cancelled.
    int onDoubleClick(KrSlateCore* core) override;
    // The actor announces after every result but 2 and -1.
    int onCommand(KrSlateCore* core, int command) override;
    // Only the grey box: the children are not drawn in this pass.
    void drawContents(Gdiplus::Graphics& graphics, int flag, int value) override;
    // The grey box with the prefix (a sound's file name), or "noname".
    void drawPreview(TDC& dc, const RECT& rect) override;
    std::string getClassName() override { return "ImageCycleActorIcon"; }

    // Added: the production manager's cycle or sound dialog.
    virtual int editCycleProperties(KrSlateCore* core);

    ImageCycleActor* cycleActor() const;
};
