#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Goals/GoalStaffingState.h"
#include "Services/Goals/GoalStaffingService.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

// Who does the work of one project goal, as its staffing card shows it: the staffing state
// last read, the owner's choice in flight (`busy`: "hire", "playbook", "build" or "dismiss"),
// the failure of the last choice, the dismiss form with its note and the brief editor with
// the owner's own brief.
//
// A choice that went through is awaited by the host (`onDecided`). A hire, a catalogue hire
// or a build hides the card at once, before the host hears of it; a dismissal reads the
// staffing again first and then tells the host. When that read fails the card stays with
// "Could not reload who can do this work." and a Retry; a cancelled read shows nothing. A
// failed choice keeps everything as it was and shows why; a cancelled one shows nothing.
//
// The goals tab keeps this model by goal for as long as the project's screen lives, so a card
// drawn again, or the tab shown again, shows the forms as they were left, and a choice runs to
// its end here whatever is shown meanwhile (it holds the screen's work while it runs). A
// dismissal that went through empties the note it sent; a note typed on meanwhile stays.
// Main thread only; a choice still running when the model goes ends without touching it.
class GoalStaffingModel : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<QCoro::Task<void>()>;

    static inline const QString hireFailedText = QStringLiteral("Could not hire for this goal");
    static inline const QString playbookFailedText = QStringLiteral("Could not hire from the catalogue");
    static inline const QString buildFailedText = QStringLiteral("Could not build a specialist");
    static inline const QString dismissFailedText = QStringLiteral("Could not dismiss this candidate");
    static inline const QString reloadFailedText = QStringLiteral("Could not reload who can do this work.");

    GoalStaffingModel(QString slug, QString goalID, Callback onDecided,
                      GoalStaffingService service = GoalStaffingService(), QObject* parent = nullptr);
    ~GoalStaffingModel() override;

    // The work of the screen that keeps this model: a choice on its way holds it, so the screen
    // (and the app, before it quits) waits for it to end. None: nothing is counted.
    void setWork(WorkInFlight* work) { m_work = work; }

    const QString& slug() const { return m_slug; }
    const QString& goalID() const { return m_goalID; }

    const std::optional<GoalStaffingState>& state() const { return m_state; }
    // The card takes room: a state with something to answer, or a reload to retry.
    bool isShown() const;
    // The read after a dismissal failed: the card offers Retry instead of its blocks.
    bool reloadFailed() const { return m_reloadFailed; }

    const QString& busy() const { return m_form.busy; }
    const QString& errorText() const { return m_form.error; }
    // The candidate may be hired: nothing in flight and the candidate is ready.
    bool canHire() const;

    // The dismiss form and its note, as left over the candidate shown; none over another.
    bool showDismiss() const { return m_form.dismissOpen && overCandidate(); }
    QString note() const { return overCandidate() ? m_form.note : QString(); }
    void setNote(QString note);
    // "Not this one": opens the form in place of the candidate's buttons; sends nothing.
    void openDismiss();
    // "Cancel": closes the form and empties the note.
    void cancelDismiss();

    bool showBrief() const { return m_form.briefOpen; }
    const QString& brief() const { return m_form.brief; }
    void setBrief(QString brief);
    // Opens or closes the brief editor; what was typed stays.
    void toggleBrief();

    // Shows a state read elsewhere (previews), as a load would.
    void adopt(GoalStaffingState state);

    // Reads the staffing state; a failed read hides the card without a text. A newer read
    // drops the reply of this one.
    QCoro::Task<void> load();
    QCoro::Task<void> hire();
    QCoro::Task<void> hirePlaybook();
    // With the brief typed while the editor is open, else an empty brief.
    QCoro::Task<void> build();
    // Turns the candidate down with the typed note, reads the staffing again, tells the host.
    QCoro::Task<void> dismiss();

Q_SIGNALS:
    void changed();

private:
    // What the owner left in the card: the dismiss form and its note with the candidate
    // (listing) they were left over (another candidate starts with the form closed and
    // empty), the brief editor and their own brief, the choice on its way and the failure of
    // the last one.
    struct Form {
        QString listingId;
        bool dismissOpen = false;
        QString note;
        bool briefOpen = false;
        QString brief;
        QString busy;
        QString error;
    };
    using Send = std::function<QCoro::Task<void>()>;
    // One choice: busy while it runs; on success `done` on the form, `succeeded`, then the
    // host; on failure the failure text. Each choice's key and fallback text.
    QCoro::Task<void> choose(QString key, QString fallback, Send send, std::function<void(Form&)> done,
                             std::function<QCoro::Task<void>()> succeeded);
    // The dismiss form was left over the candidate shown.
    bool overCandidate() const;
    // The dismiss form taken over the candidate shown: what was left over another candidate
    // is dropped. False without a candidate.
    bool takeOverCandidate();
    // The read after a dismissal: a failure keeps the card with its Retry.
    QCoro::Task<void> reload();

    const QString m_slug;
    const QString m_goalID;
    const Callback m_onDecided;
    const GoalStaffingService m_service;
    Form m_form;
    std::optional<GoalStaffingState> m_state;
    bool m_reloadFailed = false;
    LatestWins m_load{QStringLiteral("goal staffing")};
    QPointer<WorkInFlight> m_work;
    Lifetime m_lifetime;
};
