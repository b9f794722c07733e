#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Models/Agents/Agent.h"
#include "Models/Projects/FleetActivityState.h"
#include "Services/Projects/FleetActivityService.h"
#include "ViewModels/Projects/ProjectReads.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

class NotificationHub;

// Who of a project, or of the whole account when the slug is empty, is busy, as the overview's
// "Who is busy" card and the sidebar's popover show it: one snapshot read
// each time the card appears. A snapshot read before stays while the next one loads; a
// refused session asks the owner to sign in; any other failure leaves what is shown. Rows
// are named through the project's map from employee identifier to name. Main thread only.
class FleetActivityModel : public QObject {
    Q_OBJECT
public:
    static inline const QString signInText = QStringLiteral("Sign in from the main window first.");
    static inline const QString idleText = QStringLiteral("Nobody in this project is working right now.");
    static inline const QString fleetIdleText =
        QStringLiteral("Everybody is idle right now. Give someone a goal and this fills up.");

    FleetActivityModel(QString projectSlug, QMap<QString, QString> nameByAgentID,
                       ProjectReads::Read<FleetActivityState> read, QObject* parent = nullptr);
    ~FleetActivityModel() override;
    // Every employee of the account, named after the directory (the first of a repeated
    // identifier wins); a chosen card opens that employee's chat.
    static FleetActivityModel* forAccount(const QList<Agent>& directory, FleetActivityService service,
                                          NotificationHub& hub, QObject* parent = nullptr);

    // Whether a card with an employee opens it.
    bool opensAgents() const { return m_hub != nullptr; }
    // Asks the main window to open the employee.
    void openAgent(const QString& agentID) const;

    const std::optional<FleetActivityState>& state() const { return m_state; }
    bool loading() const { return m_loading; }
    bool needsLogin() const { return m_needsLogin; }
    // Empty: the whole account.
    const QString& projectSlug() const { return m_slug; }
    // What shows when nobody is busy: the project's text, or the account's.
    const QString& idleNotice() const { return m_slug.isEmpty() ? fleetIdleText : idleText; }
    static inline const QString unnamedText = QStringLiteral("Employee");

    // The employee's name, or an empty text for one the map does not know.
    QString nameOf(const FleetActivityState::Row& row) const;
    // What a card calls the employee: its name, else "Employee".
    QString displayName(const FleetActivityState::Row& row) const;
    // "next " and the local time of day of the next run ("next 9:30 AM"), without a date;
    // empty when the row has none or it does not read as a timestamp.
    static QString nextRunText(const FleetActivityState::Row& row);
    const QMap<QString, QString>& names() const { return m_names; }
    void setNames(QMap<QString, QString> nameByAgentID);

    // The card came on screen / left it.
    void appear();
    void disappear();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> load(LatestWins::Ticket ticket);

    const QString m_slug;
    QMap<QString, QString> m_names;
    const ProjectReads::Read<FleetActivityState> m_read;
    std::optional<FleetActivityState> m_state;
    bool m_loading = true;
    bool m_needsLogin = false;
    NotificationHub* m_hub = nullptr;
    LatestWins m_load{QStringLiteral("project activity")};
};
