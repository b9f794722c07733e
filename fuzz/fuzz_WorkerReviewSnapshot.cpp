// The worker review's digest, for any generated draft the service can send: it never fails,
// every text is trimmed and the lists hold no blanks, the sections, skills and services it
// keeps have what the review draws, only http and https sources remain, tools are listed
// once each, the tiles are always four, and the same draft always reads the same. The
// input is the draft as the request pipeline parses a reply.
#include "Core/Foundation/JSONValue.h"
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Workers/WorkerReviewSnapshot.h"

#include <QSet>

using FuzzInput::require;

namespace {

bool trimmed(const QString& text)
{
    return text == text.trimmed();
}

bool allTrimmed(const QStringList& texts, bool nonEmpty)
{
    for (const QString& text : texts)
        if (!trimmed(text) || (nonEmpty && text.isEmpty()))
            return false;
    return true;
}

void check(const WorkerReviewSnapshot& review)
{
    require(trimmed(review.role) && trimmed(review.description) && trimmed(review.outcome) && trimmed(review.audience));
    require(trimmed(review.knowledgeBase) && trimmed(review.systemPrompt) && trimmed(review.responseLanguage));
    require(!review.runMode.isEmpty() && !review.runDetail.isEmpty());
    for (const WorkerReviewSnapshot::Section& section : review.profileSections)
        require(!section.items.isEmpty() && allTrimmed(section.items, true) && !section.title.isEmpty());
    for (const WorkerReviewSnapshot::Skill& skill : review.skills) {
        require(!skill.name.isEmpty() && trimmed(skill.name));
        require(skill.id.startsWith(QStringLiteral("skill-")) && skill.id.endsWith(QLatin1Char('-') + skill.name));
    }
    for (const QString& source : review.knowledgeSources) {
        const QString scheme = source.left(8).toLower();
        require(scheme.startsWith(QStringLiteral("http://")) || scheme.startsWith(QStringLiteral("https://")));
    }
    require(allTrimmed(review.knowledgeSources, true) && allTrimmed(review.constraints, true));
    require(QSet<QString>(review.tools.cbegin(), review.tools.cend()).size() == review.tools.size());
    for (const WorkerReviewSnapshot::Service& service : review.services)
        require(!service.name.isEmpty() && service.id.startsWith(QStringLiteral("service-")));
    require(review.summary().size() == 4);
    require(review.stepCount >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QJsonValue> document = FuzzJson::document(data, size);
    if (!document || !document->isObject())
        return 0;
    const JSONObject draft = *JSONValue::fromJson(*document).objectValue();
    const WorkerReviewSnapshot own(draft, std::nullopt);
    check(own);
    require(own == WorkerReviewSnapshot(draft, std::nullopt));
    const WorkerReviewSnapshot none(draft, JSONValue::Array());
    check(none);
    require(none.stepCount == 0 && none.tools.isEmpty());
    return 0;
}
