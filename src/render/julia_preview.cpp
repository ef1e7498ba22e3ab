/*
 * Builds and draws the Julia preview: JuliaPreviewSetup fixes a square view on the origin, then
 * DrawJuliaPreview runs the passes on it with a NullDrawingHost.
 */
#include "render/julia_preview.h"

#include "render/null_host.h"
#include "render/start_checks.h"

namespace zentrova {

DrawingSetup JuliaPreviewSetup(double seedRe, double seedIm, int size, std::int16_t maxIter,
                               double bailout, std::vector<std::uint32_t> colors) {
    ViewParams view;
    view.AspectValue = 1.0;
    // A magnitude of 1/3.2 makes the picture 3.2 units tall, covering the whole set.
    view.MagnitudeValue = 1.0 / 3.2;
    view.CenterRe = 0.0;
    view.CenterIm = 0.0;
    // The size is cast to int16_t, so it must fit that range.
    view.ImageWidth = static_cast<std::int16_t>(size);
    view.ImageHeight = static_cast<std::int16_t>(size);
    DrawingSetup setup =
        DrawingSetupOf(view, maxIter, bailout, std::move(colors), OptimizationMode::None);
    setup.kind = FractalKind::Julia(seedRe, seedIm);
    setup.refreshInterval = 1e-05;
    return setup;
}

Picture DrawJuliaPreview(KernelEngine& engine, const DrawingSetup& setup) {
    Picture picture(setup.width, setup.height);
    NullDrawingHost host;
    RunPasses(engine, setup, picture, host, 0.0);
    return picture;
}

} // namespace zentrova
