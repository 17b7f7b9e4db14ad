/*
 * Lists the moments at which each scene is sampled, draws them one by one and feeds the images to
 * the encoder. Drawing moves the manager's stage forward in time and restages a scene only when it
 * changes or time must run backwards. One image is reused for every frame, so a drawn frame has to
 * be used before the next draw.
 */
#include "converter/MovieMaker.h"

#include "converter/ConverterProductionManager.h"
#include "converter/FrameSampling.h"
#include "converter/MovieEncoder.h"
#include "converter/MovieStageCore.h"
#include "model/tree/Production.h"
#include "model/tree/Scene.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/FrameImage.h"

MovieMaker::MovieMaker(ConverterProductionManager& manager)
    : manager_(manager)
    , production_(manager.getProduction())
{
    std::int16_t w = 0, h = 0;
    if (production_) {
        production_->getStageSize(w, h);
        // The first scene sets the interval for the whole movie; without one the default of 40 ms
        // stays.
        if (Scene* first = production_->sceneAt(0))
            interval_ = movieInterval(first->getFrameInterval());
    }
    width_ = w;
    height_ = h;
    MovieStageCore& core = manager_.movieCore();
    core.setTransparentPage(production_ && production_->isTransparentBackground());
    if (width_ > 0 && height_ > 0) {
        RECT page{0, 0, width_, height_};
        // A page without area is left unset; callers test the size before they draw.
        core.setPageRect(page, true);
    }
}

MovieMaker::~MovieMaker() = default;

// Works out the total without building the sample list, so a movie that is far too long can be
// refused cheaply. It must add up to the size of samples().
std::int64_t MovieMaker::frameCount() const
{
    std::int64_t count = 0;
    for (int i = 0; production_ && i < production_->sceneCount(); ++i)
        count += sampleCount(production_->sceneAt(i)->getDuration(true), interval_);
    return count;
}

std::vector<MovieMaker::Sample> MovieMaker::samples() const
{
    std::vector<Sample> all;
    for (int i = 0; production_ && i < production_->sceneCount(); ++i) {
        const std::int32_t duration = production_->sceneAt(i)->getDuration(true);
        const std::int64_t count = sampleCount(duration, interval_);
        for (std::int64_t k = 0; k < count; ++k)
            all.push_back({i, sampleTime(k, duration, interval_)});
    }
    return all;
}

const FrameImage* MovieMaker::draw(const Sample& sample)
{
    if (!image_)
        image_ = std::make_unique<FrameImage>(width_, height_);
    if (!*image_ || !production_)
        return nullptr;
    // Within a scene, time only moves on from where the stage stands. An earlier time cannot be
    // reached that way, so the scene is staged again, which also sets off its start event again.
    if (sample.scene != stagedScene_ || sample.time < manager_.getCurrentTime()) {
        manager_.stageScene(production_->sceneAt(sample.scene));
        stagedScene_ = sample.scene;
    }
    manager_.setCurrentTime(sample.time);
    // The image still holds the last frame. Clearing it to zero also makes every pixel
    // transparent, which stays so wherever nothing is painted.
    image_->fill(0);
    TDC dc(image_->hdc());
    // A movie never shows the editor's selection.
    manager_.movieCore().showSelection(false);
    manager_.movieCore().paintContents(dc, true, RECT{0, 0, width_, height_});
    return image_.get();
}

bool MovieMaker::write(Bytes& file, bool patching)
{
    const std::vector<Sample> all = samples();
    // The count is narrowed to 16 bits, so the caller must have checked that there are no more
    // than 65535 samples.
    SwfWriter writer(width_, height_, movieFrameRate(interval_), std::uint16_t(all.size()));
    const std::uint32_t colour = production_ ? production_->backgroundColour : 0xFFFFFF;
    // The production keeps its colour as a colour value: red in the low byte.
    writer.setBackgroundColor(std::uint8_t(colour), std::uint8_t(colour >> 8), std::uint8_t(colour >> 16));
    MovieEncoder encoder(writer, width_, height_);
    encoder.setPatching(patching);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const FrameImage* frame = draw(all[i]);
        // Only the last sample carries the stop action. A frame that cannot be drawn or encoded
        // gives up the whole movie, with the file bytes left unset.
        if (!frame || !encoder.addFrame(frame->pixels(), i + 1 == all.size()))
            return false;
    }
    patches_ = encoder.patches();
    writer.end();
    return writer.finish(file);
}
