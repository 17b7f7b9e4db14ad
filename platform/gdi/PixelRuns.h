#pragma once
// A kept fill's rows cut into runs, so that laying it again moves whole runs at memory
// speed and blends pixel by pixel only what lies between: a run is whole (full coverage,
// or opaque pixels) or mixed; where the fill leaves the destination as it is (no
// coverage, clear pixels) there is no run. Laid, the pixels are those of blending every
// value of the box one by one (PixelBlend.h).

#include <QRgb>
#include <cstddef>
#include <cstdint>
#include <vector>

struct PixelRun {
    std::int32_t y = 0, x = 0, length = 0;
    // Where the run's values start among the kept values (mixed runs, and a gradient's
    // whole runs).
    std::uint32_t value = 0;
    bool whole = false;
};

// A solid fill's coverage (one byte a pixel over a box), laid in any colour.
class CoverageRuns {
public:
    CoverageRuns() = default;
    CoverageRuns(const std::uint8_t* coverage, int width, int height);
    // Lays a premultiplied colour times the coverage at the box's first pixel.
    void lay(QRgb* first, std::size_t stride, QRgb colour) const;
    std::size_t bytes() const;

private:
    std::vector<PixelRun> runs_;
    std::vector<std::uint8_t> values_;
};

// A gradient fill's premultiplied pixels over a box, laid over the destination.
class PremultipliedRuns {
public:
    PremultipliedRuns() = default;
    PremultipliedRuns(const QRgb* pixels, int width, int height);
    void lay(QRgb* first, std::size_t stride) const;
    std::size_t bytes() const;

private:
    std::vector<PixelRun> runs_;
    std::vector<QRgb> values_;
};
