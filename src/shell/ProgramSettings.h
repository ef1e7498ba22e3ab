#pragma once
// The choices the program keeps from one run to the next, in its settings file (on Linux
// ~/.config/Zentrova/Zentrova.conf).

#include "colors/gradient.h"

#include <QStringList>

namespace zentrova {

// Options > Deep Zoom; off when never set.
bool ReadDeepZoomSetting();
void WriteDeepZoomSetting(bool on);

// File > Recent Files: the paths, the most recent first; empty when never set.
QStringList ReadRecentFilesSetting();
void WriteRecentFilesSetting(const QStringList& paths);
// Options > Smooth Colours and Options > Automatic Iterations; off when never set.
bool ReadSmoothColoursSetting();
void WriteSmoothColoursSetting(bool on);
bool ReadAutoIterationsSetting();
void WriteAutoIterationsSetting(bool on);
// The colouring of smooth colours (gradient, density, density mode, offset, interior colour),
// each value as the text a location file holds. A value never set, or one that cannot be read,
// is the default colouring's.
Colouring ReadColouringSetting();
void WriteColouringSetting(const Colouring& colouring);

} // namespace zentrova
