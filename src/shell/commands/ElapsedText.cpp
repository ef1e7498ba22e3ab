#include "shell/commands/ElapsedText.h"

#include <cmath>

QString ElapsedText(double days) {
    // Whole milliseconds first, as a time of day is decoded, then the seconds they complete.
    const long long millis = std::max(0LL, std::llround(days * 86400000.0));
    const long long seconds = millis / 1000;
    return QStringLiteral("%1.%2.%3")
        .arg((seconds / 3600) % 24)
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
