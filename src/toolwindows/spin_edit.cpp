/*
 * Keeps the text free-form and reads a number from it only when one is needed. Stepping and
 * leaving focus parse the text with number(), clamp it with bounded() and write it back through
 * setText().
 */
#include "toolwindows/spin_edit.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

TSpinEdit::TSpinEdit(int minValue, int maxValue, int increment, QWidget* parent)
    : QAbstractSpinBox(parent), m_minValue(minValue), m_maxValue(maxValue), m_increment(increment) {
    // The spin box itself interprets nothing: the text is the value.
    setKeyboardTracking(false);
    // Because the inner line edit's own signal is forwarded, typing and setText() both raise
    // textChanged.
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::textChanged);
}

QString TSpinEdit::text() const {
    return lineEdit()->text();
}

void TSpinEdit::setText(const QString& text) {
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

QLineEdit* TSpinEdit::editor() const {
    return lineEdit();
}

std::optional<int> TSpinEdit::number() const {
    // Leading spaces, an optional sign and decimal digits, within the range of a 32-bit integer.
    const QString t = lineEdit()->text();
    qsizetype i = 0;
    while (i < t.size() && t[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        negative = t[i++] == QLatin1Char('-');
    // Empty text, text of only spaces, and a lone sign give no number.
    if (i == t.size())
        return std::nullopt;
    long long value = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (t[i].unicode() - '0');
        // Allowing one more than the int maximum lets "-2147483648" through, because it is negated
        // below. Checking after every digit also keeps value far from overflowing.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    value = negative ? -value : value;
    // Only a positive 2147483648, such as "+2147483648", reaches this point, and it is refused.
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

int TSpinEdit::bounded(long long value) const {
    return static_cast<int>(std::clamp<long long>(value, m_minValue, m_maxValue));
}

void TSpinEdit::stepBy(int steps) {
    const long long from = number().value_or(m_minValue);
    // The sum is done in long long, so steps times the increment cannot overflow before clamping.
    // For example, with bounds 0..100, increment 5, text "98" and one step, the sum is 103, which
    // is written as 100.
    setText(QString::number(bounded(from + static_cast<long long>(steps) * m_increment)));
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    // Both arrows stay enabled even at a bound; stepping there only rewrites the clamped value.
    return StepUpEnabled | StepDownEnabled;
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // Text that is not a number is left as typed.
    if (const std::optional<int> value = number(); value && bounded(*value) != *value)
        setText(QString::number(bounded(*value)));
}
