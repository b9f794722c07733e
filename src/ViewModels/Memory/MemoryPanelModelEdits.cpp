// The memory panel's edits: saving a fact, forgetting notes and facts, adding and removing
// knowledge-base sources, importing files as notes.
#include "ViewModels/Memory/MemoryPanelModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Foundation/FeatureLogging.h"
#include "Models/Memory/MemoryParse.h"
#include "Models/Text/OutsideName.h"
#include "Services/Memory/MemoryImportReader.h"
#include "ViewModels/Foundation/ClearSentDraft.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Key in `m_sources.agentDetail`, sent back through `patchAgent`. The value is one text that holds
// several facts, which `withoutFact` splits and joins.
const QString ownFactsKey = QStringLiteral("user_metadata_md");
const QString linksKey = QStringLiteral("knowledge_urls");
const QString knowledgeBaseKey = QStringLiteral("knowledge_base");
// Key in `m_sources.workspaceMemory`, changed through `patchWorkerUserFacts` and not through
// `patchAgent`.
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

// A missing key or a value that is no array gives an empty list, and an element without a string
// value is passed over, so callers need no separate check before they search or extend the list.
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
    // `raw` has to equal a part exactly as `parseBlob` yields it. Only the first match goes: from
    // the facts A, B, A, forgetting A leaves B, A. Forgetting the sole fact gives an empty text,
    // which is still a value and so differs from the "not found" answer.
    QStringList parts = MemoryParse::parseBlob(blob);
    const qsizetype at = parts.indexOf(raw);
    if (at < 0)
        return std::nullopt;
    parts.removeAt(at);
    return parts.join(MemoryPanelModel::factSeparator);
}

// Removes the items of `list` that `pred` picks and returns each with the place it had.
template <typename T, typename Pred>
QList<std::pair<qsizetype, T>> takeIf(QList<T>& list, Pred pred)
{
    // The places are noted in a first pass, before anything is removed, so they refer to the
    // untouched list and come out in ascending order, which `putBack` relies on. `pred` runs twice
    // over the items and must answer the same both times.
    QList<std::pair<qsizetype, T>> taken;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (pred(list.at(i)))
            taken.append({i, list.at(i)});
    list.removeIf(pred);
    return taken;
}

// Puts back what `takeIf` removed, each near the place it had, leaving whatever else changed
// in the list meanwhile (a note saved, another forgotten) as it is; an item the list holds
// again already stays single.
template <typename T, typename Same>
void putBack(QList<T>& list, const QList<std::pair<qsizetype, T>>& taken, Same same)
{
    // Ascending places make each insertion land right: b and d taken from a, b, c, d are kept as
    // (1, b) and (3, d), and inserting 1 then 3 into a, c rebuilds the list. If c has gone
    // meanwhile, d's place 3 is capped to the size 2 and d goes to the end.
    for (const std::pair<qsizetype, T>& entry : taken) {
        const T& item = entry.second;
        if (std::any_of(list.cbegin(), list.cend(), [&](const T& other) { return same(other, item); }))
            continue;
        list.insert(std::min(entry.first, list.size()), item);
    }
}

