#pragma once

#include "Models/SidePanel/LiveBrowserStatus.h"

#include <QWidget>

// The status pill of a live cloud-browser view: a 6-point dot and the status text in
// "JetBrains Mono" 9 semibold, tracked 0.8, both in the status colour, on a capsule of that
// colour at 12 % opacity, padded 8 left and right and 3 above and below.
class LiveStatusPill : public QWidget {
    Q_OBJECT
public:
    explicit LiveStatusPill(QWidget* parent = nullptr);

    const LiveBrowserStatus& status() const { return m_status; }
    // A status of the same width only repaints the pill.
    void setStatus(const LiveBrowserStatus& status);
    QColor color() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LiveBrowserStatus m_status;
};
