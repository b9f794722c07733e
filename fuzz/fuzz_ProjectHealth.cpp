// The replies behind a project's overview and materials: the health summary, the shelf of
// artifacts, the site collections and the activity snapshot, read as the service's replies are read. Any body either decodes or fails
// as a decoding error (nothing else escapes, nothing crashes or hangs); only a body that is not
// an object fails. A summary whose amounts are finite, and every shelf, write themselves back
// as equal records; the card's texts and every display name are made without a failure.
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Json/JsonDecode.h"
#include "Models/Projects/FleetActivityState.h"
#include "Models/Projects/ProjectArtifactsResponse.h"
#include "Models/Projects/ProjectHealthPresentation.h"
#include "Models/Projects/SiteCollectionsResponse.h"

#include <QJsonArray>

#include <cmath>

using FuzzInput::require;

namespace {

bool finite(const ProjectHealth& health)
{
    return !health.spend
        || (std::isfinite(health.spend->spentUsd) && std::isfinite(health.spend->budgetUsd)
            && std::isfinite(health.spend->ratio));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QJsonValue> parsed = FuzzJson::document(data, size);
    if (!parsed)
        return 0;
    const QJsonValue& document = *parsed;

    const std::optional<ProjectHealth> health = FuzzJson::decoded<ProjectHealth>(document);
    require(health.has_value() == document.isObject());
    if (health) {
        if (finite(*health)) {
            const ProjectHealth again = ProjectHealth::fromJson(health->toJson());
            require(again == *health);
            require(qHash(again) == qHash(*health));
        }
        for (const ProjectHealthPresentation::Figure& figure : ProjectHealthPresentation::figures(*health))
            require(!figure.value.isEmpty() && !figure.label.isEmpty());
        if (health->spend)
            require(!ProjectHealthPresentation::spendLine(*health->spend).amount.isEmpty());
        (void)ProjectHealthPresentation::lastResult(*health);
    }

    const std::optional<ProjectArtifactsResponse> shelf = FuzzJson::decoded<ProjectArtifactsResponse>(document);
    require(shelf.has_value() == document.isObject());
    if (shelf) {
        QJsonArray written;
        for (const ProjectArtifact& artifact : shelf->artifacts) {
            (void)artifact.displayName();
            written.append(artifact.toJson());
        }
        const ProjectArtifactsResponse again =
            ProjectArtifactsResponse::fromJson(QJsonObject{{QStringLiteral("artifacts"), written}});
        require(again.artifacts == shelf->artifacts);
    }

    const std::optional<SiteCollectionsResponse> forms = FuzzJson::decoded<SiteCollectionsResponse>(document);
    require(forms.has_value() == document.isObject());
    if (forms)
        for (const SiteCollection& collection : forms->collections)
            require(collection.receivedCount >= 0);

    if (const auto activity = FuzzJson::decoded<FleetActivityState>(document)) {
        for (const FleetActivityState::Row& row : activity->busy())
            require(row.key != QLatin1String("idle") && !row.stateLabel().isEmpty());
    }
    return 0;
}
