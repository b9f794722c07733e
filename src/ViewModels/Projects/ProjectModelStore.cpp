/*
 * Keeps project models by slug in `m_models` and listens to their work signal, so that
 * `workSettled` can tell when the last write has ended. The listening starts when a model is added
 * and stops when it is let go or the store ends.
 */
#include "ViewModels/Projects/ProjectModelStore.h"

#include "ViewModels/Projects/ProjectDetailModel.h"

ProjectModelStore::ProjectModelStore(QObject* parent)
    : QObject(parent)
    , m_models(capacity, [](const ProjectDetailModel& model) { return model.slug(); })
{
}

ProjectModelStore::~ProjectModelStore()
{
    // A model still held elsewhere can outlive the store, and `m_models` is destroyed before
    // QObject drops its connections, so they are cut here.
    for (const auto& model : m_models.all())
        disconnect(model.get(), nullptr, this, nullptr);
}

std::shared_ptr<ProjectDetailModel> ProjectModelStore::open(const QString& slug, const Make& make)
{
    if (std::shared_ptr<ProjectDetailModel> kept = m_models.reopen(slug))
        return kept;
    std::shared_ptr<ProjectDetailModel> made = make();
    // A null model is handed back but not kept, so the next `open` calls `make` again.
    if (!made)
        return made;
    connect(made.get(), &ProjectDetailModel::workInFlightChanged, this, &ProjectModelStore::modelWorkChanged);
    m_models.add(made, [this](ProjectDetailModel& old) { disconnect(&old, nullptr, this, nullptr); });
    return made;
}

std::shared_ptr<ProjectDetailModel> ProjectModelStore::find(const QString& slug) const
{
    return m_models.find(slug);
}

QStringList ProjectModelStore::slugs() const
{
    return m_models.keys();
}

bool ProjectModelStore::hasWorkInFlight() const
{
    return m_models.hasWorkInFlight();
}

void ProjectModelStore::modelWorkChanged()
{
    // With two models saving, the first to finish emits nothing; the second does.
    if (!hasWorkInFlight())
        Q_EMIT workSettled();
}
