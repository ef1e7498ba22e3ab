/*
 * Holds the Format list as one fixed table whose row index is the list index. formatEntries gives
 * every row's name in order, and formatPreset turns any row after the first into the texts for the
 * width, height and aspect fields.
 */
#include "toolwindows/format_presets.h"

#include <iterator>

namespace zentrova::toolwindows {

namespace {

// One row of the list: the name it shows and the texts it writes into the fields. The three texts
// are null only in the "Custom" row.
struct FormatEntry {
    const char* name;
    const char* width;
    const char* height;
    const char* aspect;
};

// The aspect texts are kept exactly as the list has always written them.
const FormatEntry kEntries[] = {
    {"Custom", nullptr, nullptr, nullptr},
    {"32 x 32 Square", "32", "32", "1"},
    {"64 x 64 Square", "64", "64", "1"},
    {"100 x 100 Square", "100", "100", "1"},
    {"256 x 256 Square", "256", "256", "1"},
    {"320 x 200 Not Sq.", "320", "200", "0.8333333333333"},
    {"320 x 240 Square", "320", "240", "1"},
    {"320 x 400 Not Sq.", "320", "400", "1.666666666667"},
    {"640 x 400 Not Sq.", "640", "400", "0.8333333333333"},
    {"640 x 480 Square", "640", "480", "1"},
    {"750 x 500 Square", "750", "500", "1"},
    {"800 x 600 Square", "800", "600", "1"},
    {"1024 x 768 Square", "1024", "768", "1"},
    {"1280 x 1024 Square", "1280", "1024", "1"},
    {"1600 x 1200 Square", "1600", "1200", "1"},
};

} // namespace

QStringList formatEntries() {
    QStringList names;
    for (const FormatEntry& entry : kEntries)
        names << QString::fromLatin1(entry.name);
    return names;
}

// Index 0 is turned away along with out-of-range indices, so the null texts of "Custom" never
// reach fromLatin1. For example, index 4 gives "256", "256" and "1".
std::optional<FormatPreset> formatPreset(int index) {
    if (index < 1 || index >= static_cast<int>(std::size(kEntries)))
        return std::nullopt;
    const FormatEntry& entry = kEntries[index];
    return FormatPreset{QString::fromLatin1(entry.width), QString::fromLatin1(entry.height),
                        QString::fromLatin1(entry.aspect)};
}

} // namespace zentrova::toolwindows
