#pragma once

#include "FirstFrame.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>

#include <algorithm>
#include <memory>

// The yardstick of typing into a search: a stock QListView over `names` behind a
// case-insensitive QSortFilterProxyModel, shown at `size`, its filter set to each prefix of
// `query` in turn, as each key sets it, on the main thread. The longest of those keystrokes
// in milliseconds, each until its events are handled; the list's teardown is not timed.
inline double stockFilteredListLongestKeystroke(benchmark::State& state, const QStringList& names,
                                                const QString& query, QSize size)
{
    auto view = std::make_unique<QListView>();
    auto* source = new QStringListModel(names, view.get());
    auto* proxy = new QSortFilterProxyModel(view.get());
    proxy->setSourceModel(source);
    proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    view->setModel(proxy);
    showFirstFrame(*view, size);
    double worst = 0;
    for (qsizetype length = 1; length <= query.size(); ++length) {
        QElapsedTimer clock;
        clock.start();
        proxy->setFilterFixedString(query.left(length));
        QApplication::processEvents();
        worst = std::max(worst, double(clock.nsecsElapsed()) / 1e6);
    }
    state.PauseTiming();
    view.reset();
    QApplication::processEvents();
    state.ResumeTiming();
    return worst;
}
