#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Models/Market/ProjectCompetitor.h"
#include "Models/Market/ProjectKnowledgePage.h"
#include "Models/Market/ProjectNewsView.h"
#include "Models/Market/ProjectResearchState.h"
#include "Net/Http/APIClient.h"

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// What a project knows about its market, one request under "api/v2/projects/<slug>" (the
// slug and every identifier one encoded path segment) per operation: the facts, the
// competitors, the deep-read state and the news, reading and adding each, plus the action on
// one fact and the removal of one competitor. Nothing is trimmed, checked, caught or retried
// here: the reads throw the client's APIError (its decoding case for a reply that does not
// read strictly as its record), the writes throw APICodedError for a refusal with a code and
// APIError otherwise. A deep read and a news refresh are long work on the service: they wait
// `longTimeout()` (120 s unless given) instead of the client's 60 s.
//
// Holds its client and nothing else.
class ProjectKnowledgeService {
public:
    static constexpr double defaultLongTimeout = 120.0;

    // `longTimeout` (seconds) applies to starting a deep read and refreshing the news.
    explicit ProjectKnowledgeService(APIClient& api = APIClient::shared(), double longTimeout = defaultLongTimeout)
        : m_api(&api), m_longTimeout(longTimeout)
    {
    }
    double longTimeout() const { return m_longTimeout; }

    // GET "/knowledge" with "limit", then "topic" and "status" each only when not empty; the
    // first `limit` facts of a longer reply.
    QCoro::Task<ProjectKnowledgePage> knowledge(QString slug, std::optional<QString> topic,
                                                std::optional<QString> status, int limit,
                                                CancellationToken cancel = {}) const;
    // POST "/knowledge" with "text", "topic" and "source_url" when not empty; the reply's bytes.
    QCoro::Task<QByteArray> addKnowledge(QString slug, QString text, QString topic, QString sourceUrl,
                                         CancellationToken cancel = {}) const;
    // PATCH "/knowledge/<id>" with {"action"}: "dismiss" or "restore".
    QCoro::Task<QByteArray> changeKnowledge(QString slug, QString factId, QString action,
                                            CancellationToken cancel = {}) const;

    // GET "/competitors": the list under "competitors" whenever the reply has it, else "items".
    QCoro::Task<QList<ProjectCompetitor>> competitors(QString slug, CancellationToken cancel = {}) const;
    // POST "/competitors" with "name"; a website goes out under both "website_url" and
    // "source_url"; the positioning and the pricing note only when not empty.
    QCoro::Task<QByteArray> addCompetitor(QString slug, QString name, QString websiteUrl, QString positioning,
                                          QString pricingNote, CancellationToken cancel = {}) const;
    // DELETE "/competitors/<id>".
    QCoro::Task<QByteArray> removeCompetitor(QString slug, QString competitorId, CancellationToken cancel = {}) const;

    // GET "/research".
    QCoro::Task<ProjectResearchState> research(QString slug, CancellationToken cancel = {}) const;
    // POST "/research" with "action": "refresh", "mode" and "directive" when not empty.
    QCoro::Task<QByteArray> startResearch(QString slug, QString mode, QString directive,
                                          CancellationToken cancel = {}) const;

    // GET "/news".
    QCoro::Task<ProjectNewsView> news(QString slug, CancellationToken cancel = {}) const;
    // POST "/news" with the empty object; a reply that is not a news object throws the
    // reader's DecodeError itself.
    QCoro::Task<ProjectNewsView> refreshNews(QString slug, CancellationToken cancel = {}) const;

    // The query of a fact read, in the order it is sent.
    static QueryItems knowledgeQuery(const std::optional<QString>& topic, const std::optional<QString>& status,
                                     int limit);

private:
    APIClient* m_api;
    double m_longTimeout;
};