// Adds "s" for any count but one: 1 gives "1 file", 3 gives "3 files".
QString plural(qsizetype n, const char* word)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(word) + (n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

// --- Edits -------------------------------------------------------------------------------
//
// Each edit keeps its service and the employee in its own frame before its first request and
// sends without a cancellation token, so that it runs on when the panel closes; after every
// await it touches the model only while the watch says the model is there. While it runs it
// holds the work it was given (`setWork`), so its keeper waits for it.

QCoro::Task<void> MemoryPanelModel::addFact()
{
    // The draft is kept both as typed and trimmed: the trimmed text is what the service stores,
    // while the typed one is what the draft held when the save began and is handed to
    // `clearSentDraft` for that reason.
    const QString typed = m_noteDraft;
    const QString text = typed.trimmed();
    if (text.isEmpty() || m_memBusy)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const auto marked = m_edits.begin(Source::notes);
    MemoryService service = m_service;
    const QString agentId = m_agentId;
    setBusy(m_memBusy, true);
    const Outcome<std::optional<UserNote>> saved = co_await attempt(service.addNote(agentId, std::nullopt, text));
    // This check comes before any use of a member, because the model may have been destroyed while
    // the request ran.
    if (!FeatureLogging::stillThere(watch, saved, orvaneMemory(), u"saving a fact"))
        co_return;
    if (!saved) {
        setBusy(m_memBusy, false);
        if (saved.failed())
            setError(friendly(saved.failure, QStringLiteral("Could not save the fact")));
        co_return;
    }
    // The service may store the fact without answering with the note. Then the whole list is read
    // again; if that read does not succeed, the old list stays, and the draft is still cleared
    // because the fact itself was saved.
    if (*saved) {
        m_sources.notes.prepend(**saved);
    } else {
        const Outcome<QList<UserNote>> listed = co_await attempt(service.notes(agentId));
        if (!watch)
            co_return;
        if (listed)
            m_sources.notes = *listed;
    }
    clearSentDraft(m_noteDraft, typed);
    m_memBusy = false;
    emitDraft(false);
    auto deriving = rederive(MemoryPanelSources::ofNotes());
}

// Takes the note out of the panel first and asks the service afterwards, so the row disappears
// without waiting. `taken` keeps the note and its place for the case that the service refuses.
QCoro::Task<void> MemoryPanelModel::forgetNote(QString id)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const auto marked = m_edits.begin(Source::notes);
    MemoryService service = m_service;
    const QString agentId = m_agentId;
    const auto taken = takeIf(m_sources.notes, [&](const UserNote& note) { return note.id == id; });
    auto deriving = rederive(MemoryPanelSources::ofNotes());
    const Outcome<void> deleted = co_await attempt(service.deleteNote(agentId, id));
    if (!FeatureLogging::stillThere(watch, deleted, orvaneMemory(), u"forgetting a note") || deleted
        || deleted.cancelled())
        co_return;
    // Matches by id, so a note that a reload brought back during the request is not shown twice.
    putBack(m_sources.notes, taken, [](const UserNote& a, const UserNote& b) { return a.id == b.id; });
    m_error = friendly(deleted.failure, QStringLiteral("Could not forget the note"));
    m_errorOfLoad = false;
    emitState();
    auto restoring = rederive(MemoryPanelSources::ofNotes());
}

// Picks the way by where the fact lives: a note is deleted by its id, while a fact of the other
// scopes is one part of a longer text that has to be rewritten.
QCoro::Task<void> MemoryPanelModel::forgetFact(MemoryEntryItem item)
{
    if (item.scope.kind == MemoryEntryItem::Scope::Kind::note) {
        co_await forgetNote(item.scope.noteId);
        co_return;
    }
    co_await forgetInBlob(std::move(item));
}

