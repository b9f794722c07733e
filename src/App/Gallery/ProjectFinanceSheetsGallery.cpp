// The Metrics tab's two finance sheets over the gallery's stand-in. The month: a new month (no
// figures stored for it), an earlier month being edited with its unit economics open, and a
// figure that does not read. The payment account: connecting, reconnecting the connected
// provider, and a key the provider refuses.

#include "Gallery.h"
#include "GalleryStandIn.h"

#include "Models/Metrics/ProjectFinancialMonth.h"
#include "Services/Metrics/ProjectMetricsService.h"
#include "ViewModels/Metrics/ProjectFinancialMonthModel.h"
#include "ViewModels/Metrics/ProjectRevenueSourceModel.h"
#include "Views/Metrics/ProjectFinancialMonthSheet.h"
#include "Views/Metrics/ProjectRevenueSourceSheet.h"

#include <QTimer>

namespace {

const QString webshop = QStringLiteral("ceramics-webshop");

QList<ProjectFinancialMonth> storedMonths()
{
    ProjectFinancialMonth november;
    november.month = QStringLiteral("2026-11");
    november.mrr = 4200;
    november.revenue = 36800;
    november.expenses = 21400;
    november.cashBalance = 118000;
    november.payingCustomers = 61;
    return {november};
}

// `typed` into a figure, then "Save month", once the sheet shows.
ProjectFinancialMonthSheet* monthSheet(const QString& month, const QString& typed = {})
{
    auto* model = new ProjectFinancialMonthModel(
        webshop, QStringLiteral("SEK"), month, storedMonths(),
        ProjectFinancialMonthModel::Services{ProjectMetricsService(GalleryStandIn::client())},
        [](std::optional<ProjectMetricsView>) {});
    auto* sheet = new ProjectFinancialMonthSheet(model);
    if (!typed.isEmpty())
        QTimer::singleShot(0, sheet, [model, typed] {
            model->setField(QStringLiteral("expenses"), typed);
            auto saving = model->save();
        });
    return sheet;
}

// `key` typed, then "Connect", once the sheet shows.
ProjectRevenueSourceSheet* accountSheet(const QString& connected, const QString& key = {})
{
    auto* model = new ProjectRevenueSourceModel(
        webshop, connected, ProjectRevenueSourceModel::Services{ProjectMetricsService(GalleryStandIn::client())},
        [](std::optional<ProjectMetricsView>) {});
    auto* sheet = new ProjectRevenueSourceSheet(model);
    if (!key.isEmpty())
        QTimer::singleShot(0, sheet, [model, key] {
            model->setApiKey(key);
            auto connecting = model->connectAccount();
        });
    return sheet;
}

const bool registered = [] {
    Gallery::Registration(QStringLiteral("metrics-month-sheet"), ProjectFinancialMonthSheet::sheetSize,
                          [] { return monthSheet(QString()); });
    Gallery::Registration(QStringLiteral("metrics-month-sheet-edit"), ProjectFinancialMonthSheet::sheetSize,
                          [] { return monthSheet(QStringLiteral("2026-11")); });
    Gallery::Registration(QStringLiteral("metrics-month-sheet-error"), ProjectFinancialMonthSheet::sheetSize,
                          [] { return monthSheet(QString(), QStringLiteral("1,500.50")); });
    Gallery::Registration(QStringLiteral("metrics-account-sheet"), ProjectRevenueSourceSheet::sheetSize,
                          [] { return accountSheet(QString()); });
    Gallery::Registration(QStringLiteral("metrics-account-sheet-reconnect"), ProjectRevenueSourceSheet::sheetSize,
                          [] { return accountSheet(QStringLiteral("lemonsqueezy")); });
    Gallery::Registration(
        QStringLiteral("metrics-account-sheet-error"), ProjectRevenueSourceSheet::sheetSize,
        [] { return accountSheet(QStringLiteral("paddle"), QStringLiteral("pdl_live_revoked_7f3a")); }, 900);
    return true;
}();

} // namespace
