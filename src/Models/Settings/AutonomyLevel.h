#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// One step of the fixed scale of how far an employee acts on its own; identified by `n`,
// shown as "AF" and the number with its hint.
struct AutonomyLevel {
    qint64 n = 0;
    QString hint;

    // The six levels, 0 "observe" to 5 "budgets", in order.
    static const QList<AutonomyLevel>& all();

    bool operator==(const AutonomyLevel&) const = default;
};
