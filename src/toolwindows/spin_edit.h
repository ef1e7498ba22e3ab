#pragma once
// A numeric spin field whose text may hold anything typed: the arrows step a number within its
// bounds, and a number outside the bounds is pulled back to the nearest one when focus leaves.

#include <QAbstractSpinBox>

#include <optional>

class QLineEdit;

class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    // A spin field stepping by increment within minValue..maxValue; its text starts empty.
    TSpinEdit(int minValue, int maxValue, int increment, QWidget* parent = nullptr);

    // The text as typed or written.
    QString text() const;
    // Writes the text; an unchanged text raises no textChanged.
    void setText(const QString& text);
    // The editor inside, for typing into it.
    QLineEdit* editor() const;

    // One step up (positive) or down per unit of steps: the number of the text (the minimum when
    // the text is no number) plus steps times the increment, kept within the bounds.
    void stepBy(int steps) override;

signals:
    // Raised for every change of the text, typed or written.
    void textChanged(const QString& text);

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The text as an integer, if it is one.
    std::optional<int> number() const;
    int bounded(long long value) const;

    int m_minValue;
    int m_maxValue;
    int m_increment;
};
