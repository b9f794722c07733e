#pragma once

#include <QString>
#include <QtPlugin>

class QWidget;

// What the artifact media module makes: the previews of a PDF document (Qt PDF) and of a
// video (Qt Multimedia). That module, a library of its own that ArtifactMedia loads when
// a preview first needs it, holds everything that uses those libraries, which would
// otherwise be loaded at every start though most sessions never preview such a file.
class ArtifactMediaFactory {
public:
    virtual ~ArtifactMediaFactory() = default;

    // The pages of the PDF document at `path` (an ArtifactPdfView).
    virtual QWidget* makePdfView(const QString& path) = 0;
    // The video at `path`, playing at once and paused whenever it is hidden (an
    // ArtifactVideoView).
    virtual QWidget* makeVideoView(const QString& path) = 0;
};

#define ArtifactMediaFactory_iid "com.orvane.desktop.ArtifactMediaFactory/1"
Q_DECLARE_INTERFACE(ArtifactMediaFactory, ArtifactMediaFactory_iid)
