#pragma once
// Moving a drawn picture: the pixels still on the screen are kept, and only the strips that
// come into view are computed, each pixel at its own point as the passes compute it.

#include "render/passes.h"
#include "render/picture.h"

namespace zentrova {

// A rectangle of pixels: left <= x < right, top <= y < bottom (empty when left >= right or
// top >= bottom).
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool Empty() const { return left >= right || top >= bottom; }
    bool operator==(const PixelRect&) const = default;
};

// The pixels of a width x height picture moved by (dx, dy) that still come from the old
// picture: pixel (x, y) of the new picture is pixel (x + dx, y + dy) of the old one.
PixelRect KeptRect(int width, int height, int dx, int dy);

// The old picture moved by (dx, dy): pixel (x, y) holds old pixel (x + dx, y + dy), white where
// that lies outside the old picture. Every column counts as painted.
Picture ShiftedPicture(const Picture& old, int dx, int dy);

// The same for a count plane: NaN where the old plane has no value.
CountPlane ShiftedPlane(const CountPlane& old, int dx, int dy);

// A drawing of `setup` into `picture` (already width x height, holding the kept pixels) that
// computes only the pixels outside `kept`, column by column from the left, each at its own
// point (x, y) exactly as the block pass and the None pass compute theirs, so those pixels
// equal a None drawing's. It refreshes, runs events and tests for a stop after every column
// that had pixels to compute, as the passes do, and ends with host.Finish(). With
// setup.continuousCounts the strips' normalised counts go into `plane` (width x height, holding
// the kept pixels' values already).
DrawingEnd RunStripPasses(KernelEngine& engine, const DrawingSetup& setup, Picture& picture,
                          const PixelRect& kept, DrawingHost& host, double lastRefresh,
                          DrawingStats* stats = nullptr, CountPlane* plane = nullptr);

} // namespace zentrova
