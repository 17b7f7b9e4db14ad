/*
 * Stores an image file name with its display options and tracks which file is current during
 * playback. Setting the design name announces a change but leaves the current file alone until
 * resetScripts() copies it over. Switching the current file raises the reload flag.
 */
#include "model/actors/ImageActor.h"

#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "model/scripts/ActionScript.h"
#include "model/scripts/ScriptText.h"
#include "platform/text/Gb2312.h"

TAVU_REGISTER_CLASS(ImageActor)

ImageActor::ImageActor(const std::string& fileName, bool scaleToFit, int x, int y, int width, int height)
    : Actor(x, y, width, height)
    , scaleToFit_(scaleToFit)
    , fileName_(fileName)
{
    // Gives a new actor its current file at once; the stream constructor does not do this.
    resetScripts();
}

ImageActor::ImageActor(ObjInputStream& in)
    : Actor(in)
{
}

ClassId ImageActor::classId() const { return ClassIds::ImageActor; }
ImageActor::~ImageActor() = default;

void ImageActor::write(ObjOutputStream& out)
{
    Actor::write(out);
    out << fileName_ << scaleToFit_ << fadeMode_;
}

Pobject* ImageActor::read(ObjInputStream& in)
{
    Actor::read(in);
    in >> fileName_ >> scaleToFit_;
    // Older layouts have no fade mode, so it follows from the brightness, which must be loaded by
    // then: 0 or 10000 gives mode 0, while 5000 gives mode 1.
    if (in.getVersion(-1) >= 57)
        in >> fadeMode_;
    else
        fadeMode_ = brightness_ == 0 || brightness_ == 10000 ? 0 : 1;
    in.check();
    reloadImage_ = true;
    return this;
}

void ImageActor::description(std::string& out)
{
    std::string actorText;
    Actor::description(actorText);
    const std::string& file = fileName_.empty() ? gbText(u8"[无文件]") : fileName_;
    out = formatText(gbText(u8"图形 %s 文件：%s").c_str(), actorText.c_str(), file.c_str());
}

void ImageActor::resetScripts()
{
    Actor::resetScripts();
    currentFileName_ = fileName_;
    reloadImage_ = true;
}

bool ImageActor::acceptsActionKind(bool timed, int kind) const
{
    if (!timed && kind == ActionKinds::SetImageFile)
        return true;
    return Actor::acceptsActionKind(timed, kind);
}

void ImageActor::getFileName(std::string& out) const { out = fileName_; }

void ImageActor::setFileName(const std::string& fileName)
{
    fileName_ = fileName;
    notifyChanged();
}

void ImageActor::setCurrentFileName(const std::string& fileName)
{
    currentFileName_ = fileName;
    // Raised even when the name is unchanged, so setting the same file again also requests a load.
    reloadImage_ = true;
}
