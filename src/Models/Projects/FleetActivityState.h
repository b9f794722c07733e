#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// One snapshot of who is busy: a row per employee with its state and what it works on, read
// leniently (every key falls back on its own; an item that is not an object is dropped). The
// rows are those under "agents" when it holds any, else those under "members".
struct FleetActivityState {
    struct Row {
        QString key = QStringLiteral("idle"); // working, waiting, queued, scheduled, paused or idle
        QString kind;
        QString subject;
        std::optional<QString> subjectID;    // "subject_id"
        std::optional<QString> agentID;      // "agent_id"
        std::optional<QString> scope;        // kept as sent
        std::optional<QString> since;        // kept as sent
        std::optional<QString> nextRunAt;    // "next_run_at", ISO-8601, parsed where shown
        std::optional<QString> lastActiveAt; // "last_active_at", kept as sent
        bool needsYou = false;               // "needs_you", a JSON boolean only
        std::optional<QString> memberID;     // "member_id"
        std::optional<QString> memberKind;   // "member_kind", kept as sent
        std::optional<QString> teamSlug;     // "team_slug", kept as sent

        // (member, else employee, else nothing) + ":" + (subject identifier, else kind).
        QString id() const;
        // "working", "waiting for you" (or "waiting"), "queued", "scheduled", "paused"; "idle"
        // for any other key.
        QString stateLabel() const;
        // What the kind of work reads as; a kind the table does not know, with blanks for "_".
        QString kindLabel() const;
        QJsonObject toJson() const;
        static Row fromJson(const QJsonObject& object);
        bool operator==(const Row&) const = default;
    };

    // The counts; each one that does not read is 0.
    struct Summary {
        qint64 working = 0;
        qint64 waiting = 0;
        qint64 queued = 0;
        qint64 scheduled = 0;
        qint64 paused = 0;
        qint64 idle = 0;
        qint64 total = 0;

        QJsonObject toJson() const;
        static Summary fromJson(const QJsonObject& object);
        bool operator==(const Summary&) const = default;
    };

    QList<Row> rows;
    QList<Row> teams; // read and kept; nothing shows them
    std::optional<Summary> summary;

    // The rows whose key is not exactly "idle", in order.
    QList<Row> busy() const;
    // The rows that wait for the owner, in order.
    QList<Row> needingYou() const;
    bool operator==(const FleetActivityState&) const = default;

    // Throws DecodeError when the value is not an object.
    static FleetActivityState fromJson(const QJsonValue& value);
};
