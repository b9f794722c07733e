#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Services/Artifacts/DocumentLoader.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTemporaryFile>
#include <QUrl>

#include <memory>
#include <optional>

// The saves to disk the owner started from the artifact previews of one screen. A save runs
// here, under this model's lifetime, to its end: closing the preview that started it does not
// cancel it, and while it runs it holds the screen's work (`setWork`), so whoever keeps the
// screen's models keeps this one until it ends. A preview built without a screen's saves runs
// its own (ArtifactPreviewModel). Main thread only.
class ArtifactSaves : public QObject {
    Q_OBJECT
public:
    // What a save writes: the bytes the preview holds (`holdsBytes`), else the file at `path`
    // (kept by `file` until it is copied), else a download of `url`.
    struct Source {
        QByteArray bytes;
        bool holdsBytes = false;
        QString path;
        std::shared_ptr<QTemporaryFile> file;
        std::optional<QUrl> url;
    };

    explicit ArtifactSaves(QObject* parent = nullptr);
    // Saves still running end as cancelled, showing nothing.
    ~ArtifactSaves() override;

    // The work each save holds while it runs (none without it).
    void setWork(WorkInFlight* work) { m_work = work; }

    // Writes `source` to `target` through a save file (a failure leaves no partial file),
    // downloading it through `documents` first when it holds nothing; reading and writing run
    // off the main thread. The failure's text; none when the file was written or the save was
    // cancelled. When the save fails after `shownBy` (the preview that shows its outcome) has
    // gone, the text goes to `failedUnshown` for the screen shown meanwhile.
    QCoro::Task<std::optional<QString>> save(DocumentLoader documents, Source source, QString target,
                                             QPointer<QObject> shownBy);

Q_SIGNALS:
    // The owner started a save.
    void started();
    // A save failed after the preview that started it had gone.
    void failedUnshown(const QString& text);

private:
    Lifetime m_lifetime; // saves run under its token
    QPointer<WorkInFlight> m_work;
};
