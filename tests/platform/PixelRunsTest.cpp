// Runs of pixels blended several at a time, and kept fills cut into runs, against the
// same pixels blended one by one.

#include "platform/gdi/PixelBlend.h"
#include "platform/gdi/PixelRuns.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Values that favour the ends of their range, where the arithmetic has its exceptions.
class Values {
public:
    // Half the draws are pinned: cases 0 and 1 give the two ends, cases 2 and 3 draw afresh, so
    // each end turns up a little more than a quarter of the time.
    std::uint8_t byte()
    {
        switch (random_() % 4) {
        case 0:
            return 0;
        case 1:
            return 255;
        default:
            return std::uint8_t(random_());
        }
    }
    // A premultiplied pixel: opaque, clear or anything between.
    QRgb premultiplied() { return qPremultiply(qRgba(int(random_() & 255), int(random_() & 255), int(random_() & 255), byte())); }
    // The generator yields 32 bits, so one draw fills all three colour channels and the OR then
    // forces alpha to 255.
    QRgb opaque() { return random_() | 0xff000000u; }

private:
    // The seed is fixed, so a round that fails will fail again when the same build is run again.
    std::mt19937 random_{7};
};

TEST(PixelBlend, RunsBlendAsPixelsOneByOne)
{
    Values v;
    for (int round = 0; round < 400; ++round) {
        // Lengths cycle through 0 to 12, which covers the empty run and runs that leave a
        // remainder after any group of several pixels. As 13 is odd, each length meets both kinds
        // of destination below: length 0 comes in round 0 and again in round 13.
        const std::size_t count = std::size_t(round % 13);
        const QRgb colour = v.premultiplied();
        std::vector<QRgb> destination(count), source(count);
        std::vector<std::uint8_t> coverage(count);
        for (std::size_t i = 0; i < count; ++i) {
            destination[i] = round % 2 ? v.opaque() : v.premultiplied();
            source[i] = v.premultiplied();
            coverage[i] = v.byte();
        }
        // Both copies start from the same destination, so any difference comes from the blending
        // alone.
        std::vector<QRgb> pixels = destination, expected = destination;
        blendPixelRun(pixels.data(), source.data(), count);
        blendRun(expected.data(), source.data(), count);
        EXPECT_EQ(pixels, expected) << "pixels, round " << round;

        pixels = expected = destination;
        // Coverage scales the whole premultiplied colour, alpha included, before it is blended.
        // The reference does this in two steps for each pixel.
        blendCoveredRun(pixels.data(), coverage.data(), count, colour);
        for (std::size_t i = 0; i < count; ++i)
            blendOver(expected[i], byteMul(colour, coverage[i]));
        EXPECT_EQ(pixels, expected) << "covered, round " << round;

        pixels = expected = destination;
        blendColourRun(pixels.data(), count, colour);
        for (QRgb& p : expected)
            blendOver(p, colour);
        EXPECT_EQ(pixels, expected) << "colour, round " << round;
    }
}

// A box of rows, each given as a string: '#' full coverage (or an opaque pixel), '.'
// none (a clear pixel), '+' anything between.
struct Box {
    const char* name;
    std::vector<std::string> rows;
};

TEST(PixelRuns, LayAsTheBoxBlendedPixelByPixel)
{
    const Box boxes[] = {
        {"one pixel", {"#"}},
        {"one pixel between", {"+"}},
        {"one pixel left out", {"."}},
        {"whole rows", {"##########", "##########"}},
        {"whole to the row's ends", {"####################++", "++####################", "...###################", "#.#.#.#.#.#.#.#.#.#.#."}},
        {"short stretches within", {"+###+..+#######+......+", "..+.+.+##.++++#+######."}},
        {"left out within", {"##########..........##########", "+............................+"}},
        {"an ellipse's rows", {"......++++++......", "..++##########++..", "+################+", "..++##########++..", "......++++++......"}},
    };
    Values v;
    for (const Box& box : boxes) {
        const int width = int(box.rows[0].size()), height = int(box.rows.size());
        std::vector<std::uint8_t> coverage;
        std::vector<QRgb> premultiplied;
        for (const std::string& row : box.rows) {
            // Coverage is stored without gaps and read back as y * width + x, so a row of another
            // length would shift all the rows after it.
            ASSERT_EQ(int(row.size()), width) << box.name;
            for (char c : row) {
                // The remainder keeps '+' within 1 to 254, so it can't turn into '#' or '.' by
                // chance: a byte of 0 gives 1, 253 gives 254, and 255 gives 2.
                std::uint8_t covered = c == '#' ? 255 : c == '.' ? 0 : std::uint8_t(1 + v.byte() % 254);
                coverage.push_back(covered);
                // For '+' the alpha equals the coverage, so the same drawing describes both the
                // coverage box and the pixel box.
                premultiplied.push_back(c == '#' ? v.opaque() : c == '.' ? 0 : qPremultiply(qRgba(90, 200, 30, covered)));
            }
        }
        // The box within a wider, taller surface, so that its rows' stride and the pixels
        // around it show.
        const int stride = width + 5, surfaceHeight = height + 2;
        std::vector<QRgb> surface(std::size_t(stride * surfaceHeight));
        for (QRgb& p : surface)
            p = v.opaque();
        // One row down and three pixels in. For a box 10 wide the stride is 15 and the origin 18,
        // which leaves three pixels to the left, two to the right and a row above and below.
        const std::size_t origin = std::size_t(stride + 3);
        // An opaque colour, a half-transparent one and a wholly clear one, since each may be laid
        // in a different way.
        for (const QRgb colour : {premultipliedSolid(0xffc81e3c), premultipliedSolid(0x7f14e659), 0u}) {
            std::vector<QRgb> laid = surface, expected = surface;
            CoverageRuns(coverage.data(), width, height).lay(laid.data() + origin, std::size_t(stride), colour);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    blendOver(expected[origin + std::size_t(y * stride + x)], byteMul(colour, coverage[std::size_t(y * width + x)]));
            // The whole surface is compared, so a run that spills into the margin fails as well as
            // a wrong pixel inside the box.
            EXPECT_EQ(laid, expected) << box.name << ", coverage in " << std::hex << colour;
        }
        std::vector<QRgb> laid = surface, expected = surface;
        PremultipliedRuns(premultiplied.data(), width, height).lay(laid.data() + origin, std::size_t(stride));
        // The reference goes row by row because the box's rows touch one another while the
        // surface's rows are a stride apart.
        for (int y = 0; y < height; ++y)
            blendRun(expected.data() + origin + std::size_t(y * stride), premultiplied.data() + std::size_t(y * width), std::size_t(width));
        EXPECT_EQ(laid, expected) << box.name << ", premultiplied";
    }
}

} // namespace
