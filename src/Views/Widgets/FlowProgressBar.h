#pragma once

#include <QDateTime>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

// The progress of a long flow that the service runs without reporting how far it is: a
// caption in capitals, an optional busy label, the percentage and a bar. While work runs
// (`since` is set) the bar creeps from `base` toward `target` and slows as it nears it,
// never reaching it: only `done` shows it full. It redraws itself five times a second
// while it is on screen and moving.
class FlowProgressBar : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // How far below its target a running bar always stays.
    static constexpr double targetGap = 0.02;
    static constexpr int frameMs = 200;

    explicit FlowProgressBar(QWidget* parent = nullptr);

    // The fraction shown at `now`: 1 when done; `base` without a start; else
    // base + (target − base)·(1 − e^(−elapsed/tau)), at most target − targetGap.
    static double fraction(double base, double target, const std::optional<QDateTime>& since, double tau, bool done,
                           const QDateTime& now);

    void setCaption(const QString& caption);
    void setBusyLabel(std::optional<QString> label);
    // Both between 0 and 1.
    void setRange(double base, double target);
    void setSince(std::optional<QDateTime> since);
    // Seconds.
    void setTau(double tau);
    void setDone(bool done);
    void setClock(Clock clock);

    const QString& caption() const { return m_caption; }
    const std::optional<QDateTime>& since() const { return m_since; }
    bool isDone() const { return m_done; }
    // The fraction shown now, and its percentage text ("42%").
    double currentFraction() const;
    QString percentText() const;
    bool isAnimating() const { return m_frames.isActive(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateFrames();

    QString m_caption;
    std::optional<QString> m_busyLabel;
    double m_base = 0;
    double m_target = 1;
    std::optional<QDateTime> m_since;
    double m_tau = 6;
    bool m_done = false;
    Clock m_clock;
    QTimer m_frames;
};
