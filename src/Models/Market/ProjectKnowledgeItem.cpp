/*
 * Turns one JSON object into a fact, derives a link label from its source address and hashes it
 * for Qt's hash containers. A member that fails throws in the middle of the reading, so the caller
 * never gets a half-filled fact. The label is worked out from the stored text on each call;
 * nothing is cached.
 */
#include "Models/Market/ProjectKnowledgeItem.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/StrictJson.h"

#include <QUrl>

namespace {

constexpr QStringView record = u"a fact";

// The host as the text writes it: the parser lower-cases it, the label keeps its case.
QString writtenHost(const QString& text, const QString& parsed)
{
    const qsizetype start = text.indexOf(QLatin1String("//"));
    if (start < 0)
        return parsed;
    QStringView authority = QStringView(text).mid(start + 2);
    for (const QChar end : {QLatin1Char('/'), QLatin1Char('?'), QLatin1Char('#')})
        if (const qsizetype at = authority.indexOf(end); at >= 0)
            authority = authority.left(at);
    // User info goes before the port is looked for: without a port, the last colon in
    // "//me:pw@Shop" would be the one inside the user info.
    if (const qsizetype at = authority.lastIndexOf(QLatin1Char('@')); at >= 0)
        authority = authority.mid(at + 1);
    // A bracketed IPv6 host has colons of its own, so none of them may be taken for the start of a
    // port.
    if (!authority.startsWith(QLatin1Char('[')))
        if (const qsizetype at = authority.lastIndexOf(QLatin1Char(':')); at >= 0)
            authority = authority.left(at);
    // The written form counts only when it differs from the parsed host in case alone:
    // "//Shop:8080/a" is cut to "Shop", which matches "shop". A host the parser has rewritten in
    // another way is returned as parsed.
    return authority.compare(parsed, Qt::CaseInsensitive) == 0 ? authority.toString() : parsed;
}

} // namespace

std::optional<QString> ProjectKnowledgeItem::sourceHost() const
{
    if (!sourceUrl || sourceUrl->isEmpty())
        return std::nullopt;
    const QUrl url(*sourceUrl, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString host = writtenHost(*sourceUrl, url.host());
    if (host.isEmpty())
        return std::nullopt;
    // "www." goes only when a host is left after it.
    if (host.startsWith(QLatin1String("www."), Qt::CaseSensitive) && host.size() > 4)
        return host.mid(4);
    return host;
}

ProjectKnowledgeItem ProjectKnowledgeItem::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, record);
    ProjectKnowledgeItem f;
    f.id = StrictJson::string(o, u"id", record);
    f.topic = StrictJson::string(o, u"topic", record);
    f.text = StrictJson::string(o, u"text", record);
    f.confidence = StrictJson::string(o, u"confidence", record);
    f.verified = StrictJson::optBool(o, u"verified", record);
    f.sourceUrl = StrictJson::optString(o, u"source_url", record);
    f.evidenceExcerpt = StrictJson::optString(o, u"evidence_excerpt", record);
    f.origin = StrictJson::optString(o, u"origin", record);
    f.status = StrictJson::optString(o, u"status", record);
    f.lastConfirmedAt = StrictJson::optString(o, u"last_confirmed_at", record);
    return f;
}

size_t qHash(const ProjectKnowledgeItem& f, size_t seed)
{
    using RecordHash::optional;
    // These are the same fields the defaulted operator== compares, so equal facts hash alike. A
    // field hashed but not compared would break that.
    return qHashMulti(seed, f.id, f.topic, f.text, f.confidence, optional(f.verified), optional(f.sourceUrl),
                      optional(f.evidenceExcerpt), optional(f.origin), optional(f.status),
                      optional(f.lastConfirmedAt));
}
