#pragma once

#include "Models/Projects/FleetActivityState.h"
#include "Net/Http/LatestWins.h"
#include "ViewModels/Projects/ProjectReads.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <optional>

// Who of a project is busy, as the overview's "Who is busy" card shows it: one snapshot read
// each time the card appears. A snapshot read before stays while the next one loads; a
// refused session asks the owner to sign in; any other failure leaves what is shown. Rows
// are named through the project's map from employee identifier to name. Main thread only.
class FleetActivityModel : public QObject {
    Q_OBJECT
public:
    static inline const QString signInText = QStringLiteral("Sign in from the main window first.");
    static inline const QString idleText = QStringLiteral("Nobody in this project is working right now.");

    FleetActivityModel(QString projectSlug, QMap<QString, QString> nameByAgentID,
                       ProjectReads::Read<FleetActivityState> read, QObject* parent = nullptr);
    ~FleetActivityModel() override;

    const std::optional<FleetActivityState>& state() const { return m_state; }
    bool loading() const { return m_loading; }
    bool needsLogin() const { return m_needsLogin; }
    // The employee's name, or an empty text for one the map does not know.
    QString nameOf(const FleetActivityState::Row& row) const;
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
    LatestWins m_load{QStringLiteral("project activity")};
};
