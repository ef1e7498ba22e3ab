#include "shell/ProgramSettings.h"

#include <QSettings>

namespace zentrova {

namespace {

const QString kDeepZoomKey = QStringLiteral("DeepZoom");
const QString kRecentFilesKey = QStringLiteral("RecentFiles");
const QString kSmoothColoursKey = QStringLiteral("SmoothColours");
const QString kAutoIterationsKey = QStringLiteral("AutoIterations");

bool ReadSwitch(const QString& key) {
    const QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
    return settings.value(key, false).toBool();
}

void WriteSwitch(const QString& key, bool on) {
    QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
    settings.setValue(key, on);
}

} // namespace

bool ReadDeepZoomSetting() {
    const QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
    return settings.value(kDeepZoomKey, false).toBool();
}

void WriteDeepZoomSetting(bool on) {
    QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
    settings.setValue(kDeepZoomKey, on);
}

QStringList ReadRecentFilesSetting() {
    const QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
    return settings.value(kRecentFilesKey).toStringList();
}

void WriteRecentFilesSetting(const QStringList& paths) {
    QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
    settings.setValue(kRecentFilesKey, paths);
}

bool ReadSmoothColoursSetting() {
    return ReadSwitch(kSmoothColoursKey);
}

void WriteSmoothColoursSetting(bool on) {
    WriteSwitch(kSmoothColoursKey, on);
}

bool ReadAutoIterationsSetting() {
    return ReadSwitch(kAutoIterationsKey);
}

void WriteAutoIterationsSetting(bool on) {
    WriteSwitch(kAutoIterationsKey, on);
}

} // namespace zentrova
