// An employee's mailbox (StandInRoutes.h). The mailbox of an employee whose record sets
// "chat_mail": true is seeded with 36 messages, newest first, their ids above 2^53: received
// and sent mail, some read, one received message carrying a PDF and a .docx of the stand-in's
// storage, and on the second page one message the service lost the id of. Every other
// employee of the account has an empty mailbox.

#include "StandInRoutes.h"
#include "StandInState.h"

#include "LocalServer.h"
#include "Models/Json/JsonDecode.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The first seeded id, 2^53 + 1: a reader that goes through a double loses its last digit.
constexpr qint64 firstId = 9007199254740993LL;
// Exceeds the default page of 30, so a reader that sends no limit gets 30 messages and then 6. It
// must also stay above `idlessIndex`, or no message would go without its id.
constexpr int seededCount = 36;
// The seeded message that reaches the second page without its id.
constexpr int idlessIndex = 33;

// One stored message. The JSON is kept ready to send apart from the id, which the GET route adds
// to a copy, so `hidesId` can leave it out while paging still uses the number.
struct Mail {
    qint64 id = 0;         // the order and the cursor; not sent when `hidesId`
    bool hidesId = false;
    // Having "read_at" is what makes a received message read; no separate flag exists.
    QJsonObject record;    // without "id"
};

using Mailbox = std::vector<Mail>; // newest first

// `party` is the other side of the exchange: the sender when `direction` is "in", the recipient
// when it is "out".
struct Sample {
    const char* direction;
    const char* party;
    const char* subject;
    const char* snippet;
};

// Order matters: `seededMailbox` cycles through these by index and hangs the attachments on
// message 3, which has to stay the received invoice. The reply stands before it because lower
// indexes are newer.
const Sample samples[] = {
    {"in", "Ledgerly <no-reply@ledgerly.example>", "Confirm your Ledgerly account", "Confirm your e-mail address to finish setting up bookkeeping."},
    {"in", "security@nordbank.example", "Your sign-in code", "Use this code to sign in to the business bank."},
    {"out", "billing@kilnclay.example", "Re: Invoice INV-2291", "Thanks, the invoice is booked and paid on the 14th."},
    {"in", "billing@kilnclay.example", "Invoice INV-2291, due 15 April", "Please find invoice INV-2291 attached."},
    {"in", "noreply@postnord.example", "Parcel 00370 7312 delivered", ""},
    {"out", "maya.lindqvist@example.com", "Weekly reconciliation", "All 42 bank lines are matched; two receipts are missing."},
    {"in", "info@fortnox.example", "VAT return reminder", "The VAT return for March is due on 12 May."},
    {"in", "orders@glazeworks.example", "Order confirmation #5523", "Your order of 6 glaze sets has been received."},
};

// UTC time as ISO text in whole seconds, counted back from the moment of the call.
QString at(int minutesAgo)
{
    return QDateTime::currentDateTimeUtc().addSecs(-60 * qint64(minutesAgo)).toString(Qt::ISODate);
}

