/*
 * Holds the fixed table that ties each section's wording to the string it stands for in
 * ProjectOverview. The path is a pointer to member, so one loop can read or write a section as
 * overview.*path without a branch for each. The table is built on the first call and handed out by
 * const reference, so a reference to it or to a row stays good until the program's statics are
 * destroyed.
 */
#include "Views/Projects/ProjectBriefField.h"

const QList<ProjectBriefField>& ProjectBriefField::all()
{
    // The rows are filled by position: path, title, symbol, hint, emptyText. The last four share
    // one type, so a swapped pair would still compile and show the wrong words. A new row needs a
    // QString member of ProjectOverview for its path.
    static const QList<ProjectBriefField> fields{
        {&ProjectOverview::productAudience, QStringLiteral("Product & audience"), QStringLiteral("person.2"),
         QStringLiteral("Describe the product, the customer and the problem it solves."),
         QStringLiteral("Add the product, audience and the problem worth solving.")},
        {&ProjectOverview::desiredResult, QStringLiteral("Desired result"), QStringLiteral("scope"),
         QStringLiteral("Define what success looks like. Live Goals stay separate below."),
         QStringLiteral("Define the outcome this project should create.")},
        {&ProjectOverview::competitors, QStringLiteral("Competitors & alternatives"), QStringLiteral("square.3.layers.3d"),
         QStringLiteral("Name direct competitors, substitutes and the status quo."),
         QStringLiteral("Add competitors, alternatives and how this project is different.")},
        {&ProjectOverview::constraints, QStringLiteral("Constraints"), QStringLiteral("shield.lefthalf.filled"),
         QStringLiteral("Capture budget, timing, compliance, dependencies and non-negotiables."),
         QStringLiteral("Add the limits and non-negotiables participants must respect.")},
        {&ProjectOverview::offerPricing, QStringLiteral("Offer & pricing"), QStringLiteral("tag"),
         QStringLiteral("What is sold and on what terms. A deep read fills this in."),
         QStringLiteral("Empty until a deep read runs \u2014 or write the offer yourself.")},
        {&ProjectOverview::customerPains, QStringLiteral("Customer pains & objections"),
         QStringLiteral("exclamationmark.bubble"),
         QStringLiteral("What customers are trying to avoid, and what they object to."),
         QStringLiteral("Empty until a deep read runs \u2014 or write the objections yourself.")},
        {&ProjectOverview::marketDemand, QStringLiteral("Market & demand"), QStringLiteral("chart.line.uptrend.xyaxis"),
         QStringLiteral("Where demand comes from and how it is shaped."),
         QStringLiteral("Empty until a deep read runs \u2014 or describe the demand yourself.")},
        {&ProjectOverview::presenceChannels, QStringLiteral("Presence & channels"),
         QStringLiteral("antenna.radiowaves.left.and.right"),
         QStringLiteral("Where the project is already visible to its market."),
         QStringLiteral("Empty until a deep read runs \u2014 or list the channels yourself.")},
    };
    return fields;
}
