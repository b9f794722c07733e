#pragma once

#include "ViewModels/Projects/ProjectMetricPills.h"

#include <QWidget>

class SymbolView;
class TokenLabel;

// One capsule of the project header's metrics strip: the symbol and the figure in the
// pill's tone, what it counts in the faint colour, on a soft fill with a hairline outline.
// Read aloud as one element ("3 open tasks").
class ProjectMetricPillView : public QWidget {
    Q_OBJECT
public:
    static constexpr int pillHeight = 28;

    explicit ProjectMetricPillView(const ProjectMetricPill& pill, QWidget* parent = nullptr);

    const ProjectMetricPill& pill() const { return m_pill; }
    void setPill(const ProjectMetricPill& pill);
    // The colour the figure is drawn in now.
    QColor valueColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProjectMetricPill m_pill;
    SymbolView* m_symbol = nullptr;
    TokenLabel* m_value = nullptr;
    TokenLabel* m_label = nullptr;
};
