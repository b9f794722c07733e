#include "ViewModels/Memory/MemoryPanelModel.h"

#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/SafeHTTPURL.h"
#include "Models/Memory/MemoryBuilders.h"
#include "Models/Text/TextTrim.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/Outcome.h"

MemoryPanelModel::MemoryPanelModel(QString agentId, QString agentName, Services services, QObject* parent)
    : QObject(parent)
    , m_agentId(std::move(agentId))
    , m_agentName(std::move(agentName))
    , m_service(std::move(services.memory))
    , m_agents(std::move(services.agents))
    , m_goals(std::move(services.goals))
{
}

MemoryPanelModel::~MemoryPanelModel()
{
    m_lifetime.end();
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
    QString candidate = text.trimmed();
    if (candidate.isEmpty() || candidate.contains(QLatin1Char(' ')))
        return std::nullopt;
    if (!candidate.contains(QStringLiteral("://")))
        candidate.prepend(QStringLiteral("https://"));
    const std::optional<QUrl> url = SafeHTTPURL::parse(QStringView(candidate));
    if (!url || !url->host().contains(QLatin1Char('.')))
        return std::nullopt;
    return url->toString(QUrl::FullyEncoded);
}

void MemoryPanelModel::setTab(Tab tab)
{
    if (m_tab == tab)
        return;
    m_tab = tab;
    Q_EMIT changed();
}

void MemoryPanelModel::setKbSearch(const QString& text)
{
    if (m_kbSearch == text)
        return;
    m_kbSearch = text;
    Q_EMIT changed();
}

void MemoryPanelModel::setKbFilter(std::optional<KBRow::RowType> type)
{
    if (m_kbFilter == type)
        return;
    m_kbFilter = type;
    Q_EMIT changed();
}

void MemoryPanelModel::setKbLink(const QString& text)
{
    if (m_kbLink == text)
        return;
    m_kbLink = text;
    Q_EMIT changed();
}

void MemoryPanelModel::setMemInput(const QString& text)
{
    if (m_memInput == text)
        return;
    m_memInput = text;
    Q_EMIT changed();
}

void MemoryPanelModel::setError(std::optional<QString> text)
{
    m_errorOfLoad = false;
    if (m_error == text)
        return;
    m_error = std::move(text);
    Q_EMIT changed();
}

void MemoryPanelModel::setBusy(bool& flag, bool value)
{
    if (flag == value)
        return;
    flag = value;
    Q_EMIT changed();
}

QList<KBRow> MemoryPanelModel::kbRows() const
{
    QList<KBRow> rows = MemoryBuilders::linkRows(m_agentDetail);
    {
        decltype(m_memos.knowledgeBase)::Pass pass(m_memos.knowledgeBase);
        if (std::optional<KBRow> base = pass.get(QStringLiteral("kb-note"), MemoryBuilders::knowledgeBaseText(m_agentDetail),
                                                 MemoryBuilders::knowledgeBaseRow))
            rows.append(std::move(*base));
    }
    {
        decltype(m_memos.noteRows)::Pass pass(m_memos.noteRows);
        for (const UserNote& note : m_notes)
            rows.append(pass.get(note.id, note, MemoryBuilders::noteRow));
    }
    {
        decltype(m_memos.tableRows)::Pass pass(m_memos.tableRows);
        for (const AgentTableItem& table : m_tables)
            rows.append(pass.get(table.id, table, MemoryBuilders::tableRow));
    }
    {
        decltype(m_memos.fileRows)::Pass pass(m_memos.fileRows);
        for (const AgentFileItem& file : m_files)
            rows.append(pass.get(file.url, file, MemoryBuilders::fileRow));
    }
    {
        decltype(m_memos.skillRows)::Pass pass(m_memos.skillRows);
        for (const AgentSkillItem& skill : m_skills)
            rows.append(pass.get(skill.identity(), skill, MemoryBuilders::skillRow));
    }
    return rows;
}

bool MemoryPanelModel::canTeach() const
{
    return !m_memBusy && !TextTrim::isBlank(m_memInput);
}

bool MemoryPanelModel::canAddLink() const
{
    return !m_kbBusy && !TextTrim::isBlank(m_kbLink);
}

QList<KBRow> MemoryPanelModel::visibleKbRows() const
{
    const QString query = TextTrim::spacesAndTabs(m_kbSearch).toLower();
    QList<KBRow> visible;
    for (const KBRow& row : kbRows()) {
        if (m_kbFilter && *m_kbFilter != row.type)
            continue;
        if (!query.isEmpty() && !row.name.toLower().contains(query))
            continue;
        visible.append(row);
    }
    return visible;
}

QList<std::pair<QString, QString>> MemoryPanelModel::kbStats() const
{
    const QList<KBRow> rows = kbRows();
    const auto count = [&](KBRow::RowType type) {
        return QString::number(std::count_if(rows.cbegin(), rows.cend(), [type](const KBRow& r) { return r.type == type; }));
    };
    return {{count(KBRow::RowType::doc), QStringLiteral("documents")},
            {count(KBRow::RowType::table), QStringLiteral("tables")},
            {count(KBRow::RowType::note), QStringLiteral("notes")},
            {count(KBRow::RowType::link), QStringLiteral("links")},
            {count(KBRow::RowType::skill), QStringLiteral("skills")}};
}

