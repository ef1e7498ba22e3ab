#pragma once
// The views drawn in this run, in order, for Back and Forward: each with the Parameters texts
// and the record it was drawn with and, while memory allows, its finished picture (with smooth
// colours also its continuous counts, so that a new colouring recolours it).

#include "model/fractal_record.h"
#include "model/view_geometry.h"
#include "render/count_plane.h"
#include "render/picture.h"
#include "render/start_checks.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zentrova {

struct ViewEntry {
    StartFields texts;    // what the Parameters window held (after the start's clamps)
    FractalRecord record; // the record as the drawing left it
    ViewParams view;      // numeric copies and geometry, for the zoom tools
    ViewGeometry geometry;
    // The Julia set of this seed (its texts, imaginary part up) was drawn, or the Mandelbrot set.
    bool julia = false;
    std::string seedReText;
    std::string seedImText;
    std::optional<Picture> picture;   // none once dropped to keep within the cap
    std::optional<CountPlane> counts; // a smooth drawing's counts, kept and dropped with it
    std::uint64_t pictureAge = 0;     // when the picture was kept: a smaller number is older
};

class ViewHistory {
public:
    // At most maxEntries views (the oldest go first) and pictureCapBytes bytes of pictures
    // (the pictures kept longest go first, their views stay).
    explicit ViewHistory(std::size_t pictureCapBytes, std::size_t maxEntries = 1000);

    // A view that was just drawn: the views after the current one are dropped, the new one is
    // appended and becomes current.
    void Add(ViewEntry entry);
    // Gives a view its picture (and counts) again after it was redrawn; the cap applies as in
    // Add.
    void SetPicture(std::size_t index, Picture picture,
                    std::optional<CountPlane> counts = std::nullopt);

    // Moving needs somewhere to go; each returns the new current view, or null.
    bool CanGoBack() const { return m_current > 0; }
    bool CanGoForward() const { return m_current + 1 < m_entries.size(); }
    const ViewEntry* Back();
    const ViewEntry* Forward();

    // The current view (null when empty) and its position.
    const ViewEntry* Current() const;
    std::size_t CurrentIndex() const { return m_current; }
    std::size_t Size() const { return m_entries.size(); }
    const ViewEntry& At(std::size_t index) const { return m_entries.at(index); }

    // Bytes of the pictures kept; a picture counts four bytes a pixel, and its counts as many.
    std::size_t PictureBytes() const { return m_pictureBytes; }
    std::size_t PictureCap() const { return m_pictureCap; }
    void SetPictureCap(std::size_t bytes);

    static std::size_t BytesOf(const Picture& picture);

private:
    // The bytes of an entry's picture and counts.
    static std::size_t BytesOf(const ViewEntry& entry);
    // Drops an entry's picture and counts.
    void DropPicture(ViewEntry& entry);
    void DropOldPictures();

    std::vector<ViewEntry> m_entries;
    std::size_t m_current = 0;
    std::size_t m_pictureCap;
    std::size_t m_maxEntries;
    std::size_t m_pictureBytes = 0;
    std::uint64_t m_nextAge = 0;
};

} // namespace zentrova
