#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/JSONValue.h"
#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Teams/LoopToolConfig.h"
#include "Models/Billing/TeamUsageResponse.h"
#include "Models/Teams/TeamRosterMember.h"
#include "Models/Teams/TeamSettings.h"
#include "Services/Teams/TeamService.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class NotificationHub;

// One team's settings as the client keeps them: who is on the team, who reviews its
// final work, the handoff depth, the loop limits, the monthly budget with this month's
// spend, and each member's usage. The state is read from a one-message page of the team
// chat, each change is saved as one PATCH of the team, and members are renamed and
// removed here; every outcome ends as a one-line `notice` or an `error` text. Main thread
// only; each field notifies only when it changes (the roster whenever it is reloaded).
//
// Nothing is taken as loaded until a load succeeded (`isLoaded`): hydrateIfNeeded()
// tries again after a failed load, and a loop save is refused until then, because it
// sends all six limits and would write defaults over the stored ones.
class TeamMenuViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    Q_PROPERTY(QString reviewerHandle READ reviewerHandle NOTIFY reviewerHandleChanged)
    Q_PROPERTY(qint64 handoffDepth READ handoffDepth NOTIFY handoffDepthChanged)
    Q_PROPERTY(double budgetUsd READ budgetUsd NOTIFY budgetUsdChanged)
    Q_PROPERTY(double monthSpendUsd READ monthSpendUsd NOTIFY monthSpendUsdChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isLoaded READ isLoaded NOTIFY isLoadedChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
public:
    static inline const QString emptyHandleText = QStringLiteral("Handle can't be empty");
    static inline const QString budgetInputText = QStringLiteral("The budget must be a whole number of tokens.");
    static inline const QString notLoadedText =
        QStringLiteral("Could not save: the team settings have not loaded yet.");

    // The largest budget accepted, in tokens: every whole number up to it survives the
    // trip through a JSON number exactly.
    static constexpr qint64 maxBudgetTokens = qint64(1) << 53;

    // Reads the team's settings of the team with this slug (TeamsWiring reads them off the
    // smallest page of the team's conversation).
    using LoadSettings = std::function<QCoro::Task<TeamSettings>(QString slug, CancellationToken)>;
    // Sends one change of the employee with this id (TeamsWiring: the employees' service).
    using PatchAgent = std::function<QCoro::Task<void>(QString agentId, JSONObject body, CancellationToken)>;

    struct Services {
        TeamService teams;
        LoadSettings loadSettings;
        PatchAgent patchAgent;
        // Where a change is announced (absent: the shared hub).
        NotificationHub* hub = nullptr;
    };

    TeamMenuViewModel(QString slug, QString label, Services services, QObject* parent = nullptr);
    ~TeamMenuViewModel() override;

    const QString& slug() const { return m_slug; }
    const QString& label() const { return m_label; }
    const std::optional<QString>& teamAvatar() const { return m_teamAvatar; }
    // Without the leading "@"; empty when nobody reviews.
    const QString& reviewerHandle() const { return m_reviewerHandle; }
    qint64 handoffDepth() const { return m_handoffDepth; }
    // The six loop fields as one value.
    const LoopToolConfig& loopConfig() const { return m_loop; }
    double budgetUsd() const { return m_budgetUsd; } // 0: no limit
    double monthSpendUsd() const { return m_monthSpendUsd; }
    const QList<TeamRosterMember>& roster() const { return m_roster; }
    const std::optional<TeamUsageResponse>& usage() const { return m_usage; }
    bool isLoading() const { return m_isLoading; }
    bool isLoaded() const { return m_isLoaded; }
    bool isBusy() const { return m_isBusy; }
    const std::optional<QString>& notice() const { return m_notice; }
    const std::optional<QString>& error() const { return m_error; }

    // Loads the team state unless a load succeeded already or one started here still
    // runs.
    QCoro::Task<void> hydrateIfNeeded();
    // Loads the team state (the team chat page of one message) and seeds the fields from
    // it; a newer load drops the reply of an older one. A failure only sets `error`.
    QCoro::Task<void> hydrate();

    // The saves: each one PATCH of the team, inside the save sequence (busy, `error` and
    // `notice` cleared, then the outcome). None of them throws.
    QCoro::Task<void> saveReviewer(QString handle);
    QCoro::Task<void> saveHandoffDepth(qint64 depth);
    // Shown at once and put back when the save fails. Refused before the state loaded.
    QCoro::Task<void> saveLoop(LoopToolConfig config);
    // The budget typed in tokens (2,000 per dollar), saved in dollars. Only an empty text
    // or 0 removes the limit; anything but a whole number of tokens up to maxBudgetTokens,
    // its digits plain or in groups of three ("12,500"), is refused with `budgetInputText`
    // and nothing is sent.
    QCoro::Task<void> saveBudget(QString tokensDraft);
    // Loads each member's usage unless it is loaded already.
    QCoro::Task<void> loadUsage();
    // Takes a team's settings and a usage reply read elsewhere as loaded (previews).
    void adopt(const TeamSettings& settings, std::optional<TeamUsageResponse> usage);

    // Renames the member's employee to the handle in slug form, "-" and the team's slug,
    // so that it stays in the team. An empty handle only sets the error and sends
    // nothing. Then reloads the team state and posts "orvn.agentsChanged", also after a
    // failed rename.
    QCoro::Task<void> renameMember(QString agentId, QString newHandle);
    // Applies the action ("remove") to the member, then reloads the team state and posts
    // "orvn.agentsChanged", also after a failure.
    QCoro::Task<void> memberAction(QString agentId, QString action);

    // The handle in slug form ("Sales Lead" → "sales-lead"); empty when nothing of it
    // survives (punctuation or blanks only).
    static QString handleSlug(const QString& typed);
    // The budget in dollars for the text typed in tokens; absent when it is refused.
    static std::optional<double> budgetDollars(const QString& tokensDraft);

Q_SIGNALS:
    void labelChanged();
    void teamAvatarChanged();
    void reviewerHandleChanged();
    void handoffDepthChanged();
    void loopConfigChanged();
    void budgetUsdChanged();
    void monthSpendUsdChanged();
    void rosterChanged();
    void usageChanged();
    void isLoadingChanged();
    void isLoadedChanged();
    void isBusyChanged();
    void noticeChanged();
    void errorChanged();

private:
    // Starts the save sequence.
    void begin();
    // Ends the save sequence after a failed or cancelled request: the failure's text in
    // `error` (none for a cancellation), busy off. False when the request failed.
    bool settle(const std::exception_ptr& failure);
    // Sends one change of the team inside the save sequence. True when it was saved;
    // the model is then still here and busy until the caller's success step ends.
    QCoro::Task<bool> patchTeam(JSONObject body);
    // Reloads the team state after a member change and announces it.
    QCoro::Task<void> reloadAndAnnounce();
    void seed(const TeamSettings& reply);
    void writeLoop(const LoopToolConfig& loop);

    void setLabel(QString label);
    void setTeamAvatar(std::optional<QString> avatar);
    void setReviewerHandle(QString handle);
    void setHandoffDepth(qint64 depth);
    void setBudgetUsd(double usd);
    void setMonthSpendUsd(double usd);
    void setIsLoading(bool on);
    void setIsLoaded(bool on);
    void setIsBusy(bool on);
    void setNotice(std::optional<QString> text);
    void setError(std::optional<QString> text);

    const QString m_slug;
    QString m_label;
    std::optional<QString> m_teamAvatar;
    QString m_reviewerHandle;
    qint64 m_handoffDepth = 0;
    LoopToolConfig m_loop;
    double m_budgetUsd = 0;
    double m_monthSpendUsd = 0;
    QList<TeamRosterMember> m_roster;
    std::optional<TeamUsageResponse> m_usage;
    bool m_isLoading = false;
    bool m_isLoaded = false;
    bool m_isBusy = false;
    std::optional<QString> m_notice;
    std::optional<QString> m_error;

    TeamService m_teams;
    LoadSettings m_loadSettings;
    PatchAgent m_patchAgent;
    NotificationHub* m_hub;

    bool m_firstLoadRunning = false; // a load started by hydrateIfNeeded() runs
    quint64 m_loopWrites = 0; // counts writes of the loop fields
    LatestWins m_load;
    Lifetime m_lifetime;
};
