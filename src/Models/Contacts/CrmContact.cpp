/*
 * Reads a contact from JSON, derives its display texts and writes it back in two ways. Reading
 * goes through the lenient Json helpers and gives up only on the record itself or its "id", so one
 * odd member does not cost the whole contact. toJson() decides which members are written, and
 * encoded() takes that object and only fixes the order of its top-level keys. A new member
 * therefore has to be added to fromJson, toJson and writtenOrder together, or it is lost on one of
 * those paths.
 */
#include "Models/Contacts/CrmContact.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/JsonWrite.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Checks each element before decoding it, because CrmContactHandle::fromJson throws on a
// non-object and that would make the whole contact unreadable. For [{"handle":"ann"}, 5] the
// handle already collected is dropped too, and the result is empty.
QList<CrmContactHandle> handlesOf(const QJsonObject& o)
{
    const QJsonValue v = o.value(QStringLiteral("handles"));
    QList<CrmContactHandle> out;
    if (!v.isArray())
        return out;
    const QJsonArray items = v.toArray();
    for (const QJsonValue& item : items) {
        if (!item.isObject())
            return {}; // one element of another kind: the whole list falls back to empty
        out.append(CrmContactHandle::fromJson(item));
    }
    return out;
}

// The keys in the order the record is written.
const QStringList writtenOrder = {
    QStringLiteral("id"),          QStringLiteral("name"),           QStringLiteral("company"),
    QStringLiteral("title"),       QStringLiteral("email"),          QStringLiteral("phone"),
    QStringLiteral("stage"),       QStringLiteral("source"),         QStringLiteral("handles"),
    QStringLiteral("origin"),      QStringLiteral("outreach"),       QStringLiteral("assigned_label"),
    QStringLiteral("can_assign"),  QStringLiteral("next_action"),    QStringLiteral("next_action_at"),
    QStringLiteral("last_touch_at"), QStringLiteral("archived_at"),  QStringLiteral("created_at"),
    QStringLiteral("updated_at"),  QStringLiteral("assigned_agent_id"), QStringLiteral("last_subject"),
    QStringLiteral("last_excerpt")};

