// An employee's channels (StandInRoutes.h): its managed mailbox and its phone line over one of
// the six telephony providers, whose forms (endpoint, required and optional keys) are the app's
// own catalog. Ada starts with a mailbox and a Twilio line, Iris with a list that holds a
// channel without "channel_type" (the app's reader refuses the whole list), every other
// employee with none. Credentials are checked for presence and type only; a value that holds
// "invalid" is refused as a provider would refuse a wrong key. Nothing sent is kept but the
// channel it makes (the loopback server's own record of requests aside, which tests read).

#include "StandInRoutes.h"
#include "StandInState.h"

#include "LocalServer.h"
#include "Models/Channels/ChannelCatalog.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

#include <map>
#include <memory>
#include <string>

namespace {

// These two are employee ids, not account ids. seeded() compares them with the employee part of
// the key alone, so the starting channels follow the employee whichever account it belongs to.
const std::string ada = "2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27";
const std::string iris = "a7f09c3e-5d2b-4a86-8e14-b6c0d9e2f751";
// Shared by the seeded mailbox and by the addresses the email route makes, so that both end alike
// and can be compared as whole texts.
const QString mailDomain = QStringLiteral("mail.varnel.example");

// Account id + "/" + employee id → its channels in order; guarded by the state's mutex.
using Channels = std::map<std::string, QJsonArray>;

// Gives the list an employee starts with. It is read once per key, when channelsOf() first meets
// the employee; from then on the stored list counts and a change here no longer reaches it.
QJsonArray seeded(const std::string& agent)
{
    if (agent == ada)
        return {QJsonObject{{QStringLiteral("id"), QStringLiteral("ch_mail_ada")},
                            {QStringLiteral("channel_type"), QStringLiteral("email")},
                            {QStringLiteral("status"), QStringLiteral("active")},
                            {QStringLiteral("display_name"), QStringLiteral("Ada's mailbox")},
                            {QStringLiteral("metadata"),
                             QJsonObject{{QStringLiteral("address"), QStringLiteral("ada@") + mailDomain}}}},
                QJsonObject{{QStringLiteral("id"), QStringLiteral("ch_voice_ada")},
                            {QStringLiteral("channel_type"), QStringLiteral("twilio_voice")},
                            {QStringLiteral("status"), QStringLiteral("connected")},
                            {QStringLiteral("display_name"), QStringLiteral("Ada's line")},
                            {QStringLiteral("metadata"),
                             QJsonObject{{QStringLiteral("phone_number"), QStringLiteral("+14155550142")},
                                         {QStringLiteral("provider"), QStringLiteral("twilio")}}}}};
    if (agent == iris)
        return {QJsonObject{{QStringLiteral("id"), QStringLiteral("ch_mail_iris")},
                            {QStringLiteral("channel_type"), QStringLiteral("email")}},
                QJsonObject{{QStringLiteral("id"), QStringLiteral("ch_broken_iris")},
                            {QStringLiteral("status"), QStringLiteral("active")}}};
    return {};
}

// Finds the employee's list, or puts the seeded one in place on first use. An emptied list stays
// in the map, so a deleted seeded channel does not come back. The reference points into the map:
// hold the state's mutex for as long as it is used. Handlers check agentOf() first, so an unknown
// employee id never gets an entry.
QJsonArray& channelsOf(Channels& all, const std::string& account, const std::string& agent)
{
    const std::string key = account + "/" + agent;
    auto at = all.find(key);
    if (at == all.end())
        at = all.emplace(key, seeded(agent)).first;
    return at->second;
}

// Tells phone lines from other channels by type: "voice" itself or any "<provider>_voice", such as
// "twilio_voice". "email" and a missing type, which reads as an empty text, are not phones.
bool isPhone(const QJsonObject& channel)
{
    const QString type = channel.value(QLatin1String("channel_type")).toString();
    return type == QLatin1String("voice") || type.endsWith(QLatin1String("_voice"));
}

// Appends the first 12 hex digits of a random UUID, written without braces or dashes, so
// "ch_mail_" gives an id of 20 characters.
QString newId(const char* prefix)
{
    return QString::fromUtf8(prefix) + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

} // namespace

void installChannelRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // Shared by the handlers below, each of which holds a copy of the pointer; the map therefore
    // outlives this function and a channel added by one route shows up in the others.
    auto channels = std::make_shared<Channels>();

