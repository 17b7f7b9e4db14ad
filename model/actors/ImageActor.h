#pragma once
// An actor that shows one image file. The stage's image icon loads the current file
// whenever reloadImage is set and clears it.

#include "model/tree/Actor.h"

#include <cstdint>
#include <string>

class ImageActor : public Actor {
public:
    // Fade mode 1 (fade to the background colour).
    ImageActor(const std::string& fileName, bool scaleToFit, int x, int y, int width, int height);
    explicit ImageActor(ObjInputStream& in);

    ClassId classId() const override;
    void write(ObjOutputStream& out) override;
    Pobject* read(ObjInputStream& in) override;
    ~ImageActor() override;

    // "图形 <actor text> 文件：<file>", "[无文件]" for the file when there is none.
    void description(std::string& out) override;
    // Also: the current file becomes the design file, and the image is to be loaded again.
    void resetScripts() override;
    // Also the untimed kind 41 (set the image file).
    bool acceptsActionKind(bool timed, int kind) const override;

    virtual void getFileName(std::string& out) const;
    // Announces Changed.
    virtual void setFileName(const std::string& fileName);

    const std::string& getCurrentFileName() const { return currentFileName_; }
    // The file shown from now on, loaded again.
    void setCurrentFileName(const std::string& fileName);
    bool isScaledToFit() const { return scaleToFit_; }
    void setScaleToFit(bool scaleToFit) { scaleToFit_ = scaleToFit; }
    // How a brightness action shows on the image in the Java player (0 to 5).
    std::uint8_t getFadeMode() const { return fadeMode_; }
    void setFadeMode(std::uint8_t mode) { fadeMode_ = mode; }
    bool needsReload() const { return reloadImage_; }
    void clearReload() { reloadImage_ = false; }

private:
    std::string currentFileName_;
    bool scaleToFit_ = false;
    bool reloadImage_ = true;
    std::uint8_t fadeMode_ = 1;
    std::string fileName_;
};
