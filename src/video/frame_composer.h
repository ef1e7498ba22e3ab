#pragma once
// Frames of a dive made from keyframes: views of one centre and aspect at other magnitudes and
// larger sizes, scaled down to the frame by area sampling.

#include "render/picture.h"

namespace zentrova {
class WorkerPool;
}

namespace zentrova::video {

// A drawn view of the dive's centre at `magnitude`; its pixel steps are 1/(height * magnitude)
// (times the aspect across), as every view of the program's geometry.
struct Keyframe {
    double magnitude = 0.0;
    Picture picture;
};

// Paints `frame` (its size is kept) as the view of the keyframes' centre at `magnitude`: every
// frame pixel is the area-weighted mean of the keyframe pixels its square covers, taken from
// `inner` where the square lies inside it, else from `outer`. Pixel x of a view stands for the
// offset (x - width/2) steps from the centre and covers half a step either side. A square
// reaching beyond a keyframe takes its edge pixels; up to half a keyframe pixel out it still
// counts as inside. `inner` may be null. `pool` (may be null) shares the rows among its threads.
void ComposeFrame(const Keyframe& outer, const Keyframe* inner, double magnitude, Picture& frame,
                  WorkerPool* pool = nullptr);

} // namespace zentrova::video
