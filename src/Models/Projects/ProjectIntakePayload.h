#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Models/Projects/ProjectIntakeAnswer.h"
#include "Models/Projects/ProjectIntakeSource.h"
#include "Models/Projects/ProjectOverview.h"

#include <QLatin1String>
#include <QList>
#include <QString>

#include <array>
#include <optional>

// The bodies of the new-project requests. Texts go out as they are given (an empty one
// as empty text); the callers trim.
namespace ProjectIntakePayload {

// The first intake stage: {"stage": "questions", "label", "website_url", "description"}.
JSONObject questionsBody(const QString& label, const QString& websiteURL, const QString& description);

// The second intake stage: {"stage": "overview", "label", "website_url", "description",
// "source": the reading's payload whatever its token, or {} without one, "answers":
// [{"key", "answer"}, …] in the order given}.
JSONObject overviewBody(const QString& label, const QString& websiteURL, const QString& description,
                        const std::optional<ProjectIntakeSource>& source, const QList<ProjectIntakeAnswer>& answers);

// A section of the profile that the intake drafts, by its wire key; the wizard names the
// sections it edits and the service names those that need input by these keys.
struct DraftedField {
    QLatin1String wire;
    QString ProjectOverview::*path;
};

// "description", "product_audience", "desired_result", "competitors", "constraints", in
// this order (the keys of the document's sections for the four after the description).
const std::array<DraftedField, 5>& draftedFields();

// The five drafted sections under their wire keys, untrimmed; the four later sections
// are not sent.
JSONObject overviewValue(const ProjectOverview& overview);

// The creation of the project (POST "api/v2/projects"): {"label", "brief": the
// description, "overview": overviewValue, "creation_request_id"} and "site_evidence", the
// reading's payload, only for a reading that carries a token that is not empty.
JSONObject createBody(const QString& label, const ProjectOverview& overview, const QString& creationRequestID,
                      const std::optional<ProjectIntakeSource>& siteEvidence);

} // namespace ProjectIntakePayload
