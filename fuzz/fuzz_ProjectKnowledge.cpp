// The replies of a project's knowledge, read as the service's replies are read: any body
// either reads or fails as a decoding error (nothing else escapes, nothing crashes or
// hangs). A reply reads whole or not at all, so what reads holds only records that read on
// their own; and what the Knowledge tab makes of them (a source's short host, a website's
// label, the addresses it may open, a short date) comes out without a failure and within
// its rules.
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Market/ProjectCompetitorsResponse.h"
#include "Models/Market/ProjectKnowledgePage.h"
#include "Models/Market/ProjectNewsView.h"
#include "Models/Market/ProjectResearchState.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Market/ProjectKnowledgeModel.h"
#include "ViewModels/Market/ProjectKnowledgeTexts.h"

#include <QJsonArray>

using FuzzInput::require;

namespace {

void opensOnlyTheWeb(const std::optional<QUrl>& address)
{
    require(!address || AddressOpener::isOpenable(*address));
}

void fact(const ProjectKnowledgeItem& item)
{
    const std::optional<QString> host = item.sourceHost();
    require(!host || !host->isEmpty());
    require(!host || (item.sourceUrl && !item.sourceUrl->isEmpty()));
    opensOnlyTheWeb(ProjectKnowledgeModel::sourceAddress(item));
    (void)ProjectKnowledgeTexts::confidence(item.confidence);
    (void)ProjectKnowledgeTexts::topicLabel(item.topic);
    if (item.lastConfirmedAt)
        (void)ProjectKnowledgeTexts::day(*item.lastConfirmedAt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QJsonValue> parsed = FuzzJson::document(data, size);
    if (!parsed)
        return 0;
    const QJsonValue& document = *parsed;
    const QJsonObject object = document.toObject();

    if (const auto page = FuzzJson::decoded<ProjectKnowledgePage>(document)) {
        require(document.isObject());
        if (page->items) {
            const QJsonArray raw = object.value(QLatin1String("items")).toArray();
            require(page->items->size() == raw.size());
            for (qsizetype i = 0; i < raw.size(); ++i)
                require(FuzzJson::decoded<ProjectKnowledgeItem>(raw.at(i)) == page->items->at(i));
        }
        for (const ProjectKnowledgeItem& item : page->items.value_or(QList<ProjectKnowledgeItem>()))
            fact(item);
    }
    if (const auto competitors = FuzzJson::decoded<ProjectCompetitorsResponse>(document)) {
        const QList<ProjectCompetitor> list = competitors->list();
        if (competitors->competitors)
            require(list == *competitors->competitors);
        for (const ProjectCompetitor& c : list)
            if (const auto site = ProjectKnowledgeModel::website(c)) {
                require(!site->label.isEmpty());
                opensOnlyTheWeb(site->address);
            }
    }
    if (const auto news = FuzzJson::decoded<ProjectNewsView>(document)) {
        for (const ProjectNewsItem& item : news->items.value_or(QList<ProjectNewsItem>())) {
            opensOnlyTheWeb(ProjectKnowledgeModel::articleAddress(item));
            if (item.publishedAt)
                (void)ProjectKnowledgeTexts::day(*item.publishedAt);
        }
    }
    if (const auto research = FuzzJson::decoded<ProjectResearchState>(document)) {
        if (research->history) {
            const QJsonArray raw = object.value(QLatin1String("history")).toArray();
            require(research->history->size() == raw.size());
            for (qsizetype i = 0; i < raw.size(); ++i)
                require(FuzzJson::decoded<ProjectResearchJob>(raw.at(i)) == research->history->at(i));
        }
        if (research->competitorScan)
            require(research->scanInProgress() == research->competitorScan->inProgress());
    }
    // A fact read alone follows the same rules as one inside a page.
    if (const auto item = FuzzJson::decoded<ProjectKnowledgeItem>(document))
        fact(*item);
    return 0;
}
