#include "shell/ProgramSettings.h"

#include <QSettings>

namespace zentrova {

namespace {

const QString kDeepZoomKey = QStringLiteral("DeepZoom");

} // namespace

bool ReadDeepZoomSetting() {
    const QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
    return settings.value(kDeepZoomKey, false).toBool();
}

void WriteDeepZoomSetting(bool on) {
    QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
    settings.setValue(kDeepZoomKey, on);
}

} // namespace zentrova
