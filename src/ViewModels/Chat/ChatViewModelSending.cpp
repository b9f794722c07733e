// The chat model's sending, file staging and uploads, stopping, announcements and read
// marking.

#include "ViewModels/Chat/ChatViewModel.h"

#include "Core/Foundation/Outcome.h"
#include "Models/Foundation/ErrorText.h"
#include "Models/Text/OutsideName.h"
#include "Net/Http/Background.h"
#include "Net/Http/MimeType.h"
#include "ViewModels/Chat/ChatFailure.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

// ---- Sending -----------------------------------------------------------------------------

QCoro::Task<void> ChatViewModel::send(std::optional<QString> textOverride)
{
    auto sending = performSend(std::move(textOverride), true);
    co_await sending;
}

QCoro::Task<void> ChatViewModel::performSend(std::optional<QString> textOverride, bool withStaged)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const bool fromComposer = !textOverride.has_value();
    const QString raw = fromComposer ? m_input : *textOverride;
    const QString text = raw.trimmed();
    if (isUploading())
        co_return; // a file still on its way must not miss its message
    if (text.isEmpty() && (!withStaged || m_staged.isEmpty()))
        co_return;

    const QList<Attachment> attachments = withStaged ? m_staged : QList<Attachment>{};
    const bool team = m_context.isTeam();
    const QString clientRequestId =
        team ? QString() : QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (fromComposer)
        setInput(QString());
    if (withStaged)
        setStaged({});
    setIsThinking(true);
    m_pendingInitialTurn = false;

    ChatMessage copy;
    copy.id = m_tempId;
    copy.role = QStringLiteral("user");
    copy.content = text;
    --m_tempId;
    const qint64 copyId = copy.id;
    m_messages.setUnsent(copyId, true);
    noteWorkInFlight();
    // However the send ends, a stop asked for meanwhile goes out after it.
    struct AnsweredGuard {
        ChatViewModel* model;
        Lifetime::Watch watch;
        ~AnsweredGuard()
        {
            if (watch)
                model->sendAnswered();
        }
    } answered{this, watch};
    m_messages.appendCopy(copy);
    ++m_outgoingTailScrollRequest;
    Q_EMIT outgoingTailScrollRequestChanged();

    std::exception_ptr failure;
    if (team) {
        const Outcome<void> sent =
            co_await attempt(m_team.send(m_context.teamSlug(), text, attachments, m_lifetime.token()));
        if (!watch)
            co_return;
        if (sent) {
            auto completing = completeTeamSend(copyId);
            co_await completing;
            co_return;
        }
        failure = sent.failure;
    } else {
        const Outcome<SendResponse> reply = co_await attempt(
            m_chat.send(m_context.agentId(), raw, attachments, clientRequestId, m_lifetime.token()));
        if (!watch)
            co_return;
        m_messages.setUnsent(copyId, false);
        if (reply) {
            if (reply->conversationId && !reply->conversationId->isEmpty())
                setLiveConversationId(*reply->conversationId);
            if (!reply->message) {
                m_messages.remove(copyId); // the reply comes over the stream or the heal
                co_return;
            }
            const ChatMessage& stored = *reply->message;
            if (m_messages.settleCopy(copyId, stored)) {
                recomputeThinking();
                m_messages.store();
            } else {
                // The stream was first (or the copy is gone): keep the service's message once.
                m_messages.remove(copyId);
                ingest(stored);
                if (!watch)
                    co_return;
                m_messages.store(); // the cache must not keep the copy either
            }
            co_return;
        }
        failure = reply.failure;
    }

    m_messages.setUnsent(copyId, false);
    switch (classifyChatFailure(failure)) {
    case ChatFailure::Cancelled:
        break;
    case ChatFailure::Unauthorized:
        restoreAfterFailedSend(copyId, fromComposer, raw, attachments);
        reportUnauthorized();
        break;
    case ChatFailure::Other:
        setError(ErrorText::message(failure));
        restoreAfterFailedSend(copyId, fromComposer, raw, attachments);
        break;
    }
}

QCoro::Task<void> ChatViewModel::completeTeamSend(qint64 copyId)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // The newest page brings the service's copy, and its merge drops the optimistic one.
    // A load already out was fetched before the message existed: its page is merged with
    // the copy kept, and then a page fetched after the send's answer is taken in.
    auto settling = m_history.settle();
    co_await settling;
    if (!watch)
        co_return;
    m_messages.setUnsent(copyId, false);
    auto reload = m_history.loadNewest(true);
    co_await reload;
}

