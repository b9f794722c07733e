#pragma once

#include "Models/Goals/GoalWorkPlan.h"
#include "Net/Http/LatestWins.h"
#include "Net/Http/Lifetime.h"
#include "Services/Goals/GoalWorkPlanService.h"
#include "ViewModels/Foundation/WorkInFlight.h"
#include "ViewModels/Goals/ProjectGoalsDrafts.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class APIClient;

// The plan of work the service proposes for one project goal, and the owner's answer: start
// it with reworded steps, send it back with a note, or leave the choice to the service.
//
// A load that an answer overtakes is dropped: once the service took an answer, a state read
// before it no longer tells what the goal waits for. An answer runs to its end even when the
// card goes away: its request goes out and, once it succeeded, `onDecided` still runs; only
// this model's own state is left alone once the model is gone, or once the card shows
// another goal.
//
// The owner's wording of the steps, the send-back form with its note and the answer on its
// way live in the goal's `GoalWorkPlanDraft` of the tab's drafts: the host's, which outlive
// this model, so a card made again over them (the goals tab chosen again) shows what was
// left and sends no second answer while one runs; or the model's own. An answer that ends
// after its card went still ends in the draft (a plan sent back empties the note it sent).
// Main thread only.
class GoalWorkPlanModel : public QObject {
    Q_OBJECT
public:
    // What the embedding goal card does once the service took an answer.
    using DecidedHandler = std::function<QCoro::Task<void>()>;

    enum class Display { Nothing, Plan, Cooling };
    using Action = GoalWorkPlanAction;

    static inline const QString coolingText = QStringLiteral(
        "We asked about the plan and you said no — the next one comes later, with your note taken into account.");
    static inline const QString acceptFailedText = QStringLiteral("Could not start this plan");
    static inline const QString dismissFailedText = QStringLiteral("Could not send this back");
    static inline const QString letFailedText = QStringLiteral("Could not hand this over");

    // Reads the state of the goal named.
    using Reader = std::function<QCoro::Task<GoalWorkPlanState>(const QString& goalId, CancellationToken cancel)>;

    // `drafts` are the goals tab's (the host's); null: the model keeps its own.
    GoalWorkPlanModel(QString slug, QString goalId, DecidedHandler onDecided, APIClient& api,
                      std::shared_ptr<ProjectGoalsDrafts> drafts = {}, QObject* parent = nullptr);
    // On states read elsewhere (previews); the answers still go to `api`.
    GoalWorkPlanModel(QString slug, QString goalId, DecidedHandler onDecided, APIClient& api, Reader reader,
                      std::shared_ptr<ProjectGoalsDrafts> drafts = {}, QObject* parent = nullptr);
    ~GoalWorkPlanModel() override;

    // The work of the screen that keeps this model: an answer on its way holds it, so the screen
    // (and the app, before it quits) waits for it to end. None: nothing is counted.
    void setWork(WorkInFlight* work) { m_work = work; }

    const QString& goalId() const { return m_goalId; }
    // Another goal: what was shown for this one goes (what was typed stays in its draft), and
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
    GoalWorkPlanDraft& form() const { return m_drafts->workPlan(m_goalId); }

    QPointer<WorkInFlight> m_work;
    Lifetime m_lifetime;
    LatestWins m_load{QStringLiteral("goal work plan")};
    GoalWorkPlanService m_service;
    QString m_slug;
    QString m_goalId;
    DecidedHandler m_onDecided;
    Reader m_reader;
    const std::shared_ptr<ProjectGoalsDrafts> m_drafts;
    std::optional<GoalWorkPlanState> m_state;
    // A state was read for the goal shown.
    bool m_readOnce = false;
};
