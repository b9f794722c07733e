/*
 * Loads the panel's sources, derives from them what the tabs show and tells the views through
 * signals. A load fills the sources, rederive turns the changed ones into rows and groups, and
 * announce marks the picked rows stale before it emits. Searches and derivations run at once when
 * small and in the background when large, where a newer run replaces an older one. After each
 * suspension a coroutine checks its watch or ticket before it touches a member, because the model
 * may be gone or the work overtaken.
 */
#include "ViewModels/Memory/MemoryPanelModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/TypedLink.h"
#include "Models/Memory/MemoryBuilders.h"
#include "Models/Text/TextTrim.h"
#include "Net/Http/Background.h"

MemoryPanelModel::MemoryPanelModel(QString agentId, QString agentName, Services services, QObject* parent)
    : QObject(parent)
    , m_agentId(std::move(agentId))
    , m_agentName(std::move(agentName))
    , m_service(std::move(services.memory))
    , m_agents(std::move(services.agents))
    , m_goals(std::move(services.goals))
    , m_documents(std::move(services.documents))
{
}

MemoryPanelModel::~MemoryPanelModel()
{
    // Ended while the members still exist: the watches held by suspended coroutines turn false,
    // and they return without touching the model.
    m_lifetime.end();
}

void MemoryPanelModel::openAddress(const KnowledgeSourceOpening::Outcome& outcome, NotificationHub* hub) const
{
    KnowledgeSourceOpening::openAddress(outcome, m_documents, hub);
}

QString MemoryPanelModel::title(Tab tab)
{
    switch (tab) {
    case Tab::knowledgeBase:
        return QStringLiteral("Knowledge base");
    case Tab::memories:
        return QStringLiteral("Memories");
    case Tab::graph:
        return QStringLiteral("Knowledge graph");
    }
    return {};
}

std::optional<MemoryPanelModel::Tab> MemoryPanelModel::tabFromTitle(QStringView text)
{
    // The inverse of title, by exact and case-sensitive comparison. A new tab has to be in both
    // allTabs and title to be found here.
    for (Tab tab : allTabs())
        if (title(tab) == text)
            return tab;
    return std::nullopt;
}

QList<MemoryPanelModel::Tab> MemoryPanelModel::allTabs()
{
    return {Tab::knowledgeBase, Tab::memories, Tab::graph};
}

const QSet<QString>& MemoryPanelModel::importableExtensions()
{
    static const QSet<QString> extensions{QStringLiteral("md"), QStringLiteral("markdown"), QStringLiteral("txt"),
                                          QStringLiteral("text")};
    return extensions;
}

std::optional<QString> MemoryPanelModel::normalizedLink(const QString& text)
{
    return TypedLink::read(text).completed;
}

void MemoryPanelModel::setTab(Tab tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    emitState();
}

void MemoryPanelModel::setSearch(const QString& text)
{
    if (m_search == text)
        return;
    m_search = text;
    // Before the signals, so that a view reading the rows in its slot gets the new picking. When
    // the picking runs in the background, the same signals are sent again once its rows are in.
    requery();
    Q_EMIT knowledgeQueryChanged();
    Q_EMIT changed();
}

void MemoryPanelModel::setFilter(std::optional<KBRow::RowType> type)
{
    if (m_filter == type)
        return;
    m_filter = type;
    requery();
    Q_EMIT knowledgeQueryChanged();
    Q_EMIT changed();
}

void MemoryPanelModel::setLinkDraft(const QString& text)
{
    if (m_linkDraft == text)
        return;
    m_linkDraft = text;
    emitDraft(true);
}

void MemoryPanelModel::setNoteDraft(const QString& text)
{
    if (m_noteDraft == text)
        return;
    m_noteDraft = text;
    emitDraft(false);
}

void MemoryPanelModel::setError(std::optional<QString> text)
{
    // Cleared even when the text is unchanged: an edit's error with the same words as a load's
    // must not vanish with the next load.
    m_errorOfLoad = false;
    if (m_error == text)
        return;
    m_error = std::move(text);
    emitState();
}

void MemoryPanelModel::setBusy(bool& flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    // The address of the flag, not its value, tells which of the two drafts changed, so callers
    // have to pass the member itself and not a copy.
    emitDraft(&flag == &m_kbBusy);
}

void MemoryPanelModel::emitState()
{
    Q_EMIT stateChanged();
    Q_EMIT changed();
}

