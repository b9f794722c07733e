#pragma once

#include "ViewModels/Metrics/ProjectMetricsModel.h"
#include "Views/Metrics/ProjectFinancialMonthSheet.h"
#include "Views/Metrics/ProjectRevenueSourceSheet.h"
#include "Views/Widgets/AlertBox.h"

#include <QList>
#include <QPointer>
#include <QWidget>


class CardButton;
class MetricAddForm;
class MetricProposalRow;
class MetricRowView;
class MetricsCard;
class QVBoxLayout;
class SegmentedControl;
class ThemedLabel;
class ThemedSpinner;

// A project's Metrics tab, on the model kept with the project's screen: the header with the
// window picker and the verdict; a spinner while the first read runs; then the cards that the
// document calls for (the proposed metrics, the pinned KPIs, all other metrics, the empty
// prompt, finance, traffic sources, where visitors came from); and the error line under them.
// The confirmation of a new tracking key shows while the model asks for it. No scroll area of
// its own: the project's screen scrolls it. Reads the document each time it comes on screen.
class ProjectMetricsTab : public QWidget {
    Q_OBJECT
public:
    static inline const QString emptyTitle = QStringLiteral("Nothing is measured yet");
    static inline const QString emptyText =
        QStringLiteral("A goal without a number to move cannot say it is done. Add what this project should change "
                       "and record where it stands today.");

    explicit ProjectMetricsTab(ProjectMetricsModel* model, QWidget* parent = nullptr);
    ~ProjectMetricsTab() override;

    ProjectMetricsModel* model() const { return m_model; }
    SegmentedControl* windowPicker() const { return m_window; }
    ThemedLabel* verdictLabel() const { return m_verdict; }
    // "Add metric" / "Cancel", and the form it shows.
    CardButton* addToggle() const { return m_addToggle; }
    MetricAddForm* addForm() const { return m_addForm; }
    ThemedSpinner* spinner() const { return m_spinner; }
    ThemedLabel* errorLabel() const { return m_error; }
    // The cards shown now, in order, and each by what it is (null when not shown).
    const QList<ProjectMetricsModel::Card>& shownCards() const { return m_builtCards; }
    QWidget* card(ProjectMetricsModel::Card which) const;
    // The rows of a metrics card (pinned or all), in order; the dividers between them.
    QList<MetricRowView*> metricRows(ProjectMetricsModel::Card which) const;
    int dividerCount(ProjectMetricsModel::Card which) const;
    QList<MetricProposalRow*> proposalRows() const;
    // The key confirmation while it shows.
    AlertBox* rotationDialog() const { return m_dialog; }
    // The finance sheets while they show (presented while the model's flags are set).
    ProjectFinancialMonthSheet* monthSheet() const { return m_monthSheet; }
    ProjectRevenueSourceSheet* revenueSheet() const { return m_revenueSheet; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildCard(ProjectMetricsModel::Card which);
    QWidget* metricsCard(const QString& symbol, const QString& title, const QList<ProjectMetricRow>& rows);
    void rebuild();
    void follow();
    void followRotation();
    void followSheets();

    QPointer<ProjectMetricsModel> m_model;
    SegmentedControl* m_window = nullptr;
    ThemedLabel* m_verdict = nullptr;
    CardButton* m_addToggle = nullptr;
    MetricAddForm* m_addForm = nullptr;
    QWidget* m_spinnerRow = nullptr;
    ThemedSpinner* m_spinner = nullptr;
    QWidget* m_cardsBox = nullptr;
    QVBoxLayout* m_cards = nullptr;
    ThemedLabel* m_error = nullptr;
    QList<ProjectMetricsModel::Card> m_builtCards;
    QList<std::pair<ProjectMetricsModel::Card, QWidget*>> m_cardWidgets;
    QPointer<AlertBox> m_dialog;
    QPointer<ProjectFinancialMonthSheet> m_monthSheet;
    QPointer<ProjectRevenueSourceSheet> m_revenueSheet;
    bool m_shown = false;
    // The tab is going off screen; what changes meanwhile is made when it shows again.
    bool m_leaving = false;
    bool m_stale = false;
};
