// The studio production manager's media dialogs: an image's details, a sound's details
// and a new image cycle.

#include "app/StudioProductionManager.h"

#include "dialogs/ImageCyclerDialog.h"
#include "dialogs/ImageDetailsDlg.h"
#include "framework/observers/ObserverRef.h"
#include "model/actors/ImageActor.h"
#include "model/actors/ImageCycleActor.h"
#include "model/tree/Scene.h"
#include "platform/text/Gb2312.h"
#include "platform/win32/MessageBox.h"

#include <cstdlib>
#include <string>

namespace {

// A decimal number as the dialog's check reads it (0 when there is none).
int numberOf(const std::string& text) { return std::atoi(text.c_str()); }

} // namespace

// The dialog edits local copies of the file name, fade mode and fit flag. The setters run only
// after OK, so any other result leaves the actor as it was.
int StudioProductionManager::editImageDetails(TWindow* window, ImageActor* actor, int)
{
    if (!actor)
        return IDCANCEL;
    // The actor could go away while the dialog runs, so it is touched again only if the observer
    // still has its subject.
    ObserverRef watch(actor);
    std::string name;
    actor->getFileName(name);
    std::uint8_t fit = actor->isScaledToFit() ? 1 : 0;
    std::uint8_t fade = actor->getFadeMode();
    const int result = ImageDetailsDlg(window, &fade, &name, &fit, 0).Execute();
    if (result != IDOK || !watch.getSubject())
        return result;
    actor->setFadeMode(fade);
    actor->setScaleToFit(fit != 0);
    actor->setFileName(name);
    notifyChanged();
    applyViewSettings(getStage());
    return result;
}

// The actor gets a whole set of checked values or none: no setter is called before the dialog has
// been confirmed and its numbers accepted.
int StudioProductionManager::newImageCycler(TWindow* window, ImageCycleActor* actor)
{
    if (!actor)
        return IDCANCEL;
    ObserverRef watch(actor);
    // An audio actor uses the image details dialog with 1 as its last argument. The byte that
    // carries the fit flag for an image carries the play mode here, and the fade byte is a dummy
    // whose result is dropped.
    if (actor->isAudio()) {
        std::string name = actor->getPrefix();
        std::uint8_t mode = actor->getPlayMode();
        std::uint8_t unused = 0;
        const int result = ImageDetailsDlg(window, &unused, &name, &mode, 1).Execute();
        if (result != IDOK || !watch.getSubject())
            return result;
        actor->setPrefix(name);
        actor->setDesignPlayMode(mode);
        applyViewSettings(getStage());
        return result;
    }
    ImageCyclerDialog::Values values;
    values.prefix = actor->getPrefix();
    values.extension = actor->getExtension();
    values.frameCount = std::to_string(actor->getFrameCount());
    values.interval = std::to_string(actor->getInterval());
    values.playMode = actor->getPlayMode();
    values.scaleToFit = actor->isScaledToFit();
    // The values live outside the loop, so after a refusal the dialog opens again with what the
    // user typed.
    for (;;) {
        if (ImageCyclerDialog(window, values).Execute() != IDOK || !watch.getSubject())
            return IDCANCEL;
        const int frames = numberOf(values.frameCount);
        const int interval = numberOf(values.interval);
        Scene* scene = getStage();
        // The first failing test picks the message. With a scene frame interval of 100, an
        // interval of 50 is refused and 100 passes; without a stage that test is skipped. Text
        // without a number reads as 0 and is refused too.
        const char8_t* refusal = frames < 1                                          ? u8"请指定图形的数量。"
                                 : interval < 1                                      ? u8"请指定图形时间间隔。"
                                 : scene && interval < scene->getFrameInterval() ? u8"图形时间间隔不能小于当前帧的时间间隔。"
                                                                                     : nullptr;
        if (!refusal)
            break;
        MessageBox(nullptr, gbText(refusal), gbText(u8"错误"), MB_OK);
    }
    actor->setPrefix(values.prefix);
    actor->setExtension(values.extension);
    actor->setFrameCount(numberOf(values.frameCount));
    actor->setInterval(numberOf(values.interval));
    // A negative play mode keeps the actor's present one; cast to a byte, -1 would become 255.
    if (values.playMode >= 0)
        actor->setDesignPlayMode(std::uint8_t(values.playMode));
    actor->setScaleToFit(values.scaleToFit);
    applyViewSettings(getStage());
    return IDOK;
}
