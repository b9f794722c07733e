#include "ViewModels/Projects/ProjectHealthModel.h"

#include "Net/Http/Outcome.h"

ProjectHealthModel::ProjectHealthModel(QString slug, ProjectReads::Read<ProjectHealth> read, QObject* parent)
    : QObject(parent), m_slug(std::move(slug)), m_read(std::move(read))
{
}

ProjectHealthModel::~ProjectHealthModel()
{
    disconnect(this, nullptr, nullptr, nullptr);
    m_load.cancel();
}

void ProjectHealthModel::appear()
{
    auto loading = load(m_load.begin());
}

void ProjectHealthModel::disappear()
{
    m_load.cancel();
}

QCoro::Task<void> ProjectHealthModel::load(LatestWins::Ticket ticket)
{
    if (!m_read)
        co_return;
    m_loading = true;
    Q_EMIT changed();
    const Outcome<ProjectHealth> health = co_await attempt(m_read(m_slug, ticket.token()));
    if (!ticket.isCurrent() || health.cancelled())
        co_return;
    if (health)
        m_health = *health;
    else
        m_health.reset();
    m_loading = false;
    Q_EMIT changed();
}
