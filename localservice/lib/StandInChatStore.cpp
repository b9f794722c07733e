#include "StandInChatStore.h"

#include "StandInState.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QUrl>

#include <algorithm>

namespace {

using Clock = std::chrono::steady_clock;

constexpr qint64 maxPageSize = 200;
// A pinned employee's chat starts with this many older messages, deep enough to page
// through; an employee record may set its own depth with "chat_history_depth".
constexpr qint64 pinnedHistoryDepth = 2400;
constexpr qint64 maxHistoryDepth = 20000;
constexpr qint64 maxUploadBytes = 10'485'760;

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

std::string compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

// The kind the service gives an uploaded file, by its media type.
QString kindOf(const QString& mime)
{
    if (mime.startsWith(QLatin1String("image/")))
        return QStringLiteral("image");
    if (mime.startsWith(QLatin1String("audio/")))
        return QStringLiteral("audio");
    if (mime.startsWith(QLatin1String("video/")))
        return QStringLiteral("video");
    return QStringLiteral("document");
}

bool isText(const QString& mime)
{
    return mime.startsWith(QLatin1String("text/")) || mime == QLatin1String("application/json");
}

qint64 historyDepthOf(const QJsonObject& agent)
{
    const QJsonValue depth = agent.value(QStringLiteral("chat_history_depth"));
    if (depth.isDouble())
        return std::clamp<qint64>(depth.toInteger(), 0, maxHistoryDepth);
    return agent.value(QStringLiteral("pinned")).toBool() ? pinnedHistoryDepth : 0;
}

// Metadata that names the team member a message comes from.
QJsonObject fromMember(const QJsonArray& members, int index, QJsonObject metadata = {})
{
    if (members.isEmpty())
        return metadata;
    const QJsonObject member = members.at(index % members.size()).toObject();
    metadata.insert(QStringLiteral("member_id"), member.value(QLatin1String("id")));
    metadata.insert(QStringLiteral("member_handle"), member.value(QLatin1String("handle")));
    metadata.insert(QStringLiteral("member_name"), member.value(QLatin1String("name")));
    return metadata;
}

QString memberId(const QJsonArray& members, int index)
{
    if (members.isEmpty())
        return {};
    return members.at(index % members.size()).toObject().value(QLatin1String("id")).toString();
}

QString mention(const QJsonArray& members, int index)
{
    if (members.isEmpty())
        return QStringLiteral("the team");
    return QLatin1Char('@') + members.at(index % members.size()).toObject().value(QLatin1String("handle")).toString();
}

} // namespace

// ---- Which chat --------------------------------------------------------------------------

QString StandInChatRef::seededRunId() const
{
    const std::string base = isTeam() ? chatKey.substr(5) : chatKey.substr(0, 8);
    return QStringLiteral("run-") + QString::fromStdString(base) + QStringLiteral("-7");
}

std::optional<StandInChatRef> employeeChatRef(StandInState& state, const httplib::Request& req,
                                              httplib::Response& res, const std::string& agentId)
{
    std::lock_guard lock(state.mutex);
    const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
    if (!account)
        return std::nullopt;
    const QJsonObject* agent = state.agentOf(account->id, agentId);
    if (!agent) {
        StandInHttp::error(res, 404, "Agent not found");
        return std::nullopt;
    }
    StandInChatRef chat;
    chat.accountId = account->id;
    chat.chatKey = agentId;
    chat.name = str(*agent, "name");
    chat.depth = historyDepthOf(*agent);
    chat.cards = agent->value(QLatin1String("chat_cards")).toBool();
    chat.artifacts = agent->value(QLatin1String("chat_artifacts")).toBool();
    chat.mail = agent->value(QLatin1String("chat_mail")).toBool();
    chat.empty = agent->value(QLatin1String("chat_empty")).toBool();
    chat.liveBrowser = agent->value(QLatin1String("chat_live_browser")).toBool();
    chat.origin = QStringLiteral("http://") + QString::fromStdString(req.get_header_value("Host"));
    return chat;
}

std::optional<StandInChatRef> teamChatRefLocked(StandInState& state, const std::string& accountId, const QString& slug)
{
    StandInChatRef chat;
    chat.accountId = accountId;
    chat.chatKey = "team:" + slug.toStdString();
    bool found = false;
    for (const QJsonObject& agent : state.directory[accountId].agents) {
        const QString group = str(agent, "agent_group");
        if (group.trimmed().isEmpty() || StandInHttp::teamSlugOf(group) != slug)
            continue;
        found = true;
        chat.name = group;
        if (agent.value(QLatin1String("is_orchestrator")).toBool()) {
            chat.leadId = str(agent, "id");
            chat.cards = chat.cards || agent.value(QLatin1String("chat_cards")).toBool();
            chat.empty = agent.value(QLatin1String("chat_empty")).toBool(); // a team made this session
            continue; // the lead speaks for the team; the others are its members
        }
        chat.members.append(QJsonObject{{QStringLiteral("id"), agent.value(QLatin1String("id"))},
                                        {QStringLiteral("handle"), agent.value(QLatin1String("name"))},
                                        {QStringLiteral("name"), agent.value(QLatin1String("name"))}});
    }
    if (!found)
        return std::nullopt;
    return chat;
}

