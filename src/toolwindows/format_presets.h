#pragma once
// The picture format presets of the Parameters window's Format list.

#include <QString>
#include <QStringList>

#include <optional>

namespace zentrova::toolwindows {

// The texts a preset writes into the width, height and aspect-ratio fields.
struct FormatPreset {
    QString width;
    QString height;
    QString aspect;
};

// The entries of the Format list, "Custom" first.
QStringList formatEntries();

// The preset of a Format entry; none for "Custom" (index 0) or an index outside the list.
std::optional<FormatPreset> formatPreset(int index);

} // namespace zentrova::toolwindows