void MemoryPanelModel::emitDraft(bool knowledge)
{
    if (knowledge)
        Q_EMIT knowledgeDraftChanged();
    else
        Q_EMIT memoryDraftChanged();
    Q_EMIT changed();
}

bool MemoryPanelModel::canRemember() const
{
    return !m_memBusy && !TextTrim::isBlank(m_noteDraft);
}

bool MemoryPanelModel::canAddLink() const
{
    return !m_kbBusy && !TextTrim::isBlank(m_linkDraft);
}

const QList<KBRow>& MemoryPanelModel::visibleKbRows() const
{
    // While a picking runs in the background the earlier rows are returned although they are
    // stale; picking here would do the long work on the main thread after all.
    if (!m_visibleStale || m_filtering.isRunning())
        return m_visible;
    m_visibleStale = false;
    // Lowered because it is compared with names that are already folded; pick itself does no
    // folding.
    const QString query = TextTrim::spacesAndTabs(m_search).toLower();
    if (!m_filter && query.isEmpty())
        m_visible = m_shown.kbRows;
    else
        m_visible = pick(m_shown.kbRows, m_shown.kbFoldedNames, query, m_filter, {});
    return m_visible;
}

QList<KBRow> MemoryPanelModel::pick(const QList<KBRow>& rows, const QStringList& foldedNames, const QString& query,
                                    std::optional<KBRow::RowType> type, const CancellationToken& cancel)
{
    QList<KBRow> picked;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Cancellation is looked at once per 4096 rows, so 10000 rows check it at 0, 4096 and
        // 8192. The empty list returned then is no result, and the caller has to drop it. The
        // folded names must run parallel to the rows, one for each index.
        if (i % 4096 == 0 && cancel.isCancelled())
            return {};
        const KBRow& row = rows.at(i);
        if (type && *type != row.type)
            continue;
        if (!query.isEmpty() && !foldedNames.at(i).contains(query))
            continue;
        picked.append(row);
    }
    // Every row: the rows themselves, which a view tells from what it shows without reading them.
    return picked.size() == rows.size() ? rows : picked;
}

void MemoryPanelModel::requery()
{
    m_visibleStale = true;
    // With a search typed, 5000 rows are still picked on the next read and 5001 go to the
    // background. Without search and filter any number is handled at once, since the whole list is
    // then shared rather than walked.
    const bool everything = !m_filter && TextTrim::isBlank(m_search);
    if (everything || m_shown.kbRows.size() <= filteredAtOnce) {
        // Picked on the next read, at once: what a picking apart would bring is older.
        m_filtering.cancel();
        return;
    }
    // The coroutine runs up to its first suspension within this call, so isFiltering is already
    // true when the caller emits its signals. It goes on after the task object is dropped.
    auto filtering = filterApart();
}

QCoro::Task<void> MemoryPanelModel::filterApart()
{
    const LatestWins::Ticket ticket = m_filtering.begin();
    // Copies: they share their data with the rows shown.
    auto picking = runInBackground([rows = m_shown.kbRows, names = m_shown.kbFoldedNames,
                                    query = TextTrim::spacesAndTabs(m_search).toLower(), type = m_filter,
                                    cancel = ticket.token()] { return pick(rows, names, query, type, cancel); });
    QList<KBRow> picked = co_await std::move(picking);
    // Another search or other rows meanwhile, or the model went: that picking's rows show.
    if (!ticket.isCurrent())
        co_return;
    // Marks the finished run as over, so that isFiltering is false by the time the views react to
    // the signals.
    m_filtering.cancel();
    m_visible = std::move(picked);
    m_visibleStale = false;
    Q_EMIT knowledgeQueryChanged();
    Q_EMIT changed();
}

QString MemoryPanelModel::memEmptyText() const
{
    return (m_agentName.isEmpty() ? QStringLiteral("Your employee") : m_agentName)
        + QStringLiteral(" hasn\u2019t learned anything about you yet \u2014 it fills up as you chat and it works.");
}

// --- Deriving ----------------------------------------------------------------------------