QList<MemoryGroup> MemoryPanelModel::memoryGroups() const
{
    const QString whole = QStringLiteral("facts");
    decltype(m_memos.agentFacts)::Pass agentPass(m_memos.agentFacts);
    QList<MemoryEntryItem> agent = agentPass.get(whole, MemoryBuilders::agentFactsBlob(m_agentDetail),
                                                 MemoryBuilders::agentFactEntries);
    const MemoryBuilders::SharedFacts sharedFacts = MemoryBuilders::sharedFacts(m_workspaceMemory);
    decltype(m_memos.sharedFacts)::Pass sharedPass(m_memos.sharedFacts);
    QList<MemoryEntryItem> shared = sharedPass.get(whole, sharedFacts, MemoryBuilders::sharedFactEntries);
    QList<MemoryEntryItem> taught;
    decltype(m_memos.taught)::Pass taughtPass(m_memos.taught);
    for (const UserNote& note : m_notes)
        if (std::optional<MemoryEntryItem> entry = taughtPass.get(note.id, note, MemoryBuilders::taughtEntry))
            taught.append(std::move(*entry));
    return MemoryBuilders::groups(std::move(agent), std::move(shared), sharedFacts.team, std::move(taught));
}

int MemoryPanelModel::memoryCount() const
{
    int count = 0;
    for (const MemoryGroup& group : memoryGroups())
        count += int(group.items.size());
    return count;
}

QString MemoryPanelModel::memEmptyText() const
{
    return (m_agentName.isEmpty() ? QStringLiteral("Your employee") : m_agentName)
        + QStringLiteral(" hasn\u2019t learned anything about you yet \u2014 it fills up as you chat and it works.");
}

QList<WorkspaceDoc> MemoryPanelModel::workspaceDocs() const
{
    QList<WorkspaceDoc> docs;
    decltype(m_memos.documents)::Pass pass(m_memos.documents);
    for (const QString& key : MemoryBuilders::workspaceDocKeys()) {
        const auto derive = [&key](const std::optional<QString>& text) { return MemoryBuilders::workspaceDoc(key, text); };
        if (std::optional<WorkspaceDoc> doc = pass.get(key, MemoryBuilders::workspaceDocText(m_workspaceMemory, key), derive))
            docs.append(std::move(*doc));
    }
    return docs;
}

qint64 MemoryPanelModel::derivations() const
{
    return m_memos.knowledgeBase.derivations() + m_memos.noteRows.derivations() + m_memos.tableRows.derivations()
        + m_memos.fileRows.derivations() + m_memos.skillRows.derivations() + m_memos.agentFacts.derivations()
        + m_memos.sharedFacts.derivations() + m_memos.taught.derivations() + m_memos.documents.derivations();
}

// --- Loading -----------------------------------------------------------------------------

QCoro::Task<void> MemoryPanelModel::load()
{
    if (m_isLoading)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const CancellationToken cancel = m_lifetime.token();
    m_isLoading = true;
    // A load's failure goes with the next load; an edit's stays until the owner acts again.
    if (m_errorOfLoad)
        m_error.reset();
    Q_EMIT changed();

    // All six start now; each is applied only after the ones before it.
    auto detail = attempt(m_agents.rawDetail(m_agentId, cancel));
    auto notes = attempt(m_service.notes(m_agentId, cancel));
    auto tables = attempt(m_service.tables(m_agentId, cancel));
    auto files = attempt(m_service.files(m_agentId, cancel));
    auto skills = attempt(m_service.skills(m_agentId, cancel));
    auto profile = attempt(m_service.memoryProfile(m_agentId, cancel));

    QString failure; // the first failure's description
    bool cancelled = false;
    // Applies one read: the value on success; on failure the field stays as it was.
    const auto apply = [&](auto& outcome, auto& field, Source source) {
        if (outcome) {
            field = std::move(*outcome);
            m_loadedSources.insert(source);
        } else {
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
    apply(detailRead, m_agentDetail, Source::agentDetail);
    auto notesRead = co_await std::move(notes);
    if (!watch)
        co_return;
    apply(notesRead, m_notes, Source::notes);
    auto tablesRead = co_await std::move(tables);
    if (!watch)
        co_return;
    apply(tablesRead, m_tables, Source::tables);
    auto filesRead = co_await std::move(files);
    if (!watch)
        co_return;
    apply(filesRead, m_files, Source::files);
    auto skillsRead = co_await std::move(skills);
    if (!watch)
        co_return;
    apply(skillsRead, m_skills, Source::skills);
    auto profileRead = co_await std::move(profile);
    if (!watch)
        co_return;
    apply(profileRead, m_workspaceMemory, Source::workspaceMemory);

    if (!cancelled)
        co_await loadResultFiles(cancel, &failure);
    if (!watch)
        co_return;
    m_isLoading = false;
    m_loaded = true;
    if (!failure.isEmpty()) {
        m_error = loadFailedText + QStringLiteral(": ") + failure;
        m_errorOfLoad = true;
    }
    Q_EMIT changed();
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
        if (!outcome.cancelled() && failure->isEmpty())
            *failure = ErrorText::message(outcome.failure);
    };
    if (!goals) {
        failed({goals.failure});
        co_return;
    }
    QList<GoalListItem> kept;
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
    for (Pending& p : pending) {
        Outcome<QList<GoalRunItem>> runs = co_await std::move(p.runs);
        if (!watch)
            co_return;
        if (!runs) {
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
    m_resultFiles = MemoryBuilders::resultFiles(perGoal);
    m_loadedSources.insert(Source::resultFiles);
    Q_EMIT changed();
}
