#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Models/Projects/ProjectEventFeed.h"
#include "ViewModels/Projects/ProjectReads.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>

// The activity feed of one project's screen: the newest page, and older pages appended one
// "Show earlier" at a time. Main thread only.
//
// A reload (the newest page again) supersedes whatever feed load runs: an older page still on
// its way is dropped, and so is an earlier reload. "Show earlier" sends nothing while a load
// of the feed runs, so an older page always continues the page it was asked from, and without
// a cursor to continue from (a page that says there is more but not where), since asking
// without one would append the newest page again. A failed load changes nothing and says
// nothing; a refused session goes to `onUnauthorized`.
class ProjectActivityFeedModel : public QObject {
    Q_OBJECT
public:
    ProjectActivityFeedModel(QString slug, ProjectReads::EventsRead read, QObject* parent = nullptr);
    ~ProjectActivityFeedModel() override;

    const ProjectEventFeed& feed() const { return m_feed; }
    const QList<ProjectEvent>& events() const { return m_feed.events; }
    bool hasMore() const { return m_feed.hasMore; }
    // A load of the feed is on its way (the newest page or an older one).
    bool isLoading() const { return m_reloading || m_loadingEarlier; }
    // "Show earlier" would send: there is an older page, a cursor to ask from, and no load of
    // the feed runs.
    bool canShowEarlier() const { return m_feed.hasMore && m_feed.cursor && !isLoading(); }

    // The newest page, replacing the pages held. Never throws.
    QCoro::Task<void> reload();
    // The page before the cursor, appended. Never throws.
    QCoro::Task<void> showEarlier();

    void setOnUnauthorized(std::function<void()> callback) { m_onUnauthorized = std::move(callback); }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load(LatestWins::Ticket ticket, bool older);
    void finish(bool older);

    const QString m_slug;
    const ProjectReads::EventsRead m_read;
    std::function<void()> m_onUnauthorized;
    ProjectEventFeed m_feed;
    bool m_reloading = false;
    bool m_loadingEarlier = false;
    LatestWins m_newest{QStringLiteral("activity feed")};
    LatestWins m_earlier{QStringLiteral("earlier activity")};
};
