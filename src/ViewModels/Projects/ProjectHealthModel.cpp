/*
 * Reads a project's health summary when its card appears and drops the read when the card goes.
 */
#include "ViewModels/Projects/ProjectHealthModel.h"

ProjectHealthModel::ProjectHealthModel(QString slug, ProjectReads::Read<ProjectHealth> read, QObject* parent)
    : QObject(parent), m_slug(std::move(slug)), m_read(std::move(read))
{
}

ProjectHealthModel::~ProjectHealthModel()
{
    // Silences this object first, so that nothing the cancel reports reaches a listener during
    // destruction.
    disconnect(this, nullptr, nullptr, nullptr);
    m_health.cancel();
}

void ProjectHealthModel::appear()
{
    if (!m_read)
        return;
    auto loading = m_health.load([this](CancellationToken cancel) { return m_read(m_slug, std::move(cancel)); });
}

void ProjectHealthModel::disappear()
{
    m_health.cancel();
}
