// The memory tab's changes: links, uploads, removals, facts and the project context.
//
// Each change holds the tab's `busy` flag from its start until the screen's reload after it has
// ended, so no second one starts meanwhile. Its request runs to its end whatever is shown
// meanwhile (the screen keeps this model; the tab's view is made anew whenever the tab is
// selected): the outcome lands in the screen, and a typed link or fact that went through
// empties. Should the model go first (with its screen), only the screen is touched.

#include "ViewModels/Projects/ProjectMemoryPanelModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "ViewModels/Foundation/ClearSentDraft.h"
#include "ViewModels/Projects/ProjectActivityFeedModel.h"
#include "ViewModels/Projects/ProjectDetailModel.h"
#include "ViewModels/Projects/ProjectFailure.h"

#include <algorithm>

bool ProjectMemoryPanelModel::begin()
{
    if (m_typed.changing)
        return false;
    m_typed.changing = true;
    Q_EMIT changed();
    return true;
}

void ProjectMemoryPanelModel::endChange(const QPointer<ProjectMemoryPanelModel>& self,
                                        const QPointer<ProjectDetailModel>& screen)
{
    if (self)
        self->m_typed.changing = false;
    if (screen)
        screen->endMemoryChange();
}

QCoro::Task<void> ProjectMemoryPanelModel::didMutate(std::function<QCoro::Task<void>()> hook,
                                                     QPointer<ProjectDetailModel> screen)
{
    if (!screen)
        co_return;
    if (hook) {
        co_await hook();
        co_return;
    }
    co_await screen->feed().reload();
}

QCoro::Task<void> ProjectMemoryPanelModel::addLink()
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = m_screen.work().hold();
    const QString typed = m_typed.link;
    const QString address = typed.trimmed();
    // The scheme is checked first, so a mistyped link is named even while a change runs.
    if (!address.startsWith(QLatin1String("http://")) && !address.startsWith(QLatin1String("https://"))) {
        setError(linkSchemeText);
        co_return;
    }
    const auto addLinks = m_screen.services().edits.addLinks;
    if (!memoryLoaded() || !addLinks || !begin())
        co_return;
    const QPointer<ProjectMemoryPanelModel> self(this);
    const QPointer<ProjectDetailModel> screen(&m_screen);
    const auto hook = m_hooks.onDidMutate;
    QStringList links;
    links.append(address);
    const Outcome<QList<ProjectFile>> files = co_await attempt(addLinks(slug(), links, CancellationToken()));
    if (!screen)
        co_return;
    if (files) {
        // Emptied first, so that the tab shows it with the records.
        if (self)
            clearSentDraft(self->m_typed.link, typed);
        screen->replaceFiles(*files);
        if (self)
            setError(QString());
        co_await didMutate(hook, screen);
    } else if (files.failed() && self) {
        setError(ErrorText::message(files.failure));
    }
    // The screen tells every view of the tab (this one, or one made since): untouched drafts
    // take up the blocks as they are now.
    endChange(self, screen);
}

QCoro::Task<void> ProjectMemoryPanelModel::upload(QList<QUrl> picked)
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = m_screen.work().hold();
    const auto uploader = m_screen.services().edits.upload;
    if (picked.isEmpty() || !uploader || !begin())
        co_return;
    const QPointer<ProjectMemoryPanelModel> self(this);
    const QPointer<ProjectDetailModel> screen(&m_screen);
    const auto hook = m_hooks.onDidMutate;
    const Outcome<ProjectUploadResponse> reply = co_await attempt(uploader(slug(), std::move(picked), CancellationToken()));
    if (!screen)
        co_return;
    if (reply) {
        if (reply->files)
            screen->replaceFiles(*reply->files);
        const QStringList refused = reply->failureLines();
        if (self)
            setError(refused.join(QStringLiteral(" \u00b7 ")));
        co_await didMutate(hook, screen);
    } else if (reply.failed() && self) {
        setError(ErrorText::message(reply.failure));
    }
    // The screen tells every view of the tab (this one, or one made since): untouched drafts
    // take up the blocks as they are now.
    endChange(self, screen);
}

