// The creeping bar of long flows and its elapsed-time chip, on a clock of their own: a bar
// running with its busy label, one that is done, one without a start (at its base, no busy
// label), one at 0 (its 8-point fill), and the chip 75 seconds in.

#include "Gallery.h"

#include "Views/Widgets/FlowProgressBar.h"
#include "Views/Widgets/FlowTimerChip.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QTimeZone>
#include <QVBoxLayout>

namespace {

const QDateTime start(QDate(2026, 3, 7), QTime(9, 30), QTimeZone::utc());

FlowProgressBar* bar(const QString& caption, double base, double target, std::optional<QDateTime> since, bool done,
                     qint64 elapsedMs)
{
    auto* shown = new FlowProgressBar;
    const QDateTime now = start.addMSecs(elapsedMs);
    shown->setClock([now] { return now; });
    shown->setCaption(caption);
    shown->setBusyLabel(QStringLiteral("thinking\u2026"));
    shown->setRange(base, target);
    shown->setTau(6);
    shown->setSince(std::move(since));
    shown->setDone(done);
    return shown;
}

class Page : public QWidget {
public:
    Page()
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(28, 28, 28, 28);
        column->setSpacing(26);
        column->addWidget(bar(QStringLiteral("Drafting the plan"), 0.2, 0.6, start, false, 6000));
        column->addWidget(bar(QStringLiteral("Plan ready"), 0.6, 0.9, start, true, 60000));
        column->addWidget(bar(QStringLiteral("Waiting to start"), 0.35, 0.6, std::nullopt, false, 0));
        column->addWidget(bar(QStringLiteral("Reading the brief"), 0, 0.3, std::nullopt, false, 0));
        auto* chip = new FlowTimerChip;
        const QDateTime now = start.addSecs(75);
        chip->setClock([now] { return now; });
        chip->setSince(start);
        column->addWidget(chip, 0, Qt::AlignLeft);
        column->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Theme::bg.on(this));
    }
};

const Gallery::Registration flowProgress{QStringLiteral("flow-progress"), {520, 380}, [] { return new Page; }, 500};

} // namespace
