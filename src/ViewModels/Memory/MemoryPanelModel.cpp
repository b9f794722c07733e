#include "ViewModels/Memory/MemoryPanelModel.h"

#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/SafeHTTPURL.h"
#include "Models/Memory/MemoryBuilders.h"
#include "Models/Memory/MemoryParse.h"
#include "Net/Http/APIClient.h"
#include "Net/Http/Outcome.h"
#include "Services/Memory/MemoryImportReader.h"

#include <QFileInfo>

namespace {

const QString ownFactsKey = QStringLiteral("user_metadata_md");
const QString linksKey = QStringLiteral("knowledge_urls");
const QString knowledgeBaseKey = QStringLiteral("knowledge_base");
const QString sharedFactsKey = QStringLiteral("worker_user_facts");

// The action text, ": " and the failure's description.
QString friendly(const std::exception_ptr& failure, const QString& action)
{
    return action + QStringLiteral(": ") + ErrorText::message(failure);
}

std::optional<QString> textOf(const JSONObject& map, const QString& key)
{
    const auto found = map.constFind(key);
    return found == map.cend() ? std::nullopt : found->stringValue();
}

QStringList linksOf(const JSONObject& map)
{
    QStringList links;
    const auto found = map.constFind(linksKey);
    if (found == map.cend())
        return links;
    if (const JSONValue::Array* array = found->arrayValue())
        for (const JSONValue& element : *array)
            if (const auto link = element.stringValue())
                links.append(*link);
    return links;
}

JSONValue linksValue(const QStringList& links)
{
    JSONValue::Array array;
    array.reserve(links.size());
    for (const QString& link : links)
        array.append(link);
    return array;
}

// The blob without its first fact equal to `raw`; nothing when no fact equals it.
std::optional<QString> withoutFact(const std::optional<QString>& blob, const QString& raw)
{
    QStringList parts = MemoryParse::parseBlob(blob);
    const qsizetype at = parts.indexOf(raw);
    if (at < 0)
        return std::nullopt;
    parts.removeAt(at);
    return parts.join(MemoryPanelModel::factSeparator);
}

QString plural(qsizetype n, const char* word)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(word) + (n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

MemoryPanelModel::MemoryPanelModel(QString agentId, QString agentName, APIClient& api, QObject* parent)
    : QObject(parent)
    , m_agentId(std::move(agentId))
    , m_agentName(std::move(agentName))
    , m_service(api)
    , m_agents(api)
    , m_goals(api)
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
    return MemoryBuilders::kbRows(m_agentDetail, m_notes, m_tables, m_files, m_skills);
}

QList<KBRow> MemoryPanelModel::visibleKbRows() const
{
    qsizetype from = 0;
    qsizetype to = m_kbSearch.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (from < to && blank(m_kbSearch[from]))
        ++from;
    while (to > from && blank(m_kbSearch[to - 1]))
        --to;
    const QString query = m_kbSearch.mid(from, to - from).toLower();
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
    return MemoryBuilders::memoryGroups(m_agentDetail, m_workspaceMemory, m_notes);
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

// --- Loading -----------------------------------------------------------------------------

QCoro::Task<void> MemoryPanelModel::load()
{
    if (m_isLoading)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const CancellationToken cancel = m_lifetime.token();
    m_isLoading = true;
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
    if (!failure.isEmpty())
        m_error = loadFailedText + QStringLiteral(": ") + failure;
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

// --- Edits -------------------------------------------------------------------------------
//
// Each edit keeps its service and the employee in its own frame before its first request and
// sends without a cancellation token, so that it runs on when the panel closes; after every
// await it touches the model only while the watch says the model is there.

QCoro::Task<void> MemoryPanelModel::addMemory()
{
    const QString text = m_memInput.trimmed();
    if (text.isEmpty() || m_memBusy)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    MemoryService service = m_service;
    const QString agentId = m_agentId;
    setBusy(m_memBusy, true);
    const Outcome<std::optional<UserNote>> saved = co_await attempt(service.addNote(agentId, std::nullopt, text));
    if (!watch)
        co_return;
    if (!saved) {
        setBusy(m_memBusy, false);
        if (saved.failed())
            setError(friendly(saved.failure, QStringLiteral("Could not save the fact")));
        co_return;
    }
    if (*saved) {
        m_notes.prepend(**saved);
    } else {
        const Outcome<QList<UserNote>> listed = co_await attempt(service.notes(agentId));
        if (!watch)
            co_return;
        if (listed)
            m_notes = *listed;
    }
    m_memInput.clear();
    m_memBusy = false;
    Q_EMIT changed();
}

QCoro::Task<void> MemoryPanelModel::forgetNote(QString id)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    MemoryService service = m_service;
    const QString agentId = m_agentId;
    const QList<UserNote> before = m_notes;
    m_notes.removeIf([&](const UserNote& note) { return note.id == id; });
    Q_EMIT changed();
    const Outcome<void> deleted = co_await attempt(service.deleteNote(agentId, id));
    if (!watch || deleted || deleted.cancelled())
        co_return;
    m_notes = before;
    m_error = friendly(deleted.failure, QStringLiteral("Could not forget the note"));
    Q_EMIT changed();
}

QCoro::Task<void> MemoryPanelModel::forgetFact(MemoryEntryItem item)
{
    if (item.scope.kind == MemoryEntryItem::Scope::Kind::note) {
        co_await forgetNote(item.scope.noteId);
        co_return;
    }
    co_await forgetInBlob(std::move(item));
}

QCoro::Task<void> MemoryPanelModel::forgetInBlob(MemoryEntryItem item)
{
    const bool own = item.scope.kind == MemoryEntryItem::Scope::Kind::agent;
    const QString key = own ? ownFactsKey : sharedFactsKey;
    const QString action = own ? QStringLiteral("Could not forget memory") : QStringLiteral("Could not forget fact");
    JSONObject& local = own ? m_agentDetail : m_workspaceMemory;
    const std::optional<QString> shown = withoutFact(textOf(local, key), item.raw);
    if (!shown)
        co_return; // no longer there: nothing to forget

    const Lifetime::Watch watch = m_lifetime.watch();
    MemoryService service = m_service;
    AgentService agents = m_agents;
    const QString agentId = m_agentId;
    // The fact leaves the panel at once; its value comes back if the service refuses.
    const std::optional<JSONValue> before = local.contains(key) ? std::optional(local.value(key)) : std::nullopt;
    local.insert(key, *shown);
    Q_EMIT changed();
    const auto putBack = [this, own, key, before] {
        JSONObject& map = own ? m_agentDetail : m_workspaceMemory;
        if (before)
            map.insert(key, *before);
        else
            map.remove(key);
        Q_EMIT changed();
    };

    // What the service holds now, so that a fact added elsewhere since the panel opened stays.
    Outcome<JSONObject> current;
    if (own)
        current = co_await attempt(agents.rawDetail(agentId));
    else
        current = co_await attempt(service.memoryProfile(agentId));
    if (!current) {
        if (watch) {
            putBack();
            if (current.failed())
                setError(friendly(current.failure, action));
        }
        co_return;
    }
    const std::optional<QString> stored = textOf(*current, key);
    const std::optional<QString> next = withoutFact(stored, item.raw);
    if (!next) {
        // Already gone on the service: show what it holds.
        if (watch) {
            JSONObject& map = own ? m_agentDetail : m_workspaceMemory;
            if (stored)
                map.insert(key, *stored);
            else
                map.remove(key);
            Q_EMIT changed();
        }
        co_return;
    }

    if (own) {
        JSONObject fields;
        fields.insert(ownFactsKey, *next);
        const Outcome<void> patched = co_await attempt(service.patchAgent(agentId, std::move(fields)));
        if (!watch)
            co_return;
        if (!patched) {
            putBack();
            if (patched.failed())
                setError(friendly(patched.failure, action));
            co_return;
        }
        m_agentDetail.insert(ownFactsKey, *next);
    } else {
        const Outcome<JSONObject> patched = co_await attempt(service.patchWorkerUserFacts(agentId, *next));
        if (!watch)
            co_return;
        if (!patched) {
            putBack();
            if (patched.failed())
                setError(friendly(patched.failure, action));
            co_return;
        }
        if (!patched->isEmpty())
            m_workspaceMemory = *patched;
        else
            m_workspaceMemory.insert(sharedFactsKey, *next);
    }
    Q_EMIT changed();
}

QCoro::Task<void> MemoryPanelModel::addKbLink()
{
    if (m_kbBusy)
        co_return;
    const std::optional<QString> link = normalizedLink(m_kbLink);
    if (!link) {
        setError(linkRefusedText);
        co_return;
    }
    if (linksOf(m_agentDetail).contains(*link)) {
        setKbLink(QString());
        co_return;
    }
    co_await rewriteKnowledgeLinks(*link, true);
}

QCoro::Task<void> MemoryPanelModel::rewriteKnowledgeLinks(QString link, bool add)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    MemoryService service = m_service;
    AgentService agents = m_agents;
    const QString agentId = m_agentId;
    const QString action = add ? QStringLiteral("Could not add the source") : QStringLiteral("Could not remove the source");
    if (add)
        setBusy(m_kbBusy, true);
    const auto finish = [&] {
        if (add)
            setBusy(m_kbBusy, false);
    };

    // The links the service holds now: a link added elsewhere since the panel opened stays.
    const Outcome<JSONObject> current = co_await attempt(agents.rawDetail(agentId));
    if (!current) {
        if (watch) {
            finish();
            if (current.failed())
                setError(friendly(current.failure, action));
        }
        co_return; // nothing was sent
    }
    QStringList links = linksOf(*current);
    const bool changes = add ? !links.contains(link) : links.contains(link);
    if (add && changes)
        links.append(link);
    else if (changes)
        links.removeAll(link);

    if (changes) {
        // Sent also when the panel closed during the read: the user asked for this change.
        JSONObject fields;
        fields.insert(linksKey, linksValue(links));
        const Outcome<void> patched = co_await attempt(service.patchAgent(agentId, std::move(fields)));
        if (!watch)
            co_return;
        if (!patched) {
            finish();
            if (patched.failed())
                setError(friendly(patched.failure, action));
            co_return;
        }
    }
    if (!watch)
        co_return;
    m_agentDetail.insert(linksKey, linksValue(links));
    if (add)
        m_kbLink.clear();
    finish();
    Q_EMIT changed();
}

QCoro::Task<void> MemoryPanelModel::removeKbRow(KBRow row)
{
    switch (row.type) {
    case KBRow::RowType::doc: {
        if (!row.url)
            co_return;
        const Lifetime::Watch watch = m_lifetime.watch();
        MemoryService service = m_service;
        const QString agentId = m_agentId;
        const QList<AgentFileItem> before = m_files;
        m_files.removeIf([&](const AgentFileItem& file) { return file.url == *row.url; });
        Q_EMIT changed();
        const Outcome<void> removed = co_await attempt(service.removeFile(agentId, *row.url));
        if (!watch || removed || removed.cancelled())
            co_return;
        m_files = before;
        m_error = friendly(removed.failure, QStringLiteral("Could not remove the file"));
        Q_EMIT changed();
        co_return;
    }
    case KBRow::RowType::note: {
        if (row.noteId) {
            co_await forgetNote(*row.noteId);
            co_return;
        }
        // The employee's knowledge-base text, cleared whole.
        const Lifetime::Watch watch = m_lifetime.watch();
        MemoryService service = m_service;
        JSONObject fields;
        fields.insert(knowledgeBaseKey, QString());
        const Outcome<void> cleared = co_await attempt(service.patchAgent(m_agentId, std::move(fields)));
        if (!watch)
            co_return;
        if (cleared) {
            m_agentDetail.insert(knowledgeBaseKey, QString());
            Q_EMIT changed();
        } else if (cleared.failed()) {
            setError(friendly(cleared.failure, QStringLiteral("Could not remove the source")));
        }
        co_return;
    }
    case KBRow::RowType::link:
        if (row.url)
            co_await rewriteKnowledgeLinks(*row.url, false);
        co_return;
    case KBRow::RowType::table:
    case KBRow::RowType::skill:
        co_return;
    }
}

QCoro::Task<void> MemoryPanelModel::importFiles(QList<QUrl> files)
{
    if (m_kbBusy)
        co_return;
    QList<QUrl> importable;
    qsizetype skipped = 0;
    for (const QUrl& file : std::as_const(files)) {
        if (importableExtensions().contains(QFileInfo(file.path()).suffix().toLower()))
            importable.append(file);
        else
            ++skipped;
    }
    if (importable.isEmpty()) {
        setError(skipped > 0 ? std::optional(onlyTextFilesText) : std::nullopt);
        co_return;
    }

    const Lifetime::Watch watch = m_lifetime.watch();
    MemoryService service = m_service;
    const QString agentId = m_agentId;
    setBusy(m_kbBusy, true);
    QStringList messages;
    if (skipped > 0)
        messages.append(plural(skipped, "file") + QStringLiteral(" skipped \u2014 only .md and .txt"));
    int added = 0;
    for (const QUrl& file : std::as_const(importable)) {
        const QString name = QFileInfo(file.path()).fileName();
        const MemoryImportReader::Read read = co_await MemoryImportReader::readInBackground(file.toLocalFile());
        if (!watch)
            co_return; // the panel closed: no further file is sent
        switch (read.outcome) {
        case MemoryImportReader::Read::Outcome::tooLarge:
            messages.append(name + QStringLiteral(": too large to read (over 32 MiB)"));
            continue;
        case MemoryImportReader::Read::Outcome::unreadable:
        case MemoryImportReader::Read::Outcome::notText:
            messages.append(name + QStringLiteral(": not readable as text"));
            continue;
        case MemoryImportReader::Read::Outcome::text:
            break;
        }
        if (read.text.isEmpty()) {
            messages.append(name + QStringLiteral(": file is empty"));
            continue;
        }
        if (read.length > importLimit) {
            messages.append(name + QStringLiteral(": too long (") + QString::number(read.length)
                            + QStringLiteral(" chars, limit ") + QString::number(importLimit) + QStringLiteral(")"));
            continue;
        }
        const Outcome<std::optional<UserNote>> saved = co_await attempt(service.addNote(agentId, name, read.text));
        if (!watch)
            co_return;
        if (saved)
            ++added;
        else if (saved.failed())
            messages.append(name + QStringLiteral(": ") + friendly(saved.failure, QStringLiteral("failed")));
    }
    if (added > 0) {
        const Outcome<QList<UserNote>> listed = co_await attempt(service.notes(agentId));
        if (!watch)
            co_return;
        if (listed)
            m_notes = *listed;
    }
    m_error = messages.isEmpty() ? std::nullopt : std::optional(messages.join(QLatin1Char('\n')));
    m_kbBusy = false;
    Q_EMIT changed();
}
