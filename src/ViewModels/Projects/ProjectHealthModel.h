#pragma once

#include "Models/Projects/ProjectHealth.h"
#include "ViewModels/Foundation/RemoteSection.h"
#include "ViewModels/Projects/ProjectReads.h"

#include <QObject>
#include <QString>

#include <optional>

// The health card of a project's overview: the service's summary, read once each time the
// card appears. Until a summary is at hand the card shows nothing; a refused read leaves it
// without one (no text, no retry until the next appearance), while a reply that could not be
// read keeps the summary shown before. A read that a newer one superseded, or that was
// cancelled because the card went, changes nothing, so it never clears a newer answer.
// Main thread only.
class ProjectHealthModel : public QObject {
    Q_OBJECT
public:
    ProjectHealthModel(QString slug, ProjectReads::Read<ProjectHealth> read, QObject* parent = nullptr);
    ~ProjectHealthModel() override;

    const QString& slug() const { return m_slug; }
    const std::optional<ProjectHealth>& health() const { return m_health.value(); }
    // A read runs or has not finished yet.
    bool loading() const { return m_health.loading() || !(m_health.loaded() || m_health.failed()); }

    // The card came on screen: reads the summary, superseding a read still on its way.
    void appear();
    // The card left the screen: the read on its way is dropped.
    void disappear();

Q_SIGNALS:
    void changed();

private:
    const QString m_slug;
    const ProjectReads::Read<ProjectHealth> m_read;
    RemoteSection<ProjectHealth> m_health{QStringLiteral("project health"), [this] { Q_EMIT changed(); }, {},
                                          RemoteSection<ProjectHealth>::OnRefusal::Clear};
};
