/*
 * Combines the openable artifacts in a chat's messages with the files of an agent's or team's
 * shelf, and hands opening over to callbacks. start() publishes the message scan before the shelf
 * answers; showAgain() takes newer messages and asks the shelf again unless a load is running. The
 * shown lists are computed on each call from both sources and the type filter, so duplicates and
 * filtering follow whichever source changed last.
 */
#include "ViewModels/ChatScreen/ChatArtifactsPanelModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Artifacts/ArtifactTypeFilter.h"
#include "Models/Text/Graphemes.h"
#include "Models/Transcript/MessagePresentationResolver.h"
#include "Net/Http/URLResolver.h"

#include <QSet>

namespace {

QString addressText(const ChatArtifactReference& artifact)
{
    // This text is compared with a shelf file's address exactly, so the same address written with
    // other escapes counts as a different file.
    return artifact.url ? artifact.url->toString(QUrl::FullyEncoded) : QString();
}

} // namespace

ChatArtifactsPanelModel::ChatArtifactsPanelModel(QList<ChatMessage> messages, ChatSurface surface, QString agentID,
                                                 QString teamSlug, OpenArtifact openArtifact, OpenAddress openAddress,
                                                 ArtifactShelfService shelf, QObject* parent)
    : QObject(parent)
    , m_messages(std::move(messages))
    , m_surface(surface)
    , m_agentID(std::move(agentID))
    , m_teamSlug(std::move(teamSlug))
    , m_openArtifact(std::move(openArtifact))
    , m_openAddress(std::move(openAddress))
    , m_shelf(std::move(shelf))
{
}

ChatArtifactsPanelModel::~ChatArtifactsPanelModel()
{
    m_lifetime.end();
}

void ChatArtifactsPanelModel::start()
{
    if (m_started)
        return;
    m_started = true;
    m_items = scan();
    m_scanned = true;
    Q_EMIT changed();
    if (m_agentID.isEmpty() && m_teamSlug.isEmpty())
        return;
    loadShelf(); // runs on by itself; never fails
}

void ChatArtifactsPanelModel::showAgain(QList<ChatMessage> messages)
{
    m_messages = std::move(messages);
    // Before start() the messages are only stored; start() scans them.
    if (!m_started)
        return;
    QList<Item> items = scan();
    if (items != m_items) {
        m_items = std::move(items);
        Q_EMIT changed();
    }
    // The shelf request does not depend on the messages, so a load already running serves this
    // showing too.
    if ((m_agentID.isEmpty() && m_teamSlug.isEmpty()) || m_loadingShelf)
        return;
    loadShelf();
}

QList<ChatArtifactsPanelModel::Item> ChatArtifactsPanelModel::scan() const
{
    QList<Item> items;
    for (const ChatMessage& message : m_messages) {
        MessagePresentation presentation = MessagePresentationResolver::cachedResolve(message, m_surface);
        // This check guarantees that every item holds an artifact, which key(), title() and
        // subtitle() dereference without looking.
        if (presentation.artifact && presentation.actions.contains(PresentationAction::open))
            items.append({message, std::move(presentation)});
    }
    return items;
}

QCoro::Task<void> ChatArtifactsPanelModel::loadShelf()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    m_loadingShelf = true;
    const CancellationToken cancel = m_lifetime.token();
    // An agent identifier wins over a team slug when both are set; both callers return earlier
    // when neither is.
    auto request = m_agentID.isEmpty() ? m_shelf.teamFiles(m_teamSlug, cancel) : m_shelf.agentFiles(m_agentID, cancel);
    // Signed out, refused, unreachable or unreadable: the shelf stays empty and says
    // nothing; a cancelled load means the panel is going.
    const Outcome<QList<AgentFileItem>> files = co_await attempt(std::move(request));
    if (!watch)
        co_return;
    // The first load to finish signals even if it failed, because m_shelfLoaded has changed. If a
    // second one fails too, nothing is signalled; if a third brings new files, they replace the
    // list and it signals again.
    const bool first = !m_shelfLoaded;
    m_loadingShelf = false;
    m_shelfLoaded = true;
    // A later showing's load that failed, or brought the same files, leaves the list alone.
    if (files && *files != m_serverFiles)
        m_serverFiles = *files;
    else if (!first)
        co_return;
    Q_EMIT changed();
}

