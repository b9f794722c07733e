// The chat model's sending, file staging and uploads, stopping, read marking and step
// expansion.

#include "ViewModels/Conversation/ChatViewModel.h"

#include "Models/Chat/ChatHistoryCache.h"
#include "Models/Foundation/ErrorText.h"
#include "Net/Http/Background.h"
#include "Net/Http/MimeType.h"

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
    const auto alive = m_alive;
    const bool fromComposer = !textOverride.has_value();
    const QString raw = fromComposer ? m_input : *textOverride;
    const QString text = raw.trimmed();
    if (isUploading())
        co_return; // a file still on its way must not miss its message
    if (text.isEmpty() && (!withStaged || m_staged.isEmpty()))
        co_return;

    const QList<Attachment> attachments = withStaged ? m_staged : QList<Attachment>{};
    const bool team = isTeam();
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
    m_unsentCopies.insert(copyId);
    noteWorkInFlight();
    // However the send ends, a stop asked for meanwhile goes out after it.
    struct AnsweredGuard {
        ChatViewModel* model;
        std::shared_ptr<bool> alive;
        ~AnsweredGuard()
        {
            if (*alive)
                model->sendAnswered();
        }
    } answered{this, alive};
    m_messages.append(copy);
    m_indexById.reset();
    messagesDidChange();
    ++m_outgoingTailScrollRequest;
    Q_EMIT outgoingTailScrollRequestChanged();

    std::exception_ptr failure;
    if (team) {
        try {
            auto request = m_team.send(teamSlug(), text, attachments, m_life.token());
            co_await request;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!*alive)
            co_return;
        if (!failure) {
            auto completing = completeTeamSend(copyId);
            co_await completing;
            co_return;
        }
    } else {
        std::optional<SendResponse> reply;
        try {
            auto request = m_chat.send(agentId(), raw, attachments, clientRequestId, m_life.token());
            reply = co_await request;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!*alive)
            co_return;
        m_unsentCopies.remove(copyId);
        if (reply) {
            if (reply->conversationId && !reply->conversationId->isEmpty())
                setLiveConversationId(*reply->conversationId);
            if (!reply->message) {
                removeMessagesWithId(copyId); // the reply comes over the stream or the heal
                co_return;
            }
            const ChatMessage& stored = *reply->message;
            const auto copyAt = std::find_if(m_messages.cbegin(), m_messages.cend(),
                                             [copyId](const ChatMessage& m) { return m.id == copyId; });
            const bool storedPresent = std::any_of(m_messages.cbegin(), m_messages.cend(),
                                                   [&stored](const ChatMessage& m) { return m.id == stored.id; });
            if (copyAt != m_messages.cend() && !storedPresent) {
                const qsizetype position = copyAt - m_messages.cbegin();
                m_messages[position] = stored;
                m_indexById.reset();
                if (position + 1 < m_messages.size() && m_messages[position + 1].id < stored.id)
                    sortMessages();
                messagesDidChange();
                m_seenIds.insert(stored.id);
                recomputeThinking();
                storeMessagesInCache();
            } else {
                // The stream was first (or the copy is gone): keep the service's message once.
                removeMessagesWithId(copyId);
                ingest(stored);
                if (!*alive)
                    co_return;
                storeMessagesInCache(); // the cache must not keep the copy either
            }
            co_return;
        }
    }

    m_unsentCopies.remove(copyId);
    switch (classify(failure)) {
    case Failure::Cancelled:
        break;
    case Failure::Unauthorized:
        restoreAfterFailedSend(copyId, fromComposer, raw, attachments);
        if (const auto callback = m_onUnauthorized)
            callback();
        break;
    case Failure::Other:
        setError(ErrorText::message(failure));
        restoreAfterFailedSend(copyId, fromComposer, raw, attachments);
        break;
    }
}

QCoro::Task<void> ChatViewModel::completeTeamSend(qint64 copyId)
{
    const auto alive = m_alive;
    // The newest page brings the service's copy, and its merge drops the optimistic one.
    // A load already out was fetched before the message existed: its page is merged with
    // the copy kept, and then a page fetched after the send's answer is taken in.
    auto settling = settleHistoryLoad();
    co_await settling;
    if (!*alive)
        co_return;
    m_unsentCopies.remove(copyId);
    auto reload = loadHistory(true);
    co_await reload;
}

