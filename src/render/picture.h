#pragma once
// The off-screen picture the passes paint into: one 0x00BBGGRR colour per pixel.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zentrova {

inline constexpr std::uint32_t kWhite = 0x00FFFFFF;
inline constexpr std::uint32_t kOutside = 0xFFFFFFFF; // what a read outside the picture gives

class Picture {
public:
    Picture() = default;
    // A picture of width x height pixels, all white.
    Picture(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Pixels with left <= x < right and top <= y < bottom inside the picture take the colour.
    void FillBlock(int left, int top, int right, int bottom, std::uint32_t color);
    // Ignored outside the picture.
    void SetPixel(int x, int y, std::uint32_t color) {
        if (Inside(x, y)) {
            m_pixels[Index(x, y)] = color;
            m_paintedLeft = std::min(m_paintedLeft, x);
            m_paintedRight = std::max(m_paintedRight, x + 1);
        }
    }
    // Row y's pixels (0 <= y < Height()), for writers that share the rows among threads: such
    // writes leave the painted columns alone, so call MarkPainted once they are done.
    std::uint32_t* Row(int y) { return m_pixels.data() + Index(0, y); }
    // Adds the columns left <= x < right (cut to the picture) to the painted ones.
    void MarkPainted(int left, int right) {
        left = std::max(left, 0);
        right = std::min(right, m_width);
        if (left < right) {
            m_paintedLeft = std::min(m_paintedLeft, left);
            m_paintedRight = std::max(m_paintedRight, right);
        }
    }
    // kOutside for a pixel outside the picture.
    std::uint32_t ReadPixel(int x, int y) const {
        return Inside(x, y) ? m_pixels[Index(x, y)] : kOutside;
    }

    // Row-major pixels, row 0 at the top.
    const std::vector<std::uint32_t>& Pixels() const { return m_pixels; }

    // The columns painted since the picture was made (all of them) or since ForgetPainted:
    // PaintedLeft() <= x < PaintedRight(), none when PaintedLeft() >= PaintedRight(). A screen
    // that shows the picture copies only these.
    int PaintedLeft() const { return m_paintedLeft; }
    int PaintedRight() const { return m_paintedRight; }
    void ForgetPainted() {
        m_paintedLeft = m_width;
        m_paintedRight = 0;
    }

    // The same size and the same pixels.
    bool operator==(const Picture& other) const {
        return m_width == other.m_width && m_height == other.m_height && m_pixels == other.m_pixels;
    }

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * m_width + x; }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint32_t> m_pixels;
    int m_paintedLeft = 0;
    int m_paintedRight = m_width;
};

} // namespace zentrova
