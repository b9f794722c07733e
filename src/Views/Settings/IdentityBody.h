#pragma once

#include "Views/Settings/AgentScopedBody.h"

#include <QList>
#include <QString>

class FieldBox;
class IdentitySettingsModel;
class OrvDivider;
class QComboBox;
class QPushButton;
class SettingsBlock;
class SettingsField;
class SettingsPrimaryButton;
class SettingsRow;
class SettingsStatusLine;
class SidebarTextButton;
class ThemedLabel;
class VoiceRadio;

// The identity page's body for the picked employee, in three blocks: "Employee" (the name with
// the hint that follows it keystroke by keystroke, the reply language, Save, and the status
// line that every write of the page reports in), "Voice" (the two preset voices with their
// radio controls, the custom voice when the employee has one, and the spoken sample) and
// "Business identity" (the company name and site with "Save identity"). It shows what its
// model holds and calls it; the writing controls act once what they would write has loaded,
// and a failed load offers "Try again". The body owns its model.
class IdentityBody : public AgentScopedBody {
    Q_OBJECT
public:
    struct Language {
        QString code;
        QString label;
    };
    // The reply languages on offer after "Auto — mirror the user" (code ""), in menu order.
    static const QList<Language>& languages();
    static inline const QString autoLabel = QStringLiteral("Auto — mirror the user");
    static inline const QString namePlaceholder = QStringLiteral("e.g. Nora");
    static inline const QString websitePlaceholder = QStringLiteral("e.g. fleetworks.example");
    static inline const QString playText = QStringLiteral("Play sample");
    static inline const QString loadingText = QStringLiteral("Loading…");

    // Adopts the model.
    explicit IdentityBody(IdentitySettingsModel* model, QWidget* parent = nullptr);

    void showAgent(const Agent& agent) override;

    IdentitySettingsModel& model() const { return *m_model; }
    SettingsField* nameField() const { return m_name; }
    ThemedLabel* hint() const { return m_hint; }
    QComboBox* languageMenu() const { return m_language; }
    SettingsPrimaryButton* saveButton() const { return m_save; }
    SidebarTextButton* retryButton() const { return m_retry; }
    SettingsStatusLine* statusLine() const { return m_status; }
    // "female" or "male".
    VoiceRadio* voiceRadio(const QString& choice) const;
    SettingsRow* customRow() const { return m_customRow; }
    ThemedLabel* customIdLabel() const { return m_customId; }
    ThemedLabel* previewLine() const { return m_previewLine; }
    QPushButton* playButton() const { return m_play; }
    SettingsField* companyField() const { return m_company; }
    SettingsField* websiteField() const { return m_website; }
    SettingsPrimaryButton* saveProfileButton() const { return m_saveProfile; }
    ThemedLabel* profileErrorLine() const { return m_profileError; }
    SidebarTextButton* profileRetryButton() const { return m_profileRetry; }

    // "The name appears in emails, calls and messengers — leads know <name> by it.", "this
    // employee" for an empty name.
    static QString hintText(const QString& name);
    // "set on <host> — picking a preset above replaces it".
    static QString customDescription(const QString& host);

private:
    QWidget* employeeCard();
    QWidget* voiceCard();
    QWidget* businessCard();
    void syncFields();
    void syncVoice();
    void syncBusy();
    void syncFeedback();
    void syncPreview();

    IdentitySettingsModel* m_model;
    SettingsField* m_name = nullptr;
    FieldBox* m_hintBox = nullptr;
    ThemedLabel* m_hint = nullptr;
    QComboBox* m_language = nullptr;
    SettingsPrimaryButton* m_save = nullptr;
    SidebarTextButton* m_retry = nullptr;
    SettingsStatusLine* m_status = nullptr;
    VoiceRadio* m_female = nullptr;
    VoiceRadio* m_male = nullptr;
    OrvDivider* m_customDivider = nullptr;
    SettingsRow* m_customRow = nullptr;
    ThemedLabel* m_customId = nullptr;
    ThemedLabel* m_previewLine = nullptr;
    QPushButton* m_play = nullptr;
    SettingsField* m_company = nullptr;
    SettingsField* m_website = nullptr;
    SettingsPrimaryButton* m_saveProfile = nullptr;
    ThemedLabel* m_profileError = nullptr;
    SidebarTextButton* m_profileRetry = nullptr;
};
