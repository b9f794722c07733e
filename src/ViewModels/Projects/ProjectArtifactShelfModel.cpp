/*
 * Fetches a project's artifacts through the service and keeps them as one list, from which the
 * visible rows, the type keys and the count are worked out afresh on each call. start() leads
 * through load() to runLoad(), and so does a successful rename(), so the service's answer replaces
 * the local list; hide() edits the local list instead. Requests go through attempt(), which hands
 * back an Outcome to branch on. After a wait the code first asks a ticket or a lifetime watch
 * whether it may still touch the members.
 */
#include "ViewModels/Projects/ProjectArtifactShelfModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Artifacts/ArtifactTypeFilter.h"
#include "Models/Foundation/FeatureLogging.h"
#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Foundation/LocalDay.h"
#include "Net/Http/URLResolver.h"
#include "ViewModels/Projects/ProjectFailure.h"

ProjectArtifactShelfModel::ProjectArtifactShelfModel(QString slug, ProjectArtifactService service, OpenAddress openAddress,
                                                     QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_service(std::move(service))
    , m_openAddress(std::move(openAddress))
{
}

ProjectArtifactShelfModel::~ProjectArtifactShelfModel()
{
    // Lets a rename() or hide() still waiting on the service learn from its watch that the shelf
    // is gone.
    m_lifetime.end();
}

void ProjectArtifactShelfModel::start()
{
    if (m_started)
        return;
    // Set before the load, so a second start() during the first request sends nothing. It is not
    // reset on failure: after that only load() tries again.
    m_started = true;
    load(); // runs on by itself; never fails
}

QCoro::Task<void> ProjectArtifactShelfModel::load()
{
    // Not a coroutine itself: the ticket is drawn here and passed by value into runLoad(), which
    // can still read it after the wait.
    return runLoad(m_load.begin());
}

QCoro::Task<void> ProjectArtifactShelfModel::runLoad(LatestWins::Ticket ticket)
{
    // The earlier artifacts stay in place during the load and after a failed one; only a success
    // replaces them.
    m_loading = true;
    m_errorText.clear();
    m_needsLogin = false;
    Q_EMIT changed();

    Outcome<QList<ProjectArtifact>> shelf = co_await attempt(m_service.artifacts(m_slug, ticket.token()));
    // With loads A and B started in that order, A's reply leaves here without clearing m_loading,
    // because B is still on its way.
    if (!ticket.isCurrent())
        co_return; // a newer load decides the list, or the shelf is gone
    m_loading = false;
    // The refused session is tested before the general failure, so it sets the sign-in flag and
    // leaves the error text empty.
    if (shelf)
        m_artifacts = std::move(*shelf);
    else if (ProjectFailure::isUnauthorized(shelf.failure))
        m_needsLogin = true;
    else if (shelf.failed())
        m_errorText = ProjectFailure::describe(shelf.failure, loadFailedText);
    Q_EMIT changed();
}

void ProjectArtifactShelfModel::setFilter(const QString& text)
{
    if (m_nameFilter == text)
        return;
    m_nameFilter = text;
    Q_EMIT changed();
}

void ProjectArtifactShelfModel::setTypeFilter(const QString& key)
{
    if (m_typeFilter == key)
        return;
    m_typeFilter = key;
    Q_EMIT changed();
}

QString ProjectArtifactShelfModel::typeKey(const ProjectArtifact& artifact)
{
    return ArtifactTypeFilter::key(artifact.kind, artifact.name, artifact.url, std::nullopt);
}

QStringList ProjectArtifactShelfModel::presentTypes() const
{
    // Built from the whole list rather than from shown(), so choosing one type does not take the
    // other types out of the choice.
    QStringList keys;
    keys.reserve(m_artifacts.size());
    for (const ProjectArtifact& artifact : m_artifacts)
        keys.append(typeKey(artifact));
    return ArtifactTypeFilter::present(keys);
}

QList<ProjectArtifact> ProjectArtifactShelfModel::shown() const
{
    // When the last artifact of the chosen type leaves the list, the key stays stored but stops
    // narrowing, so the remaining rows show. It applies again once a load brings that type back.
    const bool byType = !typeFilter().isEmpty() && presentTypes().contains(typeFilter());
    // For example, " Logo " becomes "logo" and finds the display name "New LOGO 2".
    const QString query = filter().trimmed().toLower();
    QList<ProjectArtifact> shown;
    for (const ProjectArtifact& artifact : m_artifacts) {
        if (byType && typeKey(artifact) != typeFilter())
            continue;
        if (!query.isEmpty() && !artifact.displayName().toLower().contains(query))
            continue;
        shown.append(artifact);
    }
    return shown;
}

QString ProjectArtifactShelfModel::countText() const
{
    if (m_artifacts.isEmpty())
        return {};
    return QStringLiteral("%1 of %2").arg(shown().size()).arg(m_artifacts.size());
}

QString ProjectArtifactShelfModel::symbolName(const ProjectArtifact& artifact)
{
    if (artifact.kind == QLatin1String("site"))
        return QStringLiteral("globe");
    if (artifact.kind == QLatin1String("image"))
        return QStringLiteral("photo");
    if (artifact.kind == QLatin1String("video"))
        return QStringLiteral("film");
    return QStringLiteral("doc.text");
}

QStringList ProjectArtifactShelfModel::metaItems(const ProjectArtifact& artifact, const QLocale& locale,
                                                 const QTimeZone& zone)
{
    QStringList items;
    if (artifact.by && !artifact.by->isEmpty())
        items.append(*artifact.by);
    if (artifact.goalID && !artifact.goalID->isEmpty())
        items.append(fromGoalText);
    // A creation time that is absent or cannot be parsed just leaves out the day; the other items
    // stay.
    if (artifact.createdAt)
        if (const std::optional<QDateTime> created = ISOTimestamp::parse(*artifact.createdAt))
            items.append(LocalDay::dayAndMonth(*created, locale, zone));
    return items;
}

std::optional<QUrl> ProjectArtifactShelfModel::linkOf(const ProjectArtifact& artifact) const
{
    // The address is resolved before it is checked, because a relative one has no scheme or host
    // to judge until it is joined to the base URL.
    const std::optional<QUrl> link = URLResolver::absolute(artifact.url, m_service.baseURL());
    if (!link || !URLResolver::isWebAddress(*link))
        return std::nullopt;
    return link;
}

bool ProjectArtifactShelfModel::open(const ProjectArtifact& artifact) const
{
    const std::optional<QUrl> link = linkOf(artifact);
    // Calling an empty std::function would throw, so a shelf made without an opener answers false
    // here too.
    if (!link || !m_openAddress)
        return false;
    m_openAddress(*link);
    return true;
}

QCoro::Task<void> ProjectArtifactShelfModel::rename(ProjectArtifact artifact, QString text)
{
    // Taken before the wait, since m_lifetime itself cannot be read afterwards if the model has
    // been destroyed.
    const Lifetime::Watch watch = m_lifetime.watch();
    const QString title = text.trimmed();
    if (title.isEmpty())
        co_return;
    // Not tied to the shelf: a rename the owner saved reaches the service even when the
    // shelf goes away meanwhile.
    const Outcome<void> renamed = co_await attempt(m_service.rename(m_slug, artifact.url, title));
    if (!FeatureLogging::stillThere(watch, renamed, orvaneProjects(), u"renaming a project artifact"))
        co_return;
    if (renamed) {
        co_await load();
        co_return;
    }
    // The list keeps the old name. A refused session also ends up as error text here, not as the
    // sign-in notice.
    if (renamed.failed()) {
        m_errorText = ProjectFailure::describe(renamed.failure, renameFailedText);
        Q_EMIT changed();
    }
}

QCoro::Task<void> ProjectArtifactShelfModel::hide(ProjectArtifact artifact)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const Outcome<void> hidden = co_await attempt(m_service.hide(m_slug, artifact.url));
    if (!FeatureLogging::stillThere(watch, hidden, orvaneProjects(), u"hiding a project artifact"))
        co_return;
    if (hidden) {
        // Matched by address, not by position: a load may have replaced the list while the request
        // ran.
        m_artifacts.removeIf([&](const ProjectArtifact& item) { return item.url == artifact.url; });
        Q_EMIT changed();
    } else if (hidden.failed()) {
        m_errorText = ProjectFailure::describe(hidden.failure, hideFailedText);
        Q_EMIT changed();
    }
}
