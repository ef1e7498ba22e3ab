// The colouring of smooth colours in the settings file (ProgramSettings.h).
#include "colors/builtin_gradients.h"
#include "colors/colouring_text.h"
#include "shell/ProgramSettings.h"

#include <QSettings>

#include <string>
#include <string_view>

namespace zentrova {

namespace {

// The group of the colouring's values, each under its location-file key.
const QString kColouringGroup = QStringLiteral("Colouring");

QString KeyText(std::string_view key) {
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

} // namespace

Colouring ReadColouringSetting() {
    QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
    settings.beginGroup(kColouringGroup);
    Colouring colouring = DefaultColouring();
    // Each value on its own: one that cannot be read leaves the default's in place.
    for (const auto& [key, text] : ColouringKeyTexts(colouring)) {
        const QVariant value = settings.value(KeyText(key));
        if (value.typeId() != QMetaType::QString)
            continue;
        const std::string stored = value.toString().toStdString();
        ApplyColouringKey(key, stored, colouring);
    }
    // The shading's two parts, each on with its value or "Off".
    for (const std::string_view key : {kDistanceShadingKey, kReliefKey}) {
        const QVariant value = settings.value(KeyText(key));
        if (value.typeId() == QMetaType::QString)
            ApplyShadingKey(key, value.toString().toStdString(), colouring.shading);
    }
    return colouring;
}

void WriteColouringSetting(const Colouring& colouring) {
    QSettings settings(QStringLiteral("Zentrova"), QStringLiteral("Zentrova"));
    settings.beginGroup(kColouringGroup);
    for (const auto& [key, text] : ColouringKeyTexts(colouring))
        settings.setValue(KeyText(key), QString::fromStdString(text));
    // A part of the shading that is off has no key text: it is kept as "Off".
    settings.setValue(KeyText(kDistanceShadingKey), QStringLiteral("Off"));
    settings.setValue(KeyText(kReliefKey), QStringLiteral("Off"));
    for (const auto& [key, text] : ShadingKeyTexts(colouring.shading))
        settings.setValue(KeyText(key), QString::fromStdString(text));
}

} // namespace zentrova
