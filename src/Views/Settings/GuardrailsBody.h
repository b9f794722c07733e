#pragma once

#include "Models/Agents/Agent.h"
#include "Views/Settings/AgentScopedBody.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class ChipButton;
class GuardrailsSettingsModel;
class MandateBadge;
class SettingsField;
class SettingsPrimaryButton;
class SettingsRow;
class SettingsStatusLine;
class SidebarTextButton;
class ThemedLabel;
class ThemedSpinner;
class ToggleSwitch;

// The guardrails page's body for the picked employee, in three blocks: "Mandate" (the saved
// mandate's badge, the autonomy level chips, the quote field, the outreach channel chips,
// save and remove, and the page's one status line, which every write of the page reports
// in), "Permissions" (a switch per permission group, a spinner in place of the one whose
// change runs) and "Kill switch" (running or frozen, with Freeze or Resume). It shows what
// its model holds and calls it; the writing controls act once the employee is loaded, and a
// failed load offers "Try again". The body owns its model.
class GuardrailsBody : public AgentScopedBody {
    Q_OBJECT
public:
    static inline const QString explanation =
        QStringLiteral("How far this employee may act on its own. Money tools need AF4, outreach needs AF3. "
                       "Without a mandate nothing is limited.");

    // Adopts the model.
    explicit GuardrailsBody(GuardrailsSettingsModel* model, QWidget* parent = nullptr);

    void showAgent(const Agent& agent) override;

    GuardrailsSettingsModel& model() const { return *m_model; }
    MandateBadge* badge() const { return m_badge; }
    const QList<ChipButton*>& levelChips() const { return m_levelChips; }
    const QList<ChipButton*>& channelChips() const { return m_channelChips; }
    SettingsField* quoteField() const { return m_quote; }
    SettingsPrimaryButton* saveButton() const { return m_save; }
    SidebarTextButton* removeButton() const { return m_remove; }
    SidebarTextButton* retryButton() const { return m_retry; }
    SettingsStatusLine* statusLine() const { return m_status; }
    ThemedLabel* permissionsText() const { return m_permissionsText; }
    // By permission group id.
    ToggleSwitch* permissionSwitch(const QString& group) const { return m_switches.value(group); }
    ThemedSpinner* permissionSpinner(const QString& group) const { return m_permissionSpinners.value(group); }
    SettingsRow* killRow() const { return m_killRow; }
    SidebarTextButton* freezeButton() const { return m_freeze; }
    SidebarTextButton* resumeButton() const { return m_resume; }
    ThemedSpinner* killSpinner() const { return m_killSpinner; }

    // "AF4 · collect money"; "✓ email" or "— email".
    static QString levelText(qint64 level, const QString& hint);
    static QString channelText(const QString& channel, bool on);

private:
    QWidget* mandateCard();
    QWidget* permissionsCard();
    QWidget* killSwitchCard();
    void syncMandate();
    void syncDraft();
    void syncPermissions();
    void syncKill();
    void syncFeedback();

    GuardrailsSettingsModel* m_model;
    std::optional<Agent> m_agent;
    MandateBadge* m_badge = nullptr;
    QList<ChipButton*> m_levelChips;
    QList<ChipButton*> m_channelChips;
    SettingsField* m_quote = nullptr;
    SettingsPrimaryButton* m_save = nullptr;
    SidebarTextButton* m_remove = nullptr;
    SidebarTextButton* m_retry = nullptr;
    SettingsStatusLine* m_status = nullptr;
    ThemedLabel* m_permissionsText = nullptr;
    QHash<QString, ToggleSwitch*> m_switches;
    QHash<QString, ThemedSpinner*> m_permissionSpinners;
    SettingsRow* m_killRow = nullptr;
    SidebarTextButton* m_freeze = nullptr;
    SidebarTextButton* m_resume = nullptr;
    ThemedSpinner* m_killSpinner = nullptr;
};
