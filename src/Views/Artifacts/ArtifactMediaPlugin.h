#pragma once

#include "Views/Artifacts/ArtifactMediaFactory.h"

#include <QObject>

// The artifact media module's entry: the factory ArtifactMedia finds in it.
class ArtifactMediaPlugin : public QObject, public ArtifactMediaFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ArtifactMediaFactory_iid)
    Q_INTERFACES(ArtifactMediaFactory)
public:
    QWidget* makePdfView(const QString& path) override;
    QWidget* makeVideoView(const QString& path) override;
};
