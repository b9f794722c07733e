// The lists the service sends, read element by element from the reply's bytes
// (Json::ReplyObject), against the whole parse of the same bytes: a body is read to the same
// members and the same elements, in the same order, or refused by both with the same text;
// and every reply read element by element (fromBody) decodes to what fromJson makes of the
// parsed body, or fails with the same text.
#include "FuzzInput.h"
#include "Core/Foundation/ReplyObject.h"
#include "Models/Goals/ProjectGoalsResponse.h"
#include "Models/Market/ProjectCompetitorsResponse.h"
#include "Models/Market/ProjectKnowledgePage.h"
#include "Models/Market/ProjectNewsView.h"
#include "Models/Memory/ProjectMemoryResponse.h"
#include "Models/Projects/ProjectFilesResponse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <tuple>

using FuzzInput::require;

namespace {

// The members and the elements of the lists "a" and "b", as compact JSON, or the error.
struct Reading {
    QByteArray members;
    QList<QByteArray> a;
    QList<QByteArray> b;
    bool aListed = false;
    bool bListed = false;
    QString error;
    bool operator==(const Reading&) const = default;
};

QByteArray compact(const QJsonValue& value)
{
    return value.isObject() ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                            : QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
}

void take(const std::optional<Json::Elements>& elements, QList<QByteArray>& into, bool& listed)
{
    if (!elements)
        return;
    listed = true;
    require(elements->size() >= 0);
    elements->forEach([&](const QJsonValue& item) {
        // A record that refuses an element: the first string element fails the reply.
        if (item.isString())
            throw DecodeError(QStringLiteral("Expected no text in a list."));
        into.append(compact(item));
    });
    require(into.size() == elements->size());
}

Reading fromReply(const Json::ReplyObject& reply)
{
    Reading r;
    r.members = compact(reply.members());
    take(reply.list(u"a"), r.a, r.aListed);
    take(reply.list(u"b"), r.b, r.bListed);
    return r;
}

Reading fromWhole(const QJsonValue& value)
{
    if (!value.isObject())
        throw DecodeError(QStringLiteral("Expected an object."));
    QJsonObject object = value.toObject();
    Reading r;
    const QJsonValue a = object.value(u"a");
    const QJsonValue b = object.value(u"b");
    if (a.isArray())
        object.remove(u"a");
    if (b.isArray())
        object.remove(u"b");
    r.members = compact(object);
    if (a.isArray())
        take(Json::Elements(a.toArray()), r.a, r.aListed);
    if (b.isArray())
        take(Json::Elements(b.toArray()), r.b, r.bListed);
    return r;
}

template <class Read>
auto outcome(Read read) -> std::pair<std::optional<decltype(read())>, QString>
{
    try {
        return {read(), {}};
    } catch (const DecodeError& e) {
        return {std::nullopt, e.text()};
    }
}

// The members of each reply, to compare two readings (a value read from JSON is never NaN).
auto members(const ProjectGoalsResponse& r) { return std::tie(r.goals, r.summary); }
auto members(const ProjectFilesResponse& r) { return std::tie(r.files); }
auto members(const ProjectMemoryResponse& r) { return std::tie(r.blocks, r.notes, r.tables, r.knowledgeNotes); }
auto members(const ProjectKnowledgePage& r) { return std::tie(r.items, r.countsByTopic, r.newCount, r.nextCursor); }
auto members(const ProjectNewsView& r)
{
    return std::tie(r.industry, r.items, r.asOf, r.busy, r.stale, r.hasSnapshot, r.emptyReason, r.retryAfterSeconds);
}
auto members(const ProjectCompetitorsResponse& r) { return std::tie(r.competitors, r.items); }

// A reply type read from its bytes as from its parsed body.
template <class T>
void agrees(const QByteArray& body)
{
    const auto byElement = outcome([&] { return T::fromBody(body); });
    const auto whole = outcome([&] { return T::fromJson(Json::parseDocument(body)); });
    require(byElement.second == whole.second);
    require(byElement.first.has_value() == whole.first.has_value());
    if (whole.first)
        require(members(*byElement.first) == members(*whole.first));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto byElement = outcome([&] { return Json::readObject(body, {u"a", u"b"}, &fromReply, &fromWhole); });
    const auto whole = outcome([&] { return fromWhole(Json::parseDocument(body)); });
    require(byElement.second == whole.second);
    require(byElement.first == whole.first);

    agrees<ProjectGoalsResponse>(body);
    agrees<ProjectFilesResponse>(body);
    agrees<ProjectMemoryResponse>(body);
    agrees<ProjectKnowledgePage>(body);
    agrees<ProjectNewsView>(body);
    agrees<ProjectCompetitorsResponse>(body);
    return 0;
}