std::optional<StandInChatRef> teamChatRef(StandInState& state, const httplib::Request& req, httplib::Response& res,
                                          const QString& slug)
{
    std::lock_guard lock(state.mutex);
    const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
    if (!account)
        return std::nullopt;
    auto chat = teamChatRefLocked(state, account->id, slug);
    if (!chat)
        StandInHttp::error(res, 404, "Team not found");
    return chat;
}

// ---- The store ---------------------------------------------------------------------------

StandInChatStore::StandInChatStore(StandInState& state, std::chrono::milliseconds replyDelay)
    : m_state(state), m_replyDelay(replyDelay), m_worker([this] { run(); })
{
}

StandInChatStore::~StandInChatStore()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

qint64 StandInChatStore::idOf(const QJsonObject& m)
{
    return m.value(QStringLiteral("id")).toInteger();
}

std::vector<QJsonObject>& StandInChatStore::messagesOf(const StandInChatRef& chat)
{
    auto [it, added] = m_chats.try_emplace({chat.accountId, chat.chatKey});
    if (added && !chat.empty) {
        if (chat.isTeam()) {
            seedTeam(it->second, chat);
        } else {
            seedOlder(it->second, chat);
            seedEmployee(it->second, chat);
            if (chat.mail)
                seedMail(it->second, chat);
        }
        if (chat.cards)
            seedCards(it->second, chat);
        if (chat.artifacts)
            seedArtifacts(it->second, chat);
        if (chat.liveBrowser)
            seedLiveBrowser(it->second, chat);
    }
    return it->second;
}

QJsonObject StandInChatStore::message(const StandInChatRef& chat, const QString& role, const QString& content,
                                      const QJsonObject& metadata, const QString& agentId)
{
    const QString conversation = chat.isTeam() ? QStringLiteral("team-") + QString::fromStdString(chat.chatKey.substr(5))
                                               : QStringLiteral("conv-") + QString::fromStdString(chat.chatKey);
    QJsonObject m{{QStringLiteral("id"), ++m_lastId},
                  {QStringLiteral("role"), role},
                  {QStringLiteral("content"), content},
                  {QStringLiteral("created_at"), now()},
                  {QStringLiteral("conversation_id"), conversation},
                  {QStringLiteral("metadata"), metadata}};
    const QString speaker = chat.isTeam() ? agentId : QString::fromStdString(chat.chatKey);
    if (!speaker.isEmpty())
        m.insert(QStringLiteral("agent_id"), speaker);
    return m;
}

void StandInChatStore::publish(const StandInChatRef& chat, const QJsonObject& message)
{
    m_state.streams.publish(chat.streamKey(), "message-insert", compact(message));
}

QJsonObject StandInChatStore::history(const StandInChatRef& chat, std::optional<qint64> since,
                                      std::optional<qint64> before, qint64 limit)
{
    std::lock_guard lock(m_mutex);
    const auto& all = messagesOf(chat);
    std::vector<QJsonObject> page;
    bool hasMore = false;
    if (since) {
        for (const auto& m : all)
            if (idOf(m) > *since)
                page.push_back(m);
        if (qint64(page.size()) > maxPageSize * 5) // a heal after a long absence: the newest ones
            page.erase(page.begin(), page.end() - maxPageSize * 5);
    } else {
        std::vector<QJsonObject> candidates;
        for (const auto& m : all)
            if (!before || idOf(m) < *before)
                candidates.push_back(m);
        const qint64 take = std::min<qint64>(limit, qint64(candidates.size()));
        page.assign(candidates.end() - take, candidates.end());
        hasMore = qint64(candidates.size()) > take;
    }

    QJsonArray messages;
    for (const auto& m : page)
        messages.append(m);
    QJsonObject pageInfo{{QStringLiteral("has_more"), hasMore}, {QStringLiteral("limit"), limit}};
    if (!page.empty()) {
        pageInfo.insert(QStringLiteral("oldest_id"), idOf(page.front()));
        pageInfo.insert(QStringLiteral("newest_id"), idOf(page.back()));
    }
    return {{QStringLiteral("messages"), messages},
            {QStringLiteral("conversation_id"), QStringLiteral("conv-") + QString::fromStdString(chat.chatKey)},
            {QStringLiteral("page"), pageInfo}};
}

