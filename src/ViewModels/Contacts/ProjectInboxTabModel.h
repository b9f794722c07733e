#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Contacts/ProjectClient.h"
#include "Models/Contacts/ProjectInquiriesResponse.h"
#include "Models/Contacts/ProjectInquiry.h"
#include "Services/Contacts/ProjectInboxService.h"
#include "ViewModels/Foundation/RemoteSection.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimeZone>

#include <optional>

class WorkInFlight;

// A project's inbox as its Inbox tab shows it, kept with the project's screen: the inquiries
// and their counts, the clients and their counts per stage, whether a load runs, the inquiry
// whose status change is on its way and the error line of the last failed status change. Main
// thread only.
//
// A load asks for the inquiries, then the clients; a list whose request fails (a JSON null
// reply included) stays as it was, silently. Only the newest load may change the state: both
// replies of a load that a newer one replaced are dropped, and only the newest clears
// `loading`. A status or stage change runs to its end whatever the owner shows meanwhile, then
// loads again; nothing changes locally before that.
class ProjectInboxTabModel : public QObject {
    Q_OBJECT
public:
    static inline const QString statusFailedText = QStringLiteral("Could not change the status");
    static inline const QString noInquiriesText = QStringLiteral(
        "Nothing has come in yet. Forms on the pages your agents publish land here \u2014 the site itself has no "
        "database of its own.");
    static inline const QString noClientsText =
        QStringLiteral("Nobody yet. People your agents talk to on behalf of this project show up here.");
    static inline const QString unnamedText = QStringLiteral("Someone");

    enum class Tone { Primary, Secondary, Faint, Warning, Success };
    struct Chip {
        QString value; // plain digits
        QString label;
        Tone tone = Tone::Primary;
        bool operator==(const Chip&) const = default;
    };

    struct Services {
        ProjectInboxService inbox;
    };

    ProjectInboxTabModel(QString slug, Services services, QObject* parent = nullptr);
    ~ProjectInboxTabModel() override;

    // The project's work, held while a change runs.
    void setWork(WorkInFlight* work);

    const QString& slug() const { return m_slug; }
    const QList<ProjectInquiry>& inquiries() const { return inbox().inquiries; }
    const std::optional<ProjectInquiriesResponse::Counts>& counts() const { return inbox().counts; }
    const QList<ProjectClient>& clients() const { return inbox().clients; }
    const QMap<QString, qint64>& stageCounts() const { return inbox().stageCounts; }
    // A load runs (true before the first one ends): the spinner stands in for both cards.
    bool loading() const { return m_inbox.loading() || !m_inbox.asked(); }
    const QString& busyId() const { return m_busyId; }
    const QString& error() const { return m_error; }

    // Received always (the total, else the rows), then new, orders and sign-ups from 1.
    QList<Chip> inquiryChips() const;
    // One chip per offered stage counted 1 or more, labelled in lower case.
    QList<Chip> stageChips() const;

    // "new" → "New", "in_progress" → "In progress" …; another value with its underscores made
    // blanks and each word capitalised ("needs_follow_up" → "Needs Follow Up").
    static QString statusLabel(const QString& value);
    // "new" warning, "won" success, "lost" and "spam" faint, anything else secondary.
    static Tone statusTone(const QString& value);
    // An inquiry's or a client's time: "HH:mm" today, else "d MMM"; empty when unreadable.
    static QString day(const QString& timestamp, const QDateTime& now = QDateTime::currentDateTime(),
                       const QLocale& locale = QLocale(), const QTimeZone& zone = QTimeZone::systemTimeZone());
    // The name shown on an inquiry's row: the name, or "Someone" when it is empty.
    static QString shownName(const ProjectInquiry& inquiry);

    // The tab came on screen: loads both lists.
    void appear();
    // The tab left the screen: the load on its way is dropped (a change goes on).
    void disappear();

    QCoro::Task<void> load();
    // Sent even when the status is the inquiry's own.
    QCoro::Task<void> setStatus(ProjectInquiry inquiry, QString status);
    // Nothing when the stage is the client's own; a failure is silent.
    QCoro::Task<void> setStage(ProjectClient client, QString stage);

Q_SIGNALS:
    // The lists or their counts changed.
    void inboxChanged();
    // Loading, busy or the error line changed.
    void statusChanged();

private:
    // What the two cards show: each list as the last load that could read it left it.
    struct Inbox {
        QList<ProjectInquiry> inquiries;
        std::optional<ProjectInquiriesResponse::Counts> counts;
        QList<ProjectClient> clients;
        QMap<QString, qint64> stageCounts;
    };
    const Inbox& inbox() const;
    static bool same(const Inbox& a, const Inbox& b);
    // The inquiries, then the clients, laid over what is shown; a list whose request fails
    // stays as it was, so only a cancelled read fails.
    QCoro::Task<Inbox> read(CancellationToken cancel);

    const QString m_slug;
    const ProjectInboxService m_service;
    QPointer<WorkInFlight> m_work;
    QString m_busyId;
    QString m_error;
    RemoteSection<Inbox> m_inbox{QStringLiteral("project inbox"), [this] { Q_EMIT statusChanged(); }};
    // Last: ends first.
    Lifetime m_lifetime;
};
