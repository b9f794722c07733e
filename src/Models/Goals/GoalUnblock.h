#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// What would let a paused or waiting goal go on: the one way out the owner has
// (`door`, a code such as "resume", "raise_budget" or "confirm_access"), whether resuming
// alone would help, whether it would repeat an external action that already went out,
// and the machine code of the reason. Read leniently: the value must be an object, but
// each member that is missing, null or of another type takes its default.
struct GoalUnblock {
    QString door = QStringLiteral("none");
    bool resumeEffective = false;     // "resume_effective"
    bool resumeRepeatsAction = false; // "resume_repeats_action"
    QString code;

    // Throws DecodeError only when the value is not an object.
    static GoalUnblock fromJson(const QJsonValue& value);
    // Every member, "door" first.
    QJsonObject toJson() const;

    bool operator==(const GoalUnblock&) const = default;
};

size_t qHash(const GoalUnblock& unblock, size_t seed = 0);
