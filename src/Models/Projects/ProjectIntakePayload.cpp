/*
 * Builds the JSON bodies for the two intake stages and for creating the project. Both stage bodies
 * start from one shared builder, so their four common keys stay the same; the second stage then
 * adds the evidence and the answers. The creation body takes its "overview" object from the list
 * of drafted sections, so that list decides what is sent and under which keys.
 */
#include "Models/Projects/ProjectIntakePayload.h"

#include "Models/Projects/ProjectOverviewCodec.h"

namespace ProjectIntakePayload {
namespace {

JSONObject stageBody(const char* stage, const QString& label, const QString& websiteURL, const QString& description)
{
    return {{QStringLiteral("stage"), stage},
            {QStringLiteral("label"), label},
            {QStringLiteral("website_url"), websiteURL},
            {QStringLiteral("description"), description}};
}

} // namespace

JSONObject questionsBody(const QString& label, const QString& websiteURL, const QString& description)
{
    return stageBody("questions", label, websiteURL, description);
}

JSONObject overviewBody(const QString& label, const QString& websiteURL, const QString& description,
                        const std::optional<ProjectIntakeSource>& source, const QList<ProjectIntakeAnswer>& answers)
{
    JSONObject body = stageBody("overview", label, websiteURL, description);
    // The key is sent even without a reading, as an empty object, whereas createBody leaves its
    // evidence key out altogether.
    body.insert(QStringLiteral("source"), source ? source->payload() : JSONObject());
    JSONValue::Array sent;
    sent.reserve(answers.size());
    for (const ProjectIntakeAnswer& answer : answers)
        sent.append(answer.payload());
    body.insert(QStringLiteral("answers"), std::move(sent));
    return body;
}

const std::array<DraftedField, 5>& draftedFields()
{
    // Built on first use and kept until the program ends, so the returned reference stays valid;
    // the language runs this once even when threads race to it.
    static const std::array<DraftedField, 5> drafted = [] {
        // The codec's sections are taken by position: their order there sets the order here, and
        // there must be at least four.
        const auto& document = ProjectOverviewCodec::fields();
        return std::array<DraftedField, 5>{{
            {QLatin1String("description"), &ProjectOverview::description},
            {document[0].wire, document[0].path},
            {document[1].wire, document[1].path},
            {document[2].wire, document[2].path},
            {document[3].wire, document[3].path},
        }};
    }();
    return drafted;
}

JSONObject overviewValue(const ProjectOverview& overview)
{
    JSONObject out;
    // The member pointer picks the field: for the first entry, overview.*field.path is
    // overview.description.
    for (const DraftedField& field : draftedFields())
        out.insert(field.wire, overview.*field.path);
    return out;
}

JSONObject createBody(const QString& label, const ProjectOverview& overview, const QString& creationRequestID,
                      const std::optional<ProjectIntakeSource>& siteEvidence)
{
    JSONObject body{{QStringLiteral("label"), label},
                    {QStringLiteral("brief"), overview.description},
                    {QStringLiteral("overview"), overviewValue(overview)},
                    {QStringLiteral("creation_request_id"), creationRequestID}};
    // payload() drops an empty token without a word, so the token is tested here first; otherwise
    // evidence without one would be sent.
    if (siteEvidence && siteEvidence->hasToken())
        body.insert(QStringLiteral("site_evidence"), siteEvidence->payload());
    return body;
}

} // namespace ProjectIntakePayload