QCoro::Task<void> MemoryPanelModel::rederive(Parts parts)
{
    if (!parts)
        co_return;
    // Parts add up here until a derivation has delivered them.
    m_stale |= parts;
    // While a derivation runs apart, a later change waits for its own: the parts are derived
    // in the order their sources changed.
    if (!m_deriving.isRunning() && MemoryPanelDerivation::isLight(m_sources, m_stale)) {
        announce(m_derivation.derive(m_sources, std::exchange(m_stale, {}), m_shown));
        co_return;
    }
    // Suppose notes are being derived when the tables change: the stale parts now hold both, this
    // run takes over, and the first run's result is dropped. Both parts are then derived from the
    // last stored state, so nothing of the notes is lost.
    const LatestWins::Ticket ticket = m_deriving.begin();
    const Lifetime::Watch watch = m_lifetime.watch();
    // Only copied, not cleared: were this run overtaken, the next one would still have to derive
    // these parts.
    const Parts stale = m_stale;
    struct Derived {
        MemoryPanelDerivation derivation;
        MemoryPanelDerivation::Shown shown;
        Parts changed;
    };
    // Copies: they share their data with the model's until the derivation changes them.
    auto deriving = runInBackground([sources = m_sources, derived = Derived{m_derivation, m_shown, {}}, stale]() mutable {
        derived.changed = derived.derivation.derive(sources, stale, derived.shown);
        return std::move(derived);
    });
    Derived derived = co_await std::move(deriving);
    if (!watch || !ticket.isCurrent())
        co_return; // a later change derives again, from what this one started with
    // The run is closed and its result stored before anything is announced, because a slot may
    // read the rows or start another derivation, which must find the new state and no run in
    // progress.
    m_deriving.cancel();
    m_derivation = std::move(derived.derivation);
    m_shown = std::move(derived.shown);
    m_stale = {};
    announce(derived.changed);
}

void MemoryPanelModel::announce(Parts parts)
{
    using Part = MemoryPanelSources::Part;
    if (!parts)
        return;
    if (parts & Part::knowledge) {
        // The rows picked come from the old list, so they are marked stale before the views hear
        // of the change.
        requery();
        Q_EMIT knowledgeChanged();
    }
    if (parts & Part::memories)
        Q_EMIT memoriesChanged();
    if (parts & Part::documents)
        Q_EMIT documentsChanged();
    Q_EMIT changed();
}

// --- Loading -----------------------------------------------------------------------------

QCoro::Task<void> MemoryPanelModel::load()
{
    if (m_isLoading)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const CancellationToken cancel = m_lifetime.token();
    // Set before the first suspension, which is what makes a second call return early.
    m_isLoading = true;
    // A load's failure goes with the next load; an edit's stays until the owner acts again.
    if (m_errorOfLoad)
        m_error.reset();
    emitState();

    // All six start now; each is applied only after the ones before it.
    const SourceEdits<Source>::Snapshot editsAtStart = m_edits.snapshot();
    // A read that throws becomes a failed outcome through attempt, so one failure does not end the
    // load. The snapshot of the edits is taken before the reads start, so that an edit begun while
    // they run is noticed.
    auto detail = attempt(m_agents.rawDetail(m_agentId, cancel));
    auto notes = attempt(m_service.notes(m_agentId, cancel));
    auto tables = attempt(m_service.tables(m_agentId, cancel));
    auto files = attempt(m_service.files(m_agentId, cancel));
    auto skills = attempt(m_service.skills(m_agentId, cancel));
    auto profile = attempt(m_service.memoryProfile(m_agentId, cancel));

    QString failure; // the first failure's description
    bool cancelled = false;
    Parts applied; // what follows from the reads applied
    // Applies one read: the value on success; on failure the field stays as it was.
    const auto apply = [&](auto& outcome, auto& field, Source source, Parts parts) {
        if (m_edits.overlapped(editsAtStart, source)) {
            // The service may have answered before it saw the edit: the source stays as the
            // edit has it, and the next read brings the rest.
        } else if (outcome) {
            field = std::move(*outcome);
            m_loadedSources.insert(source);
            applied |= parts;
        } else {
            // The old value stays in its field, but isLoaded turns false for the source. If notes
            // and files both fail, the notes' message is kept, whichever failed earlier, because
            // the reads are applied in a fixed order. A cancelled read leaves no message.
            m_loadedSources.remove(source);
            if (outcome.cancelled())
                cancelled = true;
            else if (failure.isEmpty())
                failure = ErrorText::message(outcome.failure);
        }
        Q_EMIT changed();
    };

    auto detailRead = co_await std::move(detail);
    if (!watch)
        co_return;
    apply(detailRead, m_sources.agentDetail, Source::agentDetail, MemoryPanelSources::ofAgentDetail());
    auto notesRead = co_await std::move(notes);
    if (!watch)
        co_return;
    apply(notesRead, m_sources.notes, Source::notes, MemoryPanelSources::ofNotes());
    auto tablesRead = co_await std::move(tables);
    if (!watch)
        co_return;
    apply(tablesRead, m_sources.tables, Source::tables, MemoryPanelSources::ofTables());
    auto filesRead = co_await std::move(files);
    if (!watch)
        co_return;
    apply(filesRead, m_sources.files, Source::files, MemoryPanelSources::ofFiles());
    auto skillsRead = co_await std::move(skills);
    if (!watch)
        co_return;
    apply(skillsRead, m_sources.skills, Source::skills, MemoryPanelSources::ofSkills());
    auto profileRead = co_await std::move(profile);
    if (!watch)
        co_return;
    apply(profileRead, m_sources.workspaceMemory, Source::workspaceMemory, MemoryPanelSources::ofWorkspaceMemory());
    // What the tabs show follows once the six are in, in one derivation.
    co_await rederive(applied);
    if (!watch)
        co_return;

    // Once a read was cancelled, the goals are not asked for. The pointer leads to a local of this
    // coroutine, which stays alive while it awaits the call.
    if (!cancelled)
        co_await loadResultFiles(cancel, &failure);
    if (!watch)
        co_return;
    m_isLoading = false;
    // Set after a load with failures too: it says that a load ended, while isLoaded tells how each
    // source fared.
    m_loaded = true;
    if (!failure.isEmpty()) {
        m_error = loadFailedText + QStringLiteral(": ") + failure;
        m_errorOfLoad = true;
    }
    emitState();
}

