#pragma once

#include <QString>

// How far the start of a worker's run from the launcher has come; a failure carries its
// message.
struct WorkflowLaunchPhase {
    enum class Kind { Starting, Accepted, Failed };
    Kind kind = Kind::Starting;
    QString message; // only for Failed

    static WorkflowLaunchPhase starting() { return {Kind::Starting, {}}; }
    static WorkflowLaunchPhase accepted() { return {Kind::Accepted, {}}; }
    static WorkflowLaunchPhase failed(QString message) { return {Kind::Failed, std::move(message)}; }

    bool operator==(const WorkflowLaunchPhase&) const = default;
};

// The run started last from a chat's worker launcher, as the composer's banner shows it.
struct WorkflowLaunchStatus {
    QString workerId;
    QString workerName;
    WorkflowLaunchPhase phase;

    // "Starting Ada…", "Ada is running" or "Couldn’t start Ada"; the message stays out of it.
    QString title() const;

    bool operator==(const WorkflowLaunchStatus&) const = default;
};
