#pragma once

#include <QWidget>

class ProjectBriefCard;
class ProjectBriefModel;
class ProjectMaterialsCard;
class ProjectMaterialsModel;
class QBoxLayout;

// The top of a project's overview: the brief card and, beside it, the materials card, 300
// wide, when the brief keeps at least 520 beside it; otherwise the materials card stands
// below the brief, both full width. The host keeps both models: it hands in the stored
// profile, the materials and their load states, and answers the saves, links and uploads.
class ProjectOverviewView : public QWidget {
    Q_OBJECT
public:
    static constexpr int minBriefWidth = 520;
    static constexpr int materialsWidth = 300;
    static constexpr int spacing = 16;

    ProjectOverviewView(ProjectBriefModel& brief, ProjectMaterialsModel& materials, QWidget* parent = nullptr);

    ProjectBriefCard* briefCard() const { return m_brief; }
    ProjectMaterialsCard* materialsCard() const { return m_materials; }
    // The two cards stand side by side.
    bool isSideBySide() const;

    // Whether a width holds the two cards side by side.
    static bool fitsSideBySide(int width) { return width >= minBriefWidth + spacing + materialsWidth; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Layout;

    ProjectBriefCard* m_brief;
    ProjectMaterialsCard* m_materials;
    Layout* m_layout;
};
