#pragma once
// Long texts in the Parameters window: centre and magnitude fields that take texts of any
// length the view needs, and the whole of a text that does not fit its control on hover.

#include <QObject>
#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

class LongTexts : public QObject {
public:
    // The fields and labels stay the caller's; they must outlive this object.
    LongTexts(std::vector<QLineEdit*> fields, std::vector<QLabel*> labels, QObject* parent);

    // maxLength > 0: the fields take texts of that many characters, and a text wider than its
    // control shows whole in a tooltip on hover. 0: the fields' usual limit (or the length of
    // the text a field holds, which is never cut), and no tooltips.
    void SetMaxLength(int maxLength);
    int MaxLength() const { return m_maxLength; }

    // The text as a tooltip shows it: broken into lines of kTipLineLength characters.
    static QString TipText(const QString& text);
    static constexpr int kTipLineLength = 100;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<QLineEdit*> m_fields;
    std::vector<QLabel*> m_labels;
    int m_maxLength = 0;
};
