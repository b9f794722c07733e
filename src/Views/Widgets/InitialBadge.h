#pragma once

#include <QString>
#include <QWidget>

// The letter badge of a launcher row: one character in `accent` centred in a rounded
// square filled with `infoSurface`.
class InitialBadge : public QWidget {
    Q_OBJECT
public:
    InitialBadge(QString letter, int side, QWidget* parent = nullptr);

    const QString& letter() const { return m_letter; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_letter;
};
