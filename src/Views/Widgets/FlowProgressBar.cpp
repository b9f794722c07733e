#include "Views/Widgets/FlowProgressBar.h"

#include "Models/Text/ShownText.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal barHeight = 6;
constexpr qreal rowGap = 7;

QFont captionFont()
{
    QFont font = AppFonts::mono(9, QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

QFont busyFont()
{
    return AppFonts::inter(11);
}

QFont percentFont()
{
    return AppFonts::mono(11, QFont::DemiBold);
}

} // namespace

FlowProgressBar::FlowProgressBar(QWidget* parent)
    : QWidget(parent)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_frames.setInterval(frameMs);
    connect(&m_frames, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

double FlowProgressBar::fraction(double base, double target, const std::optional<QDateTime>& since, double tau,
                                 bool done, const QDateTime& now)
{
    if (done)
        return 1;
    if (!since)
        return base;
    const double elapsed = std::max<double>(double(since->msecsTo(now)) / 1000.0, 0);
    // A zero time constant jumps straight to the cap.
    const double approach = tau > 0 ? 1 - std::exp(-elapsed / tau) : 1;
    return std::min(base + (target - base) * approach, target - targetGap);
}

void FlowProgressBar::setCaption(const QString& caption)
{
    m_caption = ShownText::line(caption);
    update();
}

void FlowProgressBar::setBusyLabel(std::optional<QString> label)
{
    m_busyLabel = label ? std::optional<QString>(ShownText::line(*label)) : std::nullopt;
    update();
}

void FlowProgressBar::setRange(double base, double target)
{
    m_base = base;
    m_target = target;
    update();
}

void FlowProgressBar::setSince(std::optional<QDateTime> since)
{
    m_since = std::move(since);
    updateFrames();
    update();
}

void FlowProgressBar::setTau(double tau)
{
    m_tau = tau;
    update();
}

void FlowProgressBar::setDone(bool done)
{
    m_done = done;
    updateFrames();
    update();
}

void FlowProgressBar::setClock(Clock clock)
{
    m_clock = std::move(clock);
    update();
}

double FlowProgressBar::currentFraction() const
{
    return fraction(m_base, m_target, m_since, m_tau, m_done, m_clock());
}

QString FlowProgressBar::percentText() const
{
    // std::round takes halves away from zero.
    return QString::number(qint64(std::round(currentFraction() * 100))) + QLatin1Char('%');
}

QSize FlowProgressBar::sizeHint() const
{
    const qreal text = std::max(QFontMetricsF(captionFont()).height(), QFontMetricsF(percentFont()).height());
    return {320, int(std::ceil(text + rowGap + barHeight))};
}

QSize FlowProgressBar::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

void FlowProgressBar::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateFrames();
}

void FlowProgressBar::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateFrames();
}

void FlowProgressBar::updateFrames()
{
    // Only a bar on screen that is moving needs new frames.
    if (isVisible() && m_since && !m_done)
        m_frames.start();
    else
        m_frames.stop();
}

void FlowProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double shown = std::clamp(currentFraction(), 0.0, 1.0);
    const QColor fill = (m_done ? Theme::green : Theme::accent).on(this);
    const qreal textHeight = height() - rowGap - barHeight;
    const QRectF textRow(0, 0, width(), textHeight);

    const QString percent = percentText();
    painter.setFont(percentFont());
    painter.setPen(fill);
    const qreal percentWidth = QFontMetricsF(percentFont()).horizontalAdvance(percent);
    painter.drawText(textRow, Qt::AlignRight | Qt::AlignVCenter, percent);

    const qreal room = width() - percentWidth - 12;
    painter.setFont(captionFont());
    painter.setPen(Theme::textFaint.on(this));
    const QFontMetricsF captionMetrics(captionFont());
    const QString caption = captionMetrics.elidedText(m_caption.toUpper(), Qt::ElideRight, room);
    painter.drawText(textRow, Qt::AlignLeft | Qt::AlignVCenter, caption);
    if (m_busyLabel && m_since) {
        const qreal left = captionMetrics.horizontalAdvance(caption) + 10;
        const QFontMetricsF busyMetrics(busyFont());
        painter.setFont(busyFont());
        painter.setPen(Theme::textSecondary.on(this));
        painter.drawText(QRectF(left, 0, std::max<qreal>(room - left, 0), textHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         busyMetrics.elidedText(*m_busyLabel, Qt::ElideRight, std::max<qreal>(room - left, 0)));
    }

    const QRectF track(0, height() - barHeight, width(), barHeight);
    QPainterPath trackPath;
    trackPath.addRoundedRect(track, barHeight / 2, barHeight / 2);
    painter.fillPath(trackPath, Theme::borderSoft.on(this));
    if (shown > 0) {
        painter.setClipPath(trackPath);
        QPainterPath bar;
        bar.addRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * shown, barHeight)), barHeight / 2,
                           barHeight / 2);
        painter.fillPath(bar, fill);
    }
}
