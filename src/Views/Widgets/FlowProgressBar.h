#pragma once

#include <QDateTime>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <optional>

// The progress of a long flow that the service runs without reporting how far it is: a
// caption in capitals, an optional busy label, the percentage and a bar. While work runs
// (`since` is set) the bar creeps from `base` toward `target` and slows as it nears it,
// never reaching it: only `done` shows it full. It redraws itself five times a second
// while it is on screen and moving; each change of the fill's width eases out over 0.25 s,
// and the fill is never narrower than 8 points, also at 0.
class FlowProgressBar : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // How far below its target a running bar always stays.
    static constexpr double targetGap = 0.02;
    static constexpr int frameMs = 200;
    static constexpr int fillAnimationMs = 250;
    static constexpr double minimumFill = 8;

    explicit FlowProgressBar(QWidget* parent = nullptr);

    // The fraction shown at `now`: 1 when done; `base` without a start; else
    // base + (target − base)·(1 − e^(−elapsed/tau)), at most target − targetGap.
    static double fraction(double base, double target, const std::optional<QDateTime>& since, double tau, bool done,
                           const QDateTime& now);

    // The fill's width in `available` points for a fraction: at least minimumFill; a fraction
    // outside 0…1 (or not a number) is taken at its nearest end (0).
    static double fillWidth(double available, double fraction);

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
    // The fraction the fill is drawn at now, on its way to the shown one.
    double drawnFraction() const { return m_drawn; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateFrames();
    // The shown fraction within 0…1, and the fill easing toward it.
    double shownFraction() const;
    void refreshFill();

    QString m_caption;
    std::optional<QString> m_busyLabel;
    double m_base = 0;
    double m_target = 1;
    std::optional<QDateTime> m_since;
    double m_tau = 6;
    bool m_done = false;
    Clock m_clock;
    QTimer m_frames;
    QVariantAnimation m_fill;
    double m_drawn = 0;
};
