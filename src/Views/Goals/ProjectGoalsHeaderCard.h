#pragma once

#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Goals/GoalAutoStartSheet.h"
#include "Views/Widgets/ThemedLabel.h"
#include <QList>
#include <QPointer>
#include <QWidget>

class FlowLayout;
class ProjectGoalsModel;
class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QShortcut;

// The card at the top of a project's goals tab: the title with "Start with AI" (the
// auto-start sheet) and "New goal" / "Cancel" (Ctrl+Shift+G), both left out in an archived
// project; the chips with the service's goal counts; and, while open, the creation form
// (objective, owner, error line, "Create goal"). Reads and calls the tab's model.
class ProjectGoalsHeaderCard : public QWidget {
    Q_OBJECT
public:
    static inline const QString objectivePlaceholder = QStringLiteral("What outcome should this project deliver?");
    static inline const QString reviewNote = QStringLiteral("Stops for your review before it counts as done");

    explicit ProjectGoalsHeaderCard(ProjectGoalsModel* model, QWidget* parent = nullptr);

    QAbstractButton* startWithAIButton() const { return m_startWithAI; }
    QAbstractButton* newGoalButton() const { return m_newGoal; }
    QShortcut* newGoalShortcut() const { return m_shortcut; }
    // The chips shown, "<value> <label>" each, in order.
    QStringList chipTexts() const;
    QWidget* form() const { return m_form; }
    QLineEdit* objectiveField() const { return m_objective; }
    QComboBox* ownerPicker() const { return m_owner; }
    QLabel* errorLabel() const { return m_error; }
    QAbstractButton* createButton() const { return m_create; }
    // The auto-start sheet while it is open.
    GoalAutoStartSheet* autoStartSheet() const { return m_sheet.data(); }

private:
    void sync();
    void syncChips();
    void syncPicker();
    void openAutoStart();

    QPointer<ProjectGoalsModel> m_model;
    QAbstractButton* m_startWithAI = nullptr;
    QAbstractButton* m_newGoal = nullptr;
    QShortcut* m_shortcut = nullptr;
    FlowLayout* m_chips = nullptr;
    QList<QWidget*> m_chipWidgets;
    QStringList m_chipTexts;
    ChatCardFrame* m_form = nullptr;
    QLineEdit* m_objective = nullptr;
    QComboBox* m_owner = nullptr;
    ThemedLabel* m_error = nullptr;
    QAbstractButton* m_create = nullptr;
    QPointer<GoalAutoStartSheet> m_sheet;
};
