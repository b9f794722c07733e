#pragma once

#include "Views/Settings/SettingsScaffold.h"

#include <functional>

class AgentScopedBody;
class SettingsAgentContext;
class SettingsAgentPicker;
class SettingsInfoCard;
class SettingsLoadingCard;
class ThemedLabel;

// The frame of an employee page: its title and subtitle, then what the window's employee list
// allows, in this order: signed out, the sign-in card (however many employees are listed);
// an employee picked, the picker with the page's body under it; while the list loads, a
// spinner card; else the card that asks for an employee first. The list's failure shows as
// a line under any of them. Each time the frame shows it asks the window's list to load
// (which reads the directory only the first time, or after a failure).
//
// The body is made once, when an employee is first picked, and is handed each employee
// picked after that; it stays while the page shows.
class AgentScopedSection : public SettingsScaffold {
    Q_OBJECT
public:
    enum class State { SignIn, Agent, Loading, Hire };

    static inline const QString signInText = QStringLiteral("Sign in from the main window first.");
    static inline const QString hireText = QStringLiteral("Hire or create an employee first — these settings belong to one.");

    using MakeBody = std::function<AgentScopedBody*()>;

    AgentScopedSection(const QString& title, const std::optional<QString>& subtitle, SettingsAgentContext& context,
                       MakeBody makeBody, QWidget* parent = nullptr);

    SettingsAgentContext& context() const { return m_context; }
    State state() const { return m_state; }
    SettingsInfoCard* signInCard() const { return m_signIn; }
    SettingsLoadingCard* loadingCard() const { return m_loading; }
    SettingsInfoCard* hireCard() const { return m_hire; }
    SettingsAgentPicker* picker() const { return m_picker; }
    // Null until an employee was first picked.
    AgentScopedBody* body() const { return m_body; }
    ThemedLabel* errorLine() const { return m_errorLine; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();

    SettingsAgentContext& m_context;
    MakeBody m_makeBody;
    State m_state = State::Hire;
    QWidget* m_stateView;
    SettingsInfoCard* m_signIn;
    SettingsLoadingCard* m_loading;
    SettingsInfoCard* m_hire;
    SettingsAgentPicker* m_picker;
    AgentScopedBody* m_body = nullptr;
    ThemedLabel* m_errorLine;
};
