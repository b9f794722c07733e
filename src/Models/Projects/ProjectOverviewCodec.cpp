#include "Models/Projects/ProjectOverviewCodec.h"

namespace ProjectOverviewCodec {
namespace {

constexpr std::array<DocumentField, 8> table{{
    {QLatin1String("product_audience"), QLatin1String("Product and audience"), &ProjectOverview::productAudience},
    {QLatin1String("desired_result"), QLatin1String("Desired result"), &ProjectOverview::desiredResult},
    {QLatin1String("competitors"), QLatin1String("Competitors and alternatives"), &ProjectOverview::competitors},
    {QLatin1String("constraints"), QLatin1String("Constraints"), &ProjectOverview::constraints},
    {QLatin1String("offer_pricing"), QLatin1String("Offer and pricing"), &ProjectOverview::offerPricing},
    {QLatin1String("customer_pains"), QLatin1String("Customer pains and objections"), &ProjectOverview::customerPains},
    {QLatin1String("market_demand"), QLatin1String("Market and demand"), &ProjectOverview::marketDemand},
    {QLatin1String("presence_channels"), QLatin1String("Presence and channels"), &ProjectOverview::presenceChannels},
}};

const QLatin1String blockSeparator("\n\n");

QString startMarker(QLatin1String wire)
{
    return QLatin1String("<!-- varnel:field:") + wire + QLatin1String(":start -->");
}

QString endMarker(QLatin1String wire)
{
    return QLatin1String("<!-- varnel:field:") + wire + QLatin1String(":end -->");
}

QString heading(QLatin1String title)
{
    return QLatin1String("## ") + title;
}

// One block: start marker, heading, the trimmed value when something is left of it, end
// marker, one per line.
QString block(const DocumentField& field, const QString& value)
{
    QString out = startMarker(field.wire);
    out += u'\n';
    out += heading(field.title);
    const QString trimmed = value.trimmed();
    if (!trimmed.isEmpty()) {
        out += u'\n';
        out += trimmed;
    }
    out += u'\n';
    out += endMarker(field.wire);
    return out;
}

// The value of the field's first complete block, which is cut out of `working` (the line
// breaks around it stay). Empty, and `working` untouched, when the start marker is
// missing or no end marker follows it. A content that does not begin with the field's
// own heading line (a bare line feed after it) is kept whole, heading and all.
QString extract(const DocumentField& field, QString& working)
{
    const QString start = startMarker(field.wire);
    const qsizetype from = working.indexOf(start);
    if (from < 0)
        return {};
    const qsizetype contentFrom = from + start.size();
    const QString end = endMarker(field.wire);
    const qsizetype to = working.indexOf(end, contentFrom);
    if (to < 0)
        return {};
    const QString content = QStringView(working).sliced(contentFrom, to - contentFrom).trimmed().toString();
    working.remove(from, to + end.size() - from);

    const QString title = heading(field.title);
    if (content == title)
        return {};
    if (content.startsWith(title) && content.size() > title.size() && content.at(title.size()) == u'\n')
        return QStringView(content).sliced(title.size() + 1).trimmed().toString();
    return content;
}

} // namespace

const std::array<DocumentField, 8>& fields()
{
    return table;
}

QString serialize(const ProjectOverview& overview)
{
    QString out = versionMarker;
    for (const DocumentField& field : table) {
        out += blockSeparator;
        out += block(field, overview.*field.path);
    }
    return out;
}

ProjectOverview parse(QStringView sharedMarkdown, const QString& description)
{
    ProjectOverview overview = ProjectOverview::withDescription(description);
    QString working = sharedMarkdown.trimmed().toString();
    if (working.isEmpty())
        return overview;
    const qsizetype header = working.indexOf(versionMarker);
    if (header < 0) {
        overview.productAudience = working;
        return overview;
    }
    working.remove(header, versionMarker.size());
    for (const DocumentField& field : table)
        overview.*field.path = extract(field, working);

    const QString rest = QStringView(working).trimmed().toString();
    if (!rest.isEmpty())
        overview.productAudience = overview.productAudience.isEmpty() ? rest : overview.productAudience + blockSeparator + rest;
    return overview;
}

StorageSize measure(const ProjectOverview& overview)
{
    return {overview.description.size(), serialize(overview).size()};
}

bool fitsStorage(const ProjectOverview& overview)
{
    return measure(overview).fits();
}

} // namespace ProjectOverviewCodec
