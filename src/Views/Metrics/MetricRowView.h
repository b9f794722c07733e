#pragma once

#include "Models/Metrics/ProjectMetricRow.h"

#include <QPointer>
#include <QWidget>

class CardButton;
class MetricOriginBadge;
class ProjectMetricsModel;
class QLineEdit;
class ThemedLabel;

// One KPI of the Metrics tab: its label and definition, its value with the change and the
// target, where the value comes from or what is missing, "Record value" (for a metric the owner
// may record) and "Pin" / "Unpin"; under it, while it is the one open, the value form with the
// owner's draft. Follows the model's busy marker, open form and drafts.
class MetricRowView : public QWidget {
    Q_OBJECT
public:
    MetricRowView(ProjectMetricsModel* model, ProjectMetricRow row, QString currency, QWidget* parent = nullptr);

    const ProjectMetricRow& row() const { return m_row; }
    ThemedLabel* valueLabel() const { return m_value; }
    ThemedLabel* deltaLabel() const { return m_delta; }
    ThemedLabel* targetLabel() const { return m_target; }
    ThemedLabel* missingLabel() const { return m_missing; }
    MetricOriginBadge* badge() const { return m_badge; }
    CardButton* recordButton() const { return m_record; }
    CardButton* pinButton() const { return m_pin; }
    QWidget* valueForm() const { return m_form; }
    QLineEdit* valueField() const { return m_field; }
    ThemedLabel* unitLabel() const { return m_unit; }
    CardButton* saveButton() const { return m_save; }

    // Follows the model's state (busy, the open form, the draft).
    void sync();

private:
    QWidget* buildForm(const QString& currency);

    QPointer<ProjectMetricsModel> m_model;
    ProjectMetricRow m_row;
    ThemedLabel* m_value = nullptr;
    ThemedLabel* m_delta = nullptr;
    ThemedLabel* m_target = nullptr;
    ThemedLabel* m_missing = nullptr;
    MetricOriginBadge* m_badge = nullptr;
    CardButton* m_record = nullptr;
    CardButton* m_pin = nullptr;
    QWidget* m_form = nullptr;
    QLineEdit* m_field = nullptr;
    ThemedLabel* m_unit = nullptr;
    CardButton* m_save = nullptr;
};