// Works in two rounds. The fact is first cut from the panel's own copy of the text, then the
// service's current text is read, the same fact is cut from that one, and only this second result
// is sent. A failure in either request restores the panel's copy.
QCoro::Task<void> MemoryPanelModel::forgetInBlob(MemoryEntryItem item)
{
    const bool own = item.scope.kind == MemoryEntryItem::Scope::Kind::agent;
    const QString key = own ? ownFactsKey : sharedFactsKey;
    const QString action = own ? QStringLiteral("Could not forget memory") : QStringLiteral("Could not forget fact");
    // This reference points into the model and is used only before the first await. Later steps
    // reach the map again through `this`, after the watch has been asked.
    JSONObject& local = own ? m_sources.agentDetail : m_sources.workspaceMemory;
    const std::optional<QString> shown = withoutFact(textOf(local, key), item.raw);
    if (!shown)
        co_return; // no longer there: nothing to forget

    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const auto marked = m_edits.begin(own ? Source::agentDetail : Source::workspaceMemory);
    MemoryService service = m_service;
    AgentService agents = m_agents;
    const QString agentId = m_agentId;
    // The fact leaves the panel at once; its value comes back if the service refuses.
    const std::optional<JSONValue> before = local.contains(key) ? std::optional(local.value(key)) : std::nullopt;
    // Only the facts follow from the key.
    const Parts facts = MemoryPanelSources::Part::memories;
    local.insert(key, *shown);
    auto deriving = rederive(facts);
    // Works on the model through `this`, so it may run only once the model is known to be there.
    // `before` is empty when the key was absent, and then the key is removed again instead of
    // being left with an empty value.
    const auto putBack = [this, own, key, before, facts] {
        JSONObject& map = own ? m_sources.agentDetail : m_sources.workspaceMemory;
        if (before)
            map.insert(key, *before);
        else
            map.remove(key);
        auto restoring = rederive(facts);
    };

    // What the service holds now, so that a fact added elsewhere since the panel opened stays.
    Outcome<JSONObject> current;
    if (own)
        current = co_await attempt(agents.rawDetail(agentId));
    else
        current = co_await attempt(service.memoryProfile(agentId));
    // Nothing has been sent at this point, so restoring the local value is enough. A cancelled
    // read restores it too, but shows no error.
    if (!current) {
        if (watch) {
            putBack();
            if (current.failed())
                setError(friendly(current.failure, action));
        }
        co_return;
    }
    const std::optional<QString> stored = textOf(*current, key);
    // Cut from the service's text, not from the panel's: if the panel holds A, B and the service
    // A, B, C, forgetting A sends B, C. Sending the panel's version would drop C.
    const std::optional<QString> next = withoutFact(stored, item.raw);
    if (!next) {
        // Already gone on the service: show what it holds.
        if (watch) {
            JSONObject& map = own ? m_sources.agentDetail : m_sources.workspaceMemory;
            if (stored)
                map.insert(key, *stored);
            else
                map.remove(key);
            auto showing = rederive(facts);
        }
        co_return;
    }

    // The two patches answer differently. The one for the employee's own facts returns no data, so
    // the text just sent is written into the local copy.
    if (own) {
        JSONObject fields;
        fields.insert(ownFactsKey, *next);
        const Outcome<void> patched = co_await attempt(service.patchAgent(agentId, std::move(fields)));
        if (!FeatureLogging::stillThere(watch, patched, orvaneMemory(), u"changing the employee's facts"))
            co_return;
        if (!patched) {
            putBack();
            if (patched.failed())
                setError(friendly(patched.failure, action));
            co_return;
        }
        m_sources.agentDetail.insert(ownFactsKey, *next);
    } else {
        const Outcome<JSONObject> patched = co_await attempt(service.patchWorkerUserFacts(agentId, *next));
        if (!FeatureLogging::stillThere(watch, patched, orvaneMemory(), u"changing the worker's facts"))
            co_return;
        if (!patched) {
            putBack();
            if (patched.failed())
                setError(friendly(patched.failure, action));
            co_return;
        }
        // A profile in the answer replaces the whole local one, with its other keys. An empty
        // answer carries nothing to show, so only the facts' key is set and the rest of the local
        // profile stays.
        if (!patched->isEmpty())
            m_sources.workspaceMemory = *patched;
        else
            m_sources.workspaceMemory.insert(sharedFactsKey, *next);
    }
    // The profile the service answered may change its documents too.
    auto showing = rederive(own ? facts : MemoryPanelSources::ofWorkspaceMemory());
}

