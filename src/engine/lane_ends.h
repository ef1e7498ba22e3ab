#pragma once
// Where the vector lanes leave the points they decide, so that escaped points can be finished.

#include "model/escape_finish.h"

namespace zentrova::vector_detail {

// One array a part, each point's element at its index: the double P, Q and R of the step a point
// escaped at and its bound E there; E is -1 for every other point the lanes stop (at the limit,
// repeating, or left undecided). A point decided as not escaping gets its finish ({}) at once.
struct LaneEnds {
    double* p;
    double* q;
    double* r;
    double* e;
    EscapeFinish* finishes;
};

} // namespace zentrova::vector_detail
