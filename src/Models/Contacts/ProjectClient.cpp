/*
 * Reads a client strictly, writes it back, and gives it a display name and a hash. Absent and
 * empty texts are kept apart throughout: in the display name, in the JSON and in the hash.
 */
#include "Models/Contacts/ProjectClient.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

#include <QHashFunctions>

// Unlike CrmContact::displayName, nothing is trimmed and the phone is not consulted, so a client
// with a phone alone shows the dash.
QString ProjectClient::displayName() const
{
    if (name)
        return *name;
    if (company)
        return *company;
    if (email)
        return *email;
    return QStringLiteral("\u2014");
}

const QStringList& ProjectClient::offeredStages()
{
    // Built once and kept until the program ends, so the returned reference stays valid for
    // callers.
    static const QStringList stages{QStringLiteral("lead"), QStringLiteral("in_progress"), QStringLiteral("customer"),
                                    QStringLiteral("on_hold")};
    return stages;
}

ProjectClient ProjectClient::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"client");
    const QStringView of = u"a client";
    ProjectClient client;
    client.id = StrictJson::string(o, u"id", of);
    client.name = StrictJson::optString(o, u"name", of);
    client.company = StrictJson::optString(o, u"company", of);
    client.email = StrictJson::optString(o, u"email", of);
    client.phone = StrictJson::optString(o, u"phone", of);
    // Any text is accepted here; it is not checked against offeredStages().
    client.stage = StrictJson::string(o, u"stage", of);
    client.lastTouchAt = StrictJson::optString(o, u"last_touch_at", of);
    return client;
}

QJsonObject ProjectClient::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id}, {QStringLiteral("stage"), stage}};
    JsonWrite::optional(o, QStringLiteral("name"), name);
    JsonWrite::optional(o, QStringLiteral("company"), company);
    JsonWrite::optional(o, QStringLiteral("email"), email);
    JsonWrite::optional(o, QStringLiteral("phone"), phone);
    JsonWrite::optional(o, QStringLiteral("last_touch_at"), lastTouchAt);
    return o;
}

namespace {

// Mixes in presence before the text, so an absent member and an empty one feed the hash
// differently, as operator== also tells them apart.
size_t combine(size_t seed, const std::optional<QString>& text)
{
    seed = qHashMulti(seed, text.has_value());
    return text ? qHashMulti(seed, *text) : seed;
}

} // namespace

// Covers the same members that operator== compares, so equal clients with the same seed get equal
// hashes, as QHash and QSet require. A member left out of operator== must be left out here as
// well.
size_t qHash(const ProjectClient& c, size_t seed)
{
    seed = qHashMulti(seed, c.id);
    seed = combine(seed, c.name);
    seed = combine(seed, c.company);
    seed = combine(seed, c.email);
    seed = combine(seed, c.phone);
    seed = qHashMulti(seed, c.stage);
    return combine(seed, c.lastTouchAt);
}
