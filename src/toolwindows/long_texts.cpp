#include "toolwindows/long_texts.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolTip>

#include <algorithm>

namespace {

// Qt's own limit of a line edit, which the fields keep while long texts are off.
constexpr int kUsualMaxLength = 32767;

// The text of a watched control and whether it fits the control's width.
bool Fits(const QWidget& widget, const QString& text) {
    return widget.fontMetrics().horizontalAdvance(text) <= widget.contentsRect().width() - 4;
}

} // namespace

LongTexts::LongTexts(std::vector<QLineEdit*> fields, std::vector<QLabel*> labels, QObject* parent)
    : QObject(parent), m_fields(std::move(fields)), m_labels(std::move(labels)) {
    for (QLineEdit* field : m_fields)
        field->installEventFilter(this);
    for (QLabel* label : m_labels)
        label->installEventFilter(this);
}

void LongTexts::SetMaxLength(int maxLength) {
    m_maxLength = maxLength;
    // Back to the usual limit, a field never cuts the text it holds.
    for (QLineEdit* field : m_fields)
        field->setMaxLength(maxLength > 0 ? maxLength
                                          : std::max(kUsualMaxLength, int(field->text().size())));
}

QString LongTexts::TipText(const QString& text) {
    QString tip;
    tip.reserve(text.size() + text.size() / kTipLineLength + 1);
    for (qsizetype at = 0; at < text.size(); at += kTipLineLength) {
        if (at > 0)
            tip += QLatin1Char('\n');
        tip += text.mid(at, kTipLineLength);
    }
    return tip;
}

bool LongTexts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ToolTip || m_maxLength == 0)
        return QObject::eventFilter(watched, event);
    QString text;
    QWidget* widget = nullptr;
    for (QLineEdit* field : m_fields)
        if (watched == field) {
            widget = field;
            text = field->text();
        }
    for (QLabel* label : m_labels)
        if (watched == label) {
            widget = label;
            text = label->text();
        }
    if (!widget || Fits(*widget, text))
        return QObject::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), TipText(text), widget);
    return true;
}
