/*
 * Binds each of the struct's change functions to the project service, so that view models can send
 * a change without knowing the service. The functions add no logic of their own: arguments go
 * through unchanged and the service's task goes straight back to the caller.
 */
#include "ViewModels/Projects/ProjectOverviewEdits.h"

#include "Services/Projects/ProjectService.h"

ProjectOverviewEdits ProjectOverviewEdits::over(ProjectService service)
{
    ProjectOverviewEdits edits;
    // Each function captures its own copy of the service, since the parameter of `over` is gone
    // once it returns. Arguments arrive by value and are moved on.
    edits.updateBrief = [service](QString slug, QString brief, CancellationToken cancel) {
        return service.updateBrief(std::move(slug), std::move(brief), std::move(cancel));
    };
    edits.saveBlocks = [service](QString slug, QMap<QString, QString> blocks, CancellationToken cancel) {
        return service.saveBlocks(std::move(slug), std::move(blocks), std::move(cancel));
    };
    edits.addLinks = [service](QString slug, QStringList urls, CancellationToken cancel) {
        return service.addLinks(std::move(slug), std::move(urls), std::move(cancel));
    };
    edits.deleteFile = [service](QString slug, QString fileId, CancellationToken cancel) {
        return service.deleteFile(std::move(slug), std::move(fileId), std::move(cancel));
    };
    edits.addNote = [service](QString slug, QString note, CancellationToken cancel) {
        return service.addNote(std::move(slug), std::move(note), std::move(cancel));
    };
    // The note's identifier is a plain integer, unlike the file's string, so it is passed without
    // a move.
    edits.deleteNote = [service](QString slug, qint64 noteId, CancellationToken cancel) {
        return service.deleteNote(std::move(slug), noteId, std::move(cancel));
    };
    edits.upload = [service](QString slug, QList<QUrl> files, CancellationToken cancel) {
        return service.upload(std::move(slug), std::move(files), std::move(cancel));
    };
    return edits;
}
