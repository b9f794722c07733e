#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Goals/GoalWorkPlan.h"
#include "Services/Goals/GoalWorkPlanService.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>


// The plan of work the service proposes for one project goal, and the owner's answer: start
// it with reworded steps, send it back with a note, or leave the choice to the service.
//
// A load that an answer overtakes is dropped: once the service took an answer, a state read
// before it no longer tells what the goal waits for. Once it succeeded, `onDecided` runs; the
// shown state is left alone once the card shows another goal, and an answer still running when
// the model goes ends without touching it.
//
// The goals tab keeps this model by goal for as long as the project's screen lives, so a card
// drawn again, or the tab shown again, shows the wording, the send-back form and its note as
// they were left, and an answer runs to its end here whatever is shown meanwhile (it holds the
// screen's work while it runs); a plan sent back empties the note it sent. Each goal the model
// is shown for keeps its own forms. Main thread only.
class GoalWorkPlanModel : public QObject {
    Q_OBJECT
public:
    // What the embedding goal card does once the service took an answer.
    using DecidedHandler = std::function<QCoro::Task<void>()>;

    enum class Display { Nothing, Plan, Cooling };
    // The answer on its way.
    enum class Action { None, Accept, Dismiss, LetThemDecide };

    static inline const QString coolingText = QStringLiteral(
        "We asked about the plan and you said no — the next one comes later, with your note taken into account.");
    static inline const QString acceptFailedText = QStringLiteral("Could not start this plan");
    static inline const QString dismissFailedText = QStringLiteral("Could not send this back");
    static inline const QString letFailedText = QStringLiteral("Could not hand this over");

    // Reads the state of the goal named.
    using Reader = std::function<QCoro::Task<GoalWorkPlanState>(const QString& goalId, CancellationToken cancel)>;

    GoalWorkPlanModel(QString slug, QString goalId, DecidedHandler onDecided, GoalWorkPlanService service,
                      QObject* parent = nullptr);
    // On states read elsewhere (previews); the answers still go to `service`.
    GoalWorkPlanModel(QString slug, QString goalId, DecidedHandler onDecided, GoalWorkPlanService service,
                      Reader reader, QObject* parent = nullptr);
    ~GoalWorkPlanModel() override;

    // The work of the screen that keeps this model: an answer on its way holds it, so the screen
    // (and the app, before it quits) waits for it to end. None: nothing is counted.
    void setWork(WorkInFlight* work) { m_work = work; }

    const QString& goalId() const { return m_goalId; }
    // Another goal: what was shown for this one goes (what was typed stays with its goal), and
    // the other one loads.
    void setGoalId(QString goalId);

    const std::optional<GoalWorkPlanState>& state() const { return m_state; }
    Display display() const;
    // The plan on show while the display is Plan.
    const GoalWorkPlan* shownPlan() const;

    // The owner's wording of each step, by position; empty where nothing was typed.
    const QStringList& edits() const { return form().edits; }
    // Past the end of the edits a position reads empty, and typing there changes nothing.
    QString editAt(qsizetype position) const;
    void setEdit(qsizetype position, const QString& text);

    bool showsDismissForm() const { return form().dismissOpen; }
    // "Not this": opens the send-back form; sends nothing.
    void openDismissForm();
    // "Cancel": closes the form and forgets the note.
    void closeDismissForm();
    const QString& feedback() const { return form().feedback; }
    void setFeedback(const QString& text);

    Action busy() const { return form().busy; }
    bool isBusy() const { return busy() != Action::None; }
    // The failure of the last answer; emptied when the next answer begins.
    const QString& errorText() const { return form().error; }

    // Reads the state; a failure changes nothing and shows nothing.
    QCoro::Task<void> load();
    // The three answers; each does nothing while another is under way.
    QCoro::Task<void> accept();
    QCoro::Task<void> dismiss();
    QCoro::Task<void> letThemDecide();

Q_SIGNALS:
    void changed();

private:
    // The answer's request, run to its end; the model may be gone when it returns.
    using Send = std::function<QCoro::Task<void>(const GoalWorkPlanService&)>;
    QCoro::Task<void> answer(Action action, Send send, QString fallback);
    bool begin(Action action);
    // What the owner left in a goal's card: their wording of each step with the plan it was
    // typed over (a plan read again keeps it; another plan starts from its own wording), the
    // send-back form with its note, the answer on its way, and the failure of the last answer.
    struct Form {
        std::optional<GoalWorkPlan> plan;
        QStringList edits;
        bool dismissOpen = false;
        QString feedback;
        Action busy = Action::None;
        QString error;
    };
    // The form of the goal shown; each goal keeps its own.
    Form& form() { return m_forms[m_goalId]; }
    const Form& form() const { return m_forms[m_goalId]; }

    QPointer<WorkInFlight> m_work;
    Lifetime m_lifetime;
    LatestWins m_load{QStringLiteral("goal work plan")};
    GoalWorkPlanService m_service;
    QString m_slug;
    QString m_goalId;
    DecidedHandler m_onDecided;
    Reader m_reader;
    mutable std::map<QString, Form> m_forms;
    std::optional<GoalWorkPlanState> m_state;
};
