/*
 * Runs artifact saves: it downloads the source if nothing is held, writes it on a background
 * thread, and reports a failure as text. save() wraps writeSave, which calls writeAtomically, and
 * errors thrown by either come back through attempt() as an outcome. The lifetime's token cancels
 * running saves when this object ends.
 */
#include "ViewModels/Artifacts/ArtifactSaves.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Net/Http/Background.h"
#include "ViewModels/Artifacts/ArtifactPreviewModel.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Writes `bytes`, or the file at `sourcePath` copied a megabyte at a time, to `path` through a
// save file. Runs off the main thread; throws APIError with the text to show.
void writeAtomically(const QString& path, const QByteArray& bytes, const QString& sourcePath)
{
    const auto fail = [&](const QString& why) {
        return APIError::transport(QStringLiteral("Could not save the file: %1").arg(why));
    };
    // QSaveFile writes to a temporary file and replaces the target only in commit(). A throw
    // before that discards the temporary file and leaves an existing target as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw fail(out.errorString());
    if (sourcePath.isEmpty()) {
        if (out.write(bytes) != bytes.size())
            throw fail(out.errorString());
    } else {
        QFile in(sourcePath);
        if (!in.open(QIODevice::ReadOnly))
            throw fail(in.errorString());
        constexpr qint64 chunk = 1024 * 1024;
        while (!in.atEnd()) {
            const QByteArray block = in.read(chunk);
            // An empty block can mean an error or simply no more data, so the file's error state
            // decides.
            if (block.isEmpty() && in.error() != QFileDevice::NoError)
                throw fail(in.errorString());
            if (out.write(block) != block.size())
                throw fail(out.errorString());
        }
    }
    if (!out.commit())
        throw fail(out.errorString());
}

// Writes the source to `target` off the main thread; throws APIError with the text to show.
QCoro::Task<void> writeSave(DocumentLoader loader, ArtifactSaves::Source source, QString target,
                            CancellationToken cancel)
{
    // A path wins over held bytes, and a download happens only when there is neither.
    if (source.path.isEmpty() && !source.holdsBytes) {
        if (!source.url)
            throw APIError::transport(ArtifactPreviewModel::nothingToSaveText);
        auto downloading = loader.download(*source.url, cancel);
        // The frame holds this file until the background write has ended; the lambda below carries
        // only its path.
        source.file = co_await downloading;
        source.path = source.file->fileName();
    }
    auto writing = runInBackground(
        [target, bytes = source.bytes, path = source.path] { writeAtomically(target, bytes, path); });
    co_await writing;
}

} // namespace

ArtifactSaves::ArtifactSaves(QObject* parent) : QObject(parent) {}

ArtifactSaves::~ArtifactSaves()
{
    m_lifetime.end();
}

QCoro::Task<std::optional<QString>> ArtifactSaves::save(DocumentLoader documents, Source source, QString target,
                                                        QPointer<QObject> shownBy)
{
    Q_EMIT started();
    const Lifetime::Watch watch = m_lifetime.watch();
    const WorkInFlight::Hold hold = WorkInFlight::holdOn(m_work);
    auto writing = writeSave(std::move(documents), std::move(source), std::move(target), m_lifetime.token());
    const Outcome<void> saved = co_await attempt(std::move(writing));
    if (!watch)
        co_return std::nullopt; // the screen's models went: cancelled, nothing to show
    // A cancelled save gives an empty text and so ends like a successful one, with nothing to
    // report.
    const QString text = saved ? QString() : ErrorText::message(saved.failure);
    if (text.isEmpty())
        co_return std::nullopt;
    // The text is still returned, but a caller that has gone will not show it, so the signal
    // carries it to the screen.
    if (!shownBy)
        Q_EMIT failedUnshown(text);
    co_return text;
}
