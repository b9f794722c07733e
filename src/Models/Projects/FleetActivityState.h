#pragma once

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
        std::optional<QString> agentID; // "agent_id"
        bool needsYou = false;          // "needs_you"

        // "working", "waiting for you" (or "waiting"), "queued", "scheduled", "paused"; "idle"
        // for any other key.
        QString stateLabel() const;
        bool operator==(const Row&) const = default;
    };

    QList<Row> rows;

    // The rows whose key is not exactly "idle", in order.
    QList<Row> busy() const;

    // Throws DecodeError when the value is not an object.
    static FleetActivityState fromJson(const QJsonValue& value);
};
