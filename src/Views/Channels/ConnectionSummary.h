#pragma once

#include "Models/Channels/BrowserConnectionState.h"

#include <QString>
#include <QWidget>

class ThemedLabel;

// The status card that opens the e-mail and phone panels: an 8-point dot (`success` when
// connected; pending looks like disconnected), the title (Inter 13 medium) over the detail
// (Inter 11.5), 12 points in on `surface` inside an 11-point rounded `borderSoft` outline,
// spanning the width it is given. No actions.
class ConnectionSummary : public QWidget {
    Q_OBJECT
public:
    static constexpr int dotSide = 8;
    static constexpr qreal radius = 11;

    ConnectionSummary(const QString& title, const QString& detail, BrowserConnectionState state,
                      QWidget* parent = nullptr);

    // Shows other values; the same ones change nothing.
    void set(const QString& title, const QString& detail, BrowserConnectionState state);
    QString title() const;
    QString detail() const;
    BrowserConnectionState state() const { return m_state; }
    // The colour the dot is drawn in now.
    QColor dotColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemedLabel* m_title;
    ThemedLabel* m_detail;
    QWidget* m_dotSlot;
    BrowserConnectionState m_state;
};
