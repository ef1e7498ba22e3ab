/*
 * Keeps the deep zoom switch and the recent-files list between runs through QSettings, with
 * "Zentrova" as both organisation and application name. Each call opens its own settings object,
 * and QSettings objects in one process share their data, so a write shows in the next read.
 */
#include "shell/ProgramSettings.h"

#include <QSettings>

namespace zentrova {

namespace {

const QString kDeepZoomKey = QStringLiteral("DeepZoom");
const QString kRecentFilesKey = QStringLiteral("RecentFiles");

} // namespace

bool ReadDeepZoomSetting() {
    const QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
    // A key never written reads as false.
    return settings.value(kDeepZoomKey, false).toBool();
}

void WriteDeepZoomSetting(bool on) {
    QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
    settings.setValue(kDeepZoomKey, on);
}

QStringList ReadRecentFilesSetting() {
    const QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
    // A key never written gives an empty list.
    return settings.value(kRecentFilesKey).toStringList();
}

void WriteRecentFilesSetting(const QStringList& paths) {
    QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
    settings.setValue(kRecentFilesKey, paths);
}

} // namespace zentrova
