#include "navigation/view_history.h"

#include <algorithm>
#include <utility>

namespace zentrova {

ViewHistory::ViewHistory(std::size_t pictureCapBytes, std::size_t maxEntries)
    : m_pictureCap(pictureCapBytes), m_maxEntries(std::max<std::size_t>(maxEntries, 1)) {}

std::size_t ViewHistory::BytesOf(const Picture& picture) {
    return picture.Pixels().size() * sizeof(std::uint32_t);
}

void ViewHistory::Add(ViewEntry entry) {
    if (!m_entries.empty()) {
        for (auto it = m_entries.begin() + std::ptrdiff_t(m_current) + 1; it != m_entries.end();
             ++it)
            if (it->picture)
                m_pictureBytes -= BytesOf(*it->picture);
        m_entries.erase(m_entries.begin() + std::ptrdiff_t(m_current) + 1, m_entries.end());
    }
    if (entry.picture)
        m_pictureBytes += BytesOf(*entry.picture);
    entry.pictureAge = m_nextAge++;
    m_entries.push_back(std::move(entry));
    while (m_entries.size() > m_maxEntries) {
        if (m_entries.front().picture)
            m_pictureBytes -= BytesOf(*m_entries.front().picture);
        m_entries.erase(m_entries.begin());
    }
    m_current = m_entries.size() - 1;
    DropOldPictures();
}

void ViewHistory::SetPicture(std::size_t index, Picture picture) {
    ViewEntry& entry = m_entries.at(index);
    if (entry.picture)
        m_pictureBytes -= BytesOf(*entry.picture);
    m_pictureBytes += BytesOf(picture);
    entry.picture = std::move(picture);
    entry.pictureAge = m_nextAge++;
    DropOldPictures();
}

void ViewHistory::SetPictureCap(std::size_t bytes) {
    m_pictureCap = bytes;
    DropOldPictures();
}

void ViewHistory::DropOldPictures() {
    while (m_pictureBytes > m_pictureCap) {
        ViewEntry* oldest = nullptr;
        for (ViewEntry& entry : m_entries)
            if (entry.picture && (!oldest || entry.pictureAge < oldest->pictureAge))
                oldest = &entry;
        if (!oldest)
            return;
        m_pictureBytes -= BytesOf(*oldest->picture);
        oldest->picture.reset();
    }
}

const ViewEntry* ViewHistory::Back() {
    if (!CanGoBack())
        return nullptr;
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
