/*
 * Shows elapsed time by recomputing it, not by adding up ticks: each refresh subtracts the start
 * from the clock's current value, so a late or skipped tick can't make the text drift. The timer
 * runs between show and hide, while a new start or clock updates the text at once, on screen or
 * off.
 */
#include "Views/Widgets/FlowTimerChip.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>

FlowTimerChip::FlowTimerChip(QWidget* parent)
    : QWidget(parent)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 5, 10, 5);
    row->setSpacing(5);
    auto* clock = new SymbolView(QStringLiteral("clock"), 10);
    clock->setColor(Theme::textFaint);
    row->addWidget(clock);
    m_text = new ThemedLabel(elapsedText(0), AppFonts::mono(11.5), Theme::textFaint);
    m_text->setObjectName(QStringLiteral("elapsed"));
    row->addWidget(m_text);
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &FlowTimerChip::refresh);
}

QString FlowTimerChip::elapsedText(qint64 seconds)
{
    seconds = std::max<qint64>(seconds, 0);
    const qint64 hours = seconds / 3600;
    // Whole hours are taken out of the minutes: 3723 s gives 1 hour, 62 % 60 = 2 minutes and 3
    // seconds, so "1:02:03".
    const qint64 minutes = seconds / 60 % 60;
    const QString secs = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (hours == 0)
        return QString::number(minutes) + QLatin1Char(':') + secs;
    return QString::number(hours) + QLatin1Char(':') + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'))
        + QLatin1Char(':') + secs;
}

void FlowTimerChip::setSince(const QDateTime& since)
{
    m_since = since;
    refresh();
}

void FlowTimerChip::setClock(Clock clock)
{
    // The function must be callable, as refresh calls it whenever a valid start is set.
    m_clock = std::move(clock);
    refresh();
}

QString FlowTimerChip::text() const
{
    return m_text->text();
}

void FlowTimerChip::refresh()
{
    // Without a valid start the chip reads 0:00 and the clock isn't asked. Part seconds are
    // dropped, so 1999 ms shows 0:01.
    const qint64 elapsedMs = m_since.isValid() ? m_since.msecsTo(m_clock()) : 0;
    m_text->setText(elapsedText(elapsedMs / 1000));
}

void FlowTimerChip::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The text may be stale after a time off screen.
    refresh();
    m_tick.start();
}

void FlowTimerChip::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_tick.stop();
}

void FlowTimerChip::paintEvent(QPaintEvent*)
{
    // A capsule: the radius is half the inset height.
    OutlinedCard::paint(*this, (height() - 1) / 2.0);
}
