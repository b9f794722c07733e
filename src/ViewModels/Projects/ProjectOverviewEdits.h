#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Memory/ProjectFile.h"
#include "Models/Memory/ProjectNote.h"
#include "Models/Agents/Project.h"
#include "Models/Memory/ProjectUploadResponse.h"
#include "Services/Projects/ProjectService.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// What a project's overview, its materials tab and its memory tab change at the service, one
// request each for the project's slug; each throws what the project service (or its uploader) throws. `over` sends
// through the project service; tests hand in changes of their own.
struct ProjectOverviewEdits {
    std::function<QCoro::Task<Project>(QString slug, QString brief, CancellationToken)> updateBrief;
    std::function<QCoro::Task<void>(QString slug, QMap<QString, QString> blocks, CancellationToken)> saveBlocks;
    std::function<QCoro::Task<QList<ProjectFile>>(QString slug, QStringList urls, CancellationToken)> addLinks;
    std::function<QCoro::Task<ProjectUploadResponse>(QString slug, QList<QUrl> files, CancellationToken)> upload;
    // Removes one material by its identifier.
    std::function<QCoro::Task<void>(QString slug, QString fileId, CancellationToken)> deleteFile;
    // Add or remove one shared note: the project's notes after the change.
    std::function<QCoro::Task<QList<ProjectNote>>(QString slug, QString note, CancellationToken)> addNote;
    std::function<QCoro::Task<QList<ProjectNote>>(QString slug, qint64 noteId, CancellationToken)> deleteNote;

    static ProjectOverviewEdits over(ProjectService service);
};
