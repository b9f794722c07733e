#include "ViewModels/Projects/FleetActivityModel.h"

#include "Net/Http/Outcome.h"
#include "ViewModels/Projects/ProjectFailure.h"

FleetActivityModel::FleetActivityModel(QString projectSlug, QMap<QString, QString> nameByAgentID,
                                       ProjectReads::Read<FleetActivityState> read, QObject* parent)
    : QObject(parent), m_slug(std::move(projectSlug)), m_names(std::move(nameByAgentID)), m_read(std::move(read))
{
}

FleetActivityModel::~FleetActivityModel()
{
    disconnect(this, nullptr, nullptr, nullptr);
    m_load.cancel();
}

QString FleetActivityModel::nameOf(const FleetActivityState::Row& row) const
{
    return row.agentID ? m_names.value(*row.agentID) : QString();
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
    auto loading = load(m_load.begin());
}

void FleetActivityModel::disappear()
{
    m_load.cancel();
}

QCoro::Task<void> FleetActivityModel::load(LatestWins::Ticket ticket)
{
    if (!m_read || m_slug.isEmpty())
        co_return;
    m_loading = true;
    m_needsLogin = false;
    Q_EMIT changed();
    const Outcome<FleetActivityState> state = co_await attempt(m_read(m_slug, ticket.token()));
    if (!ticket.isCurrent())
        co_return;
    if (state)
        m_state = *state;
    else if (ProjectFailure::isUnauthorized(state.failure))
        m_needsLogin = true;
    m_loading = false;
    Q_EMIT changed();
}