    server.route("GET", R"(/api/v2/custom-agents/([^/]+)/channels)",
                 [statePtr, channels](const httplib::Request& req, httplib::Response& res) {
                     // Held to the end of the handler, because both the account pointer and the
                     // channel list refer to shared data.
                     std::lock_guard lock(statePtr->mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
                     // A null account means the request is not signed in. signedInAccount() was
                     // given the response for that case, so the handler adds nothing to it.
                     if (!account)
                         return;
                     const std::string agent = StandInHttp::capture(req, R"(/api/v2/custom-agents/([^/]+)/channels)");
                     if (!statePtr->agentOf(account->id, agent))
                         return StandInHttp::error(res, 404, "No such employee");
                     StandInHttp::json(res, 200, {{QStringLiteral("channels"), channelsOf(*channels, account->id, agent)}});
                 });

    server.route("DELETE", R"(/api/v2/custom-agents/([^/]+)/channels/([^/]+))",
                 [statePtr, channels](const httplib::Request& req, httplib::Response& res) {
                     std::lock_guard lock(statePtr->mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
                     if (!account)
                         return;
                     // Each pattern has a single group, so the employee and the channel id are
                     // taken from the same path in two separate captures.
                     const std::string agent = StandInHttp::capture(req, R"(/api/v2/custom-agents/([^/]+)/channels/[^/]+)");
                     const std::string channel = StandInHttp::capture(req, R"(/api/v2/custom-agents/[^/]+/channels/([^/]+))");
                     if (!statePtr->agentOf(account->id, agent))
                         return StandInHttp::error(res, 404, "No such employee");
                     QJsonArray& list = channelsOf(*channels, account->id, agent);
                     for (qsizetype i = 0; i < list.size(); ++i) {
                         if (list.at(i).toObject().value(QLatin1String("id")).toString().toStdString() == channel) {
                             // Removing inside the index loop is fine because the handler returns
                             // at once; going on would skip the entry that moved into position i.
                             list.removeAt(i);
                             return StandInHttp::ok(res);
                         }
                     }
                     StandInHttp::error(res, 404, "No such channel");
                 });

    server.route("POST", "/api/v2/user/email-channels",
                 [statePtr, channels](const httplib::Request& req, httplib::Response& res) {
                     // Parsed before the lock is taken, but a bad body is reported only after the
                     // sign-in check: a signed-out request hears about the sign-in, not about its
                     // JSON.
                     const auto body = StandInHttp::body(req);
                     std::lock_guard lock(statePtr->mutex);
                     const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
                     if (!account)
                         return;
                     if (!body)
                         return StandInHttp::error(res, 400, "Expected a JSON object");
                     const QJsonValue agentValue = body->value(QLatin1String("custom_agent_id"));
                     const QJsonValue localValue = body->value(QLatin1String("local_part"));
                     // "local_part" may be left out, but when present it has to be a text: an
                     // explicit null is neither undefined nor a string and gets 400.
                     if (!agentValue.isString() || (!localValue.isUndefined() && !localValue.isString()))
                         return StandInHttp::error(res, 400, "\"custom_agent_id\" and \"local_part\" are texts");
                     const std::string agent = agentValue.toString().toStdString();
                     const QJsonObject* record = statePtr->agentOf(account->id, agent);
                     if (!record)
                         return StandInHttp::error(res, 404, "No such employee");
                     QString local = localValue.toString();
                     // An absent and an empty "local_part" are treated alike: the address is then
                     // built from the employee's name.
                     if (local.isEmpty())
                         local = StandInHttp::slugOf(record->value(QLatin1String("name")).toString());
                     const QString address = local.toLower() + QLatin1Char('@') + mailDomain;
                     // "hello" is held by another account; any address already given out is taken too.
                     bool taken = local.compare(QLatin1String("hello"), Qt::CaseInsensitive) == 0;
                     for (const auto& [key, list] : *channels)
                         for (const QJsonValue& value : list)
                             if (value.toObject().value(QLatin1String("metadata")).toObject().value(QLatin1String("address"))
                                 == address)
                                 taken = true;
                     if (taken)
                         return StandInHttp::error(res, 409, "That address is taken");
                     QJsonArray& list = channelsOf(*channels, account->id, agent);
                     // The same object is stored and sent back, so the reply carries the id that a
                     // later DELETE needs.
                     QJsonObject channel{{QStringLiteral("id"), newId("ch_mail_")},
                                         {QStringLiteral("channel_type"), QStringLiteral("email")},
                                         {QStringLiteral("status"), QStringLiteral("active")},
                                         {QStringLiteral("metadata"), QJsonObject{{QStringLiteral("address"), address}}}};
                     // Mailboxes add up: an earlier one is kept, unlike a phone line, which the
                     // provider routes replace.
                     list.append(channel);
                     StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("channel"), channel}});
                 });

    // One route per provider in the catalog. The handler captures its provider by value, since it
    // runs long after the loop variable is gone.
    for (const ChannelProvider& carrier : ChannelCatalog::carriers()) {
        const std::string path = carrier.endpoint.toStdString();
        server.route("POST", path, [statePtr, channels, carrier](const httplib::Request& req, httplib::Response& res) {
            const auto body = StandInHttp::body(req);
            std::lock_guard lock(statePtr->mutex);
            const StandInAccount* account = StandInHttp::signedInAccount(*statePtr, req, res);
            if (!account)
                return;
            if (!body)
                return StandInHttp::error(res, 400, "Expected a JSON object");
            // Applies to each member, known to the form or not, so that the later checks can read
            // every value as a text. A number or null is refused with the member's name.
            for (auto it = body->begin(); it != body->end(); ++it)
                if (!it.value().isString())
                    return StandInHttp::error(res, 400, "\"" + it.key().toStdString() + "\" must be a text");
            const std::string agent = StandInHttp::text(*body, "custom_agent_id");
            if (agent.empty())
                return StandInHttp::error(res, 400, "\"custom_agent_id\" is required");
            if (!statePtr->agentOf(account->id, agent))
                return StandInHttp::error(res, 404, "No such employee");
            // A value of spaces only counts as missing. Optional fields are not checked here.
            for (const ChannelField& field : carrier.fields)
                if (!field.optional && body->value(field.key).toString().trimmed().isEmpty())
                    return StandInHttp::error(res, 400, "\"" + field.key.toStdString() + "\" is required");
            // Looks through all members, not just the secret ones, and ignores case: "INVALID-key"
            // is refused too. The status is 422 rather than 400 because the form is complete and
            // only the provider's answer is negative.
            for (auto it = body->begin(); it != body->end(); ++it)
                if (it.value().toString().contains(QLatin1String("invalid"), Qt::CaseInsensitive))
                    return StandInHttp::error(res, 422, carrier.label.toStdString() + " did not accept these credentials.");
            QString number = body->value(QLatin1String("phone_number")).toString();
            if (number.isEmpty()) {
                // A managed number: in the asked-for area when there is one.
                const QString area = body->value(QLatin1String("area_code")).toString();
                // Area "415" gives "+14155550199"; without an area the result is "+16285550199". A
                // number sent by the client is kept as it came.
                number = QStringLiteral("+1") + (area.isEmpty() ? QStringLiteral("628") : area) + QStringLiteral("5550199");
            }
            // The new line replaces any phone channel, whichever provider it came from, so one
            // phone line is left after this. Ada's mailbox stays first, her Twilio line goes, and
            // the new line comes last. Entries without a type are kept, as isPhone() is false for
            // them.
            QJsonArray& list = channelsOf(*channels, account->id, agent);
            QJsonArray kept;
            for (const QJsonValue& value : list)
                if (!isPhone(value.toObject()))
                    kept.append(value);
            QJsonObject channel{{QStringLiteral("id"), newId("ch_voice_")},
                                {QStringLiteral("channel_type"), carrier.channelType()},
                                {QStringLiteral("status"), QStringLiteral("active")},
                                {QStringLiteral("display_name"), carrier.label + QStringLiteral(" line")},
                                {QStringLiteral("metadata"),
                                 QJsonObject{{QStringLiteral("phone_number"), number},
                                             {QStringLiteral("provider"), carrier.id}}}};
            kept.append(channel);
            // Writes through the reference into the shared map; without it the reply would show a
            // channel that the next GET does not list.
            list = kept;
            StandInHttp::json(res, 200, {{QStringLiteral("ok"), true}, {QStringLiteral("channel"), channel}});
        });
    }
}
