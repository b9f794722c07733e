#pragma once

#include <QWidget>

class CardButton;
class ProjectCompetitorsSection;
class ProjectFactsSection;
class ProjectKnowledgeModel;
class ProjectNewsSection;
class SegmentedControl;
class ThemedLabel;
class ThemedSpinner;
namespace ProjectKnowledgeWidgets {
class FailureRow;
}

// The Knowledge tab of a project's screen: the header card ("Knowledge", "Materials", the
// section switch and the deep-read line), the selected section (a spinner while the tab's
// first load runs; a later load reads in place, its rows, focus and scroll kept) and the
// tab's error line under it. The tab loads when it is first shown; the model
// belongs to the tab.
class ProjectKnowledgeTab : public QWidget {
    Q_OBJECT
public:
    // Takes the model over.
    explicit ProjectKnowledgeTab(ProjectKnowledgeModel* model, QWidget* parent = nullptr);
    // What the tab still reads is left behind; the model's writes run on.
    ~ProjectKnowledgeTab() override;

    ProjectKnowledgeModel& model() const { return *m_model; }

    // ---- Widgets (tests drive them) --------------------------------------------------------
    CardButton* materialsButton() const { return m_materials; }
    SegmentedControl* sectionSwitch() const { return m_switch; }
    ThemedSpinner* researchSpinner() const { return m_researchSpinner; }
    ThemedLabel* researchText() const { return m_researchText; }
    CardButton* deepReadButton() const { return m_deepRead; }
    ProjectKnowledgeWidgets::FailureRow* researchFailure() const { return m_researchFailure; }
    QWidget* loadingIndicator() const { return m_loading; }
    ProjectFactsSection* factsSection() const { return m_facts; }
    ProjectCompetitorsSection* competitorsSection() const { return m_competitors; }
    ProjectNewsSection* newsSection() const { return m_news; }
    ThemedLabel* errorLine() const { return m_error; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    void sync();

    ProjectKnowledgeModel* m_model;
    CardButton* m_materials = nullptr;
    SegmentedControl* m_switch = nullptr;
    ThemedSpinner* m_researchSpinner = nullptr;
    ThemedLabel* m_researchText = nullptr;
    CardButton* m_deepRead = nullptr;
    ProjectKnowledgeWidgets::FailureRow* m_researchFailure = nullptr;
    QWidget* m_loading = nullptr;
    ProjectFactsSection* m_facts = nullptr;
    ProjectCompetitorsSection* m_competitors = nullptr;
    ProjectNewsSection* m_news = nullptr;
    ThemedLabel* m_error = nullptr;
};