// Refuses a link that cannot be normalized, and for one the panel already lists just empties the
// draft without a request. That second check sees only the panel's copy; `rewriteKnowledgeLinks`
// compares again with what the service holds.
QCoro::Task<void> MemoryPanelModel::addLink()
{
    if (m_kbBusy)
        co_return;
    const QString typed = m_linkDraft;
    const std::optional<QString> link = normalizedLink(typed);
    if (!link) {
        setError(linkRefusedText);
        co_return;
    }
    if (linksOf(m_sources.agentDetail).contains(*link)) {
        setLinkDraft(QString());
        co_return;
    }
    const Lifetime::Watch watch = m_lifetime.watch();
    // The order of the conditions matters: `watch` is asked after the await and before
    // `m_linkDraft` is touched, and a failed rewrite leaves the draft for another try.
    if (co_await rewriteKnowledgeLinks(*link, true) && watch && clearSentDraft(m_linkDraft, typed))
        emitDraft(true);
}

// Reads the service's list, changes that one and sends it back whole, as the patch replaces the
// value of the key. Answers true only when the panel now shows the resulting list. The link is
// taken by value, so it outlives the caller's own during the awaits.
QCoro::Task<bool> MemoryPanelModel::rewriteKnowledgeLinks(QString link, bool add)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const auto marked = m_edits.begin(Source::agentDetail);
    MemoryService service = m_service;
    AgentService agents = m_agents;
    const QString agentId = m_agentId;
    const QString action = add ? QStringLiteral("Could not add the source") : QStringLiteral("Could not remove the source");
    if (add)
        setBusy(m_kbBusy, true);
    // Touches the model, so each call follows a check that it is still there. Only adding sets the
    // busy flag, so a removal must not reset one that another edit has set.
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
        co_return false; // nothing was sent
    }
    QStringList links = linksOf(*current);
    // Adding a link the service already has, or removing one it lacks, needs no patch. The panel
    // still takes over the list that was read, and the call counts as done.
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
        if (!FeatureLogging::stillThere(watch, patched, orvaneMemory(), u"changing the employee's links"))
            co_return false;
        if (!patched) {
            finish();
            if (patched.failed())
                setError(friendly(patched.failure, action));
            co_return false;
        }
    }
    // Needed for the path without a patch, where nothing has asked for the model since the read.
    if (!watch)
        co_return false;
    m_sources.agentDetail.insert(linksKey, linksValue(links));
    finish();
    auto showing = rederive(MemoryPanelSources::Part::knowledge); // only the rows follow from the links
    co_return true;
}

