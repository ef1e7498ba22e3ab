#pragma once
// The choices the program keeps from one run to the next, in its settings file (on Linux
// ~/.config/Zentrova/Zentrova.conf).

namespace zentrova {

// Options > Deep Zoom; off when never set.
bool ReadDeepZoomSetting();
void WriteDeepZoomSetting(bool on);

} // namespace zentrova
