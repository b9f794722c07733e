#pragma once

#include "Core/Foundation/JSONValue.h"
#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Agents/Agent.h"
#include "Models/Settings/AgentMandate.h"
#include "Models/Settings/PermissionGroup.h"
#include "Services/Agents/AgentService.h"
#include "Services/Settings/GovernanceService.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

// What the guardrails page shows and changes for the employee picked on it: the employee's
// tools as its record lists them (which decide the permission switches), whether it is frozen,
// and its mandate with a working copy the page edits.
//
// The employee asked for last is the only one that counts. A load of another employee starts
// from nothing (no tools, running, no mandate, the initial draft) and drops whatever an
// earlier load, grant, freeze or save brings back; the requests already sent still reach the
// service for the employee they were made for. The writing operations act only on an
// employee loaded in full: before that (and after a failed load, which retry() repeats) they
// do nothing. One write of each kind runs at a time. Writes are never cancelled, not even by
// the model's end: their replies then touch nothing. Every operation empties `message` as it
// starts and every request operation `error`; a success leaves its notice in `message`, a
// failure its text in `error`. Main thread.
class GuardrailsSettingsModel : public QObject {
    Q_OBJECT
public:
    static inline const QString quoteRefusal =
        QStringLiteral("Max quote must be a number of US dollars, such as 500, or empty for no limit.");

    struct Services {
        AgentService agents;
        GovernanceService gov;
    };

    explicit GuardrailsSettingsModel(Services services, QObject* parent = nullptr);
    ~GuardrailsSettingsModel() override;

    // Version 1, AF2, quotes up to 500 USD, no discount, every channel, stop on
    // "policy_violation".
    static AgentMandate initialDraft();

    const std::optional<AgentMandate>& mandate() const { return m_mandate; }
    const AgentMandate& draft() const { return m_draft; }
    const QString& quoteText() const { return m_quoteText; }
    const QStringList& toolIds() const { return m_toolIds; }
    const JSONValue::Array& rawTools() const { return m_rawTools; }
    bool paused() const { return m_paused; }
    bool isLoading() const { return m_isLoading; }
    bool savingMandate() const { return m_savingMandate; }
    const std::optional<QString>& busyPermission() const { return m_busyPermission; }
    bool busyKill() const { return m_busyKill; }
    const QString& message() const { return m_message; }
    const std::optional<QString>& error() const { return m_error; }
    const std::optional<QString>& agentId() const { return m_agentId; }
    const std::optional<QString>& loadedAgentId() const { return m_loadedAgentId; }
    // The picked employee is loaded in full: the writing controls may act.
    bool isLoaded() const { return m_agentId && m_loadedAgentId == m_agentId; }
    // The last load of the picked employee failed (not cancelled); retry() reads it again.
    bool loadFailed() const { return m_loadFailed; }

    // Whether the group's switch shows as on: one of its tools is among the employee's.
    bool isOn(const PermissionGroup& group) const;

    // Reads the employee's tools, status and mandate, unless they are held or being read.
    QCoro::Task<void> load(const Agent& agent);
    // Reads the picked employee again after a failed load.
    QCoro::Task<void> retry();
    // Grants the group when it is off, revokes it when it is on, by rewriting the tool list.
    QCoro::Task<void> toggle(PermissionGroup group);
    // Freezes a running employee ({"status": "draft"}), resumes a frozen one ("active").
    QCoro::Task<void> toggleKillSwitch();
    // Saves the working copy with the typed quote, or removes the mandate.
    QCoro::Task<void> saveMandate(bool clear);

    // Edits of the working copy; nothing is sent. Each empties `message`.
    void setAfLevel(qint64 level);
    void toggleChannel(const QString& channel);
    void setQuoteText(const QString& text);

    // The id of a tool list's entry: a text is its own id, an object its text "id"; any other
    // entry has none.
    static std::optional<QString> toolId(const JSONValue& entry);
    // The ids a record gives its tools: from "runtime_tool_ids" when it is a list (even an
    // empty one), else from "tools"; entries without an id skipped, duplicates kept.
    static QStringList toolIdsOf(const JSONObject& record);
    // The tool list with the group granted or revoked: every entry that is not one of the
    // group's tools kept in place (entries without an id too); granting appends each of the
    // group's tools as {"id", "name", "category"}.
    static JSONValue::Array rewritten(const JSONValue::Array& tools, const PermissionGroup& group, bool grant);
    // The quote limit's text: "" for none, "500" for 500, "250.75" for 250.75.
    static QString quoteTextOf(const AgentMandate& mandate);
    // The quote typed, trimmed of spaces and tabs: none for an empty text; a refusal (false)
    // for anything but a finite number of dollars that is not negative.
    struct Quote {
        bool valid = true;
        std::optional<double> limit;
    };
    static Quote readQuote(const QString& text);

Q_SIGNALS:
    void mandateChanged();
    void draftChanged();
    void quoteTextChanged();
    void toolsChanged();
    void pausedChanged();
    void loadingChanged();
    // savingMandate, busyPermission or busyKill.
    void busyChanged();
    // message or error.
    void feedbackChanged();

private:
    // Whether a write started for the pick `pick` may still write the employee's state.
    bool stillFor(const Lifetime::Watch& watch, quint64 pick) const { return watch && m_pick == pick; }
    QCoro::Task<void> read(QString agentId);
    void reset();

    void setMandate(std::optional<AgentMandate> mandate);
    void setDraft(AgentMandate draft);
    void setQuote(QString text);
    void setTools(JSONValue::Array raw, QStringList ids);
    void setPaused(bool paused);
    void setLoading(bool loading);
    void setMessage(QString message);
    void setError(std::optional<QString> error);

    std::optional<AgentMandate> m_mandate;
    AgentMandate m_draft = initialDraft();
    QString m_quoteText;
    QStringList m_toolIds;
    JSONValue::Array m_rawTools;
    bool m_paused = false;
    bool m_isLoading = false;
    bool m_savingMandate = false;
    std::optional<QString> m_busyPermission;
    bool m_busyKill = false;
    QString m_message;
    std::optional<QString> m_error;
    AgentService m_agents;
    GovernanceService m_gov;
    std::optional<QString> m_agentId;
    std::optional<QString> m_loadedAgentId;
    bool m_loadFailed = false;
    // Counts the picks of another employee; a write applies only under the pick it began in.
    quint64 m_pick = 0;
    LatestWins m_load{QStringLiteral("guardrails")};
    Lifetime m_lifetime;
};
