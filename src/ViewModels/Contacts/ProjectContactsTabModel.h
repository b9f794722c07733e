#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Contacts/CrmContact.h"
#include "Models/Contacts/ProjectContactsPage.h"
#include "Services/Contacts/ProjectContactsService.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class WorkInFlight;

// A project's people book as its Contacts tab shows it, kept with the project's screen: the
// rows of the first page and those "Load more" appended, the participants a person can be
// assigned to, the three counts, the search and the two filters, and the tab's loading, busy,
// sign-in and error state. Main thread only.
//
// Only the newest load may change the list: a reply for a load that a newer one replaced is
// dropped, and only the newest clears `loading`. One "Load more" runs at a time, and its page
// is dropped when a load starts meanwhile. A cancelled request shows nothing and changes
// nothing. An assignment runs to its end whatever the owner shows meanwhile, then loads the
// first page again.
class ProjectContactsTabModel : public QObject {
    Q_OBJECT
public:
    static constexpr int pageSize = 50;
    static inline const QString loadFailedText = QStringLiteral("Could not load people");
    static inline const QString loadMoreFailedText = QStringLiteral("Could not load more people");
    static inline const QString assignFailedText = QStringLiteral("Could not assign this contact");
    static inline const QString signInText = QStringLiteral("Sign in from the main window first.");
    static inline const QString emptyBookText =
        QStringLiteral("Nobody here yet. People your employees find while working land in this book.");
    static inline const QString noMatchText = QStringLiteral("Nobody matches this filter.");
    // The assignee filter's value for people nobody holds yet.
    static inline const QString nobodyFilter = QStringLiteral("none");

    // What the content area shows, in the order it is decided.
    enum class Content { SignIn, Spinner, Rows, Empty };
    // The colour a counter's number takes.
    enum class Tone { Primary, Warning, Secondary };
    struct Counter {
        QString number; // plain digits
        QString word;
        Tone tone = Tone::Primary;
        bool operator==(const Counter&) const = default;
    };

    struct Services {
        ProjectContactsService contacts;
    };

    ProjectContactsTabModel(QString slug, Services services, QObject* parent = nullptr);
    ~ProjectContactsTabModel() override;

    // The project's work, held while an assignment runs.
    void setWork(WorkInFlight* work);

    const QString& slug() const { return m_slug; }
    const QList<CrmContact>& contacts() const { return m_contacts; }
    const QList<ProjectContactsPage::Assignee>& assignees() const { return m_assignees; }
    qint64 total() const { return m_total; }
    qint64 unassigned() const { return m_unassigned; }
    qint64 unreplied() const { return m_unreplied; }
    const std::optional<QString>& nextCursor() const { return m_nextCursor; }
    const QString& query() const { return m_query; }
    const QString& assigneeFilter() const { return m_assigneeFilter; }
    bool waitingOnly() const { return m_waitingOnly; }
    // A first-page load runs (true before the first one ends).
    bool loading() const { return m_loading; }
    bool loadingMore() const { return m_more.isRunning(); }
    // The contact whose assignment is on its way; empty when none.
    const QString& busyID() const { return m_busyID; }
    const QString& errorText() const { return m_errorText; }
    bool needsLogin() const { return m_needsLogin; }

    Content content() const;
    // The empty list's text: the book's own, or the filter's when the search box holds
    // anything (blanks too), an assignee is chosen or only waiting people are asked for.
    QString emptyText() const;
    // People always; nobody assigned and waiting only from 1.
    QList<Counter> counters() const;

    // The search text as typed; nothing is sent until `load()`.
    void setQuery(const QString& query);
    // A change loads the first page again.
    void setAssigneeFilter(const QString& value);
    void setWaitingOnly(bool on);

    // The list request's query items, in order: "limit" "50", "q" (trimmed, when not empty),
    // "assignee" (as held, when not empty), "waiting" "1" when on, then "cursor" when given
    // and not empty.
    QueryItems listQuery(const std::optional<QString>& cursor = std::nullopt) const;

    // The tab came on screen: loads the first page.
    void appear();
    // The tab left the screen: the loads on their way are dropped (an assignment goes on).
    void disappear();

    // The first page for the current search and filters, in place of the list.
    QCoro::Task<void> load();
    // The page after the cursor, appended without the people already listed; nothing without
    // a cursor or while one runs.
    QCoro::Task<void> loadMore();
    // Hands the contact to the participant (none: nobody), then loads the first page again.
    QCoro::Task<void> assign(CrmContact contact, std::optional<QString> agentID);

    // The owner asked to import a file into this book; whoever opens the import answers
    // `importRequested` and calls `reload()` when an import or its undo has finished.
    void requestImport();
    QCoro::Task<void> reload() { return load(); }

Q_SIGNALS:
    // The rows or the participants changed.
    void contactsChanged();
    // Counts, filters, loading, busy, the error line or the sign-in state changed.
    void statusChanged();
    void importRequested(const QString& slug);

private:
    void setContacts(QList<CrmContact> contacts);

    const QString m_slug;
    const ProjectContactsService m_service;
    QPointer<WorkInFlight> m_work;
    QList<CrmContact> m_contacts;
    QList<ProjectContactsPage::Assignee> m_assignees;
    qint64 m_total = 0;
    qint64 m_unassigned = 0;
    qint64 m_unreplied = 0;
    std::optional<QString> m_nextCursor;
    QString m_query;
    QString m_assigneeFilter;
    bool m_waitingOnly = false;
    bool m_loading = true;
    QString m_busyID;
    QString m_errorText;
    bool m_needsLogin = false;
    LatestWins m_load{QStringLiteral("project people")};
    LatestWins m_more{QStringLiteral("project people's next page")};
    // Last: ends first.
    Lifetime m_lifetime;
};