void ChatViewModel::restoreAfterFailedSend(qint64 copyId, bool fromComposer, const QString& rawText,
                                           const QList<Attachment>& attachments)
{
    m_messages.remove(copyId);
    if (fromComposer) {
        // The text comes back as it was taken. What the owner typed since stays: the
        // failed text goes before it (it was written first), a blank line between them.
        if (m_input.trimmed().isEmpty()) {
            setInput(rawText);
        } else {
            QString failed = rawText;
            while (!failed.isEmpty() && failed.back().isSpace())
                failed.chop(1);
            setInput(failed + QStringLiteral("\n\n") + m_input);
        }
    }
    // The files of the failed message come back first; files staged since stay after them.
    QList<Attachment> staged = attachments;
    for (const Attachment& later : std::as_const(m_staged)) {
        const QString id = later.id();
        if (std::none_of(staged.cbegin(), staged.cend(), [&id](const Attachment& a) { return a.id() == id; }))
            staged.append(later);
    }
    setStaged(std::move(staged));
    recomputeThinking();
}

QCoro::Task<void> ChatViewModel::sendQuick(QString text)
{
    if (m_isThinking || isUploading())
        co_return;
    // Its own text only: what the owner is writing, and the files staged for it, stay.
    auto sending = performSend(std::move(text), false);
    co_await sending;
}

// ---- Files -------------------------------------------------------------------------------

std::optional<QString> ChatViewModel::uploadAgentID() const
{
    if (!m_context.isTeam())
        return m_context.agentId();
    for (auto it = m_roster.cbegin(); it != m_roster.cend(); ++it) {
        const auto found = m_rosterAgentIDs.constFind(QStringLiteral("handle:") + it.key());
        if (found != m_rosterAgentIDs.cend())
            return *found;
    }
    if (m_rosterAgentIDs.isEmpty())
        return std::nullopt;
    QStringList ids = m_rosterAgentIDs.values();
    std::sort(ids.begin(), ids.end());
    return ids.first();
}

void ChatViewModel::beginUpload()
{
    if (++m_uploadsInFlight == 1)
        Q_EMIT isUploadingChanged();
    noteWorkInFlight();
}

void ChatViewModel::endUpload()
{
    if (--m_uploadsInFlight == 0) {
        Q_EMIT isUploadingChanged();
        scheduleAnnouncementFlush();
    }
    noteWorkInFlight();
}

ChatViewModel::UploadParts ChatViewModel::readUploadParts(const QList<QUrl>& files)
{
    UploadParts out;
    const auto refuse = [&out](const QString& text, const QString& name) {
        if (!out.refusal)
            out.refusal = text.arg(OutsideName::inText(name));
    };
    for (const QUrl& url : files) {
        const QFileInfo info(url.isLocalFile() ? url.toLocalFile() : QString());
        const QString name = url.isLocalFile() ? info.fileName() : url.fileName();
        if (info.isDir()) {
            refuse(folderRefusedText, name);
            continue;
        }
        if (!url.isLocalFile() || !info.isFile()) {
            refuse(unreadableFileText, name);
            continue;
        }
        if (info.size() > maxFileBytes) {
            refuse(oversizedFileText, name); // refused before a byte of it is read
            continue;
        }
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            refuse(unreadableFileText, name);
            continue;
        }
        // A file that grew since it was measured is still never read past the limit.
        QByteArray data = file.read(maxFileBytes + 1);
        if (file.error() != QFileDevice::NoError) {
            refuse(unreadableFileText, name);
            continue;
        }
        if (data.size() > maxFileBytes) {
            refuse(oversizedFileText, name);
            continue;
        }
        out.parts.append(MultipartFile{QStringLiteral("file"), name, MimeType::from(name), std::move(data)});
    }
    return out;
}

