// The metrics document, read as the service's replies are read: any body decodes or fails as a
// decoding error, and a body that is not an object fails. Whatever decodes gives its texts
// without a failure: the rest leaves every pinned metric out, each row's value, change, badge and
// missing line, the tab's cards and verdict; a lenient read of the same body never throws.
#include "FuzzInput.h"
#include "FuzzJson.h"
#include "Models/Metrics/ProjectMetricsView.h"
#include "Services/Metrics/ProjectMetricsService.h"
#include "ViewModels/Metrics/ProjectMetricsModel.h"

#include <QSet>

using FuzzInput::require;

namespace {

void check(const ProjectMetricRow& row, const QString& currency)
{
    require(!row.formattedValue(currency).isEmpty());
    require(row.hasValue() == !row.missingLine().has_value());
    if (const std::optional<QString> delta = row.deltaLine())
        require(delta->endsWith(QChar(0x2191)) || delta->endsWith(QChar(0x2193)));
    (void)row.originBadge();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<ProjectMetricsView> lenient = ProjectMetricsService::lenient(body);
    const std::optional<QJsonValue> parsed = FuzzJson::document(data, size);
    if (!parsed)
        return 0;
    const std::optional<ProjectMetricsView> view = FuzzJson::decoded<ProjectMetricsView>(*parsed);
    require(lenient.has_value() == view.has_value());
    require(!view || parsed->isObject());
    if (!view)
        return 0;
    const QString currency = view->displayCurrency();
    QSet<QString> pinned;
    for (const ProjectMetricRow& row : view->pinned.value_or(QList<ProjectMetricRow>())) {
        pinned.insert(row.id);
        check(row, currency);
    }
    for (const ProjectMetricRow& row : view->rest()) {
        require(!pinned.contains(row.id));
        check(row, currency);
    }
    (void)ProjectMetricsModel::verdictLine(view->overallStatus.value_or(QString()));
    return 0;
}
