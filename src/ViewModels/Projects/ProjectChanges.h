#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Models/Agents/Project.h"
#include "Models/Agents/ProjectAssignee.h"
#include "Models/Agents/ProjectMemberRef.h"
#include "Models/Projects/ProjectMembersMutationResponse.h"
#include "Models/Projects/ProjectTask.h"
#include "Services/Projects/ProjectService.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// What a project's screen changes on the service: its task board, its participants, its
// settings and its status, one request each, for the project's slug; each throws what the
// project service throws and answers with the board, the roster or the project after the
// change. `over` sends through the project
// service; tests hand in changes of their own.
struct ProjectChanges {
    using Board = QCoro::Task<QList<ProjectTask>>;
    using Roster = QCoro::Task<ProjectMembersMutationResponse>;

    std::function<Board(QString slug, QString text, std::optional<ProjectAssignee>, CancellationToken)> addTask;
    std::function<Board(QString slug, QString taskId, std::optional<ProjectAssignee>, CancellationToken)> assignTask;
    std::function<Board(QString slug, QString taskId, QString status, CancellationToken)> setTaskStatus;
    std::function<Roster(QString slug, ProjectMemberRef, QString note, bool move, CancellationToken)> addMember;
    std::function<Roster(QString slug, QString memberId, CancellationToken)> removeMember;
    std::function<QCoro::Task<Project>(QString slug, std::optional<QString> label, std::optional<QString> website,
                                       JSONObject settings, CancellationToken)>
        patchSettings;
    std::function<QCoro::Task<Project>(QString slug, QString status, CancellationToken)> setStatus;

    static ProjectChanges over(ProjectService service);
};