std::vector<QJsonObject> StandInChatStore::messages(const StandInChatRef& chat)
{
    std::lock_guard lock(m_mutex);
    return messagesOf(chat);
}

QJsonObject StandInChatStore::send(const StandInChatRef& chat, const QString& text, const QJsonArray& attachments,
                                   const QString& clientRequestId)
{
    QJsonObject stored;
    QJsonObject acknowledged;
    bool fresh = false;
    {
        std::lock_guard lock(m_mutex);
        auto& messages = messagesOf(chat);
        if (!clientRequestId.isEmpty()) {
            for (const auto& m : messages)
                if (m.value(QStringLiteral("metadata")).toObject().value(QStringLiteral("client_request_id")).toString()
                    == clientRequestId)
                    stored = m;
        }
        if (stored.isEmpty()) {
            QJsonObject metadata;
            if (!clientRequestId.isEmpty())
                metadata.insert(QStringLiteral("client_request_id"), clientRequestId);
            if (!attachments.isEmpty())
                metadata.insert(QStringLiteral("attachments"), attachments);
            stored = message(chat, QStringLiteral("user"), text, metadata);
            messages.push_back(stored);
            fresh = true;
            if (chat.isTeam()) {
                acknowledged = message(chat, QStringLiteral("assistant"),
                                       QStringLiteral("Got it. I'm handing this to the team and will report back."), {},
                                       chat.leadId);
                messages.push_back(acknowledged);
            }
            const int turn = ++m_turns[{chat.accountId, chat.chatKey}];
            m_pending.push_back({Clock::now() + m_replyDelay, chat, text, turn});
        }
    }
    if (fresh) {
        publish(chat, stored);
        if (!acknowledged.isEmpty())
            publish(chat, acknowledged);
        m_wake.notify_all();
    }
    return {{QStringLiteral("status"), QStringLiteral("ok")},
            {QStringLiteral("message"), stored},
            {QStringLiteral("conversation_id"), QStringLiteral("conv-") + QString::fromStdString(chat.chatKey)},
            {QStringLiteral("client_request_id"), clientRequestId}};
}

bool StandInChatStore::stop(const StandInChatRef& chat)
{
    QJsonObject notice;
    {
        std::lock_guard lock(m_mutex);
        const auto before = m_pending.size();
        std::erase_if(m_pending, [&](const Pending& p) {
            return p.chat.accountId == chat.accountId && p.chat.chatKey == chat.chatKey && !p.runBy;
        });
        if (m_pending.size() == before)
            return false;
        notice = message(chat, QStringLiteral("assistant"), QStringLiteral("Stopped at your request."),
                         {{QStringLiteral("kind"), QStringLiteral("turn_cancelled")}});
        messagesOf(chat).push_back(notice);
    }
    publish(chat, notice);
    return true;
}

std::optional<QJsonObject> StandInChatStore::step(const StandInChatRef& chat, qint64 id)
{
    std::lock_guard lock(m_mutex);
    for (const auto& m : messagesOf(chat))
        if (idOf(m) == id && m.value(QStringLiteral("role")).toString() == QLatin1String("step"))
            return m;
    return std::nullopt;
}

QJsonObject StandInChatStore::describeUpload(const std::string& agentId, const httplib::MultipartFormData& part)
{
    const QString name = QString::fromStdString(part.filename);
    const QString mime = part.content_type.empty() ? QStringLiteral("application/octet-stream")
                                                   : QString::fromStdString(part.content_type);
    const qint64 size = qint64(part.content.size());
    QJsonObject file{{QStringLiteral("name"), name}, {QStringLiteral("size"), size}, {QStringLiteral("mime"), mime}};
    if (name.isEmpty()) {
        file.insert(QStringLiteral("ok"), false);
        file.insert(QStringLiteral("error"), QStringLiteral("The file has no name."));
        return file;
    }
    if (size > maxUploadBytes) {
        file.insert(QStringLiteral("ok"), false);
        file.insert(QStringLiteral("error"), QStringLiteral("%1 is larger than 10 MB.").arg(name));
        return file;
    }
    qint64 n = 0;
    {
        std::lock_guard lock(m_mutex);
        n = ++m_uploads;
    }
    const QString key = QStringLiteral("chat-files/%1/%2").arg(QString::fromStdString(agentId)).arg(n);
    file.insert(QStringLiteral("key"), key);
    file.insert(QStringLiteral("url"), QStringLiteral("https://files.example.com/") + key + QLatin1Char('/')
                                           + QString::fromLatin1(QUrl::toPercentEncoding(name)));
    file.insert(QStringLiteral("kind"), kindOf(mime));
    if (isText(mime))
        file.insert(QStringLiteral("text"),
                    QString::fromUtf8(part.content.data(), qsizetype(part.content.size())).left(4000));
    file.insert(QStringLiteral("ok"), true);
    return file;
}