// What removal means depends on the row: a file is deleted by its address, a note by its id, a
// link is taken out of the list, and a note row without an id stands for the knowledge-base text.
// Tables and skills are left alone.
QCoro::Task<void> MemoryPanelModel::removeKbRow(KBRow row)
{
    switch (row.type) {
    case KBRow::RowType::doc: {
        if (!row.url)
            co_return;
        const Lifetime::Watch watch = m_lifetime.watch();
        const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
        const auto marked = m_edits.begin(Source::files);
        MemoryService service = m_service;
        const QString agentId = m_agentId;
        // Every file with this address leaves the list, and on a failure `putBack` compares by
        // address as well, so files sharing one address come back as a single entry.
        const auto taken = takeIf(m_sources.files, [&](const AgentFileItem& file) { return file.url == *row.url; });
        auto deriving = rederive(MemoryPanelSources::ofFiles());
        const Outcome<void> removed = co_await attempt(service.removeFile(agentId, *row.url));
        if (!FeatureLogging::stillThere(watch, removed, orvaneMemory(), u"removing a file") || removed
            || removed.cancelled())
            co_return;
        putBack(m_sources.files, taken, [](const AgentFileItem& a, const AgentFileItem& b) { return a.url == b.url; });
        m_error = friendly(removed.failure, QStringLiteral("Could not remove the file"));
        m_errorOfLoad = false;
        emitState();
        auto restoring = rederive(MemoryPanelSources::ofFiles());
        co_return;
    }
    case KBRow::RowType::note: {
        if (row.noteId) {
            co_await forgetNote(*row.noteId);
            co_return;
        }
        // The employee's knowledge-base text, cleared whole.
        const Lifetime::Watch watch = m_lifetime.watch();
        const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
        const auto marked = m_edits.begin(Source::agentDetail);
        MemoryService service = m_service;
        JSONObject fields;
        fields.insert(knowledgeBaseKey, QString());
        const Outcome<void> cleared = co_await attempt(service.patchAgent(m_agentId, std::move(fields)));
        if (!FeatureLogging::stillThere(watch, cleared, orvaneMemory(), u"clearing the knowledge base"))
            co_return;
        // Unlike a file or a note, this text leaves the panel only after the service has accepted
        // the change, so a failure has nothing to restore.
        if (cleared) {
            m_sources.agentDetail.insert(knowledgeBaseKey, QString());
            auto showing = rederive(MemoryPanelSources::Part::knowledge);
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

// Sends the files one after another and collects a line for each problem instead of stopping, so
// one bad file does not hold back the rest. The lines are shown together at the end.
QCoro::Task<void> MemoryPanelModel::importFiles(QList<QUrl> files)
{
    if (m_kbBusy)
        co_return;
    QList<QUrl> importable;
    qsizetype skipped = 0;
    for (const QUrl& file : std::as_const(files)) {
        // The ending is compared in lower case, so NOTES.MD passes as md.
        if (importableExtensions().contains(QFileInfo(file.path()).suffix().toLower()))
            importable.append(file);
        else
            ++skipped;
    }
    if (importable.isEmpty()) {
        // An empty selection is no mistake: it clears the error shown, while a selection of only
        // unsuitable files explains the refusal.
        setError(skipped > 0 ? std::optional(onlyTextFilesText) : std::nullopt);
        co_return;
    }

    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold held = WorkInFlight::holdOn(m_work);
    const auto marked = m_edits.begin(Source::notes);
    MemoryService service = m_service;
    const QString agentId = m_agentId;
    setBusy(m_kbBusy, true);
    QStringList messages;
    if (skipped > 0)
        messages.append(plural(skipped, "file") + QStringLiteral(" skipped \u2014 only .md and .txt"));
    int added = 0;
    for (const QUrl& file : std::as_const(importable)) {
        const QString fileName = QFileInfo(file.path()).fileName();
        const QString name = OutsideName::inText(fileName); // as the messages name it
        // When the panel closes meanwhile (another team member chosen), the files the user
        // gave are still read and sent; only the model is no longer touched.
        const MemoryImportReader::Read read = co_await MemoryImportReader::readInBackground(file.toLocalFile());
        // Inside this switch `continue` moves on to the next file, and `break` leaves only the
        // switch, for the checks on the text below.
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
        // A text of exactly `importLimit` is still accepted.
        if (read.length > importLimit) {
            messages.append(name + QStringLiteral(": too long (") + QString::number(read.length)
                            + QStringLiteral(" chars, limit ") + QString::number(importLimit) + QStringLiteral(")"));
            continue;
        }
        // The file's name goes to the service unchanged; `name` is only for messages.
        const Outcome<std::optional<UserNote>> saved = co_await attempt(service.addNote(agentId, fileName, read.text));
        if (saved)
            ++added;
        else if (saved.failed())
            messages.append(name + QStringLiteral(": ") + friendly(saved.failure, QStringLiteral("failed")));
    }
    if (!watch)
        co_return;
    // The list is read once after all files, and only if one was stored. If this read does not
    // succeed, the old list stays and the messages still appear.
    if (added > 0) {
        const Outcome<QList<UserNote>> listed = co_await attempt(service.notes(agentId));
        if (!watch)
            co_return;
        if (listed) {
            m_sources.notes = *listed;
            auto showing = rederive(MemoryPanelSources::ofNotes());
        }
    }
    // Without messages this also clears an earlier error. Given a.md, b.png and an empty c.txt,
    // a.md is sent and two lines remain: one file skipped, and c.txt is empty.
    m_error = messages.isEmpty() ? std::nullopt : std::optional(messages.join(QLatin1Char('\n')));
    m_errorOfLoad = false;
    m_kbBusy = false;
    emitState();
    emitDraft(true);
}
