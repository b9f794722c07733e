// The chat model's employee detail (loaded at opening, kept in the history cache) with
// the model label read from it, and the team roster a team page brings with what is read
// from it.

#include "ViewModels/Chat/ChatViewModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Agents/LlmModelCatalog.h"
#include "Models/Chat/ChatHistoryCache.h"
#include "ViewModels/Foundation/PropertyChange.h"

// ---- Employee detail ---------------------------------------------------------------------

QCoro::Task<void> ChatViewModel::loadDetailIfNeeded()
{
    // Taken before the first suspension, because the model may be destroyed while the request
    // runs. After the `co_await` only the locals `loaded` and `watch` may be read until `watch`
    // has been tested.
    const Lifetime::Watch watch = m_lifetime.watch();
    if (m_context.isTeam() || !m_messages.isEmpty() || m_detail)
        co_return;
    const Outcome<Agent> loaded = co_await attempt(m_agents.detail(m_context.agentId(), m_lifetime.token()));
    if (!loaded || !watch)
        co_return; // silent: no detail, no model label
    setDetail(*loaded);
    m_context.cache->setDetail(m_context.backend.id(), *loaded);
}

void ChatViewModel::setDetail(std::optional<Agent> detail)
{
    // `changes` stores the new value and tells whether it differs from the old one, so setting an
    // equal detail emits nothing.
    if (changes(m_detail, std::move(detail)))
        Q_EMIT detailChanged();
}

std::optional<QString> ChatViewModel::modelLabel(const std::optional<Agent>& detail)
{
    if (!detail)
        return std::nullopt;
    // The resolved model when the service names one (even an empty one), else the chosen one.
    const std::optional<QString>& identifier = detail->resolvedLlmModel() ? detail->resolvedLlmModel() : detail->llmModel();
    // An empty resolved model ends here without a label; it does not fall back to the chosen
    // model.
    if (!identifier || identifier->isEmpty())
        return std::nullopt;
    if (auto label = LlmModelCatalog::payPerUseLabel(*identifier))
        return label;
    // Skipping empty parts makes a trailing slash harmless: "a/b/" gives "b". An identifier made
    // only of slashes leaves no segments and is returned whole.
    const QStringList segments = identifier->split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return segments.isEmpty() ? *identifier : segments.last();
}

// ---- Team roster -------------------------------------------------------------------------

void ChatViewModel::applyTeamRoster(const QList<TeamRosterMember>& members)
{
    // The maps are built afresh and replace the old ones whole, so members absent from `members`
    // drop out.
    QMap<QString, QString> roster;
    QMap<QString, QString> aliases;
    QMap<QString, QString> ids;
    for (const TeamRosterMember& member : members) {
        std::optional<QString> handleKey;
        // The handle wins over the slug whenever it is present, even if empty; the slug counts
        // only when there is no handle at all.
        if (member.handle)
            handleKey = member.handle->toLower();
        else if (member.slug)
            handleKey = member.slug->toLower();
        // Keys are lower-cased here and again in `artifactAgentID`, so both must fold alike, while
        // the stored identifier keeps its case. A member with id "A7", name "Ana" and handle
        // "Ana_R" gives the aliases "id:a7" and "name:ana" to "ana_r", and the identifiers
        // "id:a7", "name:ana" and "handle:ana_r" to "A7".
        const QString idKey = QStringLiteral("id:") + member.id.toLower();
        const QString nameKey = QStringLiteral("name:") + member.name.toLower();
        if (handleKey)
            roster.insert(*handleKey, member.avatarUrl.value_or(QString()));
        if (handleKey && !handleKey->isEmpty()) {
            aliases.insert(idKey, *handleKey);
            aliases.insert(nameKey, *handleKey);
        }
        ids.insert(idKey, member.id);
        // Insertion replaces an existing entry, so of two members with the same name the later one
        // in the list owns the name key.
        ids.insert(nameKey, member.id);
        if (handleKey && !handleKey->isEmpty())
            ids.insert(QStringLiteral("handle:") + *handleKey, member.id);
    }
    // Each setter emits as soon as its own map is stored, so a directly connected slot on
    // `rosterChanged` still sees the previous aliases and identifiers.
    setRoster(std::move(roster));
    setRosterAliases(std::move(aliases));
    // Copied rather than moved, since the cache write below still needs `ids`; the moved-from
    // `roster` is read back from `m_roster` instead.
    setRosterAgentIDs(ids);
    const QString key = m_context.backend.id();
    m_context.cache->setRoster(key, m_roster);
    m_context.cache->setRosterIDs(key, ids);
}

void ChatViewModel::setRoster(QMap<QString, QString> roster)
{
    if (changes(m_roster, std::move(roster)))
        Q_EMIT rosterChanged();
}

void ChatViewModel::setRosterAliases(QMap<QString, QString> aliases)
{
    if (changes(m_rosterAliases, std::move(aliases)))
        Q_EMIT rosterAliasesChanged();
}

void ChatViewModel::setRosterAgentIDs(QMap<QString, QString> ids)
{
    if (changes(m_rosterAgentIDs, std::move(ids)))
        Q_EMIT rosterAgentIDsChanged();
}

std::optional<QString> ChatViewModel::artifactAgentID(const ChatMessage& message) const
{
    if (!m_context.isTeam())
        return m_context.agentId();
    const auto employeeFor = [this](const QString& key) -> std::optional<QString> {
        const auto found = m_rosterAgentIDs.constFind(key);
        return found != m_rosterAgentIDs.cend() ? std::optional<QString>(*found) : std::nullopt;
    };
    // The member the message names, tried in this order; a name the roster does not know
    // lets the next one be tried.
    const JSONObject& meta = message.metadata.raw;
    if (const auto id = MessageMetadata::text(meta, QStringLiteral("member_id")))
        if (auto found = employeeFor(QStringLiteral("id:") + id->toLower()))
            return found;
    if (const auto handle = message.metadata.memberHandle())
        if (auto found = employeeFor(QStringLiteral("handle:") + handle->toLower()))
            return found;
    if (const auto name = MessageMetadata::text(meta, QStringLiteral("member_name")))
        if (auto found = employeeFor(QStringLiteral("name:") + name->toLower()))
            return found;
    // The last resort, which returns whatever its lookup gives. Signs are stripped from both ends
    // only: "@@Ana@" becomes "ana" and is looked up as "handle:ana". Text of nothing but "@"
    // shrinks to an empty handle, a key `applyTeamRoster` never inserts.
    if (const auto delegate = MessageMetadata::text(meta, QStringLiteral("delegate_to"))) {
        qsizetype from = 0;
        qsizetype to = delegate->size();
        while (from < to && delegate->at(from) == QLatin1Char('@'))
            ++from;
        while (to > from && delegate->at(to - 1) == QLatin1Char('@'))
            --to;
        const QString handle = delegate->mid(from, to - from).toLower();
        // Compared after lower-casing, so "@Team" matches too, and before the lookup, so the word
        // wins over a member whose handle is "team".
        if (handle == QLatin1String("team"))
            return std::nullopt; // handed to the whole team: no one member owns it
        return employeeFor(QStringLiteral("handle:") + handle);
    }
    return std::nullopt;
}