void ChatViewModel::restoreAfterFailedSend(qint64 copyId, bool fromComposer, const QString& rawText,
                                           const QList<Attachment>& attachments)
{
    removeMessagesWithId(copyId);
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
    if (!isTeam())
        return agentId();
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
            out.refusal = text.arg(name);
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
    const auto alive = m_alive;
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
    try {
        UploadParts read = co_await reading;
        parts = std::move(read.parts);
        if (!*alive)
            co_return;
        // Shown at once; a refusal in the upload's answer replaces it.
        if (read.refusal)
            setError(*read.refusal);
    } catch (...) {
        parts.clear();
    }
    if (!*alive)
        co_return;

    std::optional<QList<Attachment>> uploaded;
    std::exception_ptr failure;
    if (!parts.isEmpty()) {
        try {
            auto request = m_chat.uploadFiles(*target, std::move(parts), m_life.token());
            uploaded = co_await request;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!*alive)
            co_return;
    }

    if (uploaded) {
        QList<Attachment> staged = m_staged;
        std::optional<Attachment> firstRejected;
        for (const Attachment& file : std::as_const(*uploaded)) {
            if (file.isAccepted())
                staged.append(file);
            else if (!firstRejected)
                firstRejected = file;
        }
        setStaged(std::move(staged));
        if (firstRejected && firstRejected->error)
            setError(*firstRejected->error);
    } else if (failure) {
        switch (classify(failure)) {
        case Failure::Cancelled:
            break;
        case Failure::Unauthorized:
            if (const auto callback = m_onUnauthorized)
                callback();
            if (!*alive)
                co_return;
            break;
        case Failure::Other:
            setError(ErrorText::message(failure));
            break;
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
    if (isTeam())
        co_return;
    if (!m_isThinking || m_isStopping)
        co_return;
    setIsStopping(true);
    setIsThinking(false);
    // A message still on its way has no turn on the service yet to stop (and its
    // conversation is not known yet): the stop goes once every send is answered.
    if (!m_unsentCopies.isEmpty()) {
        m_stopAfterSends = true;
        co_return;
    }
    auto stopping = requestStop();
    co_await stopping;
}

QCoro::Task<void> ChatViewModel::requestStop()
{
    const auto alive = m_alive;
    try {
        auto request = m_chat.stop(agentId(), m_liveConversationId, m_life.token());
        co_await request;
    } catch (...) {
        // Whatever the outcome, the indicator stays off until the next message.
    }
    if (!*alive)
        co_return;
    setIsStopping(false);
}

void ChatViewModel::sendAnswered()
{
    noteWorkInFlight();
    if (!m_stopAfterSends || !m_unsentCopies.isEmpty())
        return;
    m_stopAfterSends = false;
    setIsThinking(false);
    auto stopping = requestStop(); // runs on by itself
}

// ---- Read marking ------------------------------------------------------------------------

QCoro::Task<void> ChatViewModel::markRead(CancellationToken token)
{
    if (isTeam()) {
        auto request = m_team.markRead(teamSlug(), token);
        co_await request;
    } else {
        auto request = m_chat.markRead(agentId(), token);
        co_await request;
    }
}

void ChatViewModel::scheduleMarkRead()
{
    runReadDebounce(m_readRun.reset()); // runs on by itself; a later reply replaces it
}

QCoro::Task<void> ChatViewModel::runReadDebounce(CancellationToken token)
{
    const auto alive = m_alive;
    try {
        auto waiting = sleepFor(readDebounce, token);
        co_await waiting;
    } catch (...) {
        // An interrupted sleep falls through to the checks below.
    }
    if (!*alive || token.isCancelled())
        co_return;
    auto marking = markRead(token);
    co_await marking;
    if (!*alive || token.isCancelled())
        co_return;
    if (const auto callback = m_onRead)
        callback();
}

// ---- Step expansion ----------------------------------------------------------------------

void ChatViewModel::expandStep(const ChatMessage& step)
{
    runExpandStep(step); // runs on by itself; `stop` does not end it
}

QCoro::Task<void> ChatViewModel::runExpandStep(ChatMessage step)
{
    const auto alive = m_alive;
    const QString agent = agentId();
    std::optional<ChatMessage> full;
    try {
        auto request = m_chat.expandStep(agent, step.id, m_life.token());
        full = co_await request;
    } catch (...) {
        co_return; // the shortened step stays
    }
    if (!*alive)
        co_return;
    for (qsizetype i = 0; i < m_messages.size(); ++i) {
        if (m_messages[i].id != step.id)
            continue;
        // A newer version arrived meanwhile (the stream's final text, or a new shortened
        // copy with its own expansion): this answer is older than what is shown.
        if (!(m_messages[i] == step))
            co_return;
        if (full->id != step.id)
            m_indexById.reset(); // the position index stays exact
        m_messages[i] = *full;
        messagesDidChange();
        co_return;
    }
    // The step was taken out meanwhile: the fetched copy is dropped.
}
