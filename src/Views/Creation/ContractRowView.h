#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;

// One line of a work contract: its label in small capitals over its value, which wraps
// over as many lines as it needs.
class ContractRowView : public QWidget {
    Q_OBJECT
public:
    ContractRowView(const QString& label, const QString& value, QWidget* parent = nullptr);

    const QString& label() const { return m_label; }
    const QString& value() const { return m_value; }

    // The caption face the review's small capitals share: monospaced, semibold, spaced.
    static QFont captionFont(qreal points, qreal spacing);
    // Shows `text` as it is (blanks and line breaks kept, nothing read as markup) in a label
    // of `points`-point type, its lines `extra` points further apart than the font's own.
    static void setSpacedText(QLabel& label, const QString& text, qreal points, qreal extra);

private:
    QString m_label;
    QString m_value;
};
