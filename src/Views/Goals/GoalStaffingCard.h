#pragma once

#include "ViewModels/Goals/GoalStaffingModel.h"

#include <QWidget>

class CardButton;
class ChatCardFrame;
class ClampedLabel;
class ComposerField;
class QPushButton;
class SymbolLabel;
class ThemedLabel;
class ThemedSpinner;

// "WHO WILL DO THIS": who does the work of one project goal. It shows who on the roster
// already fits, the service's message, a reminder when nothing happens without the owner's
// click, and what the service offers: its proposed employee (hire, or turn down with a
// note), a role from the catalogue and a specialist it could build from a brief. Takes no
// room while the service offers nothing. Loads the goal's staffing when it is made.
class GoalStaffingCard : public QWidget {
    Q_OBJECT
public:
    static inline const QString reminderText =
        QStringLiteral("This one waits for you \u2014 nobody gets hired without your click.");
    static inline const QString buildText =
        QStringLiteral("Nobody on the shelf fits \u2014 we can build a specialist for this work.");

    // Over a model its owner keeps (one nobody keeps becomes the card's child); loads when `load`
    // is set.
    explicit GoalStaffingCard(GoalStaffingModel* model, bool load = true, QWidget* parent = nullptr);

    GoalStaffingModel& model() const { return *m_model; }

    ThemedSpinner* spinner() const { return m_spinner; }
    SymbolLabel* rosterLabel() const { return m_roster; }
    ThemedLabel* messageLabel() const { return m_message; }
    SymbolLabel* reminderLabel() const { return m_reminder; }
    QWidget* candidateBlock() const { return m_candidate; }
    ThemedLabel* candidateName() const { return m_name; }
    ThemedLabel* candidateRole() const { return m_role; }
    ThemedLabel* notReadyLabel() const { return m_notReady; }
    CardButton* hireButton() const { return m_hire; }
    CardButton* notThisButton() const { return m_notThis; }
    QWidget* dismissForm() const { return m_dismissForm; }
    ComposerField* noteField() const { return m_note; }
    QPushButton* lookElsewhereButton() const { return m_lookElsewhere; }
    CardButton* cancelButton() const { return m_cancel; }
    ChatCardFrame* playbookBlock() const { return m_playbook; }
    ThemedLabel* playbookName() const { return m_playbookName; }
    ThemedLabel* catalogLabel() const { return m_catalog; }
    CardButton* playbookButton() const { return m_hirePlaybook; }
    ChatCardFrame* buildBlock() const { return m_build; }
    ClampedLabel* offerBriefLabel() const { return m_offerBrief; }
    ComposerField* briefField() const { return m_brief; }
    CardButton* buildButton() const { return m_buildButton; }
    CardButton* briefToggle() const { return m_briefToggle; }
    ThemedLabel* errorLabel() const { return m_error; }
    ThemedLabel* reloadLabel() const { return m_reload; }
    CardButton* retryButton() const { return m_retry; }

private:
    void build();
    void sync();

    GoalStaffingModel* m_model;
    ChatCardFrame* m_frame = nullptr;
    ThemedSpinner* m_spinner = nullptr;
    SymbolLabel* m_roster = nullptr;
    ThemedLabel* m_message = nullptr;
    SymbolLabel* m_reminder = nullptr;
    QWidget* m_candidate = nullptr;
    ThemedLabel* m_name = nullptr;
    ThemedLabel* m_role = nullptr;
    ThemedLabel* m_notReady = nullptr;
    QWidget* m_candidateButtons = nullptr;
    CardButton* m_hire = nullptr;
    CardButton* m_notThis = nullptr;
    QWidget* m_dismissForm = nullptr;
    ComposerField* m_note = nullptr;
    QPushButton* m_lookElsewhere = nullptr;
    CardButton* m_cancel = nullptr;
    ChatCardFrame* m_playbook = nullptr;
    ThemedLabel* m_playbookName = nullptr;
    ThemedLabel* m_catalog = nullptr;
    CardButton* m_hirePlaybook = nullptr;
    ChatCardFrame* m_build = nullptr;
    ClampedLabel* m_offerBrief = nullptr;
    QWidget* m_briefBox = nullptr;
    ComposerField* m_brief = nullptr;
    CardButton* m_buildButton = nullptr;
    CardButton* m_briefToggle = nullptr;
    ThemedLabel* m_error = nullptr;
    QWidget* m_reloadRow = nullptr;
    ThemedLabel* m_reload = nullptr;
    CardButton* m_retry = nullptr;
};
