#pragma once

#include "Net/Cancellation.h"
#include "Services/AgentService.h"
#include "Services/TeamService.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class APIClient;
class NotificationHub;

// One team's settings as the client keeps them. This holds the member operations the
// sidebar's member menu uses (renaming a member's handle, removing a member), each
// reported as a one-line notice or an error text; the team's settings and roster come
// with the team chat. Main thread only; each field notifies only when it changes.
class TeamMenuViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
public:
    static inline const QString emptyHandleText = QStringLiteral("Handle can't be empty");

    // On the shared client and hub.
    TeamMenuViewModel(QString slug, QString label, QObject* parent = nullptr);
    // On a client of its own (tests).
    TeamMenuViewModel(QString slug, QString label, APIClient& api, NotificationHub* hub = nullptr,
                      QObject* parent = nullptr);
    ~TeamMenuViewModel() override;

    const QString& slug() const { return m_slug; }
    const QString& label() const { return m_label; }
    bool isBusy() const { return m_isBusy; }
    const std::optional<QString>& notice() const { return m_notice; }
    const std::optional<QString>& error() const { return m_error; }

    // The handle in slug form ("Sales Lead" → "sales-lead"); empty when nothing of it
    // survives (punctuation or blanks only).
    static QString handleSlug(const QString& typed);

    // Renames the member's employee to the handle in slug form, "-" and the team's slug,
    // so that it stays in the team. An empty handle only sets the error and sends
    // nothing. Then posts "orvn.agentsChanged" (also after a failed rename). Never fails.
    QCoro::Task<void> renameMember(QString agentId, QString newHandle);
    // Applies the action ("remove") to the member; notice "Member removed" for "remove",
    // else "Member " + action + "d". Then posts "orvn.agentsChanged". Never fails.
    QCoro::Task<void> memberAction(QString agentId, QString action);

Q_SIGNALS:
    void isBusyChanged();
    void noticeChanged();
    void errorChanged();

private:
    void begin();
    void fail(std::exception_ptr failure);
    void setIsBusy(bool on);
    void setNotice(std::optional<QString> text);
    void setError(std::optional<QString> text);

    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QString m_slug;
    QString m_label;
    AgentService m_agents;
    TeamService m_teams;
    NotificationHub* m_hub;
    bool m_isBusy = false;
    std::optional<QString> m_notice;
    std::optional<QString> m_error;
    CancellationSource m_life;
};