QJsonObject StandInChatStore::append(const StandInChatRef& chat, const QString& role, const QString& content,
                                     const QJsonObject& metadata)
{
    QJsonObject stored;
    {
        std::lock_guard lock(m_mutex);
        auto& messages = messagesOf(chat);
        stored = message(chat, role, content, metadata);
        messages.push_back(stored);
    }
    publish(chat, stored);
    return stored;
}

int StandInChatStore::update(const StandInChatRef& chat, qint64 id, const std::function<int(QJsonObject&)>& change)
{
    QJsonObject changed;
    {
        std::lock_guard lock(m_mutex);
        auto& messages = messagesOf(chat);
        const auto found =
            std::find_if(messages.begin(), messages.end(), [id](const QJsonObject& m) { return idOf(m) == id; });
        if (found == messages.end())
            return 404;
        QJsonObject candidate = *found;
        const int status = change(candidate);
        if (status != 200)
            return status;
        *found = candidate;
        changed = candidate;
    }
    publish(chat, changed);
    return 200;
}

// ---- Seeds -------------------------------------------------------------------------------

// A long earlier conversation: the owner's requests and the employee's answers, a quarter
// of an hour apart, ending a day before now.
void StandInChatStore::seedOlder(std::vector<QJsonObject>& messages, const StandInChatRef& chat)
{
    static const char* const topics[] = {
        "the weekly sales report", "supplier prices", "the newsletter draft", "next month's budget",
        "customer feedback", "the hiring plan", "competitor launches", "the launch checklist",
    };
    const qint64 depth = chat.depth;
    const QDateTime end = QDateTime::currentDateTimeUtc().addDays(-1);
    messages.reserve(messages.size() + std::size_t(depth) + 8);
    for (qint64 i = 0; i < depth; ++i) {
        const QString topic = QString::fromLatin1(topics[(i / 2) % std::size(topics)]);
        const bool owner = i % 2 == 0;
        QJsonObject m = owner
            ? message(chat, QStringLiteral("user"), QStringLiteral("Can you look at %1? (#%2)").arg(topic).arg(i / 2 + 1), {})
            : message(chat, QStringLiteral("assistant"),
                      QStringLiteral("Done: I went through %1 and noted what changed since last time.").arg(topic), {});
        m.insert(QStringLiteral("created_at"), end.addSecs(-15 * 60 * (depth - i)).toString(Qt::ISODateWithMs));
        messages.push_back(m);
    }
}

void StandInChatStore::seedEmployee(std::vector<QJsonObject>& messages, const StandInChatRef& chat)
{
    const QString name = chat.name.isEmpty() ? QStringLiteral("your employee") : chat.name;
    messages.push_back(message(chat, QStringLiteral("assistant"),
                               QStringLiteral("Hi, I'm %1. Tell me what you need and I'll get on it.").arg(name), {}));
    messages.push_back(message(chat, QStringLiteral("user"),
                               QStringLiteral("Find three packaging suppliers in Europe and compare them."), {}));
    messages.push_back(message(
        chat, QStringLiteral("step"), QStringLiteral("Searching the web"),
        {{QStringLiteral("kind"), QStringLiteral("tool_done")},
         {QStringLiteral("status"), QStringLiteral("completed")},
         {QStringLiteral("tool"), QStringLiteral("web_search")},
         {QStringLiteral("args"), QJsonObject{{QStringLiteral("query"), QStringLiteral("packaging suppliers europe")}}},
         {QStringLiteral("result"), QJsonObject{{QStringLiteral("url"), QStringLiteral("https://www.example.com/suppliers")}}}}));
    messages.push_back(message(chat, QStringLiteral("assistant"),
                               QStringLiteral("## Supplier comparison\n\n1. Northwind: ships in 2 days\n"
                                              "2. Contoso: 12% cheaper, ships in 9 days\n"
                                              "3. Fabrikam: best reviews\n\nSources: supplier sites"),
                               {}));
    messages.push_back(message(chat, QStringLiteral("assistant"), QString(),
                               {{QStringLiteral("kind"), QStringLiteral("turn_spend")}, {QStringLiteral("cost_usd"), 0.0042}}));
}

