#pragma once
// Iteration skipping by bilinear approximation: while a pixel's difference dz from the
// reference is small next to the reference itself, l iterations from reference index m are,
// to within the rounding of the floats, the linear map dz -> A dz + B dc. The table holds
// A, B and the radius within which the map is that exact, for blocks of 2, 4, 8, ... steps.

#include "deep/reference_orbit.h"
#include "deep/wide_float.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace zentrova::deep {

template <class T> struct BlaStep {
    T aRe, aIm; // A
    T bRe, bIm; // B
    T radius;   // the map holds for |dz| < radius; |dz| is tested as |Re dz| + |Im dz|
};

// BlaTable::Find over levels 1 ... levelCount, levelAt(j) giving the blocks of 2^j steps as a
// span, the shortest kept at level `lowest`. Internal linkage: code built for another
// instruction set (the pixel lanes) keeps its own copy rather than sharing one the linker picks;
// always inlined, as the loops that look into the tables for every block need it.
template <class T, class LevelAt>
[[gnu::always_inline]] static inline const BlaStep<T>*
FindInLevels(const LevelAt& levelAt, int levelCount, int lowest, std::int32_t m, T dzNorm,
             std::int32_t room, std::int32_t* length) {
    const std::uint32_t offset = static_cast<std::uint32_t>(m - 1);
    // A block's radius is at most its first half's, so the blocks from m hold for dz up to some
    // length and no further: when the shortest does not hold, none does, and a pixel too far
    // from the reference learns it from one look instead of one a level.
    if (levelCount < lowest)
        return nullptr;
    const std::span<const BlaStep<T>> shortest = levelAt(lowest);
    const std::size_t first = offset >> lowest;
    if (first >= shortest.size() || (std::int32_t{1} << lowest) > room ||
        !(dzNorm < shortest[first].radius))
        return nullptr;
    const int top = offset == 0 ? levelCount : std::min<int>(__builtin_ctz(offset), levelCount);
    for (int j = top; j >= 1; --j) {
        const std::span<const BlaStep<T>> level = levelAt(j);
        const std::size_t index = offset >> j;
        const std::int32_t l = std::int32_t{1} << j;
        if (index < level.size() && l <= room && dzNorm < level[index].radius) {
            *length = l;
            return &level[index];
        }
    }
    return nullptr;
}

template <class T> class BlaTable {
public:
    // Orbits longer than this keep no blocks shorter than eight steps.
    static constexpr std::int32_t kLongOrbit = std::int32_t{1} << 20;

    // Blocks of 2^j steps (j >= 1, or j >= 3 beyond kLongOrbit) from the reference indices
    // m = 1 + i*2^j, for pixels whose |dc| is at most dcMax. `epsilon` is the relative size the
    // dropped quadratic term may have at each step; no block lets an iterate within that tolerance
    // of the bailout go untested. The reference is kept in floats of type Z (T itself, or 80-bit
    // floats for wide T).
    template <class Z>
    void Build(const std::vector<Z>& zRe, const std::vector<Z>& zIm, std::int32_t last,
               double bailout, T dcMax, T epsilon);

    // The longest block from index m (>= 1) that holds for dz and ends at most `room` steps
    // later; nullptr when none does. *length receives its number of steps.
    const BlaStep<T>* Find(std::int32_t m, T dzNorm, std::int32_t room,
                           std::int32_t* length) const {
        return FindInLevels<T>(
            [this](int j) { return std::span<const BlaStep<T>>(m_levels[std::size_t(j - 1)]); },
            static_cast<int>(m_levels.size()), m_lowest, m, dzNorm, room, length);
    }

    bool Empty() const { return m_levels.empty(); }
    // The shortest blocks, of 2^Lowest() steps from m = 1 + i * 2^Lowest() (the first level Find
    // tests); null when there are none.
    const std::vector<BlaStep<T>>* Shortest() const {
        if (static_cast<int>(m_levels.size()) < m_lowest)
            return nullptr;
        return &m_levels[static_cast<std::size_t>(m_lowest - 1)];
    }
    int Lowest() const { return m_lowest; }
    // The blocks of 2^j steps for j = 1 ... Levels(), from m = 1 + i * 2^j (Level(j)[i]); the
    // levels below Lowest() are empty.
    int Levels() const { return static_cast<int>(m_levels.size()); }
    const std::vector<BlaStep<T>>& Level(int j) const {
        return m_levels[static_cast<std::size_t>(j - 1)];
    }
    // Blocks start only at indices m with (m - 1) & StartMask() == 0.
    std::int32_t StartMask() const { return m_startMask; }

private:
    std::vector<std::vector<BlaStep<T>>> m_levels; // m_levels[j - 1]: blocks of 2^j steps
    std::int32_t m_startMask = 1;
    int m_lowest = 1; // the shortest blocks kept are of 2^m_lowest steps
};

} // namespace zentrova::deep
