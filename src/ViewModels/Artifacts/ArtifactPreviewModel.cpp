/*
 * Fetches what one artifact selection needs for its preview, decides which content is shown, and
 * saves the artifact or opens its address. load() picks a request by type and hands it to
 * finishLoad, which sets the loading flag, the result or the error and emits changed(). content()
 * then reads those fields in a fixed order. A ticket from m_load keeps superseded loads from
 * writing, while save() relies on the lifetime watch. Saving prefers what the preview already
 * holds over a new download.
 */
#include "ViewModels/Artifacts/ArtifactPreviewModel.h"

#include "Core/Foundation/APIError.h"
#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Services/Artifacts/ChatArtifactService.h"
#include "Services/Artifacts/DocumentLoader.h"
#include "ViewModels/Artifacts/ArtifactSaves.h"
#include "ViewModels/Foundation/AddressOpener.h"

namespace {

// These types decide the preview by themselves, so documentKind() leaves them unclassified and
// load() passes them on to its later branches.
bool isInlineType(const QString& type)
{
    return type == QLatin1String("note") || type == QLatin1String("table") || type == QLatin1String("image")
        || type == QLatin1String("video");
}

} // namespace

ArtifactPreviewModel::ArtifactPreviewModel(ArtifactPreviewSelection selection, Services services, QObject* parent)
    : QObject(parent)
    , m_selection(std::move(selection))
    , m_artifacts(std::move(services.artifacts))
    , m_documents(std::move(services.documents))
    , m_ownSaves(std::make_unique<ArtifactSaves>())
{
}

ArtifactPreviewModel::~ArtifactPreviewModel()
{
    // Ends the watch taken in save(), so a save that outlives the preview returns without setting
    // a notice on it.
    m_lifetime.end();
}

std::optional<DocumentKind> ArtifactPreviewModel::documentKind() const
{
    if (isInlineType(artifact().type))
        return std::nullopt;
    return DocumentClass::of(artifact().name, artifact().url, artifact().mimeHint());
}

QString ArtifactPreviewModel::icon() const
{
    const QString& type = artifact().type;
    if (type == QLatin1String("table"))
        return QStringLiteral("tablecells");
    if (type == QLatin1String("note"))
        return QStringLiteral("note.text");
    if (type == QLatin1String("image"))
        return QStringLiteral("photo");
    if (type == QLatin1String("video"))
        return QStringLiteral("play.rectangle");
    const std::optional<DocumentKind> kind = documentKind();
    if (kind == DocumentKind::pdf)
        return QStringLiteral("doc.richtext");
    if (kind == DocumentKind::markdown)
        return QStringLiteral("doc.plaintext");
    return QStringLiteral("doc");
}

// The order matters because load() clears only the error. When a note is reloaded and the request
// fails, m_note is still set, but loading is shown first and then the error, since both are tested
// before it.
ArtifactPreviewModel::Content ArtifactPreviewModel::content() const
{
    if (m_loading)
        return Content::loading;
    if (m_error)
        return Content::error;
    if (m_note)
        return Content::note;
    if (m_table)
        return Content::table;
    if (!m_pdfPath.isEmpty())
        return Content::pdf;
    if (m_markdownBody)
        return Content::markdown;
    if (artifact().type == QLatin1String("image") && artifact().url)
        return Content::image;
    if (!m_videoPath.isEmpty())
        return Content::video;
    return Content::none;
}

void ArtifactPreviewModel::showLoaded(Loaded loaded)
{
    m_preloaded = true;
    // A load still running loses its ticket and returns before it resets m_loading, so the flag
    // has to be cleared here.
    m_load.cancel();
    m_loading = false;
    m_note = std::move(loaded.note);
    m_table = std::move(loaded.table);
    m_markdownBody = std::move(loaded.markdownBody);
    m_pdfPath = std::move(loaded.pdfPath);
    m_videoPath = std::move(loaded.videoPath);
    m_error = std::move(loaded.error);
    Q_EMIT changed();
}

