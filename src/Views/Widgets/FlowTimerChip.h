#pragma once

#include <QDateTime>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;

// A small chip with a clock and the time elapsed since `since`, counting up: "m:ss" under
// an hour, "h:mm:ss" from an hour on, in the monospaced face so the digits keep their
// places. It ticks each second only while it is on screen.
class FlowTimerChip : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    explicit FlowTimerChip(QWidget* parent = nullptr);

    // "0:07", "12:30", "1:02:03"; a negative span reads as 0:00.
    static QString elapsedText(qint64 seconds);

    void setSince(const QDateTime& since);
    const QDateTime& since() const { return m_since; }
    void setClock(Clock clock);
    QString text() const;
    bool isTicking() const { return m_tick.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();

    QDateTime m_since;
    Clock m_clock;
    QLabel* m_text = nullptr;
    QTimer m_tick;
};
