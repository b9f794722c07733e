#pragma once

#include "Core/Foundation/LatestWins.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>

// One text's run of inline favicon fetches: a view starts it when it shows its text and
// hears `arrived` when an icon it did not have came in. Starting again, cancelling or
// destroying the warmer ends the run in flight, which then reports nothing.
class FaviconWarmer : public QObject {
    Q_OBJECT
public:
    explicit FaviconWarmer(QObject* parent = nullptr);
    ~FaviconWarmer() override;

    void start(QStringList hosts, qreal scale);
    void cancel();

Q_SIGNALS:
    void arrived();

private:
    QCoro::Task<void> run(QStringList hosts, qreal scale, LatestWins::Ticket ticket);

    LatestWins m_run;
};