QCoro::Task<void> ArtifactPreviewModel::load()
{
    if (m_preloaded)
        co_return;
    const LatestWins::Ticket ticket = m_load.begin();
    const CancellationToken cancel = ticket.token();
    m_error.reset();
    const ChatArtifactReference artifact = m_selection.artifact;
    const std::optional<QString> agentID = m_selection.agentID;

    const std::optional<DocumentKind> kind = documentKind();
    if (kind == DocumentKind::pdf || kind == DocumentKind::markdown) {
        if (!artifact.url) {
            m_error = noURLText;
            Q_EMIT changed();
            co_return;
        }
        // The copy lives in the coroutine frame, so the request does not depend on the model's
        // member while it is suspended.
        DocumentLoader loader = m_documents;
        if (kind == DocumentKind::pdf) {
            auto loading = finishLoad<std::shared_ptr<QTemporaryFile>>(
                loader.download(*artifact.url, cancel), ticket, [this](std::shared_ptr<QTemporaryFile> file) {
                    // QTemporaryFile deletes its file when destroyed, so the shared pointer has to
                    // be kept as long as the path is in use. The callback may use the model
                    // because finishLoad calls it only while the ticket is current.
                    m_pdfFile = std::move(file);
                    m_pdfPath = m_pdfFile->fileName();
                });
            co_await loading;
        } else {
            auto loading = finishLoad<QByteArray>(loader.data(*artifact.url, cancel), ticket,
                                                  [this](QByteArray text) { m_markdownBody = QString::fromUtf8(text); });
            co_await loading;
        }
        co_return;
    }

    // A video is fetched like a document, through the app's own requests (its cookie, proxy
    // and redirect rules and the download cap), and played from the file: the media
    // framework's own HTTP source would bypass all of them, and tearing it down while it
    // still reads crashes its thread.
    if (artifact.type == QLatin1String("video")) {
        // Unlike a document, a video without an address sets no error, and content() falls through
        // to none.
        if (!artifact.url) {
            Q_EMIT changed();
            co_return;
        }
        DocumentLoader loader = m_documents;
        auto loading = finishLoad<std::shared_ptr<QTemporaryFile>>(
            loader.download(*artifact.url, cancel), ticket, [this](std::shared_ptr<QTemporaryFile> file) {
                m_videoFile = std::move(file);
                m_videoPath = m_videoFile->fileName();
            });
        co_await loading;
        co_return;
    }

    const bool isNote = artifact.type == QLatin1String("note");
    if (isNote || artifact.type == QLatin1String("table")) {
        // Both the workspace and the agent are needed to address a note or a table, so either one
        // missing ends the load with a text for its type.
        if (!artifact.workspaceID || !agentID) {
            m_error = isNote ? noNoteScopeText : noTableScopeText;
            Q_EMIT changed();
            co_return;
        }
        const ChatArtifactService service = m_artifacts;
        if (isNote) {
            auto loading = finishLoad<UserNote>(service.note(*artifact.workspaceID, *agentID, cancel), ticket,
                                                [this](UserNote note) { m_note = std::move(note); });
            co_await loading;
        } else {
            auto loading = finishLoad<ChatTablePreview>(service.table(*artifact.workspaceID, *agentID, cancel), ticket,
                                                        [this](ChatTablePreview table) { m_table = std::move(table); });
            co_await loading;
        }
        co_return;
    }
    // Images are read by the view; other documents have no inline preview.
    Q_EMIT changed();
}

template <class T>
QCoro::Task<void> ArtifactPreviewModel::finishLoad(QCoro::Task<T> loading, LatestWins::Ticket ticket,
                                                   std::function<void(T)> take)
{
    // Announced before the wait so that the view shows loading. Callers set up their result
    // callbacks without touching this flag.
    m_loading = true;
    Q_EMIT changed();
    Outcome<T> loaded = co_await attempt(std::move(loading));
    // Checked before any member is touched, as the model may be gone. A superseded load also
    // leaves m_loading alone, because the flag now belongs to the newer one.
    if (!ticket.isCurrent())
        co_return;
    if (loaded)
        take(std::move(*loaded));
    else if (const QString text = ErrorText::message(loaded.failure); !text.isEmpty()) // a cancellation shows nothing
        m_error = text;
    m_loading = false;
    Q_EMIT changed();
}

bool ArtifactPreviewModel::canSave() const
{
    // A loaded table does not count by itself, because save() has no bytes for it; it can be saved
    // only through an address.
    return !m_pdfPath.isEmpty() || !m_videoPath.isEmpty() || m_markdownBody || m_note || artifact().url;
}

QString ArtifactPreviewModel::suggestedFileName() const
{
    using ArtifactFileName::Content;
    // Follows the same precedence as save(), so the name fits what is written. A held video passes
    // none and leaves the choice to the artifact's name and address.
    const Content held = !m_pdfPath.isEmpty() ? Content::pdf
        : m_markdownBody           ? Content::markdown
        : m_note                   ? Content::note
                                   : Content::none;
    return ArtifactFileName::suggested(artifact().name, held, artifact().url);
}

QCoro::Task<void> ArtifactPreviewModel::save(QString path)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // What is written is taken now: the bytes the preview holds, else a download.
    ArtifactSaves::Source source;
    // Sharing the temporary file keeps it on disk until the copy is done, even if the preview
    // closes or loads another one meanwhile.
    source.file = m_pdfFile ? m_pdfFile : m_videoFile;
    source.path = m_pdfPath.isEmpty() ? m_videoPath : m_pdfPath;
    source.url = artifact().url;
    if (source.path.isEmpty()) {
        if (m_markdownBody)
            source.bytes = m_markdownBody->toUtf8();
        else if (m_note)
            source.bytes = m_note->body.toUtf8();
    }
    // Tells an empty text from no text: a note with an empty body is written as an empty file
    // instead of causing a download.
    source.holdsBytes = source.path.isEmpty() && (m_markdownBody || m_note);
    // m_saves turns null when the screen's object is destroyed, and the preview then falls back to
    // its own.
    ArtifactSaves& saves = m_saves ? *m_saves : *m_ownSaves;
    auto writing = saves.save(m_documents, std::move(source), std::move(path), QPointer<QObject>(this));
    const std::optional<QString> failure = co_await writing;
    if (!watch)
        co_return;
    if (failure)
        setNotice(*failure);
}

bool ArtifactPreviewModel::openExternally()
{
    if (!artifact().url)
        return false;
    if (!AddressOpener::isOpenable(*artifact().url)) {
        setNotice(externalRefusedText);
        return false;
    }
    return AddressOpener::open(*artifact().url);
}

void ArtifactPreviewModel::setNotice(std::optional<QString> text)
{
    // Setting the text already shown emits nothing.
    if (m_notice == text)
        return;
    m_notice = std::move(text);
    Q_EMIT noticeChanged();
}