QCoro::Task<void> ProjectMemoryPanelModel::remove(ProjectKBRow row)
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = m_screen.work().hold();
    const ProjectOverviewEdits& edits = m_screen.services().edits;
    if (!memoryLoaded() || !begin())
        co_return;
    const QPointer<ProjectMemoryPanelModel> self(this);
    const QPointer<ProjectDetailModel> screen(&m_screen);
    const auto hook = m_hooks.onDidMutate;
    std::exception_ptr failure;
    if (row.fileId && edits.deleteFile) {
        const QString fileId = *row.fileId;
        const Outcome<void> removed = co_await attempt(edits.deleteFile(slug(), fileId, CancellationToken()));
        failure = removed.failure;
        if (removed && screen) {
            // The list as it stands now: a reload may have answered meanwhile.
            QList<ProjectFile> kept = screen->files();
            kept.removeIf([&](const ProjectFile& file) { return file.id == fileId; });
            screen->replaceFiles(std::move(kept));
        }
    } else if (row.noteId && edits.deleteNote) {
        // The service refuses a reply without readable notes ("Could not read …"): the list
        // the screen holds then stays as it is, never blanked.
        const Outcome<QList<ProjectNote>> notes = co_await attempt(edits.deleteNote(slug(), *row.noteId, CancellationToken()));
        failure = notes.failure;
        if (notes && screen)
            screen->replaceNotes(*notes);
    }
    if (!screen)
        co_return;
    if (!failure) {
        if (self)
            setError(QString());
        co_await didMutate(hook, screen);
    } else if (!isCancellation(failure) && self) {
        setError(ErrorText::message(failure));
    }
    // The screen tells every view of the tab (this one, or one made since): untouched drafts
    // take up the blocks as they are now.
    endChange(self, screen);
}

QCoro::Task<void> ProjectMemoryPanelModel::addFact()
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = m_screen.work().hold();
    const QString typed = m_typed.fact;
    const QString text = typed.trimmed();
    const auto addNote = m_screen.services().edits.addNote;
    if (text.isEmpty() || !memoryLoaded() || !addNote || !begin())
        co_return;
    const QPointer<ProjectMemoryPanelModel> self(this);
    const QPointer<ProjectDetailModel> screen(&m_screen);
    const auto hook = m_hooks.onDidMutate;
    const QString project = slug();
    Outcome<QList<ProjectNote>> notes = co_await attempt(addNote(project, text, CancellationToken()));
    if (!screen)
        co_return;
    if (ProjectFailure::isUnreadableReply(notes.failure)) {
        // A success that could not be read: the fact may well be stored, so what the service
        // holds now decides, and the fact is not left to be sent a second time.
        const auto readMemory = screen->services().reads.memory;
        Outcome<ProjectMemoryResponse> memory;
        if (readMemory)
            memory = co_await attempt(readMemory(project, CancellationToken()));
        if (!screen)
            co_return;
        if (memory.value && memory->notes) {
            const bool kept = std::any_of(memory->notes->cbegin(), memory->notes->cend(),
                                          [&](const ProjectNote& note) { return note.content == text; });
            if (kept)
                notes = {memory->notes, nullptr};
            else
                screen->replaceNotes(*memory->notes); // shown as stored; the failure stays with the fact
        }
    }
    if (notes) {
        // Emptied first, so that the tab shows it with the records.
        if (self)
            clearSentDraft(self->m_typed.fact, typed);
        screen->replaceNotes(*notes);
        if (self)
            setError(QString());
        co_await didMutate(hook, screen);
    } else if (notes.failed() && self) {
        setError(ErrorText::message(notes.failure));
    }
    // The screen tells every view of the tab (this one, or one made since): untouched drafts
    // take up the blocks as they are now.
    endChange(self, screen);
}

QCoro::Task<void> ProjectMemoryPanelModel::saveContext()
{
    // The screen keeps its model until this write has ended.
    const WorkInFlight::Hold held = m_screen.work().hold();
    const auto saveBlocks = m_screen.services().edits.saveBlocks;
    if (!memoryLoaded() || !saveBlocks || !begin())
        co_return;
    m_saved = false;
    // Only what the owner changed: a block left alone keeps whatever another client wrote.
    const QMap<QString, QString> sent = m_drafts.changed();
    if (sent.isEmpty()) {
        m_saved = true;
        setError(QString());
        endChange(this, &m_screen);
        co_return;
    }
    const QPointer<ProjectMemoryPanelModel> self(this);
    const QPointer<ProjectDetailModel> screen(&m_screen);
    const auto hook = m_hooks.onDidMutate;
    const Outcome<void> stored = co_await attempt(saveBlocks(slug(), sent, CancellationToken()));
    if (!screen)
        co_return;
    if (stored) {
        screen->updateMemoryBlocks(sent);
        if (self) {
            m_drafts.saved(sent);
            // Typing while the save ran leaves that draft unsaved, and "Saved" away.
            m_saved = !m_drafts.anyTouched();
            setError(QString());
        }
        co_await didMutate(hook, screen);
    } else if (stored.failed() && self) {
        setError(ErrorText::message(stored.failure));
    }
    // The screen tells every view of the tab (this one, or one made since): untouched drafts
    // take up the blocks as they are now.
    endChange(self, screen);
}
