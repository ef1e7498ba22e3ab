/*
 * Keeps a vector of views, the index of the current one, and a running byte total of the pictures
 * and counts they hold. Every add, replace and drop updates that total, so DropOldPictures can
 * empty the entries with the smallest ages until the cap holds. Views themselves leave only when
 * Add discards those after the current one, or when the count passes the maximum.
 */
#include "navigation/view_history.h"

#include <algorithm>
#include <utility>

namespace zentrova {

ViewHistory::ViewHistory(std::size_t pictureCapBytes, std::size_t maxEntries)
    : m_pictureCap(pictureCapBytes), m_maxEntries(std::max<std::size_t>(maxEntries, 1)) {}

std::size_t ViewHistory::BytesOf(const Picture& picture) {
    // Four bytes a pixel.
    return picture.Pixels().size() * sizeof(std::uint32_t);
}

std::size_t ViewHistory::BytesOf(const ViewEntry& entry) {
    std::size_t bytes = entry.picture ? BytesOf(*entry.picture) : 0;
    if (entry.counts)
        bytes += (entry.counts->Values().size() + entry.counts->Distances().size() +
                  entry.counts->Angles().size()) *
                 sizeof(float);
    return bytes;
}

void ViewHistory::DropPicture(ViewEntry& entry) {
    // Subtracts before the reset, because BytesOf measures what the entry still holds; an entry
    // holding nothing subtracts 0.
    m_pictureBytes -= BytesOf(entry);
    entry.picture.reset();
    entry.counts.reset();
}

void ViewHistory::Add(ViewEntry entry) {
    // With no entries, begin() plus m_current plus one would lie past the end.
    if (!m_entries.empty()) {
        for (auto it = m_entries.begin() + std::ptrdiff_t(m_current) + 1; it != m_entries.end();
             ++it)
            DropPicture(*it);
        m_entries.erase(m_entries.begin() + std::ptrdiff_t(m_current) + 1, m_entries.end());
    }
    // Counts without their picture are no use.
    if (!entry.picture)
        entry.counts.reset();
    m_pictureBytes += BytesOf(entry);
    // Ages come from a counter that only grows, so a smaller age was kept earlier.
    entry.pictureAge = m_nextAge++;
    m_entries.push_back(std::move(entry));
    while (m_entries.size() > m_maxEntries) {
        DropPicture(m_entries.front());
        m_entries.erase(m_entries.begin());
    }
    m_current = m_entries.size() - 1;
    DropOldPictures();
}

void ViewHistory::SetPicture(std::size_t index, Picture picture, std::optional<CountPlane> counts) {
    ViewEntry& entry = m_entries.at(index);
    // at() throws for an index out of range. Dropping first takes the old picture's bytes out of
    // the total.
    DropPicture(entry);
    entry.picture = std::move(picture);
    entry.counts = std::move(counts);
    m_pictureBytes += BytesOf(entry);
    entry.pictureAge = m_nextAge++;
    DropOldPictures();
}

void ViewHistory::SetPictureCap(std::size_t bytes) {
    m_pictureCap = bytes;
    DropOldPictures();
}

void ViewHistory::DropOldPictures() {
    // Each pass scans for the oldest entry still holding a picture. When none is left, the loop
    // stops even above the cap.
    while (m_pictureBytes > m_pictureCap) {
        ViewEntry* oldest = nullptr;
        for (ViewEntry& entry : m_entries)
            if (entry.picture && (!oldest || entry.pictureAge < oldest->pictureAge))
                oldest = &entry;
        if (!oldest)
            return;
        DropPicture(*oldest);
    }
}

const ViewEntry* ViewHistory::Back() {
    if (!CanGoBack())
        return nullptr;
    // CanGoBack guarantees m_current is above 0.
    --m_current;
    return &m_entries[m_current];
}

const ViewEntry* ViewHistory::Forward() {
    if (!CanGoForward())
        return nullptr;
    ++m_current;
    return &m_entries[m_current];
}

const ViewEntry* ViewHistory::Current() const {
    return m_entries.empty() ? nullptr : &m_entries[m_current];
}

} // namespace zentrova
