/*
 * Loads a snapshot of busy employees when the card appears and keeps it for the view together with
 * a map of names. Each load holds a ticket from one latest-wins guard; leaving the screen,
 * destroying the model or starting another load makes that ticket stale, and a stale reply is
 * dropped. The account-wide variant differs by its empty slug, its read and the hub that makes
 * cards open a chat.
 */
#include "ViewModels/Projects/FleetActivityModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ISOTimestamp.h"
#include "Models/Foundation/LocalDay.h"
#include "Services/Foundation/NotificationHub.h"
#include "Services/Foundation/NotificationNames.h"
#include "Services/Projects/FleetActivityService.h"
#include "ViewModels/Projects/ProjectFailure.h"

FleetActivityModel::FleetActivityModel(QString projectSlug, QMap<QString, QString> nameByAgentID,
                                       ProjectReads::Read<FleetActivityState> read, QObject* parent)
    : QObject(parent), m_slug(std::move(projectSlug)), m_names(std::move(nameByAgentID)), m_read(std::move(read))
{
}

FleetActivityModel::~FleetActivityModel()
{
    // Listeners are detached first, then the ticket goes stale, so a load resuming later returns
    // before it touches a member.
    disconnect(this, nullptr, nullptr, nullptr);
    m_load.cancel();
}

FleetActivityModel* FleetActivityModel::forAccount(const QList<Agent>& directory, FleetActivityService service,
                                                   NotificationHub& hub, QObject* parent)
{
    QMap<QString, QString> names;
    for (const Agent& agent : directory)
        if (!names.contains(agent.id))
            names.insert(agent.id, agent.name);
    auto* model = new FleetActivityModel(QString(), std::move(names),
                                         [service](QString, CancellationToken cancel) { return service.fleet(cancel); },
                                         parent);
    // Only this factory sets the hub, which is held by address and must outlive the model; without
    // it openAgent does nothing.
    model->m_hub = &hub;
    return model;
}

void FleetActivityModel::openAgent(const QString& agentID) const
{
    if (m_hub)
        m_hub->post(NotificationNames::orvnOpenAgent, {{NotificationNames::objectKey, agentID}});
}

QString FleetActivityModel::nameOf(const FleetActivityState::Row& row) const
{
    return m_names.value(row.agentID.value_or(QString()));
}

QString FleetActivityModel::displayName(const FleetActivityState::Row& row) const
{
    const auto known = m_names.constFind(row.agentID.value_or(QString()));
    // Presence in the map decides, not the text: a known employee whose name is empty stays empty
    // here.
    return known == m_names.cend() ? unnamedText : *known;
}

QString FleetActivityModel::nextRunText(const FleetActivityState::Row& row)
{
    const std::optional<QDateTime> at = row.nextRunAt ? ISOTimestamp::parse(*row.nextRunAt) : std::nullopt;
    return at ? QStringLiteral("next ") + LocalDay::timeOfDay(*at) : QString();
}

void FleetActivityModel::setNames(QMap<QString, QString> nameByAgentID)
{
    if (nameByAgentID == m_names)
        return;
    m_names = std::move(nameByAgentID);
    Q_EMIT changed();
}

void FleetActivityModel::appear()
{
    // The task starts running at once and goes on after this local handle is dropped.
    auto loading = load(m_load.begin());
}

void FleetActivityModel::disappear()
{
    m_load.cancel();
}

QCoro::Task<void> FleetActivityModel::load(LatestWins::Ticket ticket)
{
    if (!m_read)
        co_return;
    m_loading = true;
    m_needsLogin = false;
    Q_EMIT changed();
    const Outcome<FleetActivityState> state = co_await attempt(m_read(m_slug, ticket.token()));
    // A stale load leaves the flags alone, since by then they may belong to a newer one.
    if (!ticket.isCurrent())
        co_return;
    if (state)
        m_state = *state;
    else if (ProjectFailure::isUnauthorized(state.failure))
        m_needsLogin = true;
    m_loading = false;
    Q_EMIT changed();
}
