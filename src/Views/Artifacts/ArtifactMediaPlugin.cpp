/*
 * Makes the preview widgets without a parent, so the caller has to give them one, for instance
 * through a layout.
 */
#include "Views/Artifacts/ArtifactMediaPlugin.h"

#include "Views/Artifacts/ArtifactPdfView.h"
#include "Views/Artifacts/ArtifactVideoView.h"

QWidget* ArtifactMediaPlugin::makePdfView(const QString& path)
{
    return new ArtifactPdfView(path);
}

QWidget* ArtifactMediaPlugin::makeVideoView(const QString& path)
{
    return new ArtifactVideoView(path);
}
