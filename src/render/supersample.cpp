/*
 * Draws the view at n times its width and height and has the engine compute one row of samples of
 * that larger picture at a time. Each run of n sample colours along the row is added into the
 * channel sums of one pixel. After n sample rows, the rounded means of those sums become one row
 * of the picture, and rowDone reports that row.
 */
#include "render/supersample.h"

#include "model/real.h"
#include "render/passes.h"

#include <array>
#include <span>

namespace zentrova {

Picture DrawSupersampled(KernelEngine& engine, const ViewParams& view, KernelLimits limits,
                         const std::vector<std::uint32_t>& colors, int n,
                         const std::function<void(int)>& rowDone, DrawingStats* stats) {
    const int width = view.ImageWidth;
    const int height = view.ImageHeight;
    ViewParams samples = view;
    // The geometry comes from the enlarged size, so with the same centre and magnitude each sample
    // step is an nth of the picture's pixel step.
    samples.ImageWidth = static_cast<std::int16_t>(width * n);
    samples.ImageHeight = static_cast<std::int16_t>(height * n);
    const ViewGeometry g = DeriveViewGeometry(samples);

    const std::size_t across = std::size_t(width) * std::size_t(n);
    std::vector<double> re(across);
    // Every sample row has the same real parts, so they are computed once, for all `across` sample
    // columns.
    for (std::size_t sx = 0; sx < across; ++sx)
        re[sx] = PixelToRe(g, static_cast<int>(sx));
    std::vector<double> im(across);
    std::vector<std::int16_t> counts(across);
    // Red, green and blue sums of each pixel of the row.
    std::vector<std::array<std::uint32_t, 3>> sums(static_cast<std::size_t>(width));

    Picture picture(width, height);
    const std::uint32_t samplesPerPixel = std::uint32_t(n) * std::uint32_t(n);
    for (int y = 0; y < height; ++y) {
        // The sums gather over the n sample rows of one pixel row, so they are cleared before each
        // pixel row.
        sums.assign(sums.size(), {0, 0, 0});
        for (int j = 0; j < n; ++j) {
            // Sample row j of pixel row y is row y*n + j of the larger picture. For example, n =
            // 3, y = 2 and j = 1 give sample row 7. The sum is formed in Real and only then
            // narrowed to double.
            const double rowIm =
                static_cast<double>(Real(g.OriginIm) + Real(y * n + j) * Real(g.StepIm));
            // The whole sample row shares one imaginary part, so every entry gets the same value
            // before the engine fills counts.
            im.assign(across, rowIm);
            engine.ComputeCounts(re, im, limits, counts);
            for (std::size_t sx = 0; sx < across; ++sx) {
                // The count indexes the colour table directly, which is why the table needs
                // limits.maxIter + 1 entries.
                const std::uint32_t c = colors[std::size_t(counts[sx])];
                // Sample column sx belongs to pixel sx / n; for example, n = 4 and sx = 9 go to
                // pixel 2.
                auto& sum = sums[sx / std::size_t(n)];
                sum[0] += c & 0xFF;
                sum[1] += (c >> 8) & 0xFF;
                sum[2] += (c >> 16) & 0xFF;
                // Every sample is counted, so a whole picture adds width * n * n * height kernel
                // calls.
                if (stats) {
                    ++stats->kernelCalls;
                    stats->iterations += std::uint64_t(counts[sx]);
                }
            }
        }
        for (int x = 0; x < width; ++x) {
            const auto& sum = sums[std::size_t(x)];
            const auto mean = [samplesPerPixel](std::uint32_t s) {
                // Adding half the divisor before dividing rounds halves up. With 4 samples and a
                // sum of 10, (20 + 4) / 8 = 3, so a mean of 2.5 becomes 3.
                return (2 * s + samplesPerPixel) / (2 * samplesPerPixel);
            };
            // The channels are packed back the way they were unpacked: the first sum in the low
            // byte, then the second and third.
            picture.SetPixel(x, y, mean(sum[0]) | mean(sum[1]) << 8 | mean(sum[2]) << 16);
        }
        if (rowDone)
            rowDone(y);
    }
    return picture;
}

} // namespace zentrova
