#pragma once

#include <QPointer>
#include <QWidget>

class CardButton;
class ProjectMetricsModel;
class QComboBox;
class QLineEdit;

// The owner's own metric, under the Metrics tab's header: what is measured, its unit, which
// way is better and an optional target, then "Add". Everything typed lives in the model, so
// hiding the form keeps it. Return adds nothing; only "Add" does.
class MetricAddForm : public QWidget {
    Q_OBJECT
public:
    static inline const QString labelPlaceholder = QStringLiteral("What are you measuring? \u2014 e.g. Paying customers");
    static inline const QString targetPlaceholder = QStringLiteral("Target (optional)");

    explicit MetricAddForm(ProjectMetricsModel* model, QWidget* parent = nullptr);

    QLineEdit* labelField() const { return m_label; }
    QComboBox* unitPicker() const { return m_unit; }
    QComboBox* directionPicker() const { return m_direction; }
    QLineEdit* targetField() const { return m_target; }
    CardButton* addButton() const { return m_add; }

    // Follows the model's fields and busy marker.
    void sync();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<ProjectMetricsModel> m_model;
    QLineEdit* m_label = nullptr;
    QComboBox* m_unit = nullptr;
    QComboBox* m_direction = nullptr;
    QLineEdit* m_target = nullptr;
    CardButton* m_add = nullptr;
};
