/*
 * Reads and changes what a project knows: facts, competitors, research and news, each under its
 * own suffix of the project's path. Plain reads return decoded models, while the changing calls
 * hand back the reply's bytes unread, apart from refreshNews, which decodes them. Methods that
 * only forward return the client's task directly; competitors and refreshNews are coroutines
 * because they still work on the reply. Starting research and refreshing news use m_longTimeout
 * where the other coded POSTs pass none.
 */
#include "Services/Market/ProjectKnowledgeService.h"

#include "Models/Json/JsonDecode.h"
#include "Models/Json/KeepFirst.h"
#include "Models/Market/ProjectCompetitorsResponse.h"
#include "Net/Http/PathSegment.h"
#include "Services/Foundation/ProjectPath.h"

namespace {

// The suffix is appended unencoded and must bring its own leading slash. Ids therefore do not go
// through here: callers add them afterwards with pathSegment.
QString path(QStringView slug, QStringView suffix)
{
    return projectPath(slug) + suffix.toString();
}

// Leaves the key out rather than sending an empty string. The value is not trimmed, so a single
// space counts as content and is sent.
void insertWhenNotEmpty(JSONObject& body, const QString& key, const QString& value)
{
    if (!value.isEmpty())
        body.insert(key, value);
}

// Gives readInBackground a plain function to call. Unlike the readers in ProjectGoalService, it
// has no fallback value.
ProjectNewsView readNews(const QByteArray& bytes)
{
    return ProjectNewsView::fromBody(bytes);
}

} // namespace

// An empty filter counts as no filter, the same as std::nullopt. Limit 50, topic "pricing" and an
// empty status give limit=50 and topic=pricing, in that order.
QueryItems ProjectKnowledgeService::knowledgeQuery(const std::optional<QString>& topic,
                                                   const std::optional<QString>& status, int limit)
{
    QueryItems query{{QStringLiteral("limit"), QString::number(limit)}};
    if (topic && !topic->isEmpty())
        query.append({QStringLiteral("topic"), *topic});
    if (status && !status->isEmpty())
        query.append({QStringLiteral("status"), *status});
    return query;
}

QCoro::Task<ProjectKnowledgePage> ProjectKnowledgeService::knowledge(QString slug, std::optional<QString> topic,
                                                                     std::optional<QString> status, int limit,
                                                                     CancellationToken cancel) const
{
    return m_api->getTrimmed<ProjectKnowledgePage>(
        path(slug, u"/knowledge"), knowledgeQuery(topic, status, limit),
        [limit](ProjectKnowledgePage& page) {
            // The list is optional in the reply and must be checked before it is dereferenced; a
            // page without one passes through unchanged. The limit is captured by value because
            // this runs after knowledge has returned its task.
            if (page.items)
                Json::keepFirst(*page.items, limit);
        },
        std::move(cancel));
}

QCoro::Task<QByteArray> ProjectKnowledgeService::addKnowledge(QString slug, QString text, QString topic,
                                                              QString sourceUrl, CancellationToken cancel) const
{
    // Text and topic are sent even when empty; only the source address is optional.
    JSONObject body{{QStringLiteral("text"), text}, {QStringLiteral("topic"), topic}};
    insertWhenNotEmpty(body, QStringLiteral("source_url"), sourceUrl);
    return m_api->postJSONCoded(path(slug, u"/knowledge"), std::move(body), std::nullopt, std::move(cancel));
}

QCoro::Task<QByteArray> ProjectKnowledgeService::changeKnowledge(QString slug, QString factId, QString action,
                                                                 CancellationToken cancel) const
{
    return m_api->patchJSONRawCoded(path(slug, u"/knowledge/") + pathSegment(factId),
                                    {{QStringLiteral("action"), action}}, std::move(cancel));
}

QCoro::Task<QList<ProjectCompetitor>> ProjectKnowledgeService::competitors(QString slug,
                                                                           CancellationToken cancel) const
{
    // The reply is awaited here instead of forwarding the task, because the caller gets the list
    // taken out of the response, not the response itself.
    auto request = m_api->get<ProjectCompetitorsResponse>(path(slug, u"/competitors"), QueryItems(), cancel);
    const ProjectCompetitorsResponse reply = co_await request;
    co_return reply.list();
}

QCoro::Task<QByteArray> ProjectKnowledgeService::addCompetitor(QString slug, QString name, QString websiteUrl,
                                                               QString positioning, QString pricingNote,
                                                               CancellationToken cancel) const
{
    JSONObject body{{QStringLiteral("name"), name}};
    // One address fills two keys: the competitor's website also serves as the source of the entry.
    // When it is empty, both are left out.
    insertWhenNotEmpty(body, QStringLiteral("website_url"), websiteUrl);
    insertWhenNotEmpty(body, QStringLiteral("source_url"), websiteUrl);
    insertWhenNotEmpty(body, QStringLiteral("positioning"), positioning);
    insertWhenNotEmpty(body, QStringLiteral("pricing_note"), pricingNote);
    return m_api->postJSONCoded(path(slug, u"/competitors"), std::move(body), std::nullopt, std::move(cancel));
}

QCoro::Task<QByteArray> ProjectKnowledgeService::removeCompetitor(QString slug, QString competitorId,
                                                                  CancellationToken cancel) const
{
    // The competitor is named by the path alone; the query stays empty.
    return m_api->deleteRaw(path(slug, u"/competitors/") + pathSegment(competitorId), QueryItems(),
                            std::move(cancel));
}

QCoro::Task<ProjectResearchState> ProjectKnowledgeService::research(QString slug, CancellationToken cancel) const
{
    return m_api->get<ProjectResearchState>(path(slug, u"/research"), QueryItems(), std::move(cancel));
}

QCoro::Task<QByteArray> ProjectKnowledgeService::startResearch(QString slug, QString mode, QString directive,
                                                               CancellationToken cancel) const
{
    // The action is fixed and the caller's mode goes along unchecked, also when empty. Only an
    // empty directive is dropped.
    JSONObject body{{QStringLiteral("action"), QStringLiteral("refresh")}, {QStringLiteral("mode"), mode}};
    insertWhenNotEmpty(body, QStringLiteral("directive"), directive);
    return m_api->postJSONCoded(path(slug, u"/research"), std::move(body), m_longTimeout, std::move(cancel));
}

QCoro::Task<ProjectNewsView> ProjectKnowledgeService::news(QString slug, CancellationToken cancel) const
{
    return m_api->get<ProjectNewsView>(path(slug, u"/news"), QueryItems(), std::move(cancel));
}

QCoro::Task<ProjectNewsView> ProjectKnowledgeService::refreshNews(QString slug, CancellationToken cancel) const
{
    // The empty object is the whole request body. The token is copied because the background read
    // needs it too.
    auto request = m_api->postJSONCoded(path(slug, u"/news"), JSONObject(), m_longTimeout, cancel);
    QByteArray reply = co_await request;
    // Reached only when the request succeeded, since a failure throws at the await above. The
    // result has the same type as that of news, so a caller can show either in the same way.
    co_return co_await APIClient::readInBackground(std::move(reply), &readNews, cancel);
}
