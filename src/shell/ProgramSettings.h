#pragma once
// The choices the program keeps from one run to the next, in its settings file (on Linux
// ~/.config/Zentrova/Zentrova.conf).

#include <QStringList>

namespace zentrova {

// Options > Deep Zoom; off when never set.
bool ReadDeepZoomSetting();
void WriteDeepZoomSetting(bool on);

// File > Recent Files: the paths, the most recent first; empty when never set.
QStringList ReadRecentFilesSetting();
void WriteRecentFilesSetting(const QStringList& paths);

} // namespace zentrova
