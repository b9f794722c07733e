#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <unistd.h>

// What the process holds in memory now, in MB.
inline double residentMB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

struct Opening {
    double longestStallMs = 0;
    double growthMB = 0; // resident after the settling, less before the opening
    double peakGrowthMB = 0; // the most the process held meanwhile, less before the opening
    double elapsedMs = 0; // from the opening to `done` (the settling left out)
};

// Opens a screen from inside the event loop (`open`) and lets the loop run, until `done` holds
// (checked on each turn; none: at once) and `settle` milliseconds more, a minute at most; a
// timer that fires on every turn of the loop measures the time between turns, the opening
// itself included, and samples what the process holds every few milliseconds. `close` takes
// the screen down.
inline Opening stallWhileOpening(const std::function<void()>& open, const std::function<void()>& close, int settle,
                                 const std::function<bool()>& done = {})
{
    const double before = residentMB();
    Opening result;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    qint64 sampled = 0;
    double peak = before;
    bool finished = !done;
    QEventLoop loop;
    const auto finish = [&] {
        finished = true;
        result.elapsedMs = double(clock.nsecsElapsed()) / 1e6;
        QTimer::singleShot(settle, &loop, &QEventLoop::quit);
    };
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        if (now - sampled > 5'000'000) {
            peak = std::max(peak, residentMB());
            sampled = now;
        }
        if (!finished && done())
            finish();
        last = clock.nsecsElapsed();
    });
    QTimer::singleShot(0, open);
    turn.start();
    last = clock.nsecsElapsed();
    if (finished)
        finish();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    turn.stop();
    result.longestStallMs = double(longest) / 1e6;
    const double after = residentMB();
    result.growthMB = after - before;
    result.peakGrowthMB = std::max(peak, after) - before;
    close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}
