/*
 * Turns the service's traffic lists into display sections, with counts and shares already
 * formatted as text. of() passes each list through addSection() with a lambda that builds one row,
 * so the skipping of empty lists and the row cap live in one place. The order of those calls is
 * the order on the card.
 */
#include "ViewModels/Metrics/TrafficBreakdownSection.h"

#include "Models/Metrics/ProjectMetricFormat.h"

namespace {

// The share is already a percentage and is not multiplied: 12.5 gives "12.5%", not 0.125. No share
// gives an empty string.
QString shareText(const std::optional<double>& share)
{
    if (!share)
        return {};
    return ProjectMetricFormat::decimal(*share) + QLatin1Char('%');
}

template <class Item, class Make>
void addSection(QList<TrafficBreakdownSection>& sections, const QString& title, const QList<Item>& items, Make make)
{
    if (items.isEmpty())
        return;
    TrafficBreakdownSection section;
    section.title = title;
    // Takes rows from the front without sorting: of nine items the first six are shown, of two
    // both.
    for (qsizetype i = 0; i < items.size() && i < TrafficBreakdownSection::shownRows; ++i)
        section.rows.append(make(items.at(i)));
    sections.append(section);
}

} // namespace

QList<TrafficBreakdownSection> TrafficBreakdownSection::of(const ProjectTrafficBreakdowns& breakdowns)
{
    QList<TrafficBreakdownSection> sections;
    const bool outcomes = breakdowns.showsCampaignOutcome();
    addSection(sections, QStringLiteral("Campaigns"), breakdowns.topCampaigns, [outcomes](const ProjectTrafficCampaign& c) {
        Row row{c.id(), c.label.isEmpty() ? QStringLiteral("(none)") : c.label,
                ProjectMetricFormat::decimal(c.pageviews), shareText(c.share), {}};
        // The flag covers the whole list, so a campaign without leads or orders gets the line too.
        if (outcomes)
            row.outcome = ProjectMetricFormat::decimal(c.leads) + QStringLiteral(" leads \u00B7 ") +
                          ProjectMetricFormat::decimal(c.records) + QStringLiteral(" orders");
        return row;
    });
    // Must run before Referrers is added: here the list holds the Campaigns section or nothing, so
    // first() can't be another section.
    if (!sections.isEmpty())
        sections.first().showsOutcomeNote = outcomes;
    addSection(sections, QStringLiteral("Referrers"), breakdowns.topReferrers, [](const ProjectTrafficReferrer& r) {
        return Row{r.host, r.host, ProjectMetricFormat::decimal(r.pageviews), shareText(r.share), {}};
    });
    addSection(sections, QStringLiteral("Pages"), breakdowns.topPages, [](const ProjectTrafficPage& p) {
        return Row{p.path, p.path, ProjectMetricFormat::decimal(p.pageviews), shareText(p.share), {}};
    });
    addSection(sections, QStringLiteral("Countries"), breakdowns.topCountries, [](const ProjectTrafficCountry& c) {
        // Joining only the parts present avoids a stray space when the flag or the code is
        // missing.
        QStringList parts;
        const QString flag = c.flag();
        if (!flag.isEmpty())
            parts << flag;
        if (!c.code.isEmpty())
            parts << c.code;
        return Row{c.code, parts.join(QLatin1Char(' ')), ProjectMetricFormat::decimal(c.visitors), shareText(c.share), {}};
    });
    return sections;
}