void ChatArtifactsPanelModel::setTypeFilter(const QString& key)
{
    if (m_typeFilter == key)
        return;
    m_typeFilter = key;
    Q_EMIT changed();
}

QList<AgentFileItem> ChatArtifactsPanelModel::extraFromServer() const
{
    QSet<QString> listed;
    for (const Item& item : m_items)
        if (item.presentation.artifact->url)
            listed.insert(addressText(*item.presentation.artifact));
    // Shelf files are matched against the chat's items only, so two shelf files with one address
    // both stay, and an artifact without an address hides nothing.
    QList<AgentFileItem> extra;
    for (const AgentFileItem& file : m_serverFiles)
        if (!listed.contains(file.url))
            extra.append(file);
    return extra;
}

QStringList ChatArtifactsPanelModel::presentTypes() const
{
    // Built from the unfiltered lists, so choosing one type does not take the others out of the
    // choice.
    QStringList keys;
    for (const Item& item : m_items)
        keys.append(key(item));
    for (const AgentFileItem& file : extraFromServer())
        keys.append(key(file));
    return ArtifactTypeFilter::present(keys);
}

bool ChatArtifactsPanelModel::typeFilterActive() const
{
    // A chosen type filters only while it is present. If newer messages remove its last entry,
    // both lists show in full again; the choice is kept and takes effect once such an entry
    // returns.
    return !m_typeFilter.isEmpty() && presentTypes().contains(m_typeFilter);
}

QList<ChatArtifactsPanelModel::Item> ChatArtifactsPanelModel::shownItems() const
{
    if (!typeFilterActive())
        return m_items;
    QList<Item> shown;
    for (const Item& item : m_items)
        if (key(item) == m_typeFilter)
            shown.append(item);
    return shown;
}

QList<AgentFileItem> ChatArtifactsPanelModel::shownServerFiles() const
{
    QList<AgentFileItem> extra = extraFromServer();
    if (!typeFilterActive())
        return extra;
    QList<AgentFileItem> shown;
    for (const AgentFileItem& file : std::as_const(extra))
        if (key(file) == m_typeFilter)
            shown.append(file);
    return shown;
}

bool ChatArtifactsPanelModel::isEmpty() const
{
    // Reads the unfiltered lists, so until the first shelf answer it reflects the chat's own items
    // alone.
    return m_items.isEmpty() && extraFromServer().isEmpty();
}

QString ChatArtifactsPanelModel::key(const Item& item)
{
    const ChatArtifactReference& artifact = *item.presentation.artifact;
    // Items and shelf files get their keys from the same function, so one filter value can match
    // both.
    return ArtifactTypeFilter::key(artifact.type, artifact.name, addressText(artifact), std::nullopt);
}

QString ChatArtifactsPanelModel::key(const AgentFileItem& file)
{
    return ArtifactTypeFilter::key(file.kind, file.name, file.url, std::nullopt);
}

QString ChatArtifactsPanelModel::symbol(const Item& item)
{
    return item.presentation.icon.isEmpty() ? QStringLiteral("doc") : item.presentation.icon;
}

QString ChatArtifactsPanelModel::title(const Item& item)
{
    return item.presentation.artifact->name;
}

QString ChatArtifactsPanelModel::subtitle(const Item& item)
{
    return Graphemes::capitalizedWords(item.presentation.artifact->type);
}

QString ChatArtifactsPanelModel::subtitle(const AgentFileItem& file)
{
    // A goal's file shows the fixed text instead of its kind. An empty goal identifier counts as
    // none, and a missing kind is treated as "file".
    if (file.goalId && !file.goalId->isEmpty())
        return fromGoalText;
    return Graphemes::capitalizedWords(file.kind.value_or(QStringLiteral("file")));
}

std::optional<QUrl> ChatArtifactsPanelModel::linkOf(const AgentFileItem& file) const
{
    if (!file.hasAddress())
        return std::nullopt;
    return URLResolver::absolute(file.url, m_shelf.baseURL());
}

void ChatArtifactsPanelModel::openItem(const Item& item) const
{
    if (m_openArtifact)
        m_openArtifact(item.message, item.presentation);
}

bool ChatArtifactsPanelModel::openFile(const AgentFileItem& file) const
{
    const std::optional<QUrl> link = linkOf(file);
    // False tells the caller that nothing was opened: the file gave no link, or no callback was
    // set.
    if (!link || !m_openAddress)
        return false;
    m_openAddress(*link);
    return true;
}