// Builds the list newest first, which the GET route relies on for paging. `host` goes into the
// attachment links, so they point at the address the client itself used when the mailbox was
// seeded.
Mailbox seededMailbox(const std::string& host)
{
    Mailbox box;
    box.reserve(seededCount);
    for (int i = 0; i < seededCount; ++i) {
        const Sample& s = samples[i % std::size(samples)];
        const bool sent = QLatin1String(s.direction) == QLatin1String("out");
        // Messages lie 95 minutes apart. Message 4 was created 387 minutes ago and read 380
        // minutes ago, so a read time always falls 7 minutes after arrival. Of the 36 messages, 11
        // start out received and unread.
        QJsonObject r{{QStringLiteral("direction"), QString::fromLatin1(s.direction)},
                      {QStringLiteral("subject"), QString::fromUtf8(s.subject)},
                      {QStringLiteral("snippet"), QString::fromUtf8(s.snippet)},
                      {QStringLiteral("body"), QString::fromUtf8(s.snippet) + QStringLiteral("\n\nKind regards")},
                      {QStringLiteral("created_at"), at(i * 95 + 7)}};
        if (sent) {
            r.insert(QStringLiteral("from"), QStringLiteral("ada@mail.varnel.test"));
            r.insert(QStringLiteral("to"), QJsonArray{QString::fromUtf8(s.party)});
        } else {
            r.insert(QStringLiteral("from"), QString::fromUtf8(s.party));
            r.insert(QStringLiteral("to"), QJsonArray{QStringLiteral("ada@mail.varnel.test")});
        }
        // The newest two received messages are unread, then every third one.
        if (!sent && i >= 2 && i % 3 != 0)
            r.insert(QStringLiteral("read_at"), at(i * 95));
        if (i == 3) {
            const QString base = QStringLiteral("http://") + QString::fromStdString(host) + QStringLiteral("/storage/");
            r.insert(QStringLiteral("cc"), QJsonArray{QStringLiteral("maya.lindqvist@example.com"),
                                                      QStringLiteral("accounts@lindqvist-ceramics.example")});
            // The second attachment has no "filename", so a reader also meets one it must name by
            // itself.
            r.insert(QStringLiteral("attachments"),
                     QJsonArray{QJsonObject{{QStringLiteral("filename"), QStringLiteral("INV-2291.pdf")},
                                            {QStringLiteral("content_type"), QStringLiteral("application/pdf")},
                                            {QStringLiteral("public_url"), base + QStringLiteral("brief.pdf")},
                                            {QStringLiteral("size"), 48213}},
                                QJsonObject{{QStringLiteral("content_type"),
                                             QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
                                            {QStringLiteral("public_url"), base + QStringLiteral("proposal.docx")},
                                            {QStringLiteral("size"), 18734}}});
        }
        // Ids fall by 2 as messages get older, from `firstId` + 70 for the newest to `firstId` for
        // the oldest. The step of 2 keeps every id odd, and above 2^53 a double holds no odd
        // number at this size, so each of them shows a lossy reader.
        box.push_back({firstId + 2 * qint64(seededCount - 1 - i), i == idlessIndex, r});
    }
    return box;
}

// "all" takes both directions; any other value has to equal the stored one exactly.
bool matches(const Mail& mail, const std::string& direction)
{
    return direction == "all" || mail.record.value(QLatin1String("direction")).toString().toStdString() == direction;
}

// A whole decimal number as the query writes it, or nothing.
std::optional<qint64> decimal(const std::string& text)
{
    bool ok = false;
    const qint64 value = QString::fromStdString(text).toLongLong(&ok);
    // `toLongLong` refuses empty text and numbers out of range but accepts surrounding spaces and
    // a plus sign, which the character check turns away. A minus passes, so callers check the
    // range themselves.
    if (!ok || text.empty() || text.find_first_not_of("-0123456789") != std::string::npos)
        return std::nullopt;
    return value;
}

} // namespace

void installMailRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // Account id → employee id → mailbox, guarded by the state's mutex.
    auto boxes = std::make_shared<std::map<std::string, std::map<std::string, Mailbox>>>();
    // Finds or creates a mailbox; call it with the state's mutex held and keep the pointer no
    // longer than the lock. `added` is true only on the first visit, so seeding happens once and
    // later read marks survive. Null means the account has no such employee.
    const auto mailboxOf = [statePtr, boxes](const StandInAccount& account, const std::string& agentId,
                                             const httplib::Request& req) -> Mailbox* {
        const QJsonObject* agent = statePtr->agentOf(account.id, agentId);
        if (!agent)
            return nullptr;
        auto& own = (*boxes)[account.id];
        auto [it, added] = own.try_emplace(agentId);
        if (added && agent->value(QLatin1String("chat_mail")).toBool())
            it->second = seededMailbox(req.get_header_value("Host"));
        return &it->second;
    };

    server.route("GET", "/api/v2/user/email-inbox", [statePtr, mailboxOf](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
        if (!account)
            return;
        const std::string agentId = req.get_param_value("agent_id");
        if (agentId.empty())
            return StandInHttp::error(res, 400, "agent_id is required");
        const std::string direction = req.has_param("direction") ? req.get_param_value("direction") : "all";
        if (direction != "all" && direction != "in" && direction != "out")
            return StandInHttp::error(res, 400, "direction must be all, in or out");
        // A missing limit becomes 30, while one that doesn't parse leaves the optional empty and
        // is refused along with those outside 1 to 100.
        const std::optional<qint64> limit = req.has_param("limit") ? decimal(req.get_param_value("limit")) : 30;
        if (!limit || *limit < 1 || *limit > 100)
            return StandInHttp::error(res, 400, "limit must be a whole number from 1 to 100");
        std::optional<qint64> before;
        if (req.has_param("before_id")) {
            before = decimal(req.get_param_value("before_id"));
            if (!before)
                return StandInHttp::error(res, 400, "before_id must be a message id");
        }
        Mailbox* box = mailboxOf(*account, agentId, req);
        if (!box)
            return StandInHttp::error(res, 404, "Agent not found");
        QJsonArray items;
        std::optional<qint64> last;
        bool more = false;
        qint64 unread = 0;
        // Runs through the whole mailbox even once the page is full, because the unread count
        // comes before the filters: "unread_total" is the same for every direction, limit and
        // cursor.
        for (const Mail& mail : *box) {
            const bool received = mail.record.value(QLatin1String("direction")).toString() == QLatin1String("in");
            if (received && !mail.record.contains(QLatin1String("read_at")))
                ++unread;
            // The cursor is exclusive: the message whose id equals `before_id` was already on the
            // previous page.
            if (!matches(mail, direction) || (before && mail.id >= *before))
                continue;
            // `more` needs a further match beyond a full page, so a page that exactly uses up the
            // matches gets no cursor.
            if (items.size() == *limit) {
                more = true;
                continue;
            }
            QJsonObject record = mail.record;
            if (!mail.hidesId)
                record.insert(QStringLiteral("id"), mail.id);
            items.append(record);
            // Recorded even when the id was withheld, so a page ending on that message can still
            // be continued.
            last = mail.id;
        }
        QJsonObject page{{QStringLiteral("items"), items}, {QStringLiteral("unread_total"), unread}};
        // `last` is set whenever `more` is true, since the limit is at least 1. With the defaults,
        // the first page ends at index 29 and sends `firstId` + 12; the next begins at `firstId` +
        // 10.
        page.insert(QStringLiteral("next_before_id"), more ? QJsonValue(*last) : QJsonValue(QJsonValue::Null));
        StandInHttp::json(res, 200, page);
    });

    server.route("POST", "/api/v2/user/email-inbox", [statePtr, boxes](const httplib::Request& req, httplib::Response& res) {
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(statePtr->mutex);
        const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
        if (!account)
            return;
        if (req.get_param_value("action") != "read")
            return StandInHttp::error(res, 400, "Unknown action");
        // A body that doesn't parse gives a null value here and is refused like a missing list.
        const QJsonValue ids = body ? body->value(QLatin1String("message_ids")) : QJsonValue();
        if (!ids.isArray())
            return StandInHttp::error(res, 400, "message_ids must be a list of message ids");
        // Ids are all converted before any message changes, so one bad id refuses the request with
        // nothing marked. An empty list succeeds and changes nothing.
        std::vector<qint64> marked;
        for (const QJsonValue& id : ids.toArray()) {
            // Read as the app reads ids: a whole number, every digit kept.
            const std::optional<qint64> value = Json::toInteger(id);
            if (!value)
                return StandInHttp::error(res, 400, "message_ids must be a list of message ids");
            marked.push_back(*value);
        }
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        // Covers the mailboxes of this account that a GET has already created. Unknown ids and
        // sent messages are passed over silently, and a message already read keeps its first read
        // time, so repeating the request is harmless.
        for (auto& [agent, box] : (*boxes)[account->id])
            for (Mail& mail : box)
                if (std::find(marked.begin(), marked.end(), mail.id) != marked.end()
                    && mail.record.value(QLatin1String("direction")).toString() == QLatin1String("in")
                    && !mail.record.contains(QLatin1String("read_at")))
                    mail.record.insert(QStringLiteral("read_at"), now);
        StandInHttp::ok(res);
    });
}
