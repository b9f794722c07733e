#include "ViewModels/Artifacts/ArtifactPreviewModel.h"

#include "Models/Foundation/ErrorText.h"
#include "Net/Http/APIError.h"
#include "Net/Http/Background.h"
#include "Services/Artifacts/ChatArtifactService.h"
#include "Services/Artifacts/DocumentLoader.h"
#include "ViewModels/Foundation/AddressOpener.h"

#include <QFile>
#include <QPointer>
#include <QSaveFile>

namespace {

bool isInlineType(const QString& type)
{
    return type == QLatin1String("note") || type == QLatin1String("table") || type == QLatin1String("image")
        || type == QLatin1String("video");
}

// Writes `bytes`, or the file at `sourcePath` copied a megabyte at a time, to `path` through a
// save file. Runs off the main thread; throws APIError with the text to show.
void writeAtomically(const QString& path, const QByteArray& bytes, const QString& sourcePath)
{
    const auto fail = [&](const QString& why) {
        return APIError::transport(QStringLiteral("Could not save the file: %1").arg(why));
    };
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
            if (block.isEmpty() && in.error() != QFileDevice::NoError)
                throw fail(in.errorString());
            if (out.write(block) != block.size())
                throw fail(out.errorString());
        }
    }
    if (!out.commit())
        throw fail(out.errorString());
}

} // namespace

ArtifactPreviewModel::ArtifactPreviewModel(ArtifactPreviewSelection selection, APIClient& api, QObject* parent)
    : QObject(parent), m_selection(std::move(selection)), m_api(api)
{
}

ArtifactPreviewModel::~ArtifactPreviewModel() = default;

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
    if (artifact().type == QLatin1String("video") && artifact().url)
        return Content::video;
    return Content::none;
}

void ArtifactPreviewModel::showLoaded(Loaded loaded)
{
    m_preloaded = true;
    ++m_generation;
    m_loading = false;
    m_note = std::move(loaded.note);
    m_table = std::move(loaded.table);
    m_markdownBody = std::move(loaded.markdownBody);
    m_pdfPath = std::move(loaded.pdfPath);
    m_error = std::move(loaded.error);
    Q_EMIT changed();
}

QCoro::Task<void> ArtifactPreviewModel::load()
{
    if (m_preloaded)
        co_return;
    const quint64 generation = ++m_generation;
    const CancellationToken cancel = m_loadCancel.reset();
    QPointer<ArtifactPreviewModel> self(this);
    m_error.reset();
    const ChatArtifactReference artifact = m_selection.artifact;
    const std::optional<QString> agentID = m_selection.agentID;

    const auto fail = [&](std::exception_ptr failure) {
        const QString text = ErrorText::message(failure);
        if (!text.isEmpty()) // a cancellation shows nothing
            m_error = text;
    };
    const auto begin = [&] {
        m_loading = true;
        Q_EMIT changed();
    };
    const auto end = [&] {
        m_loading = false;
        Q_EMIT changed();
    };

    const std::optional<DocumentKind> kind = documentKind();
    if (kind == DocumentKind::pdf || kind == DocumentKind::markdown) {
        if (!artifact.url) {
            m_error = noURLText;
            Q_EMIT changed();
            co_return;
        }
        begin();
        DocumentLoader loader(m_api);
        std::exception_ptr failure;
        std::shared_ptr<QTemporaryFile> file;
        QByteArray text;
        try {
            if (kind == DocumentKind::pdf) {
                auto downloading = loader.download(*artifact.url, cancel);
                file = co_await downloading;
            } else {
                auto reading = loader.data(*artifact.url, cancel);
                text = co_await reading;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || generation != m_generation)
            co_return;
        if (failure)
            fail(failure);
        else if (kind == DocumentKind::pdf) {
            m_pdfFile = std::move(file);
            m_pdfPath = m_pdfFile->fileName();
        }
        else
            m_markdownBody = QString::fromUtf8(text);
        end();
        co_return;
    }

    const bool isNote = artifact.type == QLatin1String("note");
    if (isNote || artifact.type == QLatin1String("table")) {
        if (!artifact.workspaceID || !agentID) {
            m_error = isNote ? noNoteScopeText : noTableScopeText;
            Q_EMIT changed();
            co_return;
        }
        begin();
        ChatArtifactService service(m_api);
        std::exception_ptr failure;
        std::optional<UserNote> note;
        std::optional<ChatTablePreview> table;
        try {
            if (isNote) {
                auto fetching = service.note(*artifact.workspaceID, *agentID, cancel);
                note = co_await fetching;
            } else {
                auto fetching = service.table(*artifact.workspaceID, *agentID, cancel);
                table = co_await fetching;
            }
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self || generation != m_generation)
            co_return;
        if (failure)
            fail(failure);
        else if (isNote)
            m_note = std::move(note);
        else
            m_table = std::move(table);
        end();
        co_return;
    }
    // Images and videos are read by the view; other documents have no inline preview.
    Q_EMIT changed();
}

bool ArtifactPreviewModel::canSave() const
{
    return !m_pdfPath.isEmpty() || m_markdownBody || m_note || artifact().url;
}

QString ArtifactPreviewModel::suggestedFileName() const
{
    using ArtifactFileName::Content;
    const Content held = !m_pdfPath.isEmpty() ? Content::pdf
        : m_markdownBody           ? Content::markdown
        : m_note                   ? Content::note
                                   : Content::none;
    return ArtifactFileName::suggested(artifact().name, held, artifact().url);
}

QCoro::Task<void> ArtifactPreviewModel::save(QString path)
{
    QPointer<ArtifactPreviewModel> self(this);
    const CancellationToken cancel = m_saveCancel.token();
    // What is written is taken now: the bytes the preview holds, else a download.
    QByteArray bytes;
    std::shared_ptr<QTemporaryFile> source = m_pdfFile; // kept until the copy is written
    QString sourcePath = m_pdfPath;
    const std::optional<QUrl> url = artifact().url;
    if (sourcePath.isEmpty()) {
        if (m_markdownBody)
            bytes = m_markdownBody->toUtf8();
        else if (m_note)
            bytes = m_note->body.toUtf8();
    }
    const bool holdsBytes = sourcePath.isEmpty() && (m_markdownBody || m_note);
    std::exception_ptr failure;
    try {
        if (sourcePath.isEmpty() && !holdsBytes) {
            if (!url)
                throw APIError::transport(nothingToSaveText);
            DocumentLoader loader(m_api);
            auto downloading = loader.download(*url, cancel);
            source = co_await downloading;
            sourcePath = source->fileName();
        }
        auto writing = runInBackground([path, bytes, sourcePath] { writeAtomically(path, bytes, sourcePath); });
        co_await writing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        const QString text = ErrorText::message(failure);
        if (!text.isEmpty())
            setNotice(text);
    }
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
    if (m_notice == text)
        return;
    m_notice = std::move(text);
    Q_EMIT noticeChanged();
}
