#include "video/frame_composer.h"

#include "engine/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zentrova::video {

namespace {

// The source pixels and weights of every frame pixel along one axis.
struct AxisTaps {
    std::vector<int> begin;    // taps of pixel i: begin[i] .. begin[i + 1]
    std::vector<int> source;   // source pixel index
    std::vector<float> weight; // its share of the frame pixel, the shares summing to 1
    std::vector<bool> inside;  // the square lies wholly inside the source
};

// Frame pixel i (of `frameSize`) covers [c - r/2, c + r/2] in source pixel units with
// c = sourceSize/2 + (i - frameSize/2) * r, source pixel p covering [p - 1/2, p + 1/2].
AxisTaps MakeTaps(int frameSize, int sourceSize, double ratio) {
    AxisTaps taps;
    taps.begin.reserve(std::size_t(frameSize) + 1);
    taps.inside.reserve(std::size_t(frameSize));
    // A square reaching up to half a source pixel beyond the edge counts as inside, the edge
    // pixel standing in for the missing half: pixel x stands for the offset x - size/2, so a
    // keyframe at the frame's magnitude leaves the frame's first row and column that far out.
    constexpr double kSlack = 0.5 + 1e-9;
    for (int i = 0; i < frameSize; ++i) {
        taps.begin.push_back(static_cast<int>(taps.source.size()));
        const double c = sourceSize / 2.0 + (i - frameSize / 2.0) * ratio;
        const double lo = c - ratio / 2.0;
        const double hi = c + ratio / 2.0;
        taps.inside.push_back(lo >= -0.5 - kSlack && hi <= sourceSize - 0.5 + kSlack);
        const int first = static_cast<int>(std::floor(lo + 0.5));
        const int last = static_cast<int>(std::ceil(hi + 0.5)) - 1;
        for (int p = first; p <= last; ++p) {
            const double w = std::min(hi, p + 0.5) - std::max(lo, p - 0.5);
            if (w <= 0.0)
                continue;
            taps.source.push_back(std::clamp(p, 0, sourceSize - 1));
            taps.weight.push_back(static_cast<float>(w / ratio));
        }
    }
    taps.begin.push_back(static_cast<int>(taps.source.size()));
    return taps;
}

struct Layer {
    const Picture* picture = nullptr;
    AxisTaps x;
    AxisTaps y;
};

Layer MakeLayer(const Keyframe& key, const Picture& frame, double magnitude) {
    Layer layer;
    layer.picture = &key.picture;
    // Frame step over keyframe step: (1 / (Hf m)) / (1 / (Hk M)).
    const double ratio = (static_cast<double>(key.picture.Height()) * key.magnitude) /
                         (static_cast<double>(frame.Height()) * magnitude);
    layer.x = MakeTaps(frame.Width(), key.picture.Width(), ratio);
    layer.y = MakeTaps(frame.Height(), key.picture.Height(), ratio);
    return layer;
}

// The mean of the pixel's square in the layer, rounded to nearest, as 0x00BBGGRR.
std::uint32_t Sample(const Layer& layer, int x, int y) {
    float r = 0.0f, g = 0.0f, b = 0.0f;
    const std::uint32_t* pixels = layer.picture->Pixels().data();
    const std::size_t stride = std::size_t(layer.picture->Width());
    for (int ty = layer.y.begin[y]; ty < layer.y.begin[y + 1]; ++ty) {
        const std::uint32_t* row = pixels + std::size_t(layer.y.source[ty]) * stride;
        const float wy = layer.y.weight[ty];
        for (int tx = layer.x.begin[x]; tx < layer.x.begin[x + 1]; ++tx) {
            const std::uint32_t c = row[layer.x.source[tx]];
            const float w = wy * layer.x.weight[tx];
            r += w * float(c & 0xFF);
            g += w * float((c >> 8) & 0xFF);
            b += w * float((c >> 16) & 0xFF);
        }
    }
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    return channel(r) | channel(g) << 8 | channel(b) << 16;
}

} // namespace

void ComposeFrame(const Keyframe& outer, const Keyframe* inner, double magnitude, Picture& frame,
                  WorkerPool* pool) {
    const Layer outerLayer = MakeLayer(outer, frame, magnitude);
    Layer innerLayer;
    if (inner)
        innerLayer = MakeLayer(*inner, frame, magnitude);
    std::atomic<int> nextRow{0};
    const auto job = [&] {
        for (int y = nextRow++; y < frame.Height(); y = nextRow++) {
            const bool rowInside = inner && innerLayer.y.inside[y];
            std::uint32_t* row = frame.Row(y);
            for (int x = 0; x < frame.Width(); ++x) {
                const bool useInner = rowInside && innerLayer.x.inside[x];
                row[x] = Sample(useInner ? innerLayer : outerLayer, x, y);
            }
        }
    };
    // Each thread writes its own rows; the painted columns are marked once, by this thread.
    if (pool)
        pool->Share(job);
    else
        job();
    frame.MarkPainted(0, frame.Width());
}

} // namespace zentrova::video
