/*
 * Builds the whole finance card once, in the constructor, from the model's current view;
 * afterwards sync() changes only the sync button. New figures or a newly connected account
 * therefore need a new card, which ProjectMetricsTab makes in rebuild(). Clicks go to the model,
 * either raising a flag for a sheet or starting the revenue sync, and their effect shows when the
 * tab next follows the model. The model must exist during construction; later calls check the
 * guarded pointer, which turns null when the model is destroyed.
 */
#include "Views/Metrics/ProjectFinanceCard.h"

#include "Models/Metrics/ProjectMetricFormat.h"
#include "ViewModels/Metrics/ProjectMetricsModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SymbolLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// An empty symbol leaves the button as text alone, as for "Reconnect". The button has no parent
// until the caller adds it to a layout.
CardButton* actionButton(const QString& text, const QString& symbol, const ThemeColor& tint)
{
    auto* button = new CardButton(text, CardButton::Look::borderless, tint);
    if (!symbol.isEmpty())
        button->setSymbol(symbol);
    button->setFont(AppFonts::inter(11.5, QFont::Medium));
    return button;
}

} // namespace

ProjectFinanceCard::ProjectFinanceCard(ProjectMetricsModel* model, QWidget* parent)
    : MetricsCard(QStringLiteral("banknote"), QStringLiteral("Finance"), parent), m_model(model)
{
    const ProjectMetricsView& view = model->view();

    auto* actions = new QWidget;
    auto* row = new QHBoxLayout(actions);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    m_record = actionButton(QStringLiteral("Record a month"), QStringLiteral("plus"), Theme::link);
    // The click only raises a flag; ProjectMetricsTab::followSheets() opens the sheet when it
    // finds the flag up.
    connect(m_record, &CardButton::clicked, this, [this] {
        if (m_model)
            m_model->setShowFinancialSheet(true);
    });
    row->addWidget(m_record);
    if (model->hasRevenueProvider()) {
        m_sync = actionButton(QStringLiteral("Sync now"), QStringLiteral("arrow.triangle.2.circlepath"), Theme::link);
        // Progress is read from busyId() in sync(), not from the value this call returns.
        connect(m_sync, &CardButton::clicked, this, [this] {
            if (m_model)
                auto syncing = m_model->syncRevenue();
        });
        row->addWidget(m_sync);
        m_reconnect = actionButton(QStringLiteral("Reconnect"), QString(), Theme::textSecondary);
        connect(m_reconnect, &CardButton::clicked, this, [this] {
            if (m_model)
                m_model->setShowRevenueSheet(true);
        });
        row->addWidget(m_reconnect);
    } else {
        m_connect = actionButton(QStringLiteral("Connect your payment account"), QStringLiteral("link"), Theme::link);
        connect(m_connect, &CardButton::clicked, this, [this] {
            if (m_model)
                m_model->setShowRevenueSheet(true);
        });
        row->addWidget(m_connect);
    }
    row->addStretch(1);
    addContent(actions);

    if (model->hasRevenueProvider()) {
        // Only an explicit false gives the warning colour: an account with no validity recorded
        // counts as valid.
        const bool valid = view.revenueSource->isValid.value_or(true);
        m_revenueLine = new SymbolLabel(QStringLiteral("arrow.triangle.2.circlepath"),
                                        ProjectMetricsModel::revenueLine(*view.revenueSource), AppFonts::inter(11),
                                        valid ? Theme::success : Theme::warning);
        m_revenueLine->label()->setWordWrap(true);
        addContent(m_revenueLine);
    }

    const QList<ProjectFinancialMonth> months = model->financeMonths();
    if (months.isEmpty()) {
        m_empty = new ThemedLabel(emptyText, AppFonts::inter(11.5), Theme::textFaint);
        m_empty->setWordWrap(true);
        addContent(m_empty);
    }
    const QString currency = view.displayCurrency();
    static const QStringList titles{QStringLiteral("MRR"), QStringLiteral("Revenue"), QStringLiteral("Expenses"),
                                    QStringLiteral("Profit")};
    for (const ProjectFinancialMonth& month : months) {
        auto* line = new QWidget;
        auto* cells = new QHBoxLayout(line);
        cells->setContentsMargins(0, 2, 0, 2);
        cells->setSpacing(10);
        auto* name = new ThemedLabel(month.month, AppFonts::mono(11, QFont::DemiBold), Theme::textPrimary);
        // Each month is its own layout, so fixed widths are what line the columns up: 74 + 4 × 96
        // and four gaps of 10 make 498 before the stretch.
        name->setFixedWidth(74);
        cells->addWidget(name);
        const std::optional<double> values[] = {month.mrr, month.revenue, month.expenses, month.profit};
        QList<ThemedLabel*> shown;
        // The 4 must agree with titles, values and the column limit in cellValue().
        for (int i = 0; i < 4; ++i) {
            auto* cell = new QWidget;
            cell->setFixedWidth(96);
            auto* column = new QVBoxLayout(cell);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(1);
            column->addWidget(new ThemedLabel(titles.at(i).toUpper(), AppFonts::mono(8.5, QFont::Bold), Theme::textFaint));
            ThemedLabel* value = nullptr;
            // Presence decides, not size: a month with MRR 0 and no revenue shows 0 as money, then
            // a dash.
            if (values[i])
                value = new ThemedLabel(ProjectMetricFormat::money(*values[i], currency), AppFonts::mono(11),
                                        Theme::textPrimary);
            else
                value = new ThemedLabel(QStringLiteral("\u2014"), AppFonts::mono(11), Theme::textFaint);
            column->addWidget(value);
            shown.append(value);
            cells->addWidget(cell);
        }
        cells->addStretch(1);
        addContent(line);
        // Both lists grow together, so row n of m_cells belongs to month n of m_months.
        m_months.append(month.month);
        m_cells.append(shown);
    }
    // A card built while a sync is running must show it from the start.
    sync();
}

void ProjectFinanceCard::sync()
{
    if (!m_model || !m_sync)
        return;
    // Work under another busy id leaves the button enabled.
    const bool syncing = m_model->busyId() == ProjectMetricsModel::revenueSyncBusy;
    m_sync->setText(syncing ? QStringLiteral("Syncing\u2026") : QStringLiteral("Sync now"));
    m_sync->setEnabled(!syncing);
}

QStringList ProjectFinanceCard::shownMonths() const
{
    return m_months;
}

ThemedLabel* ProjectFinanceCard::cellValue(int row, int column) const
{
    // With two months recorded, row 1 and column 3 give the second month's profit, while row 2
    // gives null.
    if (row < 0 || row >= m_cells.size() || column < 0 || column >= 4)
        return nullptr;
    return m_cells.at(row).at(column);
}
