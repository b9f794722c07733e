#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Goals/GoalFailureResolution.h"
#include "Services/Goals/GoalFailuresService.h"
#include "ViewModels/Foundation/WorkInFlight.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>

// The failed steps of one project goal, as its failures card shows them: the resolutions
// last loaded, the one drop form that may be open with its typed reason, whether a drop is
// on its way, and two lines of trouble: the last failed drop (`errorText`) and what went
// wrong reading the list (`loadNotice`).
//
// The goals tab keeps this model by goal for as long as the project's screen lives, so a card
// drawn again, or the tab shown again, shows the form as it was left, and a drop runs to its end
// here whatever is shown meanwhile (it holds the screen's work while it runs): a drop that went
// through empties the reason it sent, reads the list again and tells the host (`onDecided`),
// so the goals tab reloads. Main thread only; a drop still running when the model goes ends
// without touching it.
class GoalFailuresModel : public QObject {
    Q_OBJECT
public:
    // Awaited after each drop that went through.
    using Callback = std::function<QCoro::Task<void>()>;

    static inline const QString dropFailedText = QStringLiteral("Could not drop this step");
    static inline const QString unreadableText = QStringLiteral("Could not read the goal\u2019s failed steps.");
    static inline const QString reloadFailedText = QStringLiteral("Could not reload the failed steps.");

    GoalFailuresModel(QString slug, QString goalID, Callback onDecided,
                      GoalFailuresService service = GoalFailuresService(), QObject* parent = nullptr);
    ~GoalFailuresModel() override;

    // The work of the screen that keeps this model: a drop on its way holds it, so the screen
    // (and the app, before it quits) waits for it to end. None: nothing is counted.
    void setWork(WorkInFlight* work) { m_work = work; }

    const QString& slug() const { return m_slug; }
    const QString& goalID() const { return m_goalID; }
    // Another goal: its list replaces this one's, with its own form, and loads.
    void setGoalID(QString goalID);

    const QList<GoalFailureResolution>& resolutions() const { return m_resolutions; }
    // The resolutions that are not settled (status exactly "open"), in order.
    QList<GoalFailureResolution> openOnes() const;
    // The card takes room: an open failure to show, or a load problem to tell.
    bool isShown() const;
    // "ONE STEP FAILED", "<n> STEPS FAILED".
    static QString headerText(qsizetype openCount);

    const QString& waivingID() const { return form().waivingID; }
    const QString& reason() const { return form().reason; }
    void setReason(QString text);
    bool busy() const { return form().busy; }
    const QString& errorText() const { return form().error; }
    const QString& loadNotice() const { return m_loadNotice; }
    // "Drop this step" may be pressed: nothing on its way and a reason that is not blank
    // (spaces and tabs; a reason of line breaks counts as written).
    bool canDrop() const;

    // Opens the drop form on that resolution (closing one open elsewhere); the reason stays.
    void openForm(const QString& resolutionID);
    // Closes the form and forgets the reason; a drop on its way runs on.
    void closeForm();

    // Shows a list read elsewhere (previews), as a load would, and a failed drop's text.
    void adopt(const GoalFailuresResponse& reply, QString errorText = {});

    // Loads the list. A newer load, or another goal, drops the reply of this one. A reply
    // that held resolutions it could not read keeps the list and says so; a failed
    // request keeps it silently.
    QCoro::Task<void> load();
    // Drops the failed step with the typed reason, then reloads the list and tells the
    // host. A refusal keeps the form and shows why.
    QCoro::Task<void> waive(GoalFailureResolution resolution);

Q_SIGNALS:
    void changed();

private:
    // What the owner left in a goal's card: the failed step whose drop form is open, the
    // reason typed there, whether a drop is on its way, and the failure of the last drop.
    struct Form {
        QString waivingID;
        QString reason;
        bool busy = false;
        QString error;
    };
    void apply(const GoalFailuresResponse& reply);
    // The form of the goal shown; each goal keeps its own.
    Form& form() { return m_forms[m_goalID]; }
    const Form& form() const { return m_forms[m_goalID]; }

    const QString m_slug;
    QString m_goalID;
    const Callback m_onDecided;
    const GoalFailuresService m_service;
    mutable std::map<QString, Form> m_forms;
    QList<GoalFailureResolution> m_resolutions;
    QString m_loadNotice;
    LatestWins m_load;
    QPointer<WorkInFlight> m_work;
    Lifetime m_lifetime;
};
