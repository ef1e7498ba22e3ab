/*
 * Tests and builds film file names byte by byte: a case-insensitive extension test, and ".mp4"
 * either replacing a view name's extension or appended unless already present.
 */
#include "files/file_names.h"

namespace zentrova {

bool EndsInExtension(std::string_view name, std::string_view extension) {
    // A name no longer than the extension has nothing before it: ".mp4" alone is false.
    if (name.size() <= extension.size())
        return false;
    const std::string_view end = name.substr(name.size() - extension.size());
    for (std::size_t i = 0; i < extension.size(); ++i) {
        const char want = extension[i];
        // Only lower-case letters of extension gain an upper-case match, so ".mp4" also matches
        // ".MP4" and ".Mp4".
        const char upper = want >= 'a' && want <= 'z' ? char(want - 'a' + 'A') : want;
        if (end[i] != want && end[i] != upper)
            return false;
    }
    return true;
}

std::string FilmNameFor(const std::string& viewName) {
    const std::size_t slash = viewName.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = viewName.rfind('.');
    // A dot that begins the last component (a hidden file's) is no extension.
    const bool hasExtension = dot != std::string::npos && dot > start;
    // A dot before the last slash is no extension either: "a.b/c" gives "a.b/c.mp4".
    return viewName.substr(0, hasExtension ? dot : viewName.size()) + ".mp4";
}

std::string WithFilmExtension(const std::string& name) {
    return EndsInExtension(name, ".mp4") ? name : name + ".mp4";
}

} // namespace zentrova
