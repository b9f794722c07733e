/*
 * Keeps a project's feed by running two kinds of load through one coroutine: the newest page and
 * the page before the cursor. Each kind has its own latest-wins guard and its own loading flag. A
 * reload also cancels the older-page guard, while an older page is refused as long as either flag
 * is set.
 */
#include "ViewModels/Projects/ProjectActivityFeedModel.h"

#include "Core/Foundation/Outcome.h"
#include "ViewModels/Projects/ProjectFailure.h"

ProjectActivityFeedModel::ProjectActivityFeedModel(QString slug, ProjectReads::EventsRead read, QObject* parent)
    : QObject(parent)
    , m_slug(std::move(slug))
    , m_read(std::move(read))
{
}

ProjectActivityFeedModel::~ProjectActivityFeedModel()
{
    // No reply is taken from here on.
    m_newest.cancel();
    m_earlier.cancel();
}

QCoro::Task<void> ProjectActivityFeedModel::reload()
{
    const LatestWins::Ticket ticket = m_newest.begin();
    m_earlier.cancel();
    // The cancelled older load returns before finish and so never clears its own flag; left set,
    // it would block "Show earlier" for good.
    m_loadingEarlier = false;
    m_reloading = true;
    Q_EMIT changed();
    auto loading = load(ticket, false);
    co_await loading;
}

QCoro::Task<void> ProjectActivityFeedModel::showEarlier()
{
    if (!canShowEarlier())
        co_return;
    const LatestWins::Ticket ticket = m_earlier.begin();
    m_loadingEarlier = true;
    Q_EMIT changed();
    auto loading = load(ticket, true);
    co_await loading;
}

QCoro::Task<void> ProjectActivityFeedModel::load(LatestWins::Ticket ticket, bool older)
{
    auto request = m_read(m_slug, older ? m_feed.cursor : std::nullopt, ticket.token());
    const Outcome<ProjectEventsResponse> page = co_await attempt(std::move(request));
    if (!ticket.isCurrent())
        co_return; // superseded, or the screen is gone
    // The page goes in before finish emits, so listeners see the new events and the cleared flag
    // together.
    if (page)
        m_feed.take(*page, older);
    finish(older);
    if (ProjectFailure::isUnauthorized(page.failure) && m_onUnauthorized) {
        // The local copy keeps the callable alive while it runs, even if the model that holds the
        // original is destroyed.
        const auto signOut = m_onUnauthorized; // signing out may end this model
        signOut();
    }
}

void ProjectActivityFeedModel::finish(bool older)
{
    (older ? m_loadingEarlier : m_reloading) = false;
    Q_EMIT changed();
}
