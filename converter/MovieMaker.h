#pragma once
// A production's movie: its samples (scenes in production order, each at the movie's
// interval), each drawn through the stage core's own paint into a page-sized image, and
// the whole movie as a file's bytes.

#include "converter/SwfWriter.h"

#include <cstdint>
#include <memory>
#include <vector>

class ConverterProductionManager;
class FrameImage;
class Production;

class MovieMaker {
public:
    struct Sample {
        int scene;
        std::int32_t time;
    };

    // The manager holds the production; the page takes its stage size.
    explicit MovieMaker(ConverterProductionManager& manager);
    ~MovieMaker();

    int width() const { return width_; }
    int height() const { return height_; }
    std::int32_t interval() const { return interval_; }
    // Counted without drawing.
    std::int64_t frameCount() const;
    std::vector<Sample> samples() const;

    // The page at the sample; the scene is staged from its start when it is not the one
    // on the stage. Null when the image could not be made.
    const FrameImage* draw(const Sample& sample);
    // Every frame, encoded; false on a zlib failure or too many pictures.
    bool write(Bytes& file, bool patching = true);
    // Frames the last write carried as patches.
    int patches() const { return patches_; }

private:
    ConverterProductionManager& manager_;
    Production* production_; // the manager's
    int width_ = 0;
    int height_ = 0;
    std::int32_t interval_ = 40;
    int stagedScene_ = -1;
    int patches_ = 0;
    std::unique_ptr<FrameImage> image_;
};
