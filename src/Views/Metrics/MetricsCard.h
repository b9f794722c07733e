#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

// The frame of the Metrics tab's cards: the title with its symbol (Inter 13 semibold) above the
// content, 10 points apart, 16 points inside a rounded rectangle (radius 14) on the elevated
// surface, outlined in the border colour, the full width it is given.
class MetricsCard : public QWidget {
    Q_OBJECT
public:
    MetricsCard(const QString& symbol, const QString& title, QWidget* parent = nullptr);

    const QString& title() const { return m_title; }
    // Adds one view of the content, 10 points below the one before.
    void addContent(QWidget* content);
    QVBoxLayout* column() const { return m_column; }
    // A card whose contents come in a later version: the frame with one faint line.
    static MetricsCard* withNote(const QString& symbol, const QString& title, const QString& note);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
    QVBoxLayout* m_column;
};