// A planning conversation: the owner's requests, the lead handing work out and the members
// reporting back, ending with the newest exchange.
void StandInChatStore::seedTeam(std::vector<QJsonObject>& messages, const StandInChatRef& chat)
{
    static const char* const topics[] = {
        "the spring campaign", "competitor pricing", "the partner newsletter", "next quarter's targets",
        "the webinar follow-up", "the referral programme", "trade-show leads", "the onboarding e-mails",
    };
    constexpr int olderExchanges = 20;
    const QJsonArray& members = chat.members;
    const QDateTime end = QDateTime::currentDateTimeUtc().addSecs(-2 * 3600);
    const auto at = [&end](QJsonObject m, qint64 minutesBefore) {
        m.insert(QStringLiteral("created_at"), end.addSecs(-60 * minutesBefore).toString(Qt::ISODateWithMs));
        return m;
    };
    for (int i = 0; i < olderExchanges; ++i) {
        const QString topic = QString::fromLatin1(topics[i % std::size(topics)]);
        const qint64 minutes = qint64(olderExchanges - i) * 45;
        messages.push_back(
            at(message(chat, QStringLiteral("user"), QStringLiteral("Where are we with %1?").arg(topic), {}), minutes + 2));
        if (!members.isEmpty())
            messages.push_back(at(message(chat, QStringLiteral("assistant"),
                                          QStringLiteral("I went through %1: notes are in the shared folder.").arg(topic),
                                          fromMember(members, i), memberId(members, i)),
                                  minutes + 1));
        messages.push_back(at(message(chat, QStringLiteral("assistant"),
                                      QStringLiteral("Summary of %1 is ready; nothing needs your decision.").arg(topic), {},
                                      chat.leadId),
                              minutes));
    }
    messages.push_back(message(chat, QStringLiteral("user"), QStringLiteral("Plan the launch of the summer collection."), {}));
    QStringList mentions;
    for (int i = 0; i < members.size(); ++i)
        mentions.append(mention(members, i));
    const QString handout = mentions.isEmpty()
        ? QStringLiteral("I'll take this on myself and report back when the plan is ready.")
        : QStringLiteral("I'll split this up between %1 and report back when the plan is ready.")
              .arg(mentions.join(QStringLiteral(", ")));
    messages.push_back(message(chat, QStringLiteral("assistant"), handout, {}, chat.leadId));
    if (!members.isEmpty())
        messages.push_back(message(chat, QStringLiteral("assistant"),
                                   QStringLiteral("First findings are in: three competitors launch in June."),
                                   fromMember(members, 0), memberId(members, 0)));
}

// One card of each kind the chat answers, newest last.
void StandInChatStore::seedCards(std::vector<QJsonObject>& messages, const StandInChatRef& chat)
{
    const QString runId = chat.seededRunId();
    if (chat.isTeam()) {
        messages.push_back(message(chat, QStringLiteral("step"),
                                   QStringLiteral("Add a worker that checks competitor prices every Monday morning"),
                                   {{QStringLiteral("kind"), QStringLiteral("orchestrator_propose_worker")},
                                    {QStringLiteral("status"), QStringLiteral("pending")},
                                    {QStringLiteral("worker_name"), QStringLiteral("price-watch")}},
                                   chat.leadId));
        messages.push_back(message(chat, QStringLiteral("assistant"),
                                   QStringLiteral("The pricing brief for the goal is ready for your review."),
                                   fromMember(chat.members, 0, {{QStringLiteral("goal_run_id"), runId}}),
                                   memberId(chat.members, 0)));
        return;
    }
    messages.push_back(message(chat, QStringLiteral("step"),
                               QStringLiteral("Ask the three suppliers for samples and send them our artwork"),
                               {{QStringLiteral("kind"), QStringLiteral("approval_request")},
                                {QStringLiteral("status"), QStringLiteral("pending")}}));
    messages.push_back(message(chat, QStringLiteral("step"), QStringLiteral("Remembered what you told me"),
                               {{QStringLiteral("kind"), QStringLiteral("memory_write")},
                                {QStringLiteral("facts"), QJsonArray{QStringLiteral("Prefers suppliers that ship within a week")}},
                                {QStringLiteral("file"), QStringLiteral("goals.md")}}));
    messages.push_back(message(chat, QStringLiteral("step"), QStringLiteral("Something worth sharing"),
                               {{QStringLiteral("kind"), QStringLiteral("memory_promotion")},
                                {QStringLiteral("fact"), QStringLiteral("Invoices go out on the first working day of the month")},
                                {QStringLiteral("agent_count"), 3}}));
    messages.push_back(message(chat, QStringLiteral("step"), QStringLiteral("Two notes disagree"),
                               {{QStringLiteral("kind"), QStringLiteral("memory_disagreement")},
                                {QStringLiteral("conflicts"),
                                 QJsonArray{QJsonObject{{QStringLiteral("key"), QStringLiteral("delivery_window")},
                                                        {QStringLiteral("old_value"), QStringLiteral("Ship within 10 days")},
                                                        {QStringLiteral("new_value"), QStringLiteral("Ship within 5 days")}}}}}));
    seedSettledCards(messages, chat);
    // A sign-up waiting for the owner's number ("+" and at least eight digits; the code
    // that follows is 123456).
    messages.push_back(message(chat, QStringLiteral("assistant"), QStringLiteral("The supplier portal wants a phone number."),
                               {{QStringLiteral("phone_verify"),
                                 QJsonObject{{QStringLiteral("kind"), QStringLiteral("phone_verify")},
                                             {QStringLiteral("hostname"), QStringLiteral("portal.northfold.example")},
                                             {QStringLiteral("stage"), QStringLiteral("phone")},
                                             {QStringLiteral("state"), QStringLiteral("waiting")}}}}));
    messages.push_back(message(chat, QStringLiteral("step"),
                               QStringLiteral("To sell the supplier guide I need a payment account."),
                               {{QStringLiteral("payment_setup"),
                                 QJsonObject{{QStringLiteral("suggested_provider"), QStringLiteral("paddle")},
                                             {QStringLiteral("providers"),
                                              QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("paddle")}},
                                                         QJsonObject{{QStringLiteral("id"), QStringLiteral("lemonsqueezy")}}}}}}}));
    messages.push_back(message(chat, QStringLiteral("assistant"),
                               QStringLiteral("The supplier shortlist for your goal is ready for your review."),
                               {{QStringLiteral("goal_run_id"), runId}}));
}