// QJsonDocument takes an array or an object at its top, hence the wrapping. The text id becomes
// ["id"], and cutting one byte from each end leaves "id" with its quotes and any escapes in place.
QByteArray compact(const QJsonValue& value)
{
    // A one-element array written compactly, without its brackets: any JSON value as text.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

// Only the name is trimmed before it is tested: a name of blanks falls through to the e-mail,
// while e-mail and phone count as soon as they hold one character. The check for empty handles
// must stay ahead of handles.first(), which needs at least one element.
QString CrmContact::displayName() const
{
    const QString trimmed = name.value_or(QString()).trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    if (email && !email->isEmpty())
        return *email;
    if (phone && !phone->isEmpty())
        return *phone;
    if (handles.isEmpty())
        return unnamedText;
    return QLatin1Char('@') + handles.first().handle;
}

// Title comes before company. "Sales" and " North " give "Sales · North"; a title of blanks with
// the same company gives "North", with no separator, because only non-empty parts reach the join.
QString CrmContact::roleLine() const
{
    QStringList parts;
    for (const std::optional<QString>& part : {title, company}) {
        const QString trimmed = part.value_or(QString()).trimmed();
        if (!trimmed.isEmpty())
            parts << trimmed;
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

CrmContact CrmContact::fromJson(const QJsonValue& value)
{
    const QJsonObject o = Json::object(value, u"contact");
    const QJsonValue id = o.value(QStringLiteral("id"));
    // A missing key yields an undefined value, so missing, null and numeric ids all end here. An
    // empty text passes, since only the type is tested.
    if (!id.isString())
        throw DecodeError(QStringLiteral("Expected a string for key \"id\" of a contact."));
    CrmContact c;
    c.id = id.toString();
    c.name = Json::optString(o, u"name");
    c.company = Json::optString(o, u"company");
    c.title = Json::optString(o, u"title");
    c.email = Json::optString(o, u"email");
    c.phone = Json::optString(o, u"phone");
    // These two fallbacks repeat the defaults in the struct, so keep both places the same. The
    // text is not compared with the known stages or sources.
    c.stage = Json::stringOr(o, u"stage", QStringLiteral("lead"));
    c.source = Json::stringOr(o, u"source", QStringLiteral("agent"));
    c.nextAction = Json::optString(o, u"next_action");
    c.nextActionAt = Json::optString(o, u"next_action_at");
    c.lastTouchAt = Json::optString(o, u"last_touch_at");
    c.archivedAt = Json::optString(o, u"archived_at");
    c.createdAt = Json::optString(o, u"created_at");
    c.updatedAt = Json::optString(o, u"updated_at");
    c.assignedAgentID = Json::optString(o, u"assigned_agent_id");
    c.handles = handlesOf(o);
    c.lastSubject = Json::optString(o, u"last_subject");
    c.lastExcerpt = Json::optString(o, u"last_excerpt");
    c.origin = Json::recordOrAbsent<ProjectContactOrigin>(o, u"origin");
    c.assignedLabel = Json::optString(o, u"assigned_label");
    c.canAssign = Json::optBool(o, u"can_assign");
    c.outreach = Json::recordOrAbsent<ProjectContactOutreach>(o, u"outreach");
    return c;
}

QJsonObject CrmContact::toJson() const
{
    // Id, stage, source and handles are written for every contact, even when the handle list is
    // empty; the rest appear only when present. The order of the inserts has no effect, as
    // QJsonObject keeps its keys sorted.
    QJsonObject o{{QStringLiteral("id"), id}};
    JsonWrite::optional(o, QStringLiteral("name"), name);
    JsonWrite::optional(o, QStringLiteral("company"), company);
    JsonWrite::optional(o, QStringLiteral("title"), title);
    JsonWrite::optional(o, QStringLiteral("email"), email);
    JsonWrite::optional(o, QStringLiteral("phone"), phone);
    o.insert(QStringLiteral("stage"), stage);
    o.insert(QStringLiteral("source"), source);
    o.insert(QStringLiteral("handles"), JsonWrite::value(handles));
    JsonWrite::optional(o, QStringLiteral("origin"), origin);
    JsonWrite::optional(o, QStringLiteral("outreach"), outreach);
    JsonWrite::optional(o, QStringLiteral("assigned_label"), assignedLabel);
    JsonWrite::optional(o, QStringLiteral("can_assign"), canAssign);
    JsonWrite::optional(o, QStringLiteral("next_action"), nextAction);
    JsonWrite::optional(o, QStringLiteral("next_action_at"), nextActionAt);
    JsonWrite::optional(o, QStringLiteral("last_touch_at"), lastTouchAt);
    JsonWrite::optional(o, QStringLiteral("archived_at"), archivedAt);
    JsonWrite::optional(o, QStringLiteral("created_at"), createdAt);
    JsonWrite::optional(o, QStringLiteral("updated_at"), updatedAt);
    JsonWrite::optional(o, QStringLiteral("assigned_agent_id"), assignedAgentID);
    JsonWrite::optional(o, QStringLiteral("last_subject"), lastSubject);
    JsonWrite::optional(o, QStringLiteral("last_excerpt"), lastExcerpt);
    return o;
}

QByteArray CrmContact::encoded() const
{
    const QJsonObject o = toJson();
    QByteArray out = "{";
    // Walks the fixed list rather than the object, whose own order is alphabetical. A key that
    // toJson() writes but writtenOrder lacks would be dropped here without an error. Nested
    // objects, such as a handle or the origin, keep QJsonObject's order.
    for (const QString& key : writtenOrder) {
        const auto at = o.constFind(key);
        if (at == o.constEnd())
            continue;
        // A size of 1 means that only the opening brace is there, so the comma starts with the
        // second member written, whichever keys were skipped before it.
        if (out.size() > 1)
            out += ',';
        out += compact(QJsonValue(key)) + ':' + compact(*at);
    }
    return out + '}';
}
