// A project's inbox (StandInRoutes.h): the inquiries sent through the forms of its published
// pages, with their counts, and its clients, with their counts per stage; an inquiry's status
// and a client's stage change one at a time.
//
// Every route answers 401 without a session and 404 for a project the account does not have.
// A status change takes one of the statuses the app offers (400 "invalid_status" otherwise),
// 404 "inquiry_not_found" for another id, and 409 "inquiry_closed" for an archived inquiry; a
// stage change takes one of the offered stages (400 "invalid_stage") and answers 404
// "client_not_found" for another id.
//
// Seeds: "berlin-pop-up" has inquiries of every offered status and of the kinds order, signup
// and message, one without a name, one archived and one that came in today, and clients at
// every offered stage and at "needs_follow_up", one known by its company alone. Every other
// project's inbox starts empty.

#include "StandInProjectRoutes.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include "LocalServer.h"

#include "Models/Contacts/ProjectClient.h"
#include "Models/Contacts/ProjectInquiry.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <map>
#include <mutex>
#include <regex>

namespace {

// Serves project inboxes out of memory. projectRoute hands each handler the requested project,
// inboxOf finds or creates the matching Inbox, and the handler either reports its lists or
// replaces one record in place. Counts are worked out from the lists at each read, so a change has
// no totals to keep in step. The inboxes live in one Inboxes object shared by the four handlers,
// and changes last as long as that object does.
const QString seededProject = QStringLiteral("berlin-pop-up");

// Both arrays hold records in the very form the replies send, in the order they are listed.
struct Inbox {
    QJsonArray inquiries;
    QJsonArray clients;
};

// UTC with milliseconds; 0 gives the present moment, as the client route uses it for a fresh
// touch.
QString isoAgo(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODateWithMs);
}

// A time earlier today, in the machine's own day, so "today" holds wherever it is read.
QString earlierToday()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime start(now.date(), QTime(0, 0));
    // Goes back an hour, or half the time since midnight if that is less, so the result cannot
    // slip into yesterday. At 10:00 it gives 09:00; at 00:30 a full hour would be too much, and
    // half of 30 minutes gives 00:15.
    return now.addSecs(-std::min<qint64>(3600, start.secsTo(now) / 2)).toUTC().toString(Qt::ISODateWithMs);
}

// The contact is a single text that may be an e-mail address or a phone number. Passing nullptr as
// the page leaves "page_path" out altogether, whereas an empty name or message is still sent as an
// empty string.
QJsonObject inquiry(const char* id, const char* name, const char* contact, const char* message, const char* kind,
                    const char* status, const QString& createdAt, const char* page = "/berlin-pop-up")
{
    QJsonObject o{{"id", id},       {"name", name},     {"contact", contact},      {"message", message},
                  {"source", "form"}, {"kind", kind},   {"status", status},        {"created_at", createdAt},
                  {"site_name", "Kiln Pop-up"}};
    if (page)
        o.insert("page_path", page);
    return o;
}

