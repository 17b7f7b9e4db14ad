#pragma once
// The stage icon of an image actor: it keeps a decoded copy of the actor's current
// picture file (loaded when the actor asks for a reload), draws it in the anti-aliased
// pass at the actor's current opacity, fitted into the box or at its own size (which
// the actor then takes, without an undo step), and shows a grey box with the file name
// when there is no picture. "属性..." and a double click open the image details.

#include "stage/icons/VisibleActorIcon.h"

#include <memory>

class ImageActor;

namespace Gdiplus {
class Bitmap;
}

namespace MediaCommands {
constexpr int Properties = 23001;
} // namespace MediaCommands

class ImageActorIcon : public VisibleActorIcon {
public:
    ImageActorIcon(StageSlateCore* slate, ImageActor* actor);
    explicit ImageActorIcon(ObjInputStream& in);

    ClassId classId() const override { return ClassIds::ImageActorIcon; }
    // The picture is not stored: it loads again when next needed.
    Pobject* read(ObjInputStream& in) override;
    ~ImageActorIcon() override;
    int buildContextMenu(HMENU menu) override;
    // The details; the actor announces unless they were cancelled.
    int onDoubleClick(KrSlateCore* core) override;
    // The actor announces after every result but 2 and -1.
    int onCommand(KrSlateCore* core, int command) override;
    void drawContents(Gdiplus::Graphics& graphics, int flag, int value) override;
    // The picture fitted into the grey box, or the design file name right-aligned.
    void drawPreview(TDC& dc, const RECT& rect) override;
    // A change while the actor asks for a reload loads the picture first.
    void update(UpdateData* data) override;
    std::string getClassName() override { return "ImageActorIcon"; }

    // Added, in slot order.
    // Loads the current file again; a file that is missing or no picture leaves none.
    virtual void loadImage();
    // The production manager's image details (the value is passed on, and ignored).
    virtual int editImageProperties(KrSlateCore* core, int value);

    ImageActor* imageActor() const;
    // The loaded picture, premultiplied ARGB, or none.
    Gdiplus::Bitmap* picture() const { return picture_.get(); }

private:
    std::unique_ptr<Gdiplus::Bitmap> picture_;
};

// The native path of a media file name stored in the design (GB2312): '\' reads as
// '/', and a relative name is taken in the design's folder (the current folder while
// the design is untitled).
std::string mediaFilePath(const std::string& storedName);