void StandInChatStore::seedLiveBrowser(std::vector<QJsonObject>& messages, const StandInChatRef& chat)
{
    const auto viewer = [&chat](const QString& session) {
        return chat.origin + QStringLiteral("/live/") + session + QStringLiteral("/vnc.html");
    };
    const auto step = [&](const QString& session, const QString& start, const std::optional<QDateTime>& expires) {
        QJsonObject meta{{QStringLiteral("kind"), QStringLiteral("browser_view")},
                         {QStringLiteral("session_id"), session},
                         {QStringLiteral("live_view_url"), viewer(session)},
                         {QStringLiteral("start_url"), start}};
        if (expires)
            meta.insert(QStringLiteral("expires_at"), expires->toString(Qt::ISODate));
        return message(chat, QStringLiteral("step"), QStringLiteral("Opened the cloud browser"), meta);
    };
    const QDateTime now = QDateTime::currentDateTimeUtc();
    messages.push_back(message(chat, QStringLiteral("user"), QStringLiteral("Check the supplier portals for new prices."), {}));
    // Without an expiry; the next session ends it.
    messages.push_back(step(QStringLiteral("sess-open"), QStringLiteral("https://portal.contoso.example/"), std::nullopt));
    messages.push_back(step(QStringLiteral("sess-ended"), QStringLiteral("https://portal.northwind.example/prices"),
                            now.addSecs(-40 * 60)));
    messages.push_back(message(chat, QStringLiteral("step"), QStringLiteral("Closed the cloud browser"),
                               {{QStringLiteral("browser_view"),
                                 QJsonObject{{QStringLiteral("session_id"), QStringLiteral("sess-ended")},
                                             {QStringLiteral("ended"), true}}}}));
    messages.push_back(step(QStringLiteral("sess-live"), QStringLiteral("https://portal.fabrikam.example/catalogue"),
                            now.addSecs(15 * 60)));
}