// The times are taken when this runs, so the ages are relative to the first request for the
// project and do not move on later reads.
Inbox seededInbox()
{
    Inbox inbox;
    // Listed newest first. Before any change these seven give a total of 7, with 2 new (iq-1,
    // iq-2), 2 orders (iq-1, iq-4) and 2 signups (iq-3, iq-7).
    inbox.inquiries = {
        inquiry("iq-1", "Hannah Weber", "hannah@example.com",
                "Could I reserve two of the speckled bowls for Saturday? I'd pick them up at 3.", "order", "new",
                earlierToday()),
        inquiry("iq-2", "", "+49 151 2345 6789", "Is the pop-up open on Sunday too?", "message", "new",
                isoAgo(86400 * 2)),
        inquiry("iq-3", "Jonas Krüger", "jonas@example.com", "", "signup", "in_progress", isoAgo(86400 * 3), nullptr),
        inquiry("iq-4", "Mila Hoffmann", "mila@studio-hoffmann.de",
                "We run a small café in Kreuzberg and would like 40 cups for our reopening.", "order", "won",
                isoAgo(86400 * 6)),
        inquiry("iq-5", "Paul Schmitt", "paul@example.com", "Never mind, found them elsewhere.", "message", "lost",
                isoAgo(86400 * 9)),
        inquiry("iq-6", "SEO Boost", "offers@seo-boost.example", "Rank #1 on Google in 7 days!!!", "message", "spam",
                isoAgo(86400 * 12)),
        inquiry("iq-7", "Greta Lang", "greta@example.com", "Please add me to the opening-night list.", "signup",
                "archived", isoAgo(86400 * 30)),
    };
    // Members are left out on purpose in places: cl-3 has neither name, e-mail nor last touch,
    // while cl-4 has an e-mail that is present but empty, so both forms of "none" occur. Mila
    // Hoffmann and others also appear among the inquiries, but no id links the two lists.
    inbox.clients = {
        QJsonObject{{"id", "cl-1"}, {"name", "Mila Hoffmann"}, {"company", "Café Hoffmann"},
                    {"email", "mila@studio-hoffmann.de"}, {"phone", "+49 30 5550 1201"}, {"stage", "customer"},
                    {"last_touch_at", isoAgo(86400 * 2)}},
        QJsonObject{{"id", "cl-2"}, {"name", "Hannah Weber"}, {"email", "hannah@example.com"}, {"stage", "lead"},
                    {"last_touch_at", earlierToday()}},
        QJsonObject{{"id", "cl-3"}, {"company", "Nordlicht GmbH"}, {"stage", "in_progress"}},
        QJsonObject{{"id", "cl-4"}, {"name", "Jonas Krüger"}, {"email", ""}, {"phone", "+49 170 555 0142"},
                    {"stage", "on_hold"}, {"last_touch_at", isoAgo(86400 * 20)}},
        QJsonObject{{"id", "cl-5"}, {"name", "Oskar Brandt"}, {"email", "oskar@example.com"},
                    {"stage", "needs_follow_up"}, {"last_touch_at", isoAgo(86400 * 8)}},
    };
    return inbox;
}

struct Inboxes {
    std::map<std::pair<std::string, QString>, Inbox> byProject; // by account id and project slug
};

// Seeds on the first request and returns the same object afterwards, so earlier changes are kept.
// The caller must hold the state's mutex, as even a read may insert. The reference stays valid
// when other inboxes are added, because std::map does not move its elements.
Inbox& inboxOf(Inboxes& all, const StandInProjects::RequestedProject& found)
{
    const QString slug = found.project->record.value("slug").toString();
    // The account is part of the key, so two accounts that both have a "berlin-pop-up" get
    // separate copies.
    const auto key = std::make_pair(found.account->id, slug);
    auto at = all.byProject.find(key);
    if (at == all.byProject.end())
        at = all.byProject.emplace(key, slug == seededProject ? seededInbox() : Inbox()).first;
    return at->second;
}

// Archived and spam inquiries count towards the total and their kind as well. The number of new
// ones is sent twice, at the top level and inside "counts", from the same variable.
QJsonObject inquiriesReply(const Inbox& inbox)
{
    qint64 fresh = 0;
    qint64 orders = 0;
    qint64 signups = 0;
    for (const QJsonValue& v : inbox.inquiries) {
        const QJsonObject i = v.toObject();
        // The comparison yields 0 or 1, which is added directly.
        fresh += i.value("status") == QLatin1String("new");
        orders += i.value("kind") == QLatin1String("order");
        signups += i.value("kind") == QLatin1String("signup");
    }
    return {{"inquiries", inbox.inquiries},
            {"new_count", fresh},
            {"counts", QJsonObject{{"total", qint64(inbox.inquiries.size())}, {"new", fresh}, {"orders", orders},
                                   {"signups", signups}}}};
}

QJsonObject clientsReply(const Inbox& inbox)
{
    QJsonObject counts;
    for (const QJsonValue& v : inbox.clients) {
        const QString stage = v.toObject().value("stage").toString();
        // A stage not seen yet reads as 0, so its first client makes it 1. Stages without clients
        // are therefore absent from "counts" rather than 0, and an empty inbox gives an empty
        // object.
        counts.insert(stage, counts.value(stage).toInteger() + 1);
    }
    return {{"contacts", inbox.clients}, {"counts", counts}};
}

// Returns a position rather than the record, because the array hands out copies and the handlers
// need the index to write a changed record back. -1 means no such id.
qsizetype indexOf(const QJsonArray& list, const QString& id)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).toObject().value("id").toString() == id)
            return i;
    return -1;
}

QString secondCapture(const httplib::Request& req, const std::string& pattern)
{
    const std::regex re(pattern);
    std::smatch m;
    // Group 0 is the whole path, 1 the project and 2 the record, so
    // "/api/v2/projects/berlin-pop-up/inquiries/iq-3" gives "iq-3". A pattern with one group has a
    // match size of 2 and yields an empty string.
    if (!std::regex_match(req.path, m, re) || m.size() < 3)
        return {};
    return QString::fromStdString(m[2].str());
}

} // namespace

void installInboxRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    using namespace StandInProjects;
    auto inboxes = std::make_shared<Inboxes>(); // guarded by the state's mutex
    // The project has to stay the first group and the record the second, since secondCapture reads
    // by position. A group cannot span a slash, so a list pattern does not match the path of a
    // single record.
    const std::string inquiries = R"(/api/v2/projects/([^/]+)/inquiries)";
    const std::string oneInquiry = R"(/api/v2/projects/([^/]+)/inquiries/([^/]+))";
    const std::string clients = R"(/api/v2/projects/([^/]+)/clients)";
    const std::string oneClient = R"(/api/v2/projects/([^/]+)/clients/([^/]+))";

    server.route("GET", inquiries,
                 projectRoute(statePtr, inquiries,
                              [inboxes](const httplib::Request&, httplib::Response& res, const RequestedProject& found) {
                                  StandInHttp::json(res, 200, inquiriesReply(inboxOf(*inboxes, found)));
                              }));
    server.route("GET", clients,
                 projectRoute(statePtr, clients,
                              [inboxes](const httplib::Request&, httplib::Response& res, const RequestedProject& found) {
                                  StandInHttp::json(res, 200, clientsReply(inboxOf(*inboxes, found)));
                              }));
    server.route("PATCH", oneInquiry,
                 projectRoute(statePtr, oneInquiry,
                              [inboxes, oneInquiry](const httplib::Request& req, httplib::Response& res,
                                                    const RequestedProject& found) {
                                  Inbox& inbox = inboxOf(*inboxes, found);
                                  // The checks run in a fixed order: unknown id, then unusable
                                  // status, then archived inquiry. A bad status for iq-7 is thus a
                                  // 400, and a good one a 409.
                                  const qsizetype at = indexOf(inbox.inquiries, secondCapture(req, oneInquiry));
                                  if (at < 0)
                                      return refuse(res, 404, "inquiry_not_found", QStringLiteral("Inquiry not found"));
                                  const auto body = StandInHttp::body(req);
                                  // Without a usable body this is a null value, which fails the
                                  // string test below and ends in the same 400 as a wrong status.
                                  const QJsonValue status = body ? body->value("status") : QJsonValue();
                                  if (!status.isString() || !ProjectInquiry::offeredStatuses().contains(status.toString()))
                                      return refuse(res, 400, "invalid_status",
                                                    QStringLiteral("status must be one of new, in_progress, won, lost, spam"));
                                  QJsonObject record = inbox.inquiries.at(at).toObject();
                                  if (record.value("status") == QLatin1String("archived"))
                                      return refuse(res, 409, "inquiry_closed",
                                                    QStringLiteral("This inquiry is archived; its status can no longer change."));
                                  record.insert("status", status);
                                  // toObject gave a copy, so the change takes effect only once the
                                  // record is put back at its index.
                                  inbox.inquiries.replace(at, record);
                                  StandInHttp::json(res, 200, {{"ok", true}, {"inquiry", record}});
                              }));
    server.route("PATCH", oneClient,
                 projectRoute(statePtr, oneClient,
                              [inboxes, oneClient](const httplib::Request& req, httplib::Response& res,
                                                   const RequestedProject& found) {
                                  Inbox& inbox = inboxOf(*inboxes, found);
                                  const qsizetype at = indexOf(inbox.clients, secondCapture(req, oneClient));
                                  if (at < 0)
                                      return refuse(res, 404, "client_not_found", QStringLiteral("Client not found"));
                                  const auto body = StandInHttp::body(req);
                                  const QJsonValue stage = body ? body->value("stage") : QJsonValue();
                                  // The client's present stage is not looked at, so cl-5 can leave
                                  // "needs_follow_up" for an offered stage; there is no closed
                                  // state as with inquiries.
                                  if (!stage.isString() || !ProjectClient::offeredStages().contains(stage.toString()))
                                      return refuse(res, 400, "invalid_stage",
                                                    QStringLiteral("stage must be one of lead, in_progress, customer, on_hold"));
                                  QJsonObject record = inbox.clients.at(at).toObject();
                                  record.insert("stage", stage);
                                  // Updated even when the stage stays the same, and added to a
                                  // client that had no last touch, such as cl-3. The list is not
                                  // sorted again.
                                  record.insert("last_touch_at", isoAgo(0));
                                  inbox.clients.replace(at, record);
                                  StandInHttp::json(res, 200, {{"ok", true}, {"client", record}});
                              }));
}