QCoro::Task<void> ChatViewModel::addFiles(QList<QUrl> files)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    const std::optional<QString> target = uploadAgentID();
    if (!target) {
        setError(filesNotReadyText);
        co_return;
    }
    if (files.isEmpty())
        co_return;
    // Files of uploads still running count against the five as well.
    const qsizetype room = maxStagedFiles - m_staged.size() - m_reservedFileSlots;
    if (room <= 0)
        co_return;
    const QList<QUrl> picked = files.mid(0, room);
    const int reserved = int(picked.size());
    m_reservedFileSlots += reserved;
    beginUpload(); // from the first read on: a send waits for these files

    auto reading = runInBackground([picked] { return readUploadParts(picked); });
    QList<MultipartFile> parts;
    if (Outcome<UploadParts> read = co_await attempt(std::move(reading))) {
        parts = std::move(read->parts);
        if (!watch)
            co_return;
        // Shown at once; a refusal in the upload's answer replaces it.
        if (read->refusal)
            setError(*read->refusal);
    }
    if (!watch)
        co_return;

    if (!parts.isEmpty()) {
        const Outcome<QList<Attachment>> uploaded =
            co_await attempt(m_chat.uploadFiles(*target, std::move(parts), m_lifetime.token()));
        if (!watch)
            co_return;
        if (uploaded) {
            QList<Attachment> staged = m_staged;
            std::optional<Attachment> firstRejected;
            for (const Attachment& file : *uploaded) {
                if (file.isAccepted())
                    staged.append(file);
                else if (!firstRejected)
                    firstRejected = file;
            }
            setStaged(std::move(staged));
            if (firstRejected && firstRejected->error)
                setError(*firstRejected->error);
        } else {
            switch (classifyChatFailure(uploaded.failure)) {
            case ChatFailure::Cancelled:
                break;
            case ChatFailure::Unauthorized:
                reportUnauthorized();
                if (!watch)
                    co_return;
                break;
            case ChatFailure::Other:
                setError(ErrorText::message(uploaded.failure));
                break;
            }
        }
    }
    m_reservedFileSlots -= reserved;
    endUpload();
}

void ChatViewModel::removeStaged(const Attachment& attachment)
{
    const QString id = attachment.id();
    QList<Attachment> staged = m_staged;
    staged.removeIf([&id](const Attachment& a) { return a.id() == id; });
    setStaged(std::move(staged));
}

// ---- Stopping ----------------------------------------------------------------------------

QCoro::Task<void> ChatViewModel::stopTurn()
{
    if (m_context.isTeam())
        co_return;
    if (!m_isThinking || m_isStopping)
        co_return;
    setIsStopping(true);
    setIsThinking(false);
    // A message still on its way has no turn on the service yet to stop (and its
    // conversation is not known yet): the stop goes once every send is answered.
    if (m_messages.hasUnsent()) {
        m_stopAfterSends = true;
        co_return;
    }
    auto stopping = requestStop();
    co_await stopping;
}

QCoro::Task<void> ChatViewModel::requestStop()
{
    const Lifetime::Watch watch = m_lifetime.watch();
    // Whatever the outcome, the indicator stays off until the next message.
    co_await attempt(m_chat.stop(m_context.agentId(), m_liveConversationId, m_lifetime.token()));
    if (!watch)
        co_return;
    setIsStopping(false);
}

void ChatViewModel::sendAnswered()
{
    noteWorkInFlight();
    if (!m_stopAfterSends || m_messages.hasUnsent())
        return;
    m_stopAfterSends = false;
    setIsThinking(false);
    auto stopping = requestStop(); // runs on by itself
}

// ---- Announcements -----------------------------------------------------------------------

void ChatViewModel::announce(QString text)
{
    m_pendingAnnouncements.append(std::move(text));
    flushAnnouncements();
}

void ChatViewModel::scheduleAnnouncementFlush()
{
    if (m_pendingAnnouncements.isEmpty() || m_announcementFlushQueued)
        return;
    // Not from inside the change that ended the turn (an ingest, a stop): right after it.
    m_announcementFlushQueued = true;
    QMetaObject::invokeMethod(this, [this] { flushAnnouncements(); }, Qt::QueuedConnection);
}

void ChatViewModel::flushAnnouncements()
{
    m_announcementFlushQueued = false;
    // One at a time: the next waits for the turn this one starts.
    if (m_pendingAnnouncements.isEmpty() || m_isThinking || isUploading())
        return;
    sendQuick(m_pendingAnnouncements.takeFirst()); // runs on by itself
}

// ---- Read marking ------------------------------------------------------------------------

QCoro::Task<void> ChatViewModel::markRead(CancellationToken token)
{
    if (m_context.isTeam()) {
        auto request = m_team.markRead(m_context.teamSlug(), token);
        co_await request;
    } else {
        auto request = m_chat.markRead(m_context.agentId(), token);
        co_await request;
    }
}

void ChatViewModel::scheduleMarkRead()
{
    runReadDebounce(m_readRun.reset()); // runs on by itself; a later reply replaces it
}

QCoro::Task<void> ChatViewModel::runReadDebounce(CancellationToken token)
{
    const Lifetime::Watch watch = m_lifetime.watch();
    co_await attempt(sleepFor(readDebounce, token)); // an interrupted sleep falls through
    if (!watch || token.isCancelled())
        co_return;
    auto marking = markRead(token);
    co_await marking;
    if (!watch || token.isCancelled())
        co_return;
    if (const auto callback = m_onRead)
        callback();
}
