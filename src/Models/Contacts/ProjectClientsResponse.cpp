/*
 * Reads the client list reply and writes it back. Both members are optional, so a reply without
 * them is valid; a fault inside either one throws, and no partly filled reply is returned.
 */
#include "Models/Contacts/ProjectClientsResponse.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"

ProjectClientsResponse ProjectClientsResponse::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"clients reply");
    const QStringView of = u"the clients reply";
    ProjectClientsResponse reply;
    reply.contacts = StrictJson::optList(o, u"contacts", &ProjectClient::fromJson, of);
    if (const std::optional<QJsonObject> counts = StrictJson::optObject(o, u"counts", of)) {
        QMap<QString, qint64> byStage;
        for (auto it = counts->begin(); it != counts->end(); ++it) {
            // The stage itself is the key named in the error: {"lead": 3, "customer": "1"} fails
            // on "customer". Stage names are not checked.
            const std::optional<qint64> count = Json::toInteger(it.value());
            if (!count)
                throw StrictJson::mistyped(it.key(), "a whole number", u"the client counts");
            byStage.insert(it.key(), *count);
        }
        reply.counts = std::move(byStage);
    }
    return reply;
}

QJsonObject ProjectClientsResponse::toJson() const
{
    QJsonObject o;
    JsonWrite::optional(o, QStringLiteral("contacts"), contacts);
    // An empty map still writes "counts" as an empty object; only an absent one omits the key.
    if (counts) {
        QJsonObject byStage;
        for (auto it = counts->begin(); it != counts->end(); ++it)
            byStage.insert(it.key(), it.value());
        o.insert(QStringLiteral("counts"), byStage);
    }
    return o;
}