// The same cards once answered, in every outcome they can show, after the open ones (so
// the first card of each kind is the one still waiting), with a cancelled turn and a
// failed step between them.
void StandInChatStore::seedSettledCards(std::vector<QJsonObject>& messages, const StandInChatRef& chat)
{
    const QString proposal = QStringLiteral("Order 200 sample pouches from Northfold before Friday");
    const auto str = [](const char* text) { return QString::fromUtf8(text); };
    messages.push_back(message(chat, str("step"), proposal,
                               {{str("kind"), str("approval_request")}, {str("status"), str("approved")}}));
    messages.push_back(message(chat, str("step"), str("Copy you on every order I place"),
                               {{str("kind"), str("self_edit_proposal")},
                                {str("status"), str("rejected")},
                                {str("proposed_steps"), QJsonArray{str("Copy the owner on every order"),
                                                                   str("Keep the order log up to date")}}}));
    messages.push_back(message(chat, str("step"), str("Answer supplier mail within a day"),
                               {{str("kind"), str("self_edit_proposal")}, {str("status"), str("accepting")}}));
    messages.push_back(message(chat, str("step"), str("Renew the trade-fair booking"),
                               {{str("kind"), str("approval_request")}, {str("status"), str("expired")}}));
    messages.push_back(message(chat, str("assistant"), str("Turn cancelled"), {{str("kind"), str("turn_cancelled")}}));
    messages.push_back(message(chat, str("step"), str("Sending the order confirmation"),
                               {{str("tool"), str("send_email")},
                                {str("error"), str("The mail server refused the message: the mailbox is full.")}}));
    messages.push_back(message(chat, str("step"), str("Forgot an old note"),
                               {{str("kind"), str("memory_forget")},
                                {str("facts"), QJsonArray{str("Orders go through the old supplier portal")}},
                                {str("file"), str("tools.md")},
                                {str("undone_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}}));
    messages.push_back(message(chat, str("step"), str("Tidied up"),
                               {{str("kind"), str("memory_compact")}, {str("file"), str("preferences.md")}}));
    messages.push_back(message(chat, str("step"), str("Shared a fact"),
                               {{str("memory_promotion"),
                                 QJsonObject{{str("fact"), str("Prefers e-mail over phone calls")}, {str("agent_count"), 4}}},
                                {str("resolution"), str("promote")}}));
    messages.push_back(message(chat, str("step"), str("Kept a fact private"),
                               {{str("kind"), str("memory_promotion")},
                                {str("fact"), str("Works from Lisbon in the summer")},
                                {str("resolution"), str("dismiss")}}));
    for (const char* choice : {"keep_both", "restore_old"})
        messages.push_back(message(chat, str("step"), str("Two notes disagreed"),
                                   {{str("kind"), str("memory_disagreement")},
                                    {str("conflicts"),
                                     QJsonArray{QJsonObject{{str("key"), str("office_hours")},
                                                            {str("old_value"), str("9 to 5")},
                                                            {str("new_value"), str("10 to 6")}}}},
                                    {str("resolution"), str(choice)},
                                    {str("resolved_at"), QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}}));
    messages.push_back(message(chat, str("step"), str("Payments are set up."),
                               {{str("payment_setup"), QJsonObject{{str("connected_provider"), str("lemonsqueezy")}}}}));
    const auto phone = [](const char* host, const char* stage, const char* state) {
        return QJsonObject{{QStringLiteral("kind"), QStringLiteral("phone_verify")},
                           {QStringLiteral("hostname"), QString::fromUtf8(host)},
                           {QStringLiteral("stage"), QString::fromUtf8(stage)},
                           {QStringLiteral("state"), QString::fromUtf8(state)}};
    };
    messages.push_back(message(chat, str("assistant"), str("Signed up on the marketplace."),
                               {{str("phone_verify"), phone("market.example", "code", "verified")}}));
    messages.push_back(message(chat, str("assistant"), str("Stopped the forum sign-up."),
                               {{str("phone_verify"), phone("forum.example", "birth_date", "failed")}}));
}

// ---- Replies -----------------------------------------------------------------------------

void StandInChatStore::reportRun(const StandInChatRef& chat, const QString& speaker)
{
    {
        std::lock_guard lock(m_mutex);
        Pending report{Clock::now() + m_replyDelay, chat, {}, 0, speaker};
        m_pending.push_back(std::move(report));
    }
    m_wake.notify_all();
}

std::vector<QJsonObject> StandInChatStore::runReport(const Pending& p)
{
    const QString speaker = *p.runBy;
    return {message(p.chat, QStringLiteral("step"), QStringLiteral("Running the workflow"),
                    {{QStringLiteral("kind"), QStringLiteral("tool_done")},
                     {QStringLiteral("status"), QStringLiteral("completed")},
                     {QStringLiteral("tool"), QStringLiteral("workflow")}},
                    speaker),
            message(p.chat, QStringLiteral("assistant"), QStringLiteral("Run finished: every step of the workflow completed."),
                    {}, speaker),
            message(p.chat, QStringLiteral("assistant"), QString(),
                    {{QStringLiteral("kind"), QStringLiteral("turn_spend")}, {QStringLiteral("cost_usd"), 0.0021}}, speaker)};
}

// The employee's work for one message: a step, sometimes a card, the reply and its spend.
std::vector<QJsonObject> StandInChatStore::replyTo(const Pending& p)
{
    if (p.runBy)
        return runReport(p);
    if (p.chat.isTeam())
        return teamReplyTo(p);
    std::vector<QJsonObject> out;
    const StandInChatRef& chat = p.chat;
    const QString topic = p.text.isEmpty() ? QStringLiteral("the attached files") : p.text.left(60);
    out.push_back(message(chat, QStringLiteral("step"), QStringLiteral("Searching the web"),
                          {{QStringLiteral("kind"), QStringLiteral("tool_done")},
                           {QStringLiteral("status"), QStringLiteral("completed")},
                           {QStringLiteral("tool"), QStringLiteral("web_search")},
                           {QStringLiteral("args"), QJsonObject{{QStringLiteral("query"), topic}}}}));
    switch (p.turn % 4) {
    case 1:
        out.push_back(message(chat, QStringLiteral("assistant"),
                              QStringLiteral("I looked into \"%1\". Shall I go ahead?\nOPTIONS: Yes | Not yet | Tell me more")
                                  .arg(topic),
                              {}));
        break;
    case 2:
        out.push_back(message(chat, QStringLiteral("assistant"), QStringLiteral("The summary is ready."),
                              {{QStringLiteral("document"),
                                QJsonObject{{QStringLiteral("filename"), QStringLiteral("Summary.pdf")},
                                            {QStringLiteral("url"), QStringLiteral("https://files.example.com/summary.pdf")},
                                            {QStringLiteral("id"), QStringLiteral("doc-%1").arg(m_lastId + 1)}}}}));
        out.push_back(message(chat, QStringLiteral("assistant"),
                              QStringLiteral("## Summary\n\n1. What I found about %1\n2. What I suggest next\n\n"
                                             "Sources: example.com")
                                  .arg(topic),
                              {}));
        break;
    case 3:
        out.push_back(message(chat, QStringLiteral("step"), QStringLiteral("Sent the update by email"),
                              {{QStringLiteral("kind"), QStringLiteral("tool_done")},
                               {QStringLiteral("status"), QStringLiteral("sent")},
                               {QStringLiteral("tool"), QStringLiteral("send_email")},
                               {QStringLiteral("to"), QStringLiteral("owner@example.com")}}));
        out.push_back(message(chat, QStringLiteral("assistant"),
                              QStringLiteral("Done. I emailed you the update on \"%1\".").arg(topic), {}));
        break;
    default:
        out.push_back(message(chat, QStringLiteral("step"),
                              QStringLiteral("Hire an assistant two days a week to keep up with %1").arg(topic),
                              {{QStringLiteral("kind"), QStringLiteral("approval_request")}}));
        out.push_back(message(chat, QStringLiteral("assistant"),
                              QStringLiteral("I need your approval before I continue."), {}));
        break;
    }
    out.push_back(message(chat, QStringLiteral("assistant"), QString(),
                          {{QStringLiteral("kind"), QStringLiteral("turn_spend")},
                           {QStringLiteral("cost_usd"), 0.0015 * (1 + p.turn % 5)}}));
    return out;
}

// A team's work: a member looks into it and answers, and the lead sums up.
std::vector<QJsonObject> StandInChatStore::teamReplyTo(const Pending& p)
{
    std::vector<QJsonObject> out;
    const StandInChatRef& chat = p.chat;
    const QString topic = p.text.isEmpty() ? QStringLiteral("the attached files") : p.text.left(60);
    const int member = p.turn;
    out.push_back(message(chat, QStringLiteral("step"), QStringLiteral("Searching the web"),
                          fromMember(chat.members, member,
                                     {{QStringLiteral("kind"), QStringLiteral("tool_done")},
                                      {QStringLiteral("status"), QStringLiteral("completed")},
                                      {QStringLiteral("tool"), QStringLiteral("web_search")},
                                      {QStringLiteral("args"), QJsonObject{{QStringLiteral("query"), topic}}}}),
                          memberId(chat.members, member)));
    out.push_back(message(chat, QStringLiteral("assistant"),
                          QStringLiteral("I looked into \"%1\" and noted the three points that matter most.").arg(topic),
                          fromMember(chat.members, member), memberId(chat.members, member)));
    out.push_back(message(chat, QStringLiteral("assistant"),
                          QStringLiteral("%1 has covered it. Anything else for the team?").arg(mention(chat.members, member)),
                          {}, chat.leadId));
    out.push_back(message(chat, QStringLiteral("assistant"), QString(),
                          {{QStringLiteral("kind"), QStringLiteral("turn_spend")},
                           {QStringLiteral("cost_usd"), 0.002 * (1 + p.turn % 4)}},
                          chat.leadId));
    return out;
}

void StandInChatStore::replyNow()
{
    {
        std::lock_guard lock(m_mutex);
        for (Pending& pending : m_pending)
            pending.due = Clock::now();
    }
    m_wake.notify_all();
}

void StandInChatStore::run()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_pending.empty()) {
            m_wake.wait(lock);
            continue;
        }
        auto next = std::min_element(m_pending.begin(), m_pending.end(),
                                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
        if (Clock::now() < next->due) {
            // The wait reads its deadline again after waking, and another thread may have
            // grown the list meanwhile: it waits on a copy, never on an element of the list.
            const Clock::time_point until = next->due;
            m_wake.wait_until(lock, until);
            continue;
        }
        const Pending due = *next;
        m_pending.erase(next);
        std::vector<QJsonObject> reply = replyTo(due);
        auto& messages = messagesOf(due.chat);
        messages.insert(messages.end(), reply.begin(), reply.end());
        lock.unlock();
        for (const auto& m : reply)
            publish(due.chat, m);
        if (!due.chat.isTeam()) { // a team's count moves only with its read marking
            std::lock_guard stateLock(m_state.mutex);
            QJsonObject& unread = m_state.directory[due.chat.accountId].unread;
            const QString key = QString::fromStdString(due.chat.chatKey);
            unread.insert(key, unread.value(key).toInt() + 1);
        }
        lock.lock();
    }
}
