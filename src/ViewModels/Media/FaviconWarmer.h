#pragma once

#include "Net/Http/Cancellation.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>

// One text's run of inline favicon fetches: a view starts it when it shows its text and
// hears `arrived` when an icon it did not have came in. Starting again, cancelling or
// destroying the warmer ends the run in flight, which then reports nothing.
class FaviconWarmer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~FaviconWarmer() override;

    void start(QStringList hosts, qreal scale);
    void cancel();

Q_SIGNALS:
    void arrived();

private:
    QCoro::Task<void> run(QStringList hosts, qreal scale, CancellationToken token);

    CancellationSource m_run;
};
