#pragma once

#include <QString>
#include <QWidget>

class ThemedLabel;

// One line of a work contract: its label in small capitals over its value, which wraps
// over as many lines as it needs.
class ContractRowView : public QWidget {
    Q_OBJECT
public:
    ContractRowView(const QString& label, const QString& value, QWidget* parent = nullptr);

    const QString& label() const { return m_label; }
    QString value() const;

    // The caption face the review's small capitals share: monospaced, semibold, spaced.
    static QFont captionFont(qreal points, qreal spacing);

private:
    QString m_label;
    ThemedLabel* m_value;
};
