#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Memory/ProjectFile.h"
#include "Models/Memory/ProjectKnowledgeNote.h"
#include "Models/Memory/ProjectKnowledgeTable.h"
#include "Models/Memory/ProjectMemoryProfile.h"
#include "Models/Memory/ProjectMemoryResponse.h"
#include "Models/Memory/ProjectNote.h"
#include "Models/Memory/ProjectUploadResponse.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QCoroTask>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// A project's memory records as the screen that shows the project holds them, for the
// project's Memory tab: what the tab reads (the materials, blocks, notes, knowledge notes and
// tables, the profile), the requests its changes send, and what it asks the screen to do
// with their outcomes. The screen's reloads and the tab's changes land in one set of records,
// which every view of the project shows. Implemented on the project's side; it lives as long
// as the screen it stands for. Main thread only.
class ProjectMemorySource : public QObject {
    Q_OBJECT
public:
    // What the tab's changes send, one request each for the project's slug, each throwing what
    // the service throws; a change whose request is absent does nothing.
    struct Requests {
        std::function<QCoro::Task<QList<ProjectFile>>(QString slug, QStringList urls, CancellationToken)> addLinks;
        std::function<QCoro::Task<ProjectUploadResponse>(QString slug, QList<QUrl> files, CancellationToken)> upload;
        // Removes one material by its identifier.
        std::function<QCoro::Task<void>(QString slug, QString fileId, CancellationToken)> deleteFile;
        // Add or remove one shared note: the project's notes after the change.
        std::function<QCoro::Task<QList<ProjectNote>>(QString slug, QString note, CancellationToken)> addNote;
        std::function<QCoro::Task<QList<ProjectNote>>(QString slug, qint64 noteId, CancellationToken)> deleteNote;
        std::function<QCoro::Task<void>(QString slug, QMap<QString, QString> blocks, CancellationToken)> saveBlocks;
        // Reads the memory again, to see what a change whose reply could not be read stored.
        std::function<QCoro::Task<ProjectMemoryResponse>(QString slug, CancellationToken)> readMemory;
    };

    // Why the memory is not there yet: its first read failed.
    static inline const QString memoryLoadFailedText = QStringLiteral("Could not load the project context.");

    using QObject::QObject;

    virtual QString slug() const = 0;
    // The project's name as the screen's header shows it; empty before the project is read.
    virtual QString projectLabel() const = 0;
    // The project's brief; empty before the project is read.
    virtual QString brief() const = 0;
    // What the tab shows of the profile the screen read from the memory.
    virtual ProjectMemoryProfile profile() const = 0;
    virtual const QList<ProjectFile>& files() const = 0;
    virtual const QMap<QString, QString>& memoryBlocks() const = 0;
    virtual const QList<ProjectNote>& notes() const = 0;
    virtual const QList<ProjectKnowledgeNote>& knowledgeNotes() const = 0;
    virtual const QList<ProjectKnowledgeTable>& projectTables() const = 0;
    // The memory has been read once: until then the records are empty stand-ins that no
    // change may write over what the service stores.
    virtual bool memoryLoaded() const = 0;
    virtual const Requests& requests() const = 0;

    // A hold the screen's keeper honours: the screen stays while a write of the tab runs.
    virtual WorkInFlight::Hold holdWork() = 0;
    // What a change answered: the materials, the notes, the blocks it saved (the others
    // stay); the screen tells its views.
    virtual void replaceFiles(QList<ProjectFile> files) = 0;
    virtual void replaceNotes(QList<ProjectNote> notes) = 0;
    virtual void updateMemoryBlocks(const QMap<QString, QString>& saved) = 0;
    // A change of the tab has ended: every view of the memory draws again.
    virtual void endMemoryChange() = 0;
    // The screen's reload after a change (its activity).
    virtual QCoro::Task<void> reloadActivity() = 0;
    // Reads the memory again after its first read failed.
    virtual QCoro::Task<void> retryMemory() = 0;
    // Opens a source's address where the project's materials open; false when the address may
    // not open (it is not http or https).
    virtual bool openAddress(const QString& name, const QString& url) = 0;
    // Shows the project's Overview, where the profile is edited.
    virtual void showOverview() = 0;

Q_SIGNALS:
    // The materials, the memory or the profile changed.
    void memoryChanged();
    // The project record changed (its name, its brief).
    void projectChanged();
};
