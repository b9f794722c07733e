#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Goals/GoalAutoStart.h"
#include "Services/Goals/GoalAutoStartService.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

// One project goal set-up, as the set-up sheet shows it: the typed objective and answer,
// the dialogue's last state from the service, whether a request is on its way and the
// error line. What the sheet shows (its screen and its primary button) follows from these
// alone. The client request identifier is made once per model, so a start sent again
// after a failure names the same request.
//
// A request runs to its end even when the sheet closes and the model goes with it: its
// reply then changes nothing, but a goal it started still tells the host (`onStarted`), so
// the goals tab reloads. While a start, an answer, a resumption or the cancellation on
// closing runs, it holds the work it was given (`setWork`: the project screen's), so the
// screen is kept and the app waits for it before it quits. Main thread only.
class GoalAutoStartModel : public QObject {
    Q_OBJECT
public:
    // What the body shows; None: only the answered questions and the error line.
    enum class Screen { Objective, Question, Working, Outcome, None };
    // What the primary button does; None: the footer holds the close button alone.
    enum class Action { None, Start, Send, Refresh, Resume };

    struct Primary {
        Action action = Action::None;
        QString label;
        bool isDefault = false; // Return presses it
        bool enabled = false;
        bool operator==(const Primary&) const = default;
    };

    // Awaited each time a reply says the goal started, and when the sheet closes on it.
    using Callback = std::function<QCoro::Task<void>()>;

    static inline const QString startFailedText = QStringLiteral("Could not start this goal");
    static inline const QString sendFailedText = QStringLiteral("Could not send this answer");
    static inline const QString resumeFailedText = QStringLiteral("Could not continue this setup");

    GoalAutoStartModel(QString slug, Callback onStarted, GoalAutoStartService service = GoalAutoStartService(),
                       QObject* parent = nullptr);
    ~GoalAutoStartModel() override;

    const QString& slug() const { return m_slug; }
    // The work its writes hold while they run.
    void setWork(WorkInFlight* work) { m_work = work; }
    const QString& objective() const { return m_objective; }
    void setObjective(QString text);
    const QString& answer() const { return m_answer; }
    void setAnswer(QString text);
    const std::optional<GoalAutoStart>& state() const { return m_state; }
    bool busy() const { return m_busy; }
    const QString& errorText() const { return m_errorText; }
    const QString& clientRequestID() const { return m_clientRequestID; }

    Screen screen() const { return screenFor(m_state); }
    Primary primary() const { return primaryFor(m_state, m_objective, m_answer, m_busy); }
    // "Done" once the goal started, "Cancel" before.
    QString closeLabel() const;
    // Closing would cancel the dialogue on the service: it is not over and has a name.
    bool closingCancels() const;

    static Screen screenFor(const std::optional<GoalAutoStart>& state);
    static Primary primaryFor(const std::optional<GoalAutoStart>& state, const QString& objective,
                              const QString& answer, bool busy);
    // The service still works on the text ("starting", "interpreting").
    static bool isWorking(const QString& status);
    // The dialogue is over, or waits on a setup outside the sheet; closing does not cancel it.
    static bool isOutcome(const QString& status);

    // Shows a dialogue state read elsewhere (previews), as a reply would.
    void adopt(std::optional<GoalAutoStart> state, QString errorText = {});

    // The primary button's operation.
    QCoro::Task<void> runPrimary();
    // Sends the objective with the model's client request identifier.
    QCoro::Task<void> start();
    // Sends the answer to the waiting question.
    QCoro::Task<void> send();
    // Reads the dialogue again; a failure forgets the state (back to the objective) and
    // shows nothing.
    QCoro::Task<void> refresh();
    // Continues a dialogue that waited on a setup.
    QCoro::Task<void> resume();
    // What closing the sheet does first: cancels a dialogue that is not over (a failure is
    // ignored), and tells the host once more when the goal started.
    QCoro::Task<void> close();

Q_SIGNALS:
    void changed();

private:
    enum class Step { Start, Send, Resume };
    QCoro::Task<void> run(Step step);
    void setBusy(bool busy);

    const QString m_slug;
    const Callback m_onStarted;
    const GoalAutoStartService m_service;
    const QString m_clientRequestID;
    QString m_objective;
    QString m_answer;
    std::optional<GoalAutoStart> m_state;
    bool m_busy = false;
    QString m_errorText;
    QPointer<WorkInFlight> m_work;
    Lifetime m_lifetime;
};
