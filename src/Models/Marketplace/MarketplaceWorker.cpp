/*
 * Reads a storefront employee strictly from JSON, derives its display texts in the constructor and
 * writes the raw fields back. fromJson fills a Fields and moves it into the constructor, so
 * records from any source get their texts the same way. The derived members are functions of the
 * fields alone, which is why equality and toJson can leave them out.
 */
#include "Models/Marketplace/MarketplaceWorker.h"

#include "Models/Json/JsonWrite.h"
#include "Models/Json/StrictJson.h"
#include "Models/Marketplace/MarketplaceWorkerTexts.h"
#include "Models/Marketplace/ServiceCatalog.h"

namespace {

constexpr int showcaseLimit = 3;

QString serviceOf(const MarketplaceWorker::Fields& f)
{
    if (f.capabilities && f.capabilities->service) {
        const QString named = f.capabilities->service->trimmed();
        // A blank name does not end the search; the description and the sector still get their
        // turn.
        if (!named.isEmpty())
            return named;
    }
    if (f.description && !f.description->isEmpty())
        if (std::optional<QString> detected = ServiceCatalog::detect(*f.description))
            return *detected;
    if (std::optional<QString> sector = MarketplaceWorkerTexts::humanizedSector(f.sectorSlug))
        return *sector;
    return MarketplaceWorker::otherService;
}

// Blank tasks take no place, so the limit counts tasks that can be shown: with " " first and four
// more after it, the second to the fourth are taken.
QStringList showcaseTasksOf(const MarketplaceWorker::Fields& f)
{
    QStringList out;
    for (const QString& task : f.exampleTasks.value_or(QStringList())) {
        QString shown = MarketplaceWorkerTexts::normalizedWhitespace(task);
        if (shown.isEmpty())
            continue;
        out.append(std::move(shown));
        if (out.size() == showcaseLimit)
            break;
    }
    return out;
}

// Each place filled on its own: the tools summary's item there, else the listed skill there.
QStringList showcaseToolsOf(const MarketplaceWorker::Fields& f)
{
    QStringList listed;
    for (const MarketplaceSkill& skill : f.skills.value_or(QList<MarketplaceSkill>())) {
        if (!skill.name)
            continue;
        // Lower case serves the test alone: "Revenue-X" is left out too, while a kept name goes on
        // in its own spelling. Filtering before places are given out means a dropped skill leaves
        // no gap.
        const QString lower = skill.name->toLower();
        if (lower.startsWith(u"revenue-") || lower.startsWith(u"proven-plays-"))
            continue;
        listed.append(*skill.name);
    }
    QStringList out;
    // With a summary of ["email"] and listed skills "a-one", "b-two" and "c", the result is
    // "Email", "B Two", "C". The skill "a-one" is not shown, because the summary holds its place.
    for (qsizetype i = 0; i < showcaseLimit; ++i) {
        QString source;
        if (f.toolsSummary && f.toolsSummary->size() > i)
            source = f.toolsSummary->at(i);
        else if (listed.size() > i)
            source = listed.at(i);
        else
            continue;
        // A summary item with nothing left after tidying leaves its place empty; the skill at that
        // place is not tried, so fewer than three can come back.
        QString shown = MarketplaceWorkerTexts::prettifiedTool(source);
        if (!shown.isEmpty())
            out.append(std::move(shown));
    }
    return out;
}

} // namespace

// The parameter has been moved from once the body runs, so everything below reads m_fields.
MarketplaceWorker::MarketplaceWorker(Fields fields)
    : m_fields(std::move(fields))
{
    // Must come first: the badge is looked up by this service and the specialty label can fall
    // back to it.
    m_service = serviceOf(m_fields);
    m_serviceBadgeURL = ServiceCatalog::badge(m_service);
    // Label and body come from one split, so a title found in the description is not repeated in
    // the pitch. A missing description splits into two empty texts, which leaves the label to the
    // sector or the service.
    const MarketplaceWorkerTexts::Specialty specialty =
        MarketplaceWorkerTexts::splitSpecialty(m_fields.description.value_or(QString()));
    if (!specialty.label.isEmpty())
        m_specialtyLabel = specialty.label;
    else
        m_specialtyLabel = MarketplaceWorkerTexts::humanizedSector(m_fields.sectorSlug).value_or(m_service);
    m_shortPitch = MarketplaceWorkerTexts::shortPitch(specialty.body);
    m_showcaseTasks = showcaseTasksOf(m_fields);
    m_showcaseTools = showcaseToolsOf(m_fields);
    // The id stands in only when the name is empty, so two employees with the same name show the
    // same number.
    m_nameNumberLabel =
        MarketplaceWorkerTexts::groupedNumber(MarketplaceWorkerTexts::nameNumber(m_fields.name, m_fields.id));
}

MarketplaceWorker MarketplaceWorker::fromJson(const QJsonValue& value)
{
    static constexpr QStringView of = u"a marketplace employee";
    const QJsonObject o = Json::object(value, of);
    Fields f;
    f.id = StrictJson::string(o, u"id", of);
    f.name = StrictJson::string(o, u"name", of);
    f.description = StrictJson::optString(o, u"description", of);
    f.sectorSlug = StrictJson::optString(o, u"sector_slug", of);
    f.creatorFullName = StrictJson::optString(o, u"creator_full_name", of);
    f.toolsCount = StrictJson::optInteger(o, u"tools_count", of);
    f.playbookStepsCount = StrictJson::optInteger(o, u"playbook_steps_count", of);
    f.installsCount = StrictJson::optInteger(o, u"installs_count", of);
    f.ratingAvg = StrictJson::optNumber(o, u"rating_avg", of);
    f.avatarUrl = StrictJson::optString(o, u"avatar_url", of);
    f.skills = StrictJson::optList(o, u"skills", &MarketplaceSkill::fromJson, of);
    f.exampleTasks = StrictJson::optStringList(o, u"example_tasks", of);
    f.capabilities = StrictJson::optRecord<MarketplaceCapabilities>(o, u"capabilities");
    f.toolsSummary = StrictJson::optStringList(o, u"tools_summary", of);
    // Reached only when each member was read; a failure above throws before any text is derived.
    return MarketplaceWorker(std::move(f));
}

QJsonObject MarketplaceWorker::toJson() const
{
    // Reading the result back with fromJson builds the derived texts anew from these members.
    const Fields& f = m_fields;
    QJsonObject o;
    o.insert(QStringLiteral("id"), f.id);
    o.insert(QStringLiteral("name"), f.name);
    JsonWrite::optional(o, QStringLiteral("description"), f.description);
    JsonWrite::optional(o, QStringLiteral("sector_slug"), f.sectorSlug);
    JsonWrite::optional(o, QStringLiteral("creator_full_name"), f.creatorFullName);
    JsonWrite::optional(o, QStringLiteral("tools_count"), f.toolsCount);
    JsonWrite::optional(o, QStringLiteral("playbook_steps_count"), f.playbookStepsCount);
    JsonWrite::optional(o, QStringLiteral("installs_count"), f.installsCount);
    JsonWrite::optional(o, QStringLiteral("rating_avg"), f.ratingAvg);
    JsonWrite::optional(o, QStringLiteral("avatar_url"), f.avatarUrl);
    JsonWrite::optional(o, QStringLiteral("skills"), f.skills);
    JsonWrite::optional(o, QStringLiteral("example_tasks"), f.exampleTasks);
    JsonWrite::optional(o, QStringLiteral("capabilities"), f.capabilities);
    JsonWrite::optional(o, QStringLiteral("tools_summary"), f.toolsSummary);
    return o;
}
