#pragma once

#include "Core/Foundation/Cancellation.h"
#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Goals/GoalScope.h"
#include "Models/Goals/GoalToolRow.h"
#include "Services/Goals/GoalRevenueService.h"
#include "Services/Goals/GoalService.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class GoalRevenueModel;

// The goals of one chat, shared by the composer's goal button, its panel and the goal
// set-up sheet: the live goals as rows, whether a list has arrived, and where the set-up
// of a new goal stands. A set-up step runs to its end even when the sheet that sent it
// closes (only the model's own end drops it), so the sheet opens again where it stood.
// Main thread only.
class ChatGoalToolModel : public QObject {
    Q_OBJECT
public:
    // Where the set-up stands: the list, entering an objective, answering a clarifying
    // question, or finished.
    enum class Mode { List, Create, Question, Done };

    // The question the service waits on while the mode is Question: its text, the step
    // of the set-up it stands at, and at most four suggested answers.
    struct Question {
        QString text;
        qint64 step = 1;
        qint64 total = 3;
        QStringList options;
        bool operator==(const Question&) const = default;
    };

    // The most goals one list asks for.
    static constexpr int listLimit = 50;
    // The most suggested answers a question shows.
    static constexpr int maxOptions = 4;

    static inline const QString defaultQuestion = QStringLiteral("Add one more detail to start.");
    static inline const QString uninterpretedText = QStringLiteral("Could not interpret this goal.");

    // Reads at most `limit` goals of the scope.
    using Lister = std::function<QCoro::Task<QList<GoalListItem>>(GoalScope scope, int limit, CancellationToken cancel)>;

    // What the tool and the goals' money sides run on.
    struct Services {
        GoalService goals;
        GoalRevenueService revenue;
    };

    ChatGoalToolModel(GoalScope scope, Services services, QObject* parent = nullptr);
    // On goals read elsewhere (previews); a set-up goes through `services`.
    ChatGoalToolModel(GoalScope scope, Lister lister, Services services, QObject* parent = nullptr);
    ~ChatGoalToolModel() override;

    const GoalScope& scope() const { return m_scope; }
    const QList<GoalToolRow>& rows() const { return m_rows; }
    // A list has arrived once.
    bool isLoaded() const { return m_loaded; }
    Mode mode() const { return m_mode; }
    // The waiting question; meaningful while the mode is Question.
    const Question& question() const { return m_question; }
    // The objective of the goal that started; meaningful while the mode is Done.
    const QString& doneObjective() const { return m_doneObjective; }
    // The objective typed for the goal being set up.
    const QString& objectiveDraft() const { return m_objectiveDraft; }
    void setObjectiveDraft(QString text);
    // The answer typed to the waiting question.
    const QString& answerDraft() const { return m_answerDraft; }
    void setAnswerDraft(QString text);
    // A set-up request is on its way.
    bool busy() const { return m_busy; }
    const std::optional<QString>& notice() const { return m_notice; }
    const std::optional<QString>& error() const { return m_error; }
    // When the set-up under way was first submitted, and when the request on its way left.
    const std::optional<QDateTime>& flowStartedAt() const { return m_flowStartedAt; }
    const std::optional<QDateTime>& busyStartedAt() const { return m_busyStartedAt; }
    // The service knows a set-up dialogue under way (an answer or a resume can follow).
    bool hasDialogue() const { return m_requestId.has_value(); }

    // The goal whose money side shows under its row (empty: none); opening one closes the other.
    const QString& openedGoalId() const { return m_openedGoalId; }
    void toggleOpened(const QString& goalId);
    // The money side of an employee's goal, made the first time it is asked for and kept with
    // this model: a cash attestation sent from it runs to its end when the panel closes, and the
    // panel opened again shows what it came to. Null for a scope that is not an employee.
    GoalRevenueModel* revenue(const QString& goalId);
    // The work of the chat this tool serves: an attestation on its way holds it.
    void setWork(WorkInFlight* work);

    // Loads the live goals. On success the rows are replaced and `error` cleared; a
    // failure sets `error` and keeps the rows. A newer refresh drops the reply of an
    // older one. Never throws.
    QCoro::Task<void> refresh();
    // Drops the running refresh, if any: it changes nothing (the panel that asked for it
    // went away).
    void cancelRefresh();

    // Starts entering a new goal (or stays there), clears the notice and the error, and
    // puts a non-empty prefill into the objective draft (otherwise the draft stays).
    void startCreate(std::optional<QString> prefill = std::nullopt);

    // Sends the objective, trimmed, to start a goal with a new client request identifier.
    // Nothing is sent for an empty objective or while a request is on its way. The first
    // submission of a set-up starts its clock.
    QCoro::Task<void> submitObjective();
    // Sends the trimmed answer to the waiting question; nothing without a dialogue, with
    // an empty answer or while a request is on its way.
    QCoro::Task<void> submitAnswer();
    // Asks the service to pick the dialogue under way up again (after a failure).
    QCoro::Task<void> retry();
    // The set-up sheet has shown the finished goal: back to the list, the clock stopped.
    // Nothing happens in any other mode.
    void finishDone();

    // What a set-up reply does to the model, by its exact status word:
    // - "started": the dialogue ends; the mode is Done with the goal's objective (else
    //   the typed one), both drafts are emptied, the notice names the goal, and the list
    //   is loaded again;
    // - "clarification_required", "setup_required", "clarification_exhausted": the mode
    //   is Question (the suggested answers only for the first, trimmed of spaces and
    //   tabs, blank ones dropped, at most four), the answer draft emptied;
    // - anything else: `error` is the reply's error or message, else a fixed text, and
    //   nothing else changes.
    void apply(const GoalAutoStartResponse& reply);

Q_SIGNALS:
    // Any field changed.
    void changed();

private:
    QCoro::Task<void> run(std::function<QCoro::Task<GoalAutoStartResponse>(const GoalService&, CancellationToken)> request);

    const GoalScope m_scope;
    Lister m_lister;
    GoalService m_goals;
    GoalRevenueService m_revenueService;
    QList<GoalToolRow> m_rows;
    bool m_loaded = false;
    Mode m_mode = Mode::List;
    Question m_question;
    QString m_doneObjective;
    QString m_objectiveDraft;
    QString m_answerDraft;
    bool m_busy = false;
    std::optional<QDateTime> m_flowStartedAt;
    std::optional<QDateTime> m_busyStartedAt;
    std::optional<QString> m_requestId;
    std::optional<QString> m_notice;
    std::optional<QString> m_error;
    QString m_openedGoalId;
    QHash<QString, GoalRevenueModel*> m_revenue;
    QPointer<WorkInFlight> m_work;
    LatestWins m_load;
    Lifetime m_lifetime;
};