QCoro::Task<void> MemoryPanelModel::loadResultFiles(CancellationToken cancel, QString* failure)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const QString agentId = m_agentId;
    const Outcome<QList<GoalListItem>> goals =
        co_await attempt(m_goals.list(GoalScope::agent(agentId), goalsListed, cancel));
    if (!watch)
        co_return;
    const auto failed = [&](const Outcome<void>& outcome) {
        m_loadedSources.remove(Source::resultFiles);
        // A failure noted by the six earlier reads keeps its place in the error line.
        if (!outcome.cancelled() && failure->isEmpty())
            *failure = ErrorText::message(outcome.failure);
    };
    if (!goals) {
        failed({goals.failure});
        co_return;
    }
    QList<GoalListItem> kept;
    // Goals without an id are skipped and do not count towards the limit. Of 50 listed with 5
    // lacking an id, 45 qualify and the first 30 are kept.
    for (const GoalListItem& goal : *goals) {
        if (goal.id.isEmpty())
            continue;
        kept.append(goal);
        if (kept.size() == goalsRead)
            break;
    }

    // Every run list starts now; they are collected as they finish.
    struct Pending {
        GoalListItem goal;
        QCoro::Task<Outcome<QList<GoalRunItem>>> runs;
    };
    std::vector<Pending> pending;
    pending.reserve(kept.size());
    for (const GoalListItem& goal : std::as_const(kept))
        pending.push_back({goal, attempt(m_service.goalRuns(agentId, goal.id, cancel))});
    QList<MemoryBuilders::GoalRuns> perGoal;
    std::exception_ptr runFailure;
    // Awaited in the order of the goals, so the results keep that order whichever answer comes
    // first.
    for (Pending& p : pending) {
        Outcome<QList<GoalRunItem>> runs = co_await std::move(p.runs);
        if (!watch)
            co_return;
        if (!runs) {
            // The loop goes on to the remaining goals; when several fail, the last one in order
            // supplies the message.
            runFailure = runs.failure;
            continue;
        }
        perGoal.append({p.goal.label(), p.goal.id, std::move(*runs)});
    }
    if (runFailure) {
        // One goal's results unread: the results shown stay as they were.
        failed({runFailure});
        co_return;
    }
    QList<ResultFileItem> results = MemoryBuilders::resultFiles(perGoal);
    // Marked as loaded even when the results equal those shown, in which case no signal is sent.
    m_loadedSources.insert(Source::resultFiles);
    if (results == m_resultFiles)
        co_return;
    m_resultFiles = std::move(results);
    Q_EMIT resultFilesChanged();
    Q_EMIT changed();
}
