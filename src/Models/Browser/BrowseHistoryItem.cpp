/*
 * Reads visited pages leniently, writes them back, and works out the text that stands for a page
 * in a list. label() leans on host(), which in turn needs only the stored address, so neither
 * changes the item.
 */
#include "Models/Browser/BrowseHistoryItem.h"

#include "Models/Foundation/RecordHash.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"

#include <QUrl>
#include <QUuid>

namespace {

// Nothing for a missing key, a null or another type alike, so a bad member cannot fail the page.
std::optional<QString> textOf(const QJsonObject& o, QStringView key)
{
    const QJsonValue v = o.value(key);
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

} // namespace

BrowseHistoryItem BrowseHistoryItem::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"a visited page");
    BrowseHistoryItem item;
    const QJsonValue id = o.value(u"id");
    if (id.isString()) {
        item.id = id.toString();
    } else if (const std::optional<qint64> number = Json::toInteger(id)) {
        // A numeric id of 42 is kept as "42", so ids compare as text however they were sent.
        item.id = QString::number(*number);
    } else {
        // Drawn anew on each read: the same id-less page read twice gives two items that are not
        // equal.
        item.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    }
    item.agentID = textOf(o, u"agent_id");
    item.url = textOf(o, u"url").value_or(QString());
    item.title = textOf(o, u"title");
    item.visitedAt = textOf(o, u"visited_at");
    return item;
}

QJsonObject BrowseHistoryItem::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id}, {QStringLiteral("url"), url}};
    JsonWrite::optional(o, QStringLiteral("agent_id"), agentID);
    JsonWrite::optional(o, QStringLiteral("title"), title);
    JsonWrite::optional(o, QStringLiteral("visited_at"), visitedAt);
    return o;
}

QString BrowseHistoryItem::host() const
{
    const QUrl address(url, QUrl::StrictMode);
    if (!address.isValid() || address.isRelative() || address.host().isEmpty())
        return {};
    // The host as written: the address keeps it lower-cased, and only a lower-case "www."
    // is dropped.
    QString name = address.host();
    const qsizetype written = url.indexOf(name, 0, Qt::CaseInsensitive);
    if (written >= 0)
        name = url.mid(written, name.size());
    if (name.startsWith(QLatin1String("www.")))
        name.remove(0, 4);
    return name;
}

QString BrowseHistoryItem::label() const
{
    const QString trimmed = title.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    const QString site = host();
    return site.isEmpty() ? url : site;
}

size_t qHash(const BrowseHistoryItem& item, size_t seed)
{
    // Covers the same members as the defaulted comparison, so equal items hash alike under one
    // seed.
    return qHashMulti(seed, item.id, RecordHash::optional(item.agentID), item.url, RecordHash::optional(item.title),
                      RecordHash::optional(item.visitedAt));
}
